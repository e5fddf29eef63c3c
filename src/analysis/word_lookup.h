// One word looked up in the word files of the game being played, as they
// are held for it: whether the list holds the word at all, apart from any
// target. The check of an entry as it is typed asks it.
#pragma once

#include <optional>
#include <string_view>

namespace lexipond {

class HeldWordFiles;

// Whether the word file of the word's length holds `word` (upper-case
// letters): in &4 to &10 among the words of its letter group, found by its
// key; in &11 among its words. Nothing when that file is not held.
std::optional<bool> HoldsWord(const HeldWordFiles& files, std::string_view word);

}  // namespace lexipond
