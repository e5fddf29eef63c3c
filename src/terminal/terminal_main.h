// Runs the program on the player's terminal and gives the terminal back on
// every way out.
#pragma once

#include <functional>

namespace lexipond {

class Machine;

// Takes the terminal, builds the machine, runs `body` and
// returns the exit status: 0 when it returns, 1 with the message on standard
// error when a failure ends it (or no terminal can be had), 128 + the signal
// when a signal ends it.
// `resize` allows a terminal smaller than the screen to be asked to grow
// (lexipond --no-resize turns it off).
int RunOnTerminal(const std::function<void(Machine&)>& body, bool resize = true);

}  // namespace lexipond
