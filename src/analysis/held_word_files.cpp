#include "analysis/held_word_files.h"

namespace lexipond {

const std::string* HeldWordFiles::Find(int k) const {
  if (k < kShortestWord || k > kLongestWord) return nullptr;
  const Held& file = files_[static_cast<size_t>(k)];
  return file.held ? &file.bytes : nullptr;
}

std::optional<WordFileFault> HeldWordFiles::Hold(int k, std::string bytes) {
  if (k < kShortestWord || k > kLongestWord) return CheckWordFile(k, bytes);
  Held& file = files_[static_cast<size_t>(k)];
  if (file.held && file.bytes == bytes) return std::nullopt;
  file.held = false;
  auto fault = CheckWordFile(k, bytes);
  if (!fault) {
    file.bytes = std::move(bytes);
    file.held = true;
  } else {
    file.bytes.clear();
  }
  return fault;
}

void HeldWordFiles::Clear() {
  for (Held& file : files_) {
    file.held = false;
    file.bytes.clear();
  }
}

}  // namespace lexipond
