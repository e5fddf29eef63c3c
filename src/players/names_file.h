// The names file "Names": one registered name per line, in the order of
// registration, and the rules for what a name may hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexipond {

inline constexpr const char* kNamesFile = "Names";
inline constexpr size_t kNameLimit = 8;

// Whether a name may hold the character: what a file name and the player
// files can keep as it is, and what letter-case matching leaves alone. No
// control characters, no / \ : , or double quote, nothing from code 91 to
// 96 or from 123 up (those matching would turn into other characters).
bool NameCharacterAllowed(unsigned char ch);

// The name a typed answer gives: the spaces around it dropped, then its
// first 8 characters (spaces at their end dropped again). Nothing for an
// empty answer or one holding a character a name may not hold.
std::optional<std::string> NameFromAnswer(std::string_view answer);

// The names of the file that can be offered, in file order: one item per
// line; empty lines, names longer than 8 characters and names the prompt
// would refuse are left out.
std::vector<std::string> ParseNames(std::string_view bytes);

// Two names belong to the same player when they have the same length and
// the same characters once each is put through ToUpperChar.
bool SamePlayer(const std::string& a, const std::string& b);

}  // namespace lexipond
