// The program's context: the machine and all of the program's state,
// grouped by subsystem. Routines take it; there are no mutable globals.
#pragma once

#include "analysis/search_state.h"
#include "game/game_state.h"
#include "shell/machine.h"

namespace lexipond {

struct ShellState {
  int PrinterOn = 1;  // while non-zero, lists and reports are echoed to the printer
};

struct Program {
  explicit Program(Machine& machineIn) : machine(machineIn) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Machine& machine;
  ShellState shell;
  GameData game;
  SearchState search;
};

}  // namespace lexipond
