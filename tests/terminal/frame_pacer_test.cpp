// When the terminal is brought up to date.
#include "terminal/frame_pacer.h"

#include <gtest/gtest.h>

namespace lexipond {
namespace {

TEST(FramePacer, WorkDrawsAtMostAtFrameRateAndAWaitAlwaysShowsTheLatest) {
  FramePacer pacer(0.05);
  EXPECT_TRUE(pacer.ShouldDraw(1, false, 10.0));  // nothing shown yet
  pacer.Drawn(1, 10.0);
  EXPECT_FALSE(pacer.ShouldDraw(2, false, 10.01));  // too soon during work
  EXPECT_FALSE(pacer.ShouldDraw(3, false, 10.049));
  EXPECT_TRUE(pacer.Pending(3));
  EXPECT_TRUE(pacer.ShouldDraw(3, true, 10.049));  // the program waits now
  EXPECT_TRUE(pacer.ShouldDraw(3, false, 10.05));  // a frame later
  pacer.Drawn(3, 10.05);
  EXPECT_FALSE(pacer.Pending(3));
}

TEST(FramePacer, AnUnchangedModelIsNeverDrawnAgain) {
  FramePacer pacer(0.05);
  pacer.Drawn(7, 1.0);
  EXPECT_FALSE(pacer.ShouldDraw(7, true, 1.0));
  EXPECT_FALSE(pacer.ShouldDraw(7, false, 100.0));
}

TEST(FramePacer, ALostPictureIsDrawnAtTheNextChance) {
  FramePacer pacer(0.05);
  pacer.Drawn(7, 1.0);
  pacer.Invalidate();
  EXPECT_TRUE(pacer.Pending(7));
  EXPECT_TRUE(pacer.ShouldDraw(7, false, 1.001));
  pacer.Drawn(7, 1.001);
  EXPECT_FALSE(pacer.ShouldDraw(7, true, 1.002));
}

}  // namespace
}  // namespace lexipond
