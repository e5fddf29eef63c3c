// UTF-8 to and from code points, and text carried between UTF-8 and code
// page 437.
#include "machine/utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace lexipond {
namespace {

TEST(Utf8, EncodesEachLengthAtItsBounds) {
  const struct {
    char32_t ch;
    std::string bytes;
  } cases[] = {
      {U'A', "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {U'é', "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {U'▀', "\xE2\x96\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    EncodeUtf8(c.ch, out);
    EXPECT_EQ(out, "x" + c.bytes) << "U+" << std::hex << static_cast<unsigned>(c.ch);
  }
}

TEST(Utf8, EveryScalarValueComesBackFromItsEncoding) {
  std::u32string all;
  std::string encoded;
  for (char32_t ch = 0; ch <= 0x10FFFF; ++ch) {
    if (ch >= 0xD800 && ch <= 0xDFFF) continue;
    all.push_back(ch);
    EncodeUtf8(ch, encoded);
  }
  const auto decoded = DecodeUtf8(encoded);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_TRUE(*decoded == all);
}

TEST(Utf8, RefusesWhatIsNotUtf8AndSaysWhere) {
  const struct {
    std::string text;
    std::size_t badAt;
  } cases[] = {
      {"\x80", 0},              // a continuation byte alone
      {"ab\xC0\xAF", 2},        // a lead that only starts overlong forms
      {"\xE0\x80\xAF", 0},      // overlong, three bytes
      {"\xF0\x8F\xBF\xBF", 0},  // overlong, four bytes
      {"x\xED\xA0\x80", 1},     // a surrogate
      {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
      {"\xF5\x80\x80\x80", 0},  // a lead past U+10FFFF
      {"\xC3(", 0},             // not a continuation byte
      {"caf\xC3", 3},           // cut short
      {"ok \xE2\x82", 3},       // cut short
  };
  for (const auto& c : cases) {
    std::size_t badAt = 99;
    EXPECT_FALSE(DecodeUtf8(c.text, &badAt).has_value()) << c.text;
    EXPECT_EQ(badAt, c.badAt) << c.text;
  }
  EXPECT_FALSE(DecodeUtf8("\xFF").has_value());
}

// The characters a byte-at-a-time reader makes of `bytes`.
std::u32string ReadBytes(std::string_view bytes) {
  Utf8Reader reader;
  std::u32string out;
  for (const char byte : bytes) {
    if (auto ch = reader.Feed(static_cast<unsigned char>(byte))) out.push_back(*ch);
  }
  return out;
}

TEST(Utf8, TheByteReaderGivesBackEveryScalarValue) {
  std::u32string all;
  std::string encoded;
  for (char32_t ch = 0; ch <= 0x10FFFF; ++ch) {
    if (ch >= 0xD800 && ch <= 0xDFFF) continue;
    all.push_back(ch);
    EncodeUtf8(ch, encoded);
  }
  EXPECT_TRUE(ReadBytes(encoded) == all);
}

TEST(Utf8, ABadByteSpoilsOnlyItsOwnCharacter) {
  const struct {
    std::string bytes;
    std::u32string chars;
  } cases[] = {
      {"\xC3\x41", U"A"},           // a lead, then a letter: the letter stands
      {"\xC3\xC3\xA9", U"\u00e9"},  // a lead cut short by another lead
      {"\xE2\x82x", U"x"},          // three bytes cut short
      {"\x80"
       "a",
       U"a"},  // a continuation byte alone
      {"\xC0\xAF"
       "b",
       U"b"},  // a lead of overlong forms only
      {"\xE0\x80\xAF"
       "c",
       U"c"},  // overlong, three bytes
      {"\xF0\x8F\xBF\xBF"
       "d",
       U"d"},  // overlong, four bytes
      {"\xED\xA0\x80"
       "e",
       U"e"},  // a surrogate
      {"\xF4\x90\x80\x80"
       "f",
       U"f"},               // past U+10FFFF
      {"\xFF\xFEg", U"g"},  // never in UTF-8
      {"\xC3\r", U"\r"},    // a control byte after a lead
      {"\xC3\xA9\xE2\x82\xAC", U"\u00e9\u20ac"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(ReadBytes(c.bytes) == c.chars) << c.bytes;
  }
  Utf8Reader reader;
  EXPECT_FALSE(reader.Feed(0xC3).has_value());
  EXPECT_TRUE(reader.Pending());
  reader.Reset();
  EXPECT_EQ(reader.Feed(0xA9), std::nullopt);
  EXPECT_FALSE(reader.Pending());
}

TEST(Utf8, DecodesMixedText) {
  EXPECT_EQ(DecodeUtf8(""), std::u32string());
  EXPECT_EQ(DecodeUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"), std::u32string(U"café € \U0001F600"));
}

TEST(Utf8, ShownInCp437MarksWhatTheCodePageCannotShow) {
  const struct {
    std::string utf8;
    std::string cp437;
  } cases[] = {
      {"", ""},
      {"/home/ana", "/home/ana"},
      {"caf\xC3\xA9", "caf\x82"},
      {"\xC3\x9F\xE2\x89\x88\xC2\xB0", "\xE1\xF7\xF8"},  // ß≈°
      {"5 \xE2\x82\xAC", "5 ?"},                         // € has no byte
      {"tab\there", "tab?here"},                         // a control code
      {"\xE2\x98\xBA", "?"},                             // ☺, the picture of code 1
      {"a\xFF"
       "b",
       "a?b"},               // a bad byte
      {"\xE2\x82x", "??x"},  // cut short: each byte on its own
  };
  for (const auto& c : cases) EXPECT_EQ(ShownInCp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Utf8, ShownInUtf8GivesTheGlyphsTheTerminalShows) {
  EXPECT_EQ(ShownInUtf8(std::string("\x01"
                                    "A\xDB\x82\xC9\xCD\xBB",
                                    7)),
            "☺A█é╔═╗");
  EXPECT_EQ(ShownInUtf8(std::string("\x00\xFF", 2)), "  ");  // NUL and 255 as plain spaces
  EXPECT_EQ(ShownInUtf8(""), "");
}

}  // namespace
}  // namespace lexipond
