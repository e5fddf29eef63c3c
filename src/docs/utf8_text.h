// UTF-8 text into code page 437: for the manual's source and for the file
// names the reader shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lexipond {

// Decodes UTF-8 into code points. Nothing when the text is not valid UTF-8
// (then `badAt`, when given, receives the offset of the first bad byte).
std::optional<std::u32string> DecodeUtf8(std::string_view text, std::size_t* badAt = nullptr);

// The text in code page 437 for showing it: a byte that is not valid UTF-8,
// a character that code page 437 lacks and a control code become '?'.
std::string ShownInCp437(std::string_view utf8);

}  // namespace lexipond
