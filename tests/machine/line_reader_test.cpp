// The line reader: integers with "?Redo from start", strings, editing.
#include <gtest/gtest.h>

#include "support/headless_program.h"

namespace lexipond {
namespace {

using testing::HeadlessProgram;

TEST(IntegerAnswer, ParsesSixteenBitIntegersOnly) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  const Case cases[] = {
      {"7", 7},
      {"  11 ", 11},
      {"-32768", -32768},
      {"32767", 32767},
      {"+5", 5},
      {"", 0},
      {"   ", 0},
      {"abc", std::nullopt},
      {"7x", std::nullopt},
      {"32768", std::nullopt},
      {"-32769", std::nullopt},
      {"99999999999", std::nullopt},
      {"-", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseIntegerAnswer(c.text), c.value) << '"' << c.text << '"';
}

TEST(LineReader, NotANumberAsksAgainWithTheSamePrompt) {
  HeadlessProgram p;
  p.platform.Keys("abc\r").Keys("40000\r").Keys("9\r");
  const int value = p.machine.console.InputInteger("What word length do you want");
  EXPECT_EQ(value, 9);
  EXPECT_EQ(p.Text(1, 1, 33), "What word length do you want? abc");
  EXPECT_EQ(p.Text(2, 1, 16), "?Redo from start");
  EXPECT_EQ(p.Text(3, 1, 35), "What word length do you want? 40000");
  EXPECT_EQ(p.Text(4, 1, 16), "?Redo from start");
  EXPECT_EQ(p.Text(5, 1, 31), "What word length do you want? 9");
  EXPECT_EQ(p.machine.console.CursorRow(), 6);
  EXPECT_TRUE(p.platform.ScriptDone());
}

TEST(LineReader, BackspaceDeletesAndExtendedKeysAreIgnored) {
  HeadlessProgram p;
  p.platform.Keys("  jo").Extended(75).Keys("x\bhn\r");
  const std::string name = p.machine.console.InputString("Name", {false, false});
  EXPECT_EQ(name, "john");
  EXPECT_EQ(p.Text(1, 1, 12), "Name  john  ");
  EXPECT_EQ(p.machine.console.CursorRow(), 1);
  EXPECT_EQ(p.machine.console.CursorColumn(), 11);
}

TEST(LineReader, BackspaceOverAWrappedLineReturnsToTheRowAbove) {
  HeadlessProgram p;
  p.machine.console.SetWidth(40);
  p.platform.Keys(std::string(39, 'a')).Keys("bc\b\b\bz\r");
  p.machine.console.Locate(1, 2);
  const std::string text = p.machine.console.InputString("", {false, false});
  EXPECT_EQ(text, std::string(38, 'a') + "z");
  EXPECT_EQ(p.Text(2, 1, 2), "  ");
  EXPECT_EQ(p.Text(1, 39, 2), "az");
}

}  // namespace
}  // namespace lexipond
