// Text to number, one rule for every reader: the line reader's integer
// answers and the numeric items of text files and records.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace lexipond {

// The decimal number at the start of `text` after leading spaces: an optional
// sign, digits with an optional fraction and an optional exponent ("-7.4",
// ".5", "1e1", "12" of "12-20-2026"). `end` receives the position just after
// it. Nothing when the text does not start with a number.
std::optional<double> ReadLeadingNumber(std::string_view text, std::size_t& end);

// To the nearest integer, halves away from zero (10.5 gives 11, -2.5 gives
// -3); nothing when the result lies outside -32768..32767.
std::optional<int> RoundToInteger(double value);

// Text to number: a leading decimal number after leading spaces, rounded to
// the nearest integer (halves away from zero) and held to -32768..32767; 0
// when the text does not start with one. "12-20-2026" gives 12, "10:30:00"
// gives 10, "7.5" gives 8, "1e1" gives 10.
int TextToNumber(std::string_view text);

}  // namespace lexipond
