// The keys the poll step hands over (every key whose first character is
// below "A"): Enter submits the entry being typed, Backspace takes back its
// last letter, Tab deletes an entry by its number, Esc ends the game. Every
// other such key does nothing.
#pragma once

#include <string>

namespace lexipond {

struct PlayContext;

void HandleControlKey(PlayContext& play, const std::string& key);

}  // namespace lexipond
