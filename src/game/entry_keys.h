// The keys the poll step hands over (the extended keys and every key whose
// code is below "A"): Enter submits the entry being typed, Backspace takes back its
// last letter, Tab deletes an entry by its number, Esc ends the game. Every
// other such key does nothing.
#pragma once

#include "machine/keys.h"

namespace lexipond {

struct PlayContext;

void HandleControlKey(PlayContext& play, Key key);

}  // namespace lexipond
