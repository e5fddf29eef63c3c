/*
 * Reads the byte as unsigned, so codes from 128 up also count as above 90.
 */
#include "machine/text_utils.h"

namespace lexipond {

std::string ToUpperChar(const std::string& text) {
  if (text.empty()) return {};
  auto code = static_cast<unsigned char>(text[0]);
  if (code > 90) code = static_cast<unsigned char>(code - 32);
  return std::string(1, static_cast<char>(code));
}

}  // namespace lexipond
