#include "analysis/held_keys.h"

#include <limits>

#include "analysis/word_file_format.h"

namespace lexipond {

namespace {

constexpr std::uint64_t kEndNumber = std::numeric_limits<std::uint64_t>::max();
constexpr std::size_t kLongestNumbered = 12;  // 60 of the number's 64 bits

}  // namespace

std::optional<std::uint64_t> HeldKeys::Number(std::string_view key) {
  if (key.empty() || key.size() > kLongestNumbered) return std::nullopt;
  std::uint64_t number = 0;
  bool letters = true;
  for (const char letter : key) {
    const auto value = static_cast<unsigned>(static_cast<unsigned char>(letter)) - unsigned{'a'};
    letters = letters && value < 26;
    number = number << 5 | (value + 1);
  }
  if (!letters) return std::nullopt;
  return number;
}

std::optional<HeldKeys> HeldKeys::Of(int k, std::string_view bytes) {
  if (k < kShortestWord || k >= kLongestWord) return std::nullopt;
  const auto length = static_cast<std::size_t>(k);
  const std::size_t records = bytes.size() / length;
  if (records < kFirstDataRecord) return std::nullopt;
  const std::string_view end = bytes.substr((records - 1) * length, length);
  // An end record below the letters is passed over by the record scan, as a
  // smaller key would be: such a file is scanned record by record.
  if (static_cast<unsigned char>(end.front()) <= 'z') return std::nullopt;
  HeldKeys keys;
  keys.firstFrom_.assign(records + 1, 0);
  for (std::size_t r = kFirstDataRecord; r < records; ++r) {
    const std::string_view record = bytes.substr((r - 1) * length, length);
    keys.firstFrom_[r] = static_cast<std::uint16_t>(keys.numbers_.size());
    if (IsWordRecord(record)) continue;
    const std::optional<std::uint64_t> number = Number(record);
    if (!number) return std::nullopt;  // not a sound file
    keys.numbers_.push_back(*number);
    keys.record_.push_back(static_cast<std::int32_t>(r));
  }
  // The end record, to which the words of the last group lead as well.
  keys.firstFrom_[records] = static_cast<std::uint16_t>(keys.numbers_.size());
  keys.numbers_.push_back(kEndNumber);
  keys.record_.push_back(static_cast<std::int32_t>(records));
  keys.numbers_.insert(keys.numbers_.end(), kPassRun, kEndNumber);
  return keys;
}

}  // namespace lexipond
