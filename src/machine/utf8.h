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

// UTF-8 text in code page 437 for showing it: a byte that is not valid
// UTF-8, a character that code page 437 lacks and a control code become '?'.
std::string ShownInCp437(std::string_view utf8);

// Code page 437 bytes as UTF-8 text of the glyphs the terminal shows for
// them (Cp437DisplayGlyph).
std::string ShownInUtf8(std::string_view cp437);

}  // namespace lexipond
