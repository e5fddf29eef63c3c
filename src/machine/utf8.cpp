/*
 * Converts between UTF-8 and code points, and between UTF-8 and code page 437 for display.
 * DecodeUtf8 takes a whole text and rejects it at the first error, whereas Utf8Reader keeps a
 * partial character between calls and recovers by itself. ShownInCp437 gets its tolerance by
 * running DecodeUtf8 on one character's bytes at a time.
 */
#include "machine/utf8.h"

#include <cstdint>

#include "machine/cp437.h"

namespace lexipond {

void EncodeUtf8(char32_t ch, std::string& out) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    // The lead byte carries the high bits and each continuation byte six more: U+00E9 becomes C3
    // A9.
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

std::optional<std::u32string> DecodeUtf8(std::string_view text, std::size_t* badAt) {
  std::u32string out;
  std::size_t i = 0;
  // The index moves on only after a complete character, so the offset reported is that of the
  // character's first byte.
  const auto bad = [&]() -> std::optional<std::u32string> {
    if (badAt != nullptr) *badAt = i;
    return std::nullopt;
  };
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    int extra = 0;
    char32_t ch = 0;
    if (lead < 0x80) {
      ch = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      ch = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      ch = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      ch = lead & 0x07u;
    } else {
      return bad();
    }
    // A character needs extra + 1 bytes, hence the >=: a three-byte lead with two bytes left,
    // itself included, fails here, before the loop could read past the end.
    if (static_cast<std::size_t>(extra) >= text.size() - i) return bad();  // cut short
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0u) != 0x80u) return bad();
      ch = (ch << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((extra == 2 && ch < 0x800) || (extra == 3 && (ch < 0x10000 || ch > 0x10FFFF)) ||
        (ch >= 0xD800 && ch <= 0xDFFF))
      return bad();
    out.push_back(ch);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::optional<char32_t> Utf8Reader::Feed(unsigned char byte) {
  if (left_ > 0) {
    // Checking the range here refuses overlong forms and surrogates at their second byte, so a
    // completed character needs no further test.
    if (byte >= low_ && byte <= high_) {
      ch_ = (ch_ << 6) | (byte & 0x3Fu);
      // Only the first continuation byte can have a narrowed range; later ones take the full one.
      low_ = 0x80;
      high_ = 0xBF;
      if (--left_ == 0) return ch_;
      return std::nullopt;
    }
    // The character is cut short: it is dropped, and this byte starts anew.
    left_ = 0;
  }
  low_ = 0x80;
  high_ = 0xBF;
  // A byte that broke off a character arrives here too: after E2, the byte 41 drops the E2 and
  // returns U+0041 in the same call.
  if (byte < 0x80) return byte;
  if (byte >= 0xC2 && byte <= 0xDF) {
    left_ = 1;
    ch_ = byte & 0x1Fu;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    left_ = 2;
    ch_ = byte & 0x0Fu;
    if (byte == 0xE0) low_ = 0xA0;   // no overlong forms
    if (byte == 0xED) high_ = 0x9F;  // no surrogates
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    left_ = 3;
    ch_ = byte & 0x07u;
    if (byte == 0xF0) low_ = 0x90;   // no overlong forms
    if (byte == 0xF4) high_ = 0x8F;  // nothing past U+10FFFF
  }
  // A lead byte and an invalid byte both return nothing; only the lead leaves left_ above zero,
  // which Pending shows.
  return std::nullopt;
}

std::string ShownInCp437(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // One character at a time, so that a bad byte spoils only itself.
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    std::size_t length = 1;
    if (lead >= 0xC0 && lead < 0xE0) {
      length = 2;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3;
    } else if (lead >= 0xF0) {
      length = 4;
    }
    // substr stops at the end of the text, so a character cut short there fails to decode like any
    // other bad one.
    const auto decoded = DecodeUtf8(utf8.substr(i, length));
    if (!decoded || decoded->size() != 1) {
      out.push_back('?');
      // Only one byte is skipped, so the bytes after a false lead get their own chance: E2 41
      // shows as ?A.
      ++i;
      continue;
    }
    const auto code = UnicodeToCp437((*decoded)[0]);
    out.push_back(code && *code >= 32 ? static_cast<char>(*code) : '?');
    i += length;
  }
  return out;
}

std::string ShownInUtf8(std::string_view cp437) {
  std::string out;
  for (const char byte : cp437) EncodeUtf8(Cp437DisplayGlyph(static_cast<std::uint8_t>(byte)), out);
  return out;
}

}  // namespace lexipond
