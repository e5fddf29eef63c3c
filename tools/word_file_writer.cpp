#include "word_file_writer.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>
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

std::string Excerpt(std::string_view text, std::size_t longest) {
  std::string shown = "'";
  std::size_t count = 0;
  for (char c : text) {
    if (count == longest) return shown + "...'";
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code < 127)
      shown += c;
    else
      shown += "\\x" + std::string{"0123456789abcdef"[code >> 4], "0123456789abcdef"[code & 15]};
    ++count;
  }
  return shown + "'";
}

namespace {

// Reads one line (without its line end) keeping at most `keep` bytes of it;
// false at the end of the input.
bool ReadLine(std::istream& in, std::string& line, std::size_t keep, bool& cut) {
  line.clear();
  cut = false;
  std::istream::sentry ready(in, true);
  if (!ready) return false;
  std::streambuf* buffer = in.rdbuf();
  bool any = false;
  while (true) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return any;
    }
    any = true;
    if (c == '\n') return true;
    if (line.size() < keep)
      line.push_back(static_cast<char>(c));
    else
      cut = true;
  }
}

// Splits a line at runs of spaces and tabs.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) fields.push_back(line.substr(start, at - start));
  }
  return fields;
}

std::optional<int> ListSize(std::string_view text) {
  if (text.empty() || text.size() > 3 || !AllIn(text, '0', '9')) return std::nullopt;
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  if (value < kSmallestListSize || value > kLargestListSize) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> ReadWordList(std::istream& in, std::vector<ListedWord>& words) {
  // Longer than any good line: the rest is neither kept nor quoted.
  constexpr std::size_t kKept = 256;
  std::string line;
  bool cut = false;
  long long number = 0;
  while (ReadLine(in, line, kKept, cut)) {
    ++number;
    if (!line.empty() && line.back() == '\r' && !cut) line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const auto bad = [&](const std::string& why) {
      return "line " + std::to_string(number) + ": bad line " + Excerpt(line) + ": " + why;
    };
    if (cut) return bad("far too long for a word and its size");
    const auto fields = Fields(line);
    if (fields.empty()) return bad("not a word and its size");
    const std::string_view word = fields[0];
    const auto length = static_cast<int>(word.size());
    if (length < kShortestWord || length > kLongestWord || !AllIn(word, 'a', 'z'))
      return bad("the word must be 4 to 11 lower-case letters a-z");
    ListedWord listed{std::string(word), INT_MAX};
    if (fields.size() >= 2) {
      const auto size = ListSize(fields[1]);
      if (!size)
        return bad("the size must be a whole number from " + std::to_string(kSmallestListSize) + " to " +
                   std::to_string(kLargestListSize));
      listed.size = *size;
    }
    if (fields.size() > 2) return bad("a line holds a word and its size, nothing more");
    if (line.find_first_not_of(" \t", 0) != 0 || (line.back() == ' ' || line.back() == '\t') ||
        line.find('\t') != std::string::npos || line.find("  ") != std::string::npos)
      return bad("the word and its size are separated by one space, with none around them");
    words.push_back(std::move(listed));
  }
  if (in.bad()) return std::string("the list could not be read to its end");
  return std::nullopt;
}

std::optional<std::string> MissingGameLength(const std::vector<ListedWord>& words) {
  for (int k = 7; k <= kLongestWord; ++k) {
    const bool any = std::any_of(words.begin(), words.end(), [k](const ListedWord& listed) {
      return static_cast<int>(listed.word.size()) == k;
    });
    if (!any)
      return "the list has no word of " + std::to_string(k) + " letters: " + WordFileName(k) +
             " would hold no target for a game of that length";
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
  filed.reserve(sizes.size());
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
  built.bytes.assign(2 * static_cast<size_t>(k), '\0');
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

  // A game of 7 to 11 letters draws its target from record 4 on, and its
  // walk stops at record 4 at the latest: a word must stand there.
  const auto drawable = [&]() -> std::optional<std::string> {
    if (k < 7) return std::nullopt;
    const std::string game = "a game of " + std::to_string(k) + " letters draws its target from record 4 on";
    if (n < 4) return At(4, "missing: the file holds no word, and " + game);
    if (!IsWordRecord(recordAt(4))) return At(4, Shown(recordAt(4)) + " is not a word, and " + game);
    return std::nullopt;
  };

  if (k == kLongestWord) {
    std::set<std::string_view> seen;
    for (long long r = kPoolLeadingRecords + 1; r <= n; ++r) {
      const std::string_view word = recordAt(r);
      if (!AllIn(word, 'A', 'Z')) return At(r, Shown(word) + " is not a word of upper-case letters");
      if (!seen.insert(word).second) return At(r, Shown(word) + " stands twice in the file");
    }
    return drawable();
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
    else if (r == n && text.front() >= 'a' && text.front() <= 'z')
      fail(r, Shown(text) + " is a key, but the last record must be the end record: the file is cut short");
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
      const int value = IndexEntryValue(recordAt(indexRecord), entry);
      if (value > n)
        return At(indexRecord, "entry " + std::to_string(entry) + " (keys from " + prefix + ") is " +
                                   std::to_string(value) + ", past the last record " + std::to_string(n) +
                                   ": the file is cut short");
      // Behind a fault in the groups, only a key already found settles the entry.
      if (first == keys.end() && fault) continue;
      const long long expected = first == keys.end() ? n : first->second;
      if (value != expected)
        return At(indexRecord, "entry " + std::to_string(entry) + " (keys from " + prefix + ") is " +
                                   std::to_string(value) + ", not " + std::to_string(expected));
    }
  }
  if (fault) return fault;
  return drawable();
}

}  // namespace lexipond
