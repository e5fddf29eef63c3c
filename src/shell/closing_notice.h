// The closing notice shown for about fifteen seconds before the program ends.
#pragma once

#include <array>

namespace lexipond {

class Machine;

struct NoticeLine {
  int row;
  int column;
  const char* text;
};

// The eight lines of the notice, at their rows and columns (80 columns).
extern const std::array<NoticeLine, 8> kClosingNotice;

// Shows the notice and waits for fifteen changes of the clock's seconds.
void ShowClosingNotice(Machine& machine);

}  // namespace lexipond
