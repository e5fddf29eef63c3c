// Alt-P in the manual reader: the whole manual on the printer, on sheets of
// at most 60 lines. A page start mark begins a new sheet, a soft page mark
// one when 56 lines are already on the sheet; blank lines at the top of a
// sheet are dropped. Esc stops the run.
#pragma once

namespace lexipond {

class Machine;
struct ShellState;
struct DocsState;

// Prints records 2 to LastTextRecord. A printer that times out (the printer
// failure taker beeps and switches the echo off) ends the run at once. The
// screen is left as it is.
void PrintManual(Machine& machine, ShellState& shell, DocsState& docs);

}  // namespace lexipond
