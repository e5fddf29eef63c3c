/*
 * The string form hands its first character to the char form.
 */
#include "machine/text_utils.h"

namespace lexipond {

std::string ToUpperChar(const std::string& text) {
  if (text.empty()) return {};
  return std::string(1, ToUpperChar(text[0]));
}

char ToUpperChar(char ch) {
  // Unsigned, so codes above 127 also shift.
  auto code = static_cast<unsigned char>(ch);
  if (code > 90) code = static_cast<unsigned char>(code - 32);
  return static_cast<char>(code);
}

}  // namespace lexipond
