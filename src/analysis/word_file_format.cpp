/*
 * Builds word-file names and end records and does the index arithmetic: two smallest letters give
 * an entry, an entry gives a record number or the prefix it stands for.
 */
#include "analysis/word_file_format.h"

#include <algorithm>

namespace lexipond {

std::string WordFileName(int k) {
  std::string name(1, '&');
  name += std::to_string(k);
  return name;
}

std::string EndRecord(int k) { return std::string(static_cast<size_t>(std::max(k, 0)), kEndRecordByte); }

int IndexEntryForLetter(int k, char letter) {
  int own = 5;
  if (letter <= 'b')
    own = 1;
  else if (letter <= 'f')
    own = letter - 'a';
  // For k = 4 there are two entries, so d (3) is cut to 2, the entry for c: an earlier start,
  // which skips no key from d on.
  return std::min(own, IndexEntriesPerRecord(k));
}

IndexChoice ChooseIndexEntry(int k, char x1, char x2) {
  if (x1 == 'a' && x2 == 'a') return {0, 0};
  if (x1 == 'a') return {1, IndexEntryForLetter(k, x2)};
  return {2, IndexEntryForLetter(k, x1)};
}

int IndexEntryValue(std::string_view indexRecord, int entry) {
  const size_t low = static_cast<size_t>(2 * entry - 2);
  const auto byteAt = [&](size_t i) -> unsigned {
    return i < indexRecord.size() ? static_cast<unsigned char>(indexRecord[i]) : 0u;
  };
  const unsigned raw = byteAt(low) | (byteAt(low + 1) << 8);
  // Bytes 05 80 (hex) make 32,773, which becomes -32,763.
  return raw >= 0x8000u ? static_cast<int>(raw) - 0x10000 : static_cast<int>(raw);
}

std::string IndexEntryPrefix(int indexRecord, int entry) {
  const char letter = static_cast<char>('a' + entry);
  return indexRecord == 1 ? std::string{'a', letter} : std::string{letter};
}

}  // namespace lexipond
