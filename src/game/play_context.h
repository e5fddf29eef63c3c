// What one play works on: the machine and the states of the shell, the
// search and the game, with the hooks through which the game reaches the
// players' report. The program's top builds it for menu key 1.
#pragma once

#include <functional>

namespace lexipond {

class Machine;
struct ShellState;
struct SearchState;
struct GameData;

// How the report of a game ends.
enum class ReportOutcome { NextGame, EndPlay };

struct PlayHooks {
  // The scoring and report of the game just over (run from the poll step in
  // SearchDone, or by the driver in PlayerDone).
  std::function<ReportOutcome()> reportGame;
  // The end of play without a report (Esc at the word-length prompt): the
  // five best-games tables and the save, as after the report's Esc.
  std::function<void()> endPlay;
};

struct PlayContext {
  Machine& machine;
  ShellState& shell;
  SearchState& search;
  GameData& game;
  PlayHooks hooks;
};

}  // namespace lexipond
