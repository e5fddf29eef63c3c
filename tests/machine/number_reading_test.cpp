// Text to number: one reading for the line reader's integer answers and for
// the numeric items of the files, both rounded halves away from zero.
#include <gtest/gtest.h>

#include <optional>

#include "machine/console.h"
#include "machine/failures.h"
#include "machine/number_reading.h"

namespace lexipond {
namespace {

struct NumberCase {
  const char* text;
  std::optional<int> answer;  // nothing: "?Redo from start"
  int item;                   // as a numeric item of a file
};

TEST(NumberReading, AnswersAndFileItemsRoundTheSameWay) {
  const NumberCase cases[] = {
      {"7", 7, 7},
      {"  11 ", 11, 11},
      {"+5", 5, 5},
      {"7.4", 7, 7},
      {"10.5", 11, 11},
      {"-2.5", -3, -3},
      {"1e1", 10, 10},
      {"1.5E1", 15, 15},
      {"2.5e-1", 0, 0},
      {".5", 1, 1},
      {"-32768", -32768, -32768},
      {"32767.4", 32767, 32767},
      {"32767.5", std::nullopt, 32767},
      {"-32768.5", std::nullopt, -32768},
      {"40000", std::nullopt, 32767},
      {"1e5", std::nullopt, 32767},
      {"99999999999", std::nullopt, 32767},
      {"", 0, 0},
      {"   ", 0, 0},
      {"abc", std::nullopt, 0},
      {"-", std::nullopt, 0},
      {".", std::nullopt, 0},
      {"7x", std::nullopt, 7},
      {"1e", std::nullopt, 1},
      {"1 2", std::nullopt, 1},
      {"12-20-2026", std::nullopt, 12},
      {"09:30:00", std::nullopt, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseIntegerAnswer(c.text), c.answer) << '"' << c.text << '"';
    EXPECT_EQ(TextToNumber(c.text), c.item) << '"' << c.text << '"';
  }
}

TEST(NumberReading, NumericItemsAreRoundedHalvesAwayFromZero) {
  EXPECT_EQ(TextToNumber("7.5"), 8);
  EXPECT_EQ(TextToNumber("-2.5"), -3);
  EXPECT_EQ(TextToNumber("1e1"), 10);
  EXPECT_EQ(TextToNumber("  12.49"), 12);
}

}  // namespace
}  // namespace lexipond
