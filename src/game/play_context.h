// What one game works on: the machine and the states of the shell, the
// search and the game. The play loop builds it for menu key 1.
#pragma once

#include "game/game_options.h"

namespace lexipond {

class Machine;
struct ShellState;
struct SearchState;
struct GameData;

struct PlayContext {
  Machine& machine;
  ShellState& shell;
  SearchState& search;
  GameData& game;
  GameOptions options{};
};

}  // namespace lexipond
