// The program's context: the machine and all of the program's state, one
// struct per subsystem, each defined in its own subsystem. Only the program's
// top (the run loop and main) sees them all.
#pragma once

#include "analysis/held_word_files.h"
#include "app/options.h"
#include "docs/docs_state.h"
#include "game/game_state.h"
#include "machine/machine.h"
#include "players/player_state.h"
#include "shell/shell_state.h"

namespace lexipond {

struct Program {
  explicit Program(Machine& machineIn, Options optionsIn = {}) : machine(machineIn), options(optionsIn) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Machine& machine;
  Options options;
  ShellState shell;
  // The word files of the game being played, read by its check.
  HeldWordFiles wordFiles;
  GameData game;
  PlayerState players;
  DocsState docs;
};

}  // namespace lexipond
