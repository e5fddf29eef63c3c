#include "support/screen_text.h"

#include <sstream>

#include "machine/cp437.h"

namespace lexipond::testing {

namespace {

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string TrimTrailingLines(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

std::string RowAsText(const ScreenModel& screen, int row) {
  std::string out;
  for (const char byte : screen.RowText(row))
    AppendUtf8(out, Cp437DisplayGlyph(static_cast<std::uint8_t>(byte)));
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
