// Code page 437: the glyph of every byte the screen can hold, and the way
// back from a typed character to its byte.
#pragma once

#include <cstdint>
#include <optional>

namespace lexipond {

// The Unicode glyph of a code page 437 byte: control codes 1-31 and 127
// show as their pictures (1 is ☺, 17 is ◄), 0 as U+0000, 255 as U+00A0.
char32_t Cp437ToUnicode(std::uint8_t code);

// The byte whose glyph is `ch`, if any (the inverse of Cp437ToUnicode).
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

// What the terminal shows for a byte in a UTF-8 locale: the glyph, with
// 0 and 255 as a plain space.
char32_t Cp437DisplayGlyph(std::uint8_t code);

// A printable ASCII stand-in for a byte, for terminals without UTF-8:
// letters lose their accents, box lines become + - |, shades #; no other
// sign becomes a letter (the degree sign is a blank).
char Cp437AsciiStandIn(std::uint8_t code);

}  // namespace lexipond
