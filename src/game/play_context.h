// What one game works on: the machine, the shell's state, the word files
// held for the game and the game's state. The play loop builds it for menu key 1.
#pragma once

#include "game/game_options.h"

namespace lexipond {

class Machine;
struct ShellState;
class HeldWordFiles;
struct GameData;

struct PlayContext {
  Machine& machine;
  ShellState& shell;
  HeldWordFiles& wordFiles;
  GameData& game;
  GameOptions options{};
};

}  // namespace lexipond
