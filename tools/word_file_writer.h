// Writing word files from a word list, and saying what is wrong with one.
// Shared by lexipond-words and the tests, which build small fixtures from a
// handful of words.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/word_file_check.h"

namespace lexipond {

// One word of the list with its size: the smaller, the more common.
struct ListedWord {
  std::string word;  // lower case a-z, 4 to 11 letters
  int size = 0;
};

// The smallest and largest size a list may give a word (the scale of the
// word lists the dictionary comes from).
inline constexpr int kSmallestListSize = 1;
inline constexpr int kLargestListSize = 100;

// Reads a word list: one word a line, optionally followed by its size
// ("abet 35"); a missing size counts as the rarest. Blank lines and lines
// starting with '#' are skipped. Anything else on a line (more fields, a
// size that is not a whole number from 1 to 100, a word that is not 4 to 11
// letters a-z) makes it a bad line: the error names its number and quotes a
// short excerpt of it, control bytes escaped.
[[nodiscard]] std::optional<std::string> ReadWordList(std::istream& in, std::vector<ListedWord>& words);

// A quoted excerpt of text for a message: at most `longest` characters,
// bytes outside printable ASCII as \xNN, "..." when cut.
std::string Excerpt(std::string_view text, std::size_t longest = 24);

// The first game length (7 to 11) the list has no word of, as an error that
// names it; nothing when every game length has a word to draw.
[[nodiscard]] std::optional<std::string> MissingGameLength(const std::vector<ListedWord>& words);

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

// The first fault of a word file (CheckWordFile of analysis/word_file_check.h)
// as lexipond-words says it: "record N: " and what is wrong there, with the
// record's bytes, or what is wrong with the file as a whole.
std::string WordFileFaultText(const WordFileFault& fault);

}  // namespace lexipond
