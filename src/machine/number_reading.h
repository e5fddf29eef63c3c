// Text to number, one rule for every reader: the line reader's integer
// answers, the number items of the player files and the count record of the
// documentation file. A number is an optional sign, digits with an optional
// fraction and an optional exponent ("-7.4", ".5", "1e1"), rounded to the
// nearest integer, halves away from zero (10.5 gives 11, -2.5 gives -3),
// and must lie within -32768..32767 once rounded.
#pragma once

#include <optional>
#include <string_view>

namespace lexipond {

// The number at the start of `text` after leading spaces; what follows it is
// ignored ("12" of "12-20-2026", 25 of "  25 lines"). Nothing when the text
// does not start with a number, or its value lies outside the range.
std::optional<int> ReadLeadingInteger(std::string_view text);

// An item that is a number and nothing else, spaces around it allowed
// ("50.0", " 7 ", "1e1"); nothing for any other text ("", "7x", "1 2") or a
// value outside the range.
std::optional<int> ReadIntegerItem(std::string_view text);

}  // namespace lexipond
