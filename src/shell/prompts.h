// The key prompts that the report, the best-games tables and the manual
// share.
#pragma once

#include "machine/keys.h"

namespace lexipond {

class Machine;

// Discards every key already waiting, then waits for one key (no echo) and
// returns it.
Key FlushAndWaitKey(Machine& machine);

// Prints "Strike any key to continue" at the cursor with no line break, then
// FlushAndWaitKey; returns its key. The caller positions the cursor first.
Key WaitAnyKey(Machine& machine);

}  // namespace lexipond
