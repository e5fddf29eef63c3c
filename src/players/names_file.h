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

// A stored name that cannot be offered, and why.
struct RefusedName {
  int line = 0;      // counted from 1
  std::string name;  // the line's item as it stands
  std::string why;   // "it is longer than 8 characters", ...
};

struct StoredNames {
  std::vector<std::string> names;  // the names that can be offered, in file order
  std::vector<RefusedName> refused;
  bool cutShort = false;  // only the file's first kNamesReadLimit bytes were read
  size_t length = 0;      // the bytes read
};

// The most of the names file that is read, some 7,000 names: they are
// offered, and a registration adds none past them.
inline constexpr size_t kNamesReadLimit = 65536;
// The most of it that a name typed is looked for in, so that a name
// registered past kNamesReadLimit (by hand) is still found.
inline constexpr size_t kNamesLookupLimit = size_t{16} * 1024 * 1024;

// The names of the file: one item per line; empty lines are no names;
// names longer than 8 characters and names the prompt would refuse cannot
// be offered. `cutShort` when the bytes are only the start of a longer
// file: the piece of a line at their end is no name.
StoredNames ParseNames(std::string_view bytes, bool cutShort = false);

// A stored name as a notice can show it: characters a screen cannot show
// as they are become ?, and a long one is cut to its first 16 characters
// and "...".
std::string ShownName(std::string_view name);

// Two names belong to the same player when they have the same length and
// the same characters once each is put through ToUpperChar.
bool SamePlayer(const std::string& a, const std::string& b);

}  // namespace lexipond
