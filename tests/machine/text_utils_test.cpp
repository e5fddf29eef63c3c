// The small helpers every subsystem shares.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "machine/text_utils.h"

namespace lexipond {
namespace {

// One character comes back at most: "zebra" gives "Z", and the empty string stays empty.
TEST(TextUtils, ToUpperCharMovesTheFirstCodeAbove90DownBy32) {
  struct Case {
    std::string in;
    std::string out;
  };
  // Z, code 90, is the last code left alone. From 91 up, 32 is subtracted whether or not the code
  // is a letter, so "[" (91) becomes ";" (59) and \xFF (255) becomes \xDF (223).
  for (const auto& c : {Case{"", ""}, Case{"a", "A"}, Case{"zebra", "Z"}, Case{"A", "A"}, Case{"Z", "Z"},
                        Case{"5", "5"}, Case{" ", " "}, Case{"[", ";"}, Case{"{", "["}, Case{"\xC8", "\xA8"},
                        Case{"\xFF", "\xDF"}, Case{"bA", "B"}}) {
    EXPECT_EQ(ToUpperChar(c.in), c.out) << "'" << c.in << "'";
  }
}

TEST(TextUtils, MinOfAndMaxOfWhicheverArgumentHoldsIt) {
  struct Case {
    std::int16_t a;
    std::int16_t b;
    std::int16_t min;
    std::int16_t max;
  };
  // The 16-bit extremes stand in both orders, because their difference does not fit in 16 bits.
  for (const auto& c :
       {Case{-3, 4, -3, 4}, Case{4, -3, -3, 4}, Case{7, 7, 7, 7}, Case{0, 1, 0, 1}, Case{1, 0, 0, 1},
        Case{-32768, 32767, -32768, 32767}, Case{32767, -32768, -32768, 32767}}) {
    EXPECT_EQ(MinOf(c.a, c.b), c.min) << c.a << ", " << c.b;
    EXPECT_EQ(MaxOf(c.a, c.b), c.max) << c.a << ", " << c.b;
  }
}

}  // namespace
}  // namespace lexipond
