/*
 * Answers whether a held file contains a word. An 11-letter word is compared with one record after
 * another; a shorter one goes through the search's own lookup, its sorted letters the only
 * candidate, and is then sought in the group gathered.
 */
#include "analysis/word_lookup.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/held_word_files.h"
#include "analysis/record_lookup.h"
#include "analysis/search_driver.h"
#include "analysis/word_file_format.h"

namespace lexipond {

std::optional<bool> HoldsWord(const HeldWordFiles& files, std::string_view word) {
  const auto k = static_cast<int>(word.size());
  if (!files.Holds(k)) return std::nullopt;
  const WordFile file = files.File(k);
  if (k == kLongestWord) {
    // RecordCount may round a short last record up; its empty view equals no word.
    for (std::int64_t r = kPoolLeadingRecords + 1; r <= file.RecordCount(); ++r)
      if (file.Record(r) == word) return true;
    return false;
  }
  // The word's letter group, looked up by its key as the search looks up a
  // candidate.
  const std::string key = SortedLetters(word);
  SearchSection section = OpenWordFileByRecords(file, key[0], key[1]);
  section.Candidate = key;
  std::vector<std::string> group;
  LookUpCandidate(section, group, {});
  return std::find(group.begin(), group.end(), word) != group.end();
}

}  // namespace lexipond
