/*
 * Checks a word file's bytes and turns the first broken rule into a WordFileFault. FirstFault
 * settles the size before it reads a record, so the record numbers it uses later stay inside the
 * bytes. For k = 11 it then walks plain words; for the other lengths it walks the letter groups,
 * collecting the keys, and measures the index entries against those keys. An index fault is
 * returned ahead of a group fault, although the groups are walked first.
 */
#include "analysis/word_file_check.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <vector>

#include "analysis/word_file_format.h"

namespace lexipond {

namespace {

bool AllIn(std::string_view text, char first, char last) {
  return std::all_of(text.begin(), text.end(), [&](char c) { return c >= first && c <= last; });
}

// Whether the upper-case word's letters, sorted, are the key.
bool SortsTo(std::string_view word, std::string_view key) {
  // The size test keeps the copy inside the array. STOP becomes s, t, o, p, then opst, and fits
  // the key opst. The shift to lower case holds for A to Z alone, so the caller runs AllIn first.
  std::array<char, kLongestWord> letters{};
  if (word.size() != key.size() || word.size() > letters.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) letters[i] = static_cast<char>(word[i] - 'A' + 'a');
  std::sort(letters.begin(), letters.begin() + static_cast<std::ptrdiff_t>(word.size()));
  return std::equal(key.begin(), key.end(), letters.begin());
}

// The words seen so far in a group (or in &11): a short list looked through,
// a hash set once the list grows.
class SeenWords {
 public:
  // False when the word was seen before.
  bool Add(std::string_view word) {
    // Up to 16 words stay in the list alone. The 17th copies all 17 into the set, which answers
    // alone from then on. Both hold views, so the checked bytes must outlive them.
    if (set_.empty()) {
      if (std::find(list_.begin(), list_.end(), word) != list_.end()) return false;
      list_.push_back(word);
      if (list_.size() > kListed) set_.insert(list_.begin(), list_.end());
      return true;
    }
    return set_.insert(word).second;
  }
  // Both must go: a set left filled would have Add still refuse the words of the group before.
  void Clear() {
    list_.clear();
    set_.clear();
  }

 private:
  static constexpr size_t kListed = 16;
  std::vector<std::string_view> list_;
  std::unordered_set<std::string_view> set_;
};

WordFileFault AtRecord(WordFileRule rule, std::int64_t record, std::string_view text,
                       std::string_view key = {}) {
  WordFileFault fault;
  fault.rule = rule;
  fault.record = record;
  fault.text = text;
  fault.key = key;
  return fault;
}

struct Key {
  std::string_view text;
  std::int64_t record;
};

std::optional<WordFileFault> FirstFault(int k, std::string_view bytes) {
  WordFileFault whole;
  // The default rule, RecordLength, goes back as it is. This stands before the division, which k =
  // 0 would break.
  if (k < kShortestWord || k > kLongestWord) return whole;
  const auto n = static_cast<std::int64_t>(bytes.size() / static_cast<size_t>(k));
  // For k = 5 and 5,003 bytes, n is 1,000 and the fault names record 1001, the short one.
  if (bytes.size() % static_cast<size_t>(k) != 0) {
    whole.rule = WordFileRule::WholeRecords;
    whole.record = n + 1;
    whole.count = static_cast<std::int64_t>(bytes.size());
    return whole;
  }
  whole.count = n;
  if (n < kFirstDataRecord) {
    whole.rule = WordFileRule::TooFewRecords;
    return whole;
  }
  if (n > kMostWordFileRecords) {
    whole.rule = WordFileRule::TooManyRecords;
    return whole;
  }
  const auto recordAt = [&](std::int64_t r) {
    return bytes.substr(static_cast<size_t>((r - 1) * k), static_cast<size_t>(k));
  };

  // A game of 7 to 11 letters draws its target from record 4 on, and its
  // walk back to the first word of a group stops at record 4 at the latest.
  const auto drawable = [&]() -> std::optional<WordFileFault> {
    constexpr std::int64_t kLastWalked = kFirstDataRecord + 1;
    if (k < 7) return std::nullopt;
    if (n < kLastWalked) return AtRecord(WordFileRule::NoWordToDraw, kLastWalked, {});
    if (!IsWordRecord(recordAt(kLastWalked)))
      return AtRecord(WordFileRule::NoWordToDraw, kLastWalked, recordAt(kLastWalked));
    return std::nullopt;
  };

  SeenWords seen;
  if (k == kLongestWord) {
    for (std::int64_t r = kPoolLeadingRecords + 1; r <= n; ++r) {
      const std::string_view word = recordAt(r);
      if (!AllIn(word, 'A', 'Z')) return AtRecord(WordFileRule::NotAWord, r, word);
      if (!seen.Add(word)) return AtRecord(WordFileRule::WordTwice, r, word);
    }
    return drawable();
  }

  // The groups, records 3 to n; the first fault stops the walk.
  std::vector<Key> keys;
  // Kept, not returned at once, because the index entries are still to be checked and their faults
  // go first.
  std::optional<WordFileFault> fault;
  std::string_view key;
  // True at the start, so that the first key is not taken to follow a group without words.
  bool keyHasWords = true;
  for (std::int64_t r = kFirstDataRecord; r <= n && !fault; ++r) {
    const std::string_view text = recordAt(r);
    if (IsWordRecord(text)) {
      if (r == n)
        fault = AtRecord(WordFileRule::LastIsWord, r, text);
      else if (keys.empty())
        fault = AtRecord(WordFileRule::WordBeforeKey, r, text);
      else if (!AllIn(text, 'A', 'Z'))
        fault = AtRecord(WordFileRule::NotAWord, r, text, key);
      else if (!SortsTo(text, key))
        fault = AtRecord(WordFileRule::WordUnderOtherKey, r, text, key);
      else if (!seen.Add(text))
        fault = AtRecord(WordFileRule::WordTwice, r, text, key);
      keyHasWords = true;
      continue;
    }
    // Tested before the end record, so a last key without words is caught too: a key at 7 and the
    // end record at 8 give a fault at 7.
    if (!keyHasWords)
      fault = AtRecord(WordFileRule::KeyWithoutWords, r - 1, key, key);
    else if (r == n && text.front() >= 'a' && text.front() <= 'z')
      fault = AtRecord(WordFileRule::LastIsKey, r, text);
    else if (r == n)
      break;  // the end record
    else if (!AllIn(text, 'a', 'z') || !std::is_sorted(text.begin(), text.end()))
      fault = AtRecord(WordFileRule::NotAKey, r, text);
    else if (!keys.empty() && !(keys.back().text < text))
      fault = AtRecord(WordFileRule::KeyOutOfOrder, r, text, keys.back().text);
    else {
      keys.push_back({text, r});
      key = text;
      keyHasWords = false;
      seen.Clear();
    }
  }

  for (int indexRecord = 1; indexRecord <= 2; ++indexRecord) {
    for (int entry = 1; entry <= IndexEntriesPerRecord(k); ++entry) {
      WordFileFault index = AtRecord(WordFileRule::IndexEntry, indexRecord, recordAt(indexRecord));
      index.entry = entry;
      index.prefix = IndexEntryPrefix(indexRecord, entry);
      index.value = IndexEntryValue(index.text, entry);
      if (index.value > n) {
        index.rule = WordFileRule::IndexPastEnd;
        index.expected = n;
        return index;
      }
      // The keys found stand in strictly ascending order.
      const auto first = std::partition_point(keys.begin(), keys.end(),
                                              [&](const Key& found) { return found.text < index.prefix; });
      // Behind a fault in the groups, only a key already found settles the entry.
      if (first == keys.end() && fault) continue;
      // With k = 4, abde at record 3, bcde at 6 and the end record at 8, prefix ac expects 6 and
      // prefix c expects 8.
      index.expected = first == keys.end() ? n : first->record;
      if (index.value != index.expected) return index;
    }
  }
  if (fault) return fault;
  return drawable();
}

}  // namespace

std::optional<WordFileFault> CheckWordFile(int k, std::string_view bytes) {
  std::optional<WordFileFault> fault = FirstFault(k, bytes);
  if (fault) fault->k = k;
  return fault;
}

}  // namespace lexipond
