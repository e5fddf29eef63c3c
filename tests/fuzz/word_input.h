// How the word-file fuzz targets read their input: the first byte chooses
// the record length (4 and up, `lengths` of them), the next 11 the target's
// letters (sorted, a to z); the rest is the file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lexipond::fuzz {

struct WordInput {
  int k = 0;
  std::string letters;
  std::string_view bytes;
};

// Nothing when the input is too short to choose a length and the letters.
inline std::optional<WordInput> ReadWordInput(const std::uint8_t* data, std::size_t size, int lengths) {
  if (size < 12) return std::nullopt;
  WordInput input;
  input.k = 4 + data[0] % lengths;
  input.letters.assign(11, 'a');
  for (std::size_t i = 0; i < 11; ++i) input.letters[i] = static_cast<char>('a' + data[1 + i] % 26);
  std::sort(input.letters.begin(), input.letters.end());
  input.bytes = std::string_view(reinterpret_cast<const char*>(data + 12), size - 12);
  return input;
}

}  // namespace lexipond::fuzz
