#include "analysis/held_keys.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "analysis/word_file_format.h"

namespace lexipond {

namespace {

constexpr std::uint64_t kEndNumber = std::numeric_limits<std::uint64_t>::max();
constexpr int kLetterBits = 5;

// Eight letters at once: their bytes as one number, the first the most
// significant, each byte turned into 0 to 25 and the bytes' five bits
// packed together, the first letter's highest; `others` is left non-zero
// when a byte is no letter a to z.
std::uint64_t PackEight(const char* letters, std::uint64_t& others) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  const std::uint64_t bytes = LeadingBytes<8>(letters);
  // Every byte from 0x61 to 0x7A: none with its top bit, each brought into
  // its top bit by adding 0x1F, none by adding 0x05. Below 0x80 no addition
  // carries into the next byte.
  const std::uint64_t low7 = bytes & kOnes * 0x7F;
  others |= (bytes | ~(low7 + kOnes * 0x1F) | (low7 + kOnes * 0x05)) & kOnes * 0x80;
  std::uint64_t x = low7 - kOnes * 0x61;  // no borrow when every byte is a letter
  x = (x & 0xFF00FF00FF00FF00) >> 3 | (x & 0x00FF00FF00FF00FF);
  x = (x & 0xFFFF0000FFFF0000) >> 6 | (x & 0x0000FFFF0000FFFF);
  return (x & 0xFFFFFFFF00000000) >> 12 | (x & 0x00000000FFFFFFFF);
}

// The same for four letters.
std::uint64_t PackFour(const char* letters, std::uint64_t& others) {
  constexpr std::uint64_t kOnes = 0x01010101;
  const std::uint64_t bytes = LeadingBytes<4>(letters);
  const std::uint64_t low7 = bytes & kOnes * 0x7F;
  others |= (bytes | ~(low7 + kOnes * 0x1F) | (low7 + kOnes * 0x05)) & kOnes * 0x80;
  std::uint64_t x = low7 - kOnes * 0x61;
  x = (x & 0xFF00FF00) >> 3 | (x & 0x00FF00FF);
  return (x & 0xFFFF0000) >> 6 | (x & 0x0000FFFF);
}

// The letters a to z as 0 to 25, five bits each, the first the most
// significant, or nothing for any other byte: eight or four at a time, the
// rest one by one.
std::optional<std::uint64_t> LetterBits(std::string_view letters) {
  std::uint64_t bits = 0;
  std::uint64_t others = 0;
  size_t i = 0;
  if (letters.size() >= 8) {
    bits = PackEight(letters.data(), others);
    i = 8;
  } else if (letters.size() >= 4) {
    bits = PackFour(letters.data(), others);
    i = 4;
  }
  for (; i < letters.size(); ++i) {
    const auto value = static_cast<unsigned>(static_cast<unsigned char>(letters[i])) - unsigned{'a'};
    others |= value >= 26 ? 1U : 0U;
    bits = bits << kLetterBits | (value & 31U);
  }
  if (others != 0) return std::nullopt;
  return bits;
}

// The reverse of PackEight and PackFour: the letters of the lowest 40 or 20
// bits written to `letters`.
void UnpackEight(std::uint64_t x, char* letters) {
  x = (x & 0xFFFFF00000) << 12 | (x & 0xFFFFF);
  x = (x & 0x000FFC00000FFC00) << 6 | (x & 0x000003FF000003FF);
  x = (x & 0x03E003E003E003E0) << 3 | (x & 0x001F001F001F001F);
  x += 0x6161616161616161;
  if constexpr (std::endian::native == std::endian::little) x = __builtin_bswap64(x);
  std::memcpy(letters, &x, 8);
}

void UnpackFour(std::uint64_t x, char* letters) {
  x = (x & 0xFFC00) << 6 | (x & 0x3FF);
  x = (x & 0x03E003E0) << 3 | (x & 0x001F001F);
  auto four = static_cast<std::uint32_t>(x + 0x61616161);
  if constexpr (std::endian::native == std::endian::little) four = __builtin_bswap32(four);
  std::memcpy(letters, &four, 4);
}

}  // namespace

std::optional<std::uint64_t> HeldKeys::Number(std::string_view candidate) const {
  if (static_cast<int>(candidate.size()) != k_) return std::nullopt;
  const std::optional<std::uint64_t> bits = LetterBits(candidate);
  if (!bits) return std::nullopt;
  return *bits << recordBitCount_;
}

void HeldKeys::CopyKey(std::size_t key, std::string_view bytes, std::string& to) const {
  const auto length = static_cast<std::size_t>(k_);
  if (IsEnd(key)) {
    AssignKey(to, bytes.data() + (Record(key) - 1) * k_, length);
    return;
  }
  char letters[16] = {};
  const std::uint64_t bits = numbers_[key] >> recordBitCount_;
  // The first eight or four letters at once, the rest one by one.
  std::size_t i = length >= 8 ? 8 : 4;
  if (i == 8)
    UnpackEight(bits >> (kLetterBits * (length - 8)), letters);
  else
    UnpackFour(bits >> (kLetterBits * (length - 4)), letters);
  for (; i < length; ++i)
    letters[i] = static_cast<char>('a' + (bits >> (kLetterBits * (length - 1 - i)) & 31U));
  AssignKey(to, letters, length);
}

std::optional<HeldKeys> HeldKeys::Of(int k, std::string_view bytes) {
  if (k < kShortestWord || k >= kLongestWord) return std::nullopt;
  HeldKeys keys;
  keys.k_ = k;
  keys.recordBitCount_ = std::min(15, 64 - kLetterBits * k);
  keys.recordBits_ = (std::uint64_t{1} << keys.recordBitCount_) - 1;
  const auto length = static_cast<std::size_t>(k);
  const std::size_t records = bytes.size() / length;
  if (records < kFirstDataRecord || records > keys.recordBits_) return std::nullopt;
  const std::string_view end = bytes.substr((records - 1) * length, length);
  // An end record below the letters is passed over by the record scan, as a
  // smaller key would be: such a file is scanned record by record.
  if (static_cast<unsigned char>(end.front()) <= 'z') return std::nullopt;
  keys.firstFrom_.assign(records + 1, 0);
  for (std::size_t r = kFirstDataRecord; r < records; ++r) {
    const std::string_view record = bytes.substr((r - 1) * length, length);
    keys.firstFrom_[r] = static_cast<std::uint16_t>(keys.numbers_.size());
    if (IsWordRecord(record)) continue;
    const std::optional<std::uint64_t> bits = LetterBits(record);
    if (!bits) return std::nullopt;  // not a sound file
    keys.numbers_.push_back(*bits << keys.recordBitCount_ | r);
  }
  // The end record, to which the words of the last group lead as well.
  keys.end_ = keys.numbers_.size();
  keys.firstFrom_[records] = static_cast<std::uint16_t>(keys.end_);
  keys.numbers_.push_back(kEndNumber);
  keys.numbers_.insert(keys.numbers_.end(), kPassRun, kEndNumber);
  std::vector<std::int64_t> starts = {kFirstDataRecord};
  for (int indexRecord = 1; indexRecord <= 2; ++indexRecord)
    for (int entry = 1; entry <= IndexEntriesPerRecord(k); ++entry)
      starts.push_back(IndexEntryValue(bytes.substr((indexRecord - 1) * length, length), entry));
  for (const std::int64_t start : starts) {
    if (start < kFirstDataRecord || start > static_cast<std::int64_t>(records)) continue;
    if (std::none_of(keys.starts_.begin(), keys.starts_.end(),
                     [&](const Start& s) { return s.record == start; }))
      keys.starts_.push_back({start, keys.firstFrom_[static_cast<std::size_t>(start)]});
  }
  return keys;
}

}  // namespace lexipond
