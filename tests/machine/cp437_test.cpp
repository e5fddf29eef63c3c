// The code page 437 glyph table, its way back, and the ASCII stand-ins.
#include "machine/cp437.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cwctype>
#include <set>

namespace lexipond {
namespace {

// Codes below 32 and code 127 map to their pictures, not to control characters; only 0 stays
// U+0000. Code 255 is the no-break space, not a plain one.
TEST(Cp437, GlyphsOfKnownBytes) {
  const struct {
    int code;
    char32_t glyph;
  } cases[] = {
      {0, U'\0'},  {1, U'☺'},   {3, U'♥'},        {13, U'♪'},  {17, U'◄'},  {24, U'↑'},  {31, U'▼'},
      {32, U' '},  {65, U'A'},  {126, U'~'},      {127, U'⌂'}, {128, U'Ç'}, {130, U'é'}, {155, U'¢'},
      {158, U'₧'}, {176, U'░'}, {179, U'│'},      {196, U'─'}, {201, U'╔'}, {205, U'═'}, {219, U'█'},
      {223, U'▀'}, {224, U'α'}, {225, U'ß'},      {227, U'π'}, {236, U'∞'}, {247, U'≈'}, {248, U'°'},
      {251, U'√'}, {254, U'■'}, {255, U'\u00A0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.glyph) << "code " << c.code;
  }
}

TEST(Cp437, EveryByteHasItsOwnGlyphAndComesBackFromIt) {
  std::set<char32_t> glyphs;
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    glyphs.insert(glyph);
    // The way back gives an optional, and an empty one equals no code, so a glyph missing from the
    // reverse lookup fails here too. Two codes sharing a glyph would also fail, since only one of
    // them can come back.
    EXPECT_EQ(UnicodeToCp437(glyph), code) << "code " << code;
  }
  EXPECT_EQ(glyphs.size(), 256u);
}

TEST(Cp437, CharactersOutsideThePageHaveNoByte) {
  // A near match does not count: ő gets no byte, although plain letters resembling it exist.
  for (char32_t ch : {U'€', U'ő', U'日', U'\u2028', U'\U0001F600'}) {
    EXPECT_FALSE(UnicodeToCp437(ch).has_value()) << static_cast<unsigned>(ch);
  }
}

// Display differs from the table for these two codes only in the blank used: the table has U+0000
// and U+00A0, the screen gets U+0020. Code 223 shows that an ordinary glyph passes through
// unchanged.
TEST(Cp437, NulAndTheLastByteShowAsSpaces) {
  EXPECT_EQ(Cp437DisplayGlyph(0), U' ');
  EXPECT_EQ(Cp437DisplayGlyph(255), U' ');
  EXPECT_EQ(Cp437DisplayGlyph(223), U'▀');
}

TEST(Cp437, AsciiStandInsArePrintableAndLookAlike) {
  for (int code = 0; code < 256; ++code) {
    const char standIn = Cp437AsciiStandIn(static_cast<std::uint8_t>(code));
    // Where char is signed, a byte above 127 is negative and fails this lower bound; where it is
    // unsigned, it fails the upper one.
    EXPECT_GE(standIn, ' ') << "code " << code;
    EXPECT_LE(standIn, '~') << "code " << code;
  }
  const struct {
    int code;
    char standIn;
  } cases[] = {{'A', 'A'}, {'z', 'z'}, {128, 'C'}, {130, 'e'}, {154, 'U'}, {164, 'n'}, {179, '|'},
               {196, '-'}, {197, '+'}, {205, '='}, {218, '+'}, {219, '#'}, {223, '-'}, {247, '~'},
               {248, ' '}, {17, '<'},  {16, '>'},  {0, ' '},   {155, '$'}, {175, '>'}, {239, '^'}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437AsciiStandIn(static_cast<std::uint8_t>(c.code)), c.standIn) << "code " << c.code;
  }
}

// "Welcome to Lexipond°" must not read "Lexipondo": a stand-in is a letter
// only where the glyph is one (the down arrows keep v, as ASCII has no
// other). Letters as the C library's UTF-8 locale classes them.
TEST(Cp437, NoSignStandsInAsALetter) {
  // A locale object of its own lets iswalpha_l class the glyphs without changing the locale of the
  // whole process.
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  if (utf8 == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const bool letter = iswalpha_l(static_cast<wint_t>(Cp437ToUnicode(byte)), utf8) != 0;
    const bool downArrow = code == 25 || code == 31;
    // The cast matters because isalpha is undefined for negative values other than EOF.
    const bool standsInAsLetter = std::isalpha(static_cast<unsigned char>(Cp437AsciiStandIn(byte))) != 0;
    // Equality checks both directions: é (130) must stand in as a letter, e, while the degree sign
    // (248) must not and becomes a space.
    EXPECT_EQ(standsInAsLetter, letter || downArrow)
        << "code " << code << " stands in as '" << Cp437AsciiStandIn(byte) << "'";
  }
  freelocale(utf8);
}

}  // namespace
}  // namespace lexipond
