// Small helpers shared by every subsystem.
#pragma once

#include <cstdint>
#include <string>

namespace lexipond {

// The first character of a string, moved down by 32 when its code is above
// 90: a-z become A-Z, "{" becomes "[", code 200 becomes code 168. An empty
// string gives an empty one.
std::string ToUpperChar(const std::string& text);
// The same rule for one character.
char ToUpperChar(char ch);

inline std::int16_t MinOf(std::int16_t a, std::int16_t b) { return a < b ? a : b; }
inline std::int16_t MaxOf(std::int16_t a, std::int16_t b) { return a > b ? a : b; }

}  // namespace lexipond
