/*
 * Turns a word list into the bytes of a word file and puts the faults of either into sentences.
 * Reading stops at the first bad line; accepted words then go to the builder, which takes one
 * length at a time, merges repeats and lays out fixed-length records. For lengths below the
 * longest, words are grouped by their sorted letters, and the index at the front is filled in last
 * because it needs the group positions. Nothing is kept between calls, and failures come back as
 * text.
 */
#include "word_file_writer.h"

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>

#include "analysis/word_file_format.h"

namespace lexipond {

namespace {

// True for an empty text too, so callers check the length first.
bool AllIn(std::string_view text, char first, char last) {
  return std::all_of(text.begin(), text.end(), [&](char c) { return c >= first && c <= last; });
}

// Words made of the same letters get the same key: "beat" and "beta" both give "abet". Case is
// folded before sorting, since upper-case letters would otherwise sort ahead of lower-case ones.
std::string SortedLower(std::string_view word) {
  std::string key(word);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  std::sort(key.begin(), key.end());
  return key;
}

// Case is what tells a word record from a key record in the file: "BEAT" is a word, "abet" a key.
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
    // Going through unsigned char keeps both table positions within 0 to 15 where char is signed:
    // byte 0xE9 gives 'e' and '9'.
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
    // The limit counts bytes of the input, not characters shown: an escaped byte counts once but
    // adds four characters. The test comes before the next byte is added, so a text of exactly
    // `longest` bytes is shown whole, without dots.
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
  // The second argument stops the sentry from skipping white space, which would swallow blank
  // lines and leading spaces and so spoil the line numbers and the spacing check.
  std::istream::sentry ready(in, true);
  if (!ready) return false;
  std::streambuf* buffer = in.rdbuf();
  bool any = false;
  while (true) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // Reading straight from the buffer does not set the stream's state, so it is set here. A
      // last line without a line end still counts, and the next call then fails at the sentry.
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
  // The views point into the caller's line and hold only while that line is unchanged.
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
  // Three digits at most keep the sum below from overflowing. Signs are refused, but leading zeros
  // pass: "007" is 7.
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
    // Drops the carriage return of a CR LF line end. In a cut line the last kept byte is not the
    // end of the line, so it stays.
    if (!line.empty() && line.back() == '\r' && !cut) line.pop_back();
    // Stands before the cut test, so a comment may be of any length.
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
    // INT_MAX is above any size a list can give, so a word without a size sorts last in its group
    // and loses to a repeat that has one.
    ListedWord listed{std::string(word), INT_MAX};
    if (fields.size() >= 2) {
      const auto size = ListSize(fields[1]);
      if (!size)
        return bad("the size must be a whole number from " + std::to_string(kSmallestListSize) + " to " +
                   std::to_string(kLargestListSize));
      listed.size = *size;
    }
    if (fields.size() > 2) return bad("a line holds a word and its size, nothing more");
    // Splitting has hidden the spacing, so the line itself is checked: no blank at either end, no
    // tab, no double space. Coming last, it lets a fault in the word or size be named first.
    if (line.find_first_not_of(" \t", 0) != 0 || (line.back() == ' ' || line.back() == '\t') ||
        line.find('\t') != std::string::npos || line.find("  ") != std::string::npos)
      return bad("the word and its size are separated by one space, with none around them");
    // Words accepted before a bad line stay in `words` when an error is returned.
    words.push_back(std::move(listed));
  }
  if (in.bad()) return std::string("the list could not be read to its end");
  return std::nullopt;
}

// Reports the shortest missing length only; lengths below 7 are not looked at.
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

// Expects k within the word lengths and does not check it. When the file would be too big, only
// `error` is set: the count is worked out before any byte is written.
BuiltWordFile BuildWordFile(int k, const std::vector<ListedWord>& words) {
  BuiltWordFile built;
  std::map<std::string, int> sizes;  // word -> its smallest size
  for (const ListedWord& listed : words) {
    if (static_cast<int>(listed.word.size()) != k) continue;
    auto [it, added] = sizes.emplace(listed.word, listed.size);
    // "abet 35" and a bare "abet" leave one entry of size 35, whichever comes first.
    if (!added) it->second = std::min(it->second, listed.size);
  }
  // Records have no separator or padding, so each text must be exactly k bytes; otherwise later
  // records would shift and `records` would no longer match the bytes.
  const auto record = [&](std::string_view text) {
    built.bytes.append(text);
    ++built.records;
  };

  // The longest length has neither keys nor index: the map's order is already alphabetical, and
  // the words follow the leading records directly.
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
    // Key first, so that each group is contiguous, then size, then the word to settle equal sizes.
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
  // Two index records, one record per key, one per word, and the end record. With abet, beat and
  // beta alone, that is 2 + 1 + 3 + 1 = 7.
  const long long records = 2 + groups + static_cast<long long>(filed.size()) + 1;
  if (records > kMostWordFileRecords) {
    built.error = TooMany(k, records);
    return built;
  }

  std::vector<std::pair<std::string, int>> keys;  // key -> its record
  // Holds the place of the index until the group positions are known. The zeros also remain as the
  // unused last byte of each index record in odd lengths.
  built.bytes.assign(2 * static_cast<size_t>(k), '\0');
  built.records = 2;
  for (size_t i = 0; i < filed.size(); ++i) {
    if (i == 0 || filed[i].key != filed[i - 1].key) {
      // Records are numbered from 1, and this must run before the key is written: with two index
      // records present, the first key is noted as record 3.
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
      // The binary search relies on `keys` being in ascending order, which the sort of `filed`
      // ensures. It finds the first key not below the prefix, even if that key does not begin with
      // it: with abet at record 3 and eirt at 7, a prefix "b" would give 7, and "z" the end
      // record.
      const auto first = std::lower_bound(
          keys.begin(), keys.end(), prefix,
          [](const std::pair<std::string, int>& key, const std::string& p) { return key.first < p; });
      const int start = first == keys.end() ? endRecord : first->second;
      // Turns record and entry, both from 1, into a byte offset from 0. For k = 5, entry 2 of the
      // second index record is at 5 + 4 - 2 = 7.
      const auto at = static_cast<size_t>((indexRecord - 1) * k + 2 * entry - 2);
      // Low byte first: record 300 is stored as 0x2C, 0x01. The limit on records keeps every
      // number within two bytes.
      built.bytes[at] = static_cast<char>(start & 0xFF);
      built.bytes[at + 1] = static_cast<char>((start >> 8) & 0xFF);
    }
  }
  return built;
}

std::string WordFileFaultText(const WordFileFault& fault) {
  const std::string shown = Shown(fault.text);
  const std::string key = Shown(fault.key);
  const std::string count = std::to_string(fault.count);
  const auto entry = [&] {
    return "entry " + std::to_string(fault.entry) + " (keys from " + fault.prefix + ") is " +
           std::to_string(fault.value);
  };
  switch (fault.rule) {
    case WordFileRule::RecordLength:
      return "no word file has records of " + std::to_string(fault.k) + " bytes";
    case WordFileRule::WholeRecords:
      return At(fault.record,
                "short: the file's length " + count + " is not a multiple of " + std::to_string(fault.k));
    case WordFileRule::TooFewRecords:
      return "the file has " + count + " records; a word file has at least 3";
    case WordFileRule::TooManyRecords:
      return "the file has " + count + " records, more than " + std::to_string(kMostWordFileRecords);
    case WordFileRule::IndexPastEnd:
      return At(fault.record, entry() + ", past the last record " + std::to_string(fault.expected) +
                                  ": the file is cut short");
    case WordFileRule::IndexEntry:
      return At(fault.record, entry() + ", not " + std::to_string(fault.expected));
    case WordFileRule::WordBeforeKey:
      return At(fault.record, shown + " stands before the first key record");
    case WordFileRule::NotAWord:
      return At(fault.record, shown + " is not a word of upper-case letters");
    case WordFileRule::NotAKey:
      return At(fault.record,
                shown + " is neither a word record nor a key record (lower-case letters in ascending order)");
    case WordFileRule::KeyOutOfOrder:
      return At(fault.record, "key " + shown + " is not above the key before it, " + key);
    case WordFileRule::WordUnderOtherKey:
      return At(fault.record, "word " + shown + " does not belong to the key " + key);
    case WordFileRule::WordTwice:
      // An empty key marks a repeat found in a file without groups, so the message speaks of the
      // whole file.
      return At(
          fault.record,
          "word " + shown + (fault.key.empty() ? " stands twice in the file" : " stands twice in its group"));
    case WordFileRule::KeyWithoutWords:
      return At(fault.record, "key " + key + " has no words");
    case WordFileRule::LastIsWord:
      return At(fault.record, shown + " is a word, but the last record must be the end record");
    case WordFileRule::LastIsKey:
      return At(fault.record,
                shown + " is a key, but the last record must be the end record: the file is cut short");
    case WordFileRule::NoWordToDraw: {
      const std::string game =
          "a game of " + std::to_string(fault.k) + " letters draws its target from record 4 on";
      // Tests the raw text, because `shown` has its quotes even when there is nothing between
      // them.
      if (fault.text.empty()) return At(fault.record, "missing: the file holds no word, and " + game);
      return At(fault.record, shown + " is not a word, and " + game);
    }
  }
  // Every case above returns, so this is reached only by a rule value the switch does not name.
  return At(fault.record, "breaks the format");
}

}  // namespace lexipond
