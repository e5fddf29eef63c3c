// The best-games tables on the 40-column screen and the status-row prompt
// that asks whether to play on.
#pragma once

#include <optional>
#include <string>

#include "machine/keys.h"

namespace lexipond {

class Machine;
struct PlayerState;

// Moves to the status row, column 1, prints "Press ESC to end or any key to
// continue" and returns the next fresh key.
Key EscOrKeyPrompt(Machine& machine);

// The table of word length LI + 7. With a new rank, the summary form (the
// game just played blinking at that rank) ended by EscOrKeyPrompt;
// without, the length form ended by "Strike any key to continue". Returns
// the key.
Key ShowBestGames(Machine& machine, const PlayerState& players, int lengthIndex, std::optional<int> newRank);

// The length form for 7, 8, 9, 10 and 11 letters, each waiting for a key.
void ShowAllBestGames(Machine& machine, const PlayerState& players);

}  // namespace lexipond
