// The options of a run, as main takes them from the command line and hands
// them to the program: plain values, each off (or as it always was) by
// default.
#pragma once

#include "game/game_options.h"

namespace lexipond {

struct Options {
  // The printer echo at start; the menu's switch still turns it either way.
  bool PrinterOn = true;
  GameOptions game;
};

}  // namespace lexipond
