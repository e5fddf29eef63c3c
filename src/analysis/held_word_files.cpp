/*
 * Keeps each word file's bytes in a slot indexed by word length, with the length checked before
 * each indexing, so that one out of range is ignored on storing and reads as not held.
 */
#include "analysis/held_word_files.h"

#include <utility>

namespace lexipond {

namespace {

bool IsWordLength(int k) { return k >= kShortestWord && k <= kLongestWord; }

}  // namespace

void HeldWordFiles::Hold(int k, std::string bytes) {
  if (!IsWordLength(k)) return;
  Held& file = files_[static_cast<size_t>(k)];
  file.bytes = std::move(bytes);
  // Kept apart from the bytes, so that a file held with no bytes still counts as held.
  file.held = true;
}

bool HeldWordFiles::Holds(int k) const { return IsWordLength(k) && files_[static_cast<size_t>(k)].held; }

bool HeldWordFiles::Holds(int k, std::string_view bytes) const {
  if (!IsWordLength(k)) return false;
  const Held& file = files_[static_cast<size_t>(k)];
  return file.held && file.bytes == bytes;
}

WordFile HeldWordFiles::File(int k) const {
  if (!IsWordLength(k)) return {};
  const Held& file = files_[static_cast<size_t>(k)];
  return file.held ? WordFile(k, file.bytes) : WordFile(k, {});
}

void HeldWordFiles::Clear() { files_ = {}; }

void ReadAndHoldWordFiles(HeldWordFiles& files, const DataFiles& dataFiles, Failures& failures, int from,
                          int to) {
  // A read that gives nothing leaves the slot as it was, and the next length is still tried.
  for (int k = from; k <= to; ++k)
    if (auto read = ReadWordFileBytes(dataFiles, failures, k)) files.Hold(k, std::move(*read));
}

}  // namespace lexipond
