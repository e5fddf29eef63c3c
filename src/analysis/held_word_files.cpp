/*
 * Each word length has its own slot, which Hold fills once the check passes; the views and
 * pointers that Find and KeysOf give out point into it, so they last only until Hold replaces it
 * or Clear empties it.
 */
#include "analysis/held_word_files.h"

#include "analysis/word_file.h"

namespace lexipond {

std::optional<std::string_view> HeldWordFiles::Find(int k) const {
  if (k < kShortestWord || k > kLongestWord) return std::nullopt;
  const Held& file = files_[static_cast<size_t>(k)];
  if (!file.held) return std::nullopt;
  return std::string_view(file.bytes).substr(0, file.size);
}

const HeldKeys* HeldWordFiles::KeysOf(int k) const {
  if (k < kShortestWord || k > kLongestWord) return nullptr;
  const Held& file = files_[static_cast<size_t>(k)];
  return file.held && file.keys ? &*file.keys : nullptr;
}

std::optional<WordFileFault> HeldWordFiles::Hold(int k, std::string bytes) {
  if (k < kShortestWord || k > kLongestWord) return CheckWordFile(k, bytes);
  Held& file = files_[static_cast<size_t>(k)];
  if (file.held && std::string_view(file.bytes).substr(0, file.size) == bytes) return std::nullopt;
  // From here the slot's earlier file is lost, even when the new bytes prove faulty.
  file.held = false;
  auto fault = CheckWordFile(k, bytes);
  if (!fault) {
    // Size and keys are taken before the move empties bytes, and the size before padding, which
    // Find must leave out.
    file.size = bytes.size();
    file.keys = HeldKeys::Of(k, bytes);
    file.bytes = std::move(bytes);
    file.bytes.append(static_cast<size_t>(kScanPadding), kEndRecordByte);
    file.held = true;
  } else {
    file.bytes.clear();
    file.size = 0;
    file.keys.reset();
  }
  return fault;
}

void HeldWordFiles::Clear() {
  for (Held& file : files_) {
    file.held = false;
    file.bytes.clear();
    file.size = 0;
    file.keys.reset();
  }
}

}  // namespace lexipond
