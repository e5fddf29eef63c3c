#include "word_file_writer.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "analysis/word_file_format.h"

namespace lexipond {

namespace {

bool AllIn(std::string_view text, char first, char last) {
  return std::all_of(text.begin(), text.end(), [&](char c) { return c >= first && c <= last; });
}

std::string SortedLower(std::string_view word) {
  std::string key(word);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  std::sort(key.begin(), key.end());
  return key;
}

std::string Upper(std::string_view word) {
  std::string text(word);
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
  return text;
}

std::string TooMany(int k, long long records) {
  return "length " + std::to_string(k) + ": the word file would need " + std::to_string(records) +
         " records, more than " + std::to_string(kMostWordFileRecords);
}

// Shown text of a record: its bytes, or their codes when not printable.
std::string Shown(std::string_view record) {
  std::string text = "'";
  for (char c : record) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127)
      text += c;
    else
      text += "\\x" + std::string{"0123456789abcdef"[code >> 4], "0123456789abcdef"[code & 15]};
  }
  return text + "'";
}

std::string At(long long record, const std::string& what) {
  return "record " + std::to_string(record) + ": " + what;
}

}  // namespace

std::optional<std::string> ReadWordList(std::istream& in, std::vector<ListedWord>& words) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    std::istringstream fields(line);
    ListedWord listed{{}, INT_MAX};
    fields >> listed.word;
    if (!(fields >> std::ws).eof() && !(fields >> listed.size))
      return "line " + std::to_string(number) + ": the size of '" + listed.word + "' is not a number";
    const auto length = static_cast<int>(listed.word.size());
    if (length < kShortestWord || length > kLongestWord || !AllIn(listed.word, 'a', 'z'))
      return "line " + std::to_string(number) + ": '" + listed.word +
             "' is not a word of 4 to 11 lower-case letters a-z";
    words.push_back(std::move(listed));
  }
  return std::nullopt;
}

BuiltWordFile BuildWordFile(int k, const std::vector<ListedWord>& words) {
  BuiltWordFile built;
  std::map<std::string, int> sizes;  // word -> its smallest size
  for (const ListedWord& listed : words) {
    if (static_cast<int>(listed.word.size()) != k) continue;
    auto [it, added] = sizes.emplace(listed.word, listed.size);
    if (!added) it->second = std::min(it->second, listed.size);
  }
  const auto record = [&](std::string_view text) {
    built.bytes.append(text);
    ++built.records;
  };

  if (k == kLongestWord) {
    const long long records = kPoolLeadingRecords + static_cast<long long>(sizes.size());
    if (records > kMostWordFileRecords) {
      built.error = TooMany(k, records);
      return built;
    }
    for (int i = 0; i < kPoolLeadingRecords; ++i) record(EndRecord(k));
    for (const auto& entry : sizes) record(Upper(entry.first));
    return built;
  }

  struct Filed {
    std::string key;
    int size;
    std::string word;
    bool operator<(const Filed& other) const {
      return std::tie(key, size, word) < std::tie(other.key, other.size, other.word);
    }
  };
  std::vector<Filed> filed;
  for (const auto& [word, size] : sizes) filed.push_back({SortedLower(word), size, word});
  std::sort(filed.begin(), filed.end());
  long long groups = 0;
  for (size_t i = 0; i < filed.size(); ++i)
    if (i == 0 || filed[i].key != filed[i - 1].key) ++groups;
  const long long records = 2 + groups + static_cast<long long>(filed.size()) + 1;
  if (records > kMostWordFileRecords) {
    built.error = TooMany(k, records);
    return built;
  }

  std::vector<std::pair<std::string, int>> keys;  // key -> its record
  built.bytes.assign(static_cast<size_t>(2 * k), '\0');
  built.records = 2;
  for (size_t i = 0; i < filed.size(); ++i) {
    if (i == 0 || filed[i].key != filed[i - 1].key) {
      keys.emplace_back(filed[i].key, built.records + 1);
      record(filed[i].key);
    }
    record(Upper(filed[i].word));
  }
  record(EndRecord(k));
  const int endRecord = built.records;

  for (int indexRecord = 1; indexRecord <= 2; ++indexRecord) {
    for (int entry = 1; entry <= IndexEntriesPerRecord(k); ++entry) {
      const std::string prefix = IndexEntryPrefix(indexRecord, entry);
      const auto first = std::lower_bound(
          keys.begin(), keys.end(), prefix,
          [](const std::pair<std::string, int>& key, const std::string& p) { return key.first < p; });
      const int start = first == keys.end() ? endRecord : first->second;
      const auto at = static_cast<size_t>((indexRecord - 1) * k + 2 * entry - 2);
      built.bytes[at] = static_cast<char>(start & 0xFF);
      built.bytes[at + 1] = static_cast<char>((start >> 8) & 0xFF);
    }
  }
  return built;
}

std::optional<std::string> CheckWordFile(int k, std::string_view bytes) {
  if (k < kShortestWord || k > kLongestWord)
    return "no word file has records of " + std::to_string(k) + " bytes";
  const auto whole = static_cast<long long>(bytes.size() / static_cast<size_t>(k));
  if (bytes.size() % static_cast<size_t>(k) != 0)
    return At(whole + 1, "short: the file's length " + std::to_string(bytes.size()) +
                             " is not a multiple of " + std::to_string(k));
  const long long n = whole;
  if (n < 3) return "the file has " + std::to_string(n) + " records; a word file has at least 3";
  if (n > kMostWordFileRecords)
    return "the file has " + std::to_string(n) + " records, more than " +
           std::to_string(kMostWordFileRecords);
  const auto recordAt = [&](long long r) {
    return bytes.substr(static_cast<size_t>((r - 1) * k), static_cast<size_t>(k));
  };

  if (k == kLongestWord) {
    std::set<std::string_view> seen;
    for (long long r = kPoolLeadingRecords + 1; r <= n; ++r) {
      const std::string_view word = recordAt(r);
      if (!AllIn(word, 'A', 'Z')) return At(r, Shown(word) + " is not a word of upper-case letters");
      if (!seen.insert(word).second) return At(r, Shown(word) + " stands twice in the file");
    }
    return std::nullopt;
  }

  // The groups, records 3 to n-1; the first fault stops the walk.
  std::vector<std::pair<std::string_view, long long>> keys;
  std::optional<std::string> fault;
  const auto fail = [&](long long r, const std::string& what) { fault = At(r, what); };
  std::string_view key;
  bool keyHasWords = true;
  std::set<std::string_view> groupWords;
  for (long long r = kFirstDataRecord; r <= n && !fault; ++r) {
    const std::string_view text = recordAt(r);
    if (IsWordRecord(text)) {
      if (r == n)
        fail(r, Shown(text) + " is a word, but the last record must be the end record");
      else if (keys.empty())
        fail(r, Shown(text) + " stands before the first key record");
      else if (!AllIn(text, 'A', 'Z'))
        fail(r, Shown(text) + " is not a word of upper-case letters");
      else if (SortedLower(text) != key)
        fail(r, "word " + Shown(text) + " does not belong to the key " + Shown(key));
      else if (!groupWords.insert(text).second)
        fail(r, "word " + Shown(text) + " stands twice in its group");
      keyHasWords = true;
      continue;
    }
    if (!keyHasWords)
      fail(r - 1, "key " + Shown(key) + " has no words");
    else if (r == n)
      break;  // the end record
    else if (!AllIn(text, 'a', 'z') || !std::is_sorted(text.begin(), text.end()))
      fail(r, Shown(text) +
                  " is neither a word record nor a key record (lower-case letters in ascending order)");
    else if (!keys.empty() && !(keys.back().first < text))
      fail(r, "key " + Shown(text) + " is not above the key before it, " + Shown(keys.back().first));
    else {
      keys.emplace_back(text, r);
      key = text;
      keyHasWords = false;
      groupWords.clear();
    }
  }

  for (int indexRecord = 1; indexRecord <= 2; ++indexRecord) {
    for (int entry = 1; entry <= IndexEntriesPerRecord(k); ++entry) {
      const std::string prefix = IndexEntryPrefix(indexRecord, entry);
      const auto first =
          std::find_if(keys.begin(), keys.end(), [&](const auto& found) { return !(found.first < prefix); });
      // Behind a fault in the groups, only a key already found settles the entry.
      if (first == keys.end() && fault) continue;
      const long long expected = first == keys.end() ? n : first->second;
      const int value = IndexEntryValue(recordAt(indexRecord), entry);
      if (value != expected)
        return At(indexRecord, "entry " + std::to_string(entry) + " (keys from " + prefix + ") is " +
                                   std::to_string(value) + ", not " + std::to_string(expected));
    }
  }
  return fault;
}

}  // namespace lexipond
