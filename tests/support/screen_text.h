// The whole screen of the model as text, the way a player reads it: each row
// as UTF-8 through the glyph table, trailing spaces trimmed, rows joined by
// line breaks, trailing empty rows dropped. ExpectScreen compares it with a
// literal block and prints both screens when they differ.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "machine/screen.h"

namespace lexipond::testing {

// Row `row` as UTF-8 text, trailing spaces trimmed.
std::string RowAsText(const ScreenModel& screen, int row);

// Rows `first` to `last` (all 25 by default), as above.
std::string ScreenAsText(const ScreenModel& screen, int first = 1, int last = 25);

// An expected screen written as a raw string: a leading line break is
// dropped, so the block can start on the line after R"(.
::testing::AssertionResult ScreenMatches(const ScreenModel& screen, std::string_view expected, int first = 1,
                                         int last = 25);

#define EXPECT_SCREEN(screen, expected) EXPECT_TRUE(::lexipond::testing::ScreenMatches((screen), (expected)))
#define EXPECT_SCREEN_ROWS(screen, first, last, expected) \
  EXPECT_TRUE(::lexipond::testing::ScreenMatches((screen), (expected), (first), (last)))

}  // namespace lexipond::testing
