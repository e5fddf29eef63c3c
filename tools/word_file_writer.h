// Writing word files from a word list, and checking a word file's format.
// Shared by lexipond-words and the tests, which build small fixtures from a
// handful of words.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexipond {

// One word of the list with its size: the smaller, the more common.
struct ListedWord {
  std::string word;  // lower case a-z, 4 to 11 letters
  int size = 0;
};

// Reads a word list: one word a line, optionally followed by its size
// ("abet 35"); a missing size counts as the rarest. Blank lines and lines
// starting with '#' are skipped. Returns an error naming the first bad line.
std::optional<std::string> ReadWordList(std::istream& in, std::vector<ListedWord>& words);

struct BuiltWordFile {
  std::string bytes;
  int records = 0;
  std::string error;  // empty when built
};

// Builds the word file for length k (4 to 11) from the list's words of that
// length; the other words are ignored, and a word listed twice counts once,
// with its smaller size.
//
// &4 to &10: two index records, the letter groups in ascending key order
// with the most common word first (equal sizes alphabetically, the same
// order for the rest of the group), and an end record of '~' bytes. In odd
// lengths the unused last byte of each index record is 0.
// &11: three leading records of '~' bytes, then the words alphabetically.
//
// A file that would need more than 32,767 records is refused.
BuiltWordFile BuildWordFile(int k, const std::vector<ListedWord>& words);

// Checks every rule of the format for a word file of length k and returns
// the first fault, naming the record, or nothing when the file is sound.
std::optional<std::string> CheckWordFile(int k, std::string_view bytes);

}  // namespace lexipond
