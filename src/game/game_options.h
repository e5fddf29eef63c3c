// What the player chose on the command line for the games of the run. Each
// choice is off by default: a game without them plays as it always has.
#pragma once

namespace lexipond {

struct GameOptions {
  // The round limit in whole minutes (1 to 59): the game ends by itself
  // when the game clock reaches it, as Esc ends it. 0: no limit.
  int Minutes = 0;
  // Each entry is judged at Enter, and a wrong or repeated one is marked
  // in its cell.
  bool CheckWords = false;
  // The target of each length is the day's: the same for every player on
  // the same date with the same word files.
  bool Daily = false;
};

}  // namespace lexipond
