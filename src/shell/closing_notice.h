// The closing notice shown for about fifteen seconds before the program ends.
#pragma once

namespace lexipond {

class Machine;

// Shows the notice and waits for fifteen changes of the clock's seconds.
void ShowClosingNotice(Machine& machine);

}  // namespace lexipond
