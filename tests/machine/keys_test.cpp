// Key waits and polls on the headless machine: what is taken, and when the
// clock moves.
#include <gtest/gtest.h>

#include <optional>

#include "machine/keys.h"
#include "support/headless_program.h"

namespace lexipond {
namespace {

using testing::HeadlessProgram;

TEST(Keys, PollsTakeWaitingKeysAndLetTimePassOneStepAtATime) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  p.platform.Keys("a").Advance(2).Extended(keys::kUp);
  EXPECT_EQ(con.PollKey(), Key('a'));
  EXPECT_EQ(con.PollKey(), std::nullopt);
  EXPECT_EQ(p.machine.clock.TimeOfDay(), "10:00:02");
  EXPECT_EQ(con.PollKey(), Key::Extended(0x48));
  EXPECT_EQ(con.PollKey(), std::nullopt);
}

TEST(Keys, AnExtendedKeyIsItsScanCodeAndNeverACharacter) {
  const Key up = Key::Extended(keys::kUp);
  const Key ctrlPgUp = Key::Extended(keys::kCtrlPageUp);  // above 127
  EXPECT_TRUE(up.IsExtended());
  EXPECT_EQ(up.ScanCode(), 72);
  EXPECT_EQ(ctrlPgUp.ScanCode(), 132);
  EXPECT_EQ(Key::Extended(keys::kAltP).ScanCode(), 25);
  // The extended key of scan code 72 is not "H" (code 72), nor code 0.
  EXPECT_NE(up, Key('H'));
  EXPECT_FALSE(up.Is('H'));
  EXPECT_NE(Key::Extended(0), Key('\0'));
  const Key a('a');
  EXPECT_FALSE(a.IsExtended());
  EXPECT_TRUE(a.Is('a'));
  EXPECT_EQ(a.Code(), 'a');
  EXPECT_TRUE(Key('\xe9').Is('\xe9'));  // a code page byte above 127
}

TEST(Keys, WaitKeyOrNextSecondReturnsAtTheNextSecondWithoutTakingKeys) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  p.platform.SetTime(10, 0, 0.5);
  p.platform.Advance(0.25).Advance(0.25).Keys("q");
  EXPECT_FALSE(con.WaitKeyOrNextSecond());  // two steps to reach 10:00:01
  EXPECT_EQ(p.machine.clock.TimeOfDay(), "10:00:01");
  EXPECT_TRUE(con.WaitKeyOrNextSecond());
  EXPECT_TRUE(con.WaitKeyOrNextSecond());  // still waiting: nothing took it
  EXPECT_EQ(con.WaitKey(), Key('q'));
  EXPECT_THROW(con.WaitKey(), ScriptExhausted);
}

TEST(Keys, WaitNextSecondLeavesKeysPressedMeanwhile) {
  HeadlessProgram p;
  auto& con = p.machine.console;
  p.platform.Keys("k").Advance(0.6).Advance(0.6);
  con.WaitNextSecond();
  EXPECT_EQ(p.machine.clock.TimeOfDay(), "10:00:01");
  EXPECT_EQ(con.PollKey(), Key('k'));
}

}  // namespace
}  // namespace lexipond
