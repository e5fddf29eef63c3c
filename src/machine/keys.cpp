/*
 * Writes a key to a stream as text.
 */
#include "machine/keys.h"

#include <ostream>

namespace lexipond {

std::ostream& operator<<(std::ostream& out, Key key) {
  if (key.IsExtended()) return out << "extended " << key.ScanCode();
  // Code 200 prints as 200, not -56.
  return out << "code " << static_cast<int>(static_cast<unsigned char>(key.Code()));
}

}  // namespace lexipond
