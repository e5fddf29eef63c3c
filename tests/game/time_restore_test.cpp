// The time of day put back after a game, and the shared key prompt that
// ignores keys typed before it.
#include <gtest/gtest.h>

#include <chrono>

#include "game/time_restore.h"
#include "shell/prompts.h"
#include "support/headless_program.h"

namespace lexipond {
namespace {

using testing::HeadlessProgram;

struct RestoreCase {
  int startHour, startMinute, startSecond;
  int gameSeconds;
  const char* clock;
  // Twelve-hour form without a leading zero or the seconds: 00:03:15 reads 12:03 am.
  const char* text;
};

// The first row passes midnight: 23:50:40 is 85840 s, plus 755 s of play is 86595, less 86400
// leaves 195 s, so 00:03:15. The second crosses noon, where the text turns to pm while the hour
// stays 12.
const RestoreCase kRestoreCases[] = {
    {23, 50, 40, 12 * 60 + 35, "00:03:15", "12:03 am."},
    {11, 59, 30, 45, "12:00:15", "12:00 pm."},
    {8, 7, 0, 5 * 60 + 10, "08:12:10", "8:12 am."},
    {21, 0, 0, 90 * 60, "22:30:00", "10:30 pm."},
};

TEST(RestoreTimeOfDay, AfterTheGameClockTheRealTimeOfDayIsBack) {
  for (const RestoreCase& c : kRestoreCases) {
    HeadlessProgram p;
    p.platform.SetTime(c.startHour, c.startMinute, c.startSecond);
    const auto start = p.machine.clock.Now();
    p.machine.clock.StartGameClock();
    p.platform.Advance(c.gameSeconds);
    p.platform.PollKey();  // takes the clock step
    // This call sets the clock as well as returning the text, so it has to run before the checks
    // of the clock.
    EXPECT_EQ(RestoreTimeOfDay(p.machine, start), c.text) << c.clock;
    EXPECT_EQ(p.machine.clock.TimeOfDay(), c.clock);
    EXPECT_FALSE(p.machine.clock.GameClockRunning());
  }
}

TEST(RestoreTimeOfDay, AGameClockSetByTextIsAddedToTheSavedTime) {
  for (const RestoreCase& c : kRestoreCases) {
    HeadlessProgram p;
    const auto start = std::chrono::hours(c.startHour) + std::chrono::minutes(c.startMinute) +
                       std::chrono::seconds(c.startSecond);
    // No game clock is started here: the clock's own reading, 00:12:35 in the first row, is the
    // time played, and the result is the start plus that reading.
    p.machine.clock.SetTimeOfDay(std::chrono::seconds(c.gameSeconds));
    EXPECT_EQ(RestoreTimeOfDay(p.machine, start), c.text) << c.clock;
    EXPECT_EQ(p.machine.clock.TimeOfDay(), c.clock);
  }
}

TEST(RestoreTimeOfDay, AWallClockChangedDuringTheGameGivesTheRealTime) {
  HeadlessProgram p;
  p.platform.SetTime(9, 0, 0);
  const auto start = p.machine.clock.Now();
  p.machine.clock.StartGameClock();
  p.platform.Advance(600);
  p.platform.PollKey();
  p.platform.SetTime(8, 10, 0);  // daylight saving ends during the game
  EXPECT_EQ(p.machine.clock.TimeOfDay(), "00:10:00");
  // Start plus the ten minutes played would give 9:10; the wall clock, set back an hour, has to
  // win.
  EXPECT_EQ(RestoreTimeOfDay(p.machine, start), "8:10 am.");
  EXPECT_EQ(p.machine.clock.TimeOfDay(), "08:10:00");
}

TEST(FlushAndWaitKey, KeysTypedBeforeItStartsNeverAnswerIt) {
  HeadlessProgram p;
  // The step between the keys keeps c out of what is already waiting when the flush runs, so a and
  // b are dropped and c answers.
  p.platform.Keys("ab").Advance(1).Keys("c");
  EXPECT_EQ(FlushAndWaitKey(p.machine), Key('c'));
  HeadlessProgram q;
  q.machine.console.Locate(25, 9);
  q.platform.Keys("x").Advance(1).Keys("y");
  EXPECT_EQ(WaitAnyKey(q.machine), Key('y'));
  EXPECT_EQ(q.Text(25, 9, 26), "Strike any key to continue");
}

}  // namespace
}  // namespace lexipond
