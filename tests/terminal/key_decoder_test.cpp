// Terminal input decoded to the PC key forms.
#include "terminal/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexipond {
namespace {

std::string Ext(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

TEST(KeyDecoder, FunctionKeysByTheirCursesNames) {
  const struct {
    int code;  // 0: an extended name with no fixed code
    const char* name;
    std::string key;
  } cases[] = {
      {KEY_F(1), nullptr, Ext(59)},   {KEY_F(2), nullptr, Ext(60)}, {KEY_F(9), nullptr, Ext(67)},
      {KEY_F(10), nullptr, Ext(68)},  {KEY_HOME, nullptr, Ext(71)}, {KEY_UP, nullptr, Ext(72)},
      {KEY_PPAGE, nullptr, Ext(73)},  {KEY_LEFT, nullptr, Ext(75)}, {KEY_RIGHT, nullptr, Ext(77)},
      {KEY_END, nullptr, Ext(79)},    {KEY_DOWN, nullptr, Ext(80)}, {KEY_NPAGE, nullptr, Ext(81)},
      {KEY_IC, nullptr, Ext(82)},     {KEY_DC, nullptr, Ext(83)},   {KEY_ENTER, nullptr, "\r"},
      {KEY_BACKSPACE, nullptr, "\b"}, {0, "kNXT5", Ext(118)},       {0, "kPRV5", Ext(132)},
  };
  for (const auto& c : cases) {
    // The names as curses itself spells them.
    const std::string name = c.name != nullptr ? c.name : keyname(c.code);
    EXPECT_EQ(DecodeKeyName(name), c.key) << name;
  }
}

TEST(KeyDecoder, KeysWithoutUseAreDropped) {
  for (const char* name : {"KEY_MOUSE", "KEY_F(20)", "kDC3", ""}) {
    EXPECT_FALSE(DecodeKeyName(name).has_value()) << name;
  }
}

TEST(KeyDecoder, Characters) {
  const struct {
    char32_t ch;
    std::optional<std::string> key;
  } cases[] = {
      {U'\r', "\r"},         {U'\n', "\r"},  {8, "\b"},      {127, "\b"},          {U'\t', "\t"},
      {1, "\x01"},           {U'a', "a"},    {U'Z', "Z"},    {U' ', " "},          {U'~', "~"},
      {U'é', "\x82"},        {U'Ü', "\x9a"}, {U'°', "\xf8"}, {U'€', std::nullopt}, {U'☺', std::nullopt},
      {U'日', std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeCharacter(c.ch), c.key) << static_cast<unsigned>(c.ch);
  }
}

TEST(KeyDecoder, AltLettersFollowTheKeyboardRows) {
  const struct {
    const char* row;
    int firstScanCode;
  } rows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  for (const auto& row : rows) {
    int scanCode = row.firstScanCode;
    for (const char* letter = row.row; *letter != '\0'; ++letter, ++scanCode) {
      EXPECT_EQ(DecodeAltLetter(static_cast<char32_t>(*letter)), Ext(scanCode)) << *letter;
      EXPECT_EQ(DecodeAltLetter(static_cast<char32_t>(*letter - 'a' + 'A')), Ext(scanCode)) << *letter;
    }
  }
  EXPECT_FALSE(DecodeAltLetter(U'1').has_value());
}

struct Input {
  enum { Char, Key, Pause } kind;
  char32_t ch = 0;
  const char* name = nullptr;
};
Input C(char32_t ch) { return {Input::Char, ch, nullptr}; }
Input K(const char* name) { return {Input::Key, 0, name}; }
Input P() { return {Input::Pause, 0, nullptr}; }

std::vector<std::string> Decode(const std::vector<Input>& inputs) {
  KeyDecoder decoder;
  std::vector<std::string> keys;
  for (const auto& input : inputs) {
    switch (input.kind) {
      case Input::Char:
        decoder.Character(input.ch);
        break;
      case Input::Key:
        decoder.FunctionKey(input.name);
        break;
      case Input::Pause:
        decoder.InputPaused();
        break;
    }
    while (auto key = decoder.Take()) keys.push_back(*key);
  }
  return keys;
}

TEST(KeyDecoder, EscapeAloneOrWithALetter) {
  const std::string esc = "\x1b";
  const struct {
    const char* what;
    std::vector<Input> inputs;
    std::vector<std::string> keys;
  } cases[] = {
      {"Esc alone answers once input pauses", {C(27), P()}, {esc}},
      {"Esc held while more may come", {C(27)}, {}},
      {"Alt-P", {C(27), C(U'p'), P()}, {Ext(25)}},
      {"Alt-Shift-Q", {C(27), C(U'Q')}, {Ext(16)}},
      {"Esc then a digit", {C(27), C(U'1')}, {esc, "1"}},
      {"Esc then Enter", {C(27), C(U'\r')}, {esc, "\r"}},
      {"two Escs", {C(27), C(27), P()}, {esc, esc}},
      {"Esc then an arrow", {C(27), K("KEY_UP")}, {esc, Ext(72)}},
      {"letters around an Alt key", {C(U'a'), C(27), C(U'm'), C(U'b')}, {"a", Ext(50), "b"}},
      {"a dropped key between", {C(U'x'), K("KEY_MOUSE"), C(U'y')}, {"x", "y"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.inputs), c.keys) << c.what;
  }
}

// The characters of a text, as curses passes on a sequence it does not know.
std::vector<Input> Typed(std::u32string_view text) {
  std::vector<Input> inputs;
  for (char32_t ch : text) inputs.push_back(C(ch));
  return inputs;
}

std::vector<Input> Then(std::vector<Input> first, const std::vector<Input>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  const std::string esc = "\x1b";
  const struct {
    const char* what;
    std::vector<Input> inputs;
    std::vector<std::string> keys;
  } cases[] = {
      {"focus in", Then(Typed(U"\x1b[I"), {P()}), {}},
      {"focus out", Then(Typed(U"\x1b[O"), {P()}), {}},
      {"focus in, then a key", Typed(U"\x1b[Ix"), {"x"}},
      {"F13 as xterm sends it", Typed(U"\x1b[1;2P"), {}},
      {"F11 unknown to the description", Typed(U"\x1b[23~"), {}},
      {"F24", Typed(U"\x1b[24;5~"), {}},
      {"Up with Meta", Typed(U"\x1b[1;9A"), {}},
      {"Ctrl-Alt-Shift-Left", Typed(U"\x1b[1;8D"), {}},
      {"an F key in its SS3 form", Typed(U"\x1bOP"), {}},
      {"a keypad key with a modifier", Typed(U"\x1bO5M"), {}},
      {"a private report", Typed(U"\x1b[?1;2c"), {}},
      {"a sequence cut short by a pause", Then(Typed(U"\x1b[1;"), {P(), C(U'a')}), {"a"}},
      {"ESC O alone is Alt-O", Then(Typed(U"\x1bO"), {P()}), {Ext(24)}},
      {"a sequence broken by Enter", Typed(U"\x1b[12\r"), {"\r"}},
      {"a sequence broken by Esc", Then(Typed(U"\x1b[1\x1b"), {P()}), {esc}},
      {"two sequences in a row", Typed(U"\x1b[I\x1b[Oq"), {"q"}},
      {"pasted text is typed", Typed(U"\x1b[200~ab\r\x1b[201~"), {"a", "b", "\r"}},
      {"a known key after a partial one", {C(27), C(U'['), K("KEY_UP")}, {Ext(72)}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.inputs), c.keys) << c.what;
  }
}

TEST(KeyDecoder, ClearForgetsKeysAndAHeldEscape) {
  KeyDecoder decoder;
  decoder.Character(U'a');
  decoder.Character(27);
  decoder.Clear();
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_FALSE(decoder.Holding());
  decoder.InputPaused();
  EXPECT_FALSE(decoder.HasKey());
}

TEST(KeyDecoder, HoldsOnlyAnEscape) {
  KeyDecoder decoder;
  decoder.Character(27);
  EXPECT_TRUE(decoder.Holding());
  EXPECT_FALSE(decoder.HasKey());
  decoder.Character(U'z');
  EXPECT_FALSE(decoder.Holding());
  EXPECT_EQ(decoder.Take(), Ext(44));
  EXPECT_FALSE(decoder.Take().has_value());
}

}  // namespace
}  // namespace lexipond
