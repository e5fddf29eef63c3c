// The game driver: one game on one target word, from its set-up to its end,
// and the check of the word files that comes before it. The play loop over
// games (src/app) asks for the word length and runs these in turn.
#pragma once

#include "game/finished_game.h"

namespace lexipond {

class Machine;
class HeldWordFiles;
struct PlayContext;

// Before a game of this length shows its target: true when every word file
// it reads can serve it (they are then held in `files` for the game);
// otherwise the message that names the file under the word-length
// prompt, a key, and false (play ends).
bool WordFilesCanServe(Machine& machine, HeldWordFiles& files, int wordLength);

// One game of this length on the 80-column screen: the set-up and the
// start key, the search while the player types, then the wait loop until
// the player ends the game. Returns once the player has ended it and the
// search is done.
FinishedGame PlayOneGame(PlayContext& play, int wordLength);

// The game just ended, handed back: the program's words move out of the
// game's list, which is left empty.
FinishedGame HandBackGame(PlayContext& play);

}  // namespace lexipond
