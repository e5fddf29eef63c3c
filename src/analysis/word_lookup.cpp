#include "analysis/word_lookup.h"

#include <algorithm>
#include <string>

#include "analysis/held_word_files.h"
#include "analysis/word_file_format.h"

namespace lexipond {

std::optional<bool> HoldsWord(const HeldWordFiles& files, std::string_view word) {
  const auto k = static_cast<int>(word.size());
  const std::optional<std::string_view> bytes = files.Find(k);
  if (!bytes) return std::nullopt;
  const size_t length = word.size();
  const size_t records = bytes->size() / length;
  // Record r, from 1.
  const auto record = [&](size_t r) { return bytes->substr((r - 1) * length, length); };
  if (k == kLongestWord) {
    for (size_t r = kPoolLeadingRecords + 1; r <= records; ++r)
      if (record(r) == word) return true;
    return false;
  }
  std::string key(word);
  for (char& ch : key) ch = static_cast<char>(ch - 'A' + 'a');
  std::sort(key.begin(), key.end());
  // The keys ascend: the scan stops at the first one past the word's.
  for (size_t r = kFirstDataRecord; r <= records; ++r) {
    const std::string_view here = record(r);
    if (IsWordRecord(here)) continue;
    const int order = CompareRecords(here, key);
    if (order > 0) return false;
    if (order < 0) continue;
    for (++r; r <= records && IsWordRecord(record(r)); ++r)
      if (record(r) == word) return true;
    return false;
  }
  return false;
}

}  // namespace lexipond
