// UTF-8, the coding of the terminal's text, of the manual's source and of
// file names: code points to and from UTF-8, and text carried between UTF-8
// and code page 437.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lexipond {

// Appends the UTF-8 form of `ch` to `out`. `ch` is a Unicode scalar value:
// at most U+10FFFF and not a surrogate.
void EncodeUtf8(char32_t ch, std::string& out);

// Decodes UTF-8 into code points. Nothing when the text is not valid UTF-8
// (then `badAt`, when given, receives the offset of the first bad byte).
std::optional<std::u32string> DecodeUtf8(std::string_view text, std::size_t* badAt = nullptr);

// UTF-8 read a byte at a time, as a terminal delivers it. A byte that
// cannot continue the character begun spoils only that character: it is
// read afresh as the start of the next one.
class Utf8Reader {
 public:
  // The character that `byte` completes, if any. A byte that is not valid
  // UTF-8 where it stands (a stray continuation byte, 0xC0, 0xF5-0xFF, the
  // second byte of an overlong form or of a surrogate) yields nothing.
  std::optional<char32_t> Feed(unsigned char byte);
  // True while a character is begun and not yet complete.
  bool Pending() const { return left_ > 0; }
  void Reset() { left_ = 0; }

 private:
  char32_t ch_ = 0;
  int left_ = 0;  // continuation bytes still to come
  // The range the next continuation byte must fall in (narrower than
  // 0x80-0xBF right after the leads E0, ED, F0 and F4).
  unsigned char low_ = 0x80;
  unsigned char high_ = 0xBF;
};

// UTF-8 text in code page 437 for showing it: a byte that is not valid
// UTF-8, a character that code page 437 lacks and a control code become '?'.
std::string ShownInCp437(std::string_view utf8);

// Code page 437 bytes as UTF-8 text of the glyphs the terminal shows for
// them (Cp437DisplayGlyph).
std::string ShownInUtf8(std::string_view cp437);

}  // namespace lexipond
