// Key waits and polls on the headless machine: what is taken, and when the
// clock moves.
#include <gtest/gtest.h>

#include <string>

#include "machine/keys.h"
#include "support/headless_program.h"

namespace lexipond {
namespace {

using testing::HeadlessProgram;

// Plays a script of key presses and clock steps to a headless console and checks which call
// consumes what. The script is taken in order: a key behind a clock step cannot be seen until that
// step has passed, and a poll that finds no key lets one step pass.
TEST(Keys, PollsTakeWaitingKeysAndLetTimePassOneStepAtATime) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  p.platform.Key("a").Advance(2).Extended(keys::kUp);
  EXPECT_EQ(con.PollKey(), "a");
  // No key is ready, so this poll takes the step of 2 seconds and returns nothing; the Up key
  // behind it goes to the next poll.
  EXPECT_EQ(con.PollKey(), "");
  EXPECT_EQ(p.machine.clock.TimeOfDay(), "10:00:02");
  EXPECT_EQ(con.PollKey(), std::string("\0\x48", 2));
  EXPECT_EQ(con.PollKey(), "");
}

TEST(Keys, ExtendedKeysAreCodeZeroAndTheirScanCode) {
  const struct {
    std::string key;
    bool extended;
  } cases[] = {
      {std::string("\0\x48", 2), true},
      {std::string("\0\x84", 2), true},
      {"a", false},
      {std::string(1, '\0'), false},
      {"\x1b", false},
      {"", false},
      {std::string("\0\x48x", 3), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(keys::IsExtendedKey(c.key), c.extended) << ::testing::PrintToString(c.key);
  // The byte must be read as unsigned: 0x84 is 132, but -124 as a signed char.
  EXPECT_EQ(keys::ScanCode(std::string("\0\x84", 2)), 132);  // Ctrl-PgUp, above 127
  EXPECT_EQ(keys::ExtendedKey(keys::kAltP), std::string("\0\x19", 2));
}

TEST(Keys, WaitKeyOrNextSecondReturnsAtTheNextSecondWithoutTakingKeys) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  p.platform.SetTime(10, 0, 0.5);
  p.platform.Advance(0.25).Advance(0.25).Key("q");
  EXPECT_FALSE(con.WaitKeyOrNextSecond());  // two steps to reach 10:00:01
  EXPECT_EQ(p.machine.clock.TimeOfDay(), "10:00:01");
  EXPECT_TRUE(con.WaitKeyOrNextSecond());
  EXPECT_TRUE(con.WaitKeyOrNextSecond());  // still waiting: nothing took it
  EXPECT_EQ(con.WaitKey(), "q");
  // The wait above took the last key, so a further wait throws instead of hanging.
  EXPECT_THROW(con.WaitKey(), ScriptExhausted);
}

TEST(Keys, WaitNextSecondLeavesKeysPressedMeanwhile) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  // From 10:00:00 the first step reaches only 0.6 seconds; the second passes the full second at
  // 1.2.
  p.platform.Key("k").Advance(0.6).Advance(0.6);
  con.WaitNextSecond();
  EXPECT_EQ(p.machine.clock.TimeOfDay(), "10:00:01");
  EXPECT_EQ(con.PollKey(), "k");
}

}  // namespace
}  // namespace lexipond
