/*
 * Turns rows of a screen model into plain text and compares them with an expected block for gtest.
 * Both sides lose trailing spaces and trailing empty rows before the comparison, so only visible
 * differences fail a test. On a mismatch both texts are printed with screen row numbers.
 */
#include "support/screen_text.h"

#include <sstream>

#include "machine/utf8.h"

namespace lexipond::testing {

namespace {

std::string TrimTrailingLines(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

std::string RowAsText(const ScreenModel& screen, int row) {
  // Trimming after the conversion is sound: in UTF-8 a space byte is never part of a longer
  // character.
  std::string out = ShownInUtf8(screen.RowText(row));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string ScreenAsText(const ScreenModel& screen, int first, int last) {
  std::string out;
  for (int row = first; row <= last; ++row) (out += RowAsText(screen, row)) += '\n';
  return TrimTrailingLines(out);
}

::testing::AssertionResult ScreenMatches(const ScreenModel& screen, std::string_view expected, int first,
                                         int last) {
  std::string want(expected);
  // Only one break goes; a second one stands for an empty first row.
  if (!want.empty() && want.front() == '\n') want.erase(0, 1);
  // Trailing spaces of the expected rows do not count either.
  std::istringstream lines(want);
  std::string line;
  std::string normalised;
  while (std::getline(lines, line)) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    (normalised += line) += '\n';
  }
  normalised = TrimTrailingLines(normalised);
  const std::string got = ScreenAsText(screen, first, last);
  if (got == normalised) return ::testing::AssertionSuccess();
  const auto frame = [first](const std::string& text) {
    std::string framed;
    std::istringstream in(text);
    std::string row;
    // One below `first`, as the loop counts up before it prints: with `first` 5 the first line
    // reads " 5|".
    int number = first - 1;
    while (std::getline(in, row)) {
      ++number;
      framed += (number < 10 ? " " : "") + std::to_string(number) + "|" + row + "\n";
    }
    return framed;
  };
  return ::testing::AssertionFailure() << "the screen differs.\nExpected:\n"
                                       << frame(normalised) << "Shown:\n"
                                       << frame(got);
}

}  // namespace lexipond::testing
