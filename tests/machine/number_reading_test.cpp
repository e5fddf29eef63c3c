// Text to number: one reading for the line reader's integer answers, the
// number items of the player files and the leading number of a record, all
// rounded halves away from zero and held to the 16-bit range.
#include <gtest/gtest.h>

#include <optional>

#include "machine/console.h"
#include "machine/number_reading.h"

namespace lexipond {
namespace {

struct NumberCase {
  const char* text;
  std::optional<int> answer;   // nothing: "?Redo from start"
  std::optional<int> item;     // nothing: not a number item
  std::optional<int> leading;  // nothing: no number at the start
};

TEST(NumberReading, AnswersItemsAndLeadingNumbersReadTheSameWay) {
  const NumberCase cases[] = {
      {"7", 7, 7, 7},
      {"  11 ", 11, 11, 11},
      {"+5", 5, 5, 5},
      {"7.4", 7, 7, 7},
      {"10.5", 11, 11, 11},
      {"7.5", 8, 8, 8},
      {"  12.49", 12, 12, 12},
      {"-2.5", -3, -3, -3},
      {"49.49", 49, 49, 49},
      {"1e1", 10, 10, 10},
      {"1.5E1", 15, 15, 15},
      {"2.5e-1", 0, 0, 0},
      {".5", 1, 1, 1},
      {"5.", 5, 5, 5},
      {"-32768", -32768, -32768, -32768},
      {"32767.4", 32767, 32767, 32767},
      {"32767.5", std::nullopt, std::nullopt, std::nullopt},
      {"-32768.5", std::nullopt, std::nullopt, std::nullopt},
      {"40000", std::nullopt, std::nullopt, std::nullopt},
      {"1e5", std::nullopt, std::nullopt, std::nullopt},
      {"99999999999", std::nullopt, std::nullopt, std::nullopt},
      {"", 0, std::nullopt, std::nullopt},
      {"   ", 0, std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt, std::nullopt},
      {".", std::nullopt, std::nullopt, std::nullopt},
      {"7x", std::nullopt, std::nullopt, 7},
      {"1e", std::nullopt, std::nullopt, 1},
      {"1 2", std::nullopt, std::nullopt, 1},
      {"12-20-2026", std::nullopt, std::nullopt, 12},
      {"09:30:00", std::nullopt, std::nullopt, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseIntegerAnswer(c.text), c.answer) << '"' << c.text << '"';
    EXPECT_EQ(ReadIntegerItem(c.text), c.item) << '"' << c.text << '"';
    EXPECT_EQ(ReadLeadingInteger(c.text), c.leading) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace lexipond
