// The word files of the game being played, each read whole once by the
// check before its target is drawn, with the verdict of the check. The draw
// and every search section of the game open their files from here, so that a
// game reads each of its word files once, and reads the bytes it checked.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/held_keys.h"
#include "analysis/word_file_check.h"
#include "analysis/word_file_format.h"

namespace lexipond {

class HeldWordFiles {
 public:
  // The bytes held for &k, or nothing. They are followed in memory by
  // kScanPadding bytes of end records, as the lookups' opens need them.
  std::optional<std::string_view> Find(int k) const;
  // The keys of &k as the lookups scan them, when it is held and has them.
  const HeldKeys* KeysOf(int k) const;

  // Checks the bytes of &k and holds them when they are sound; a file with a
  // fault is not held. The same bytes as the ones held already are not
  // checked again.
  std::optional<WordFileFault> Hold(int k, std::string bytes);

  void Clear();

 private:
  struct Held {
    bool held = false;
    std::string bytes;  // with the padding
    size_t size = 0;    // without it
    std::optional<HeldKeys> keys;
  };
  std::array<Held, kLongestWord + 1> files_{};
};

}  // namespace lexipond
