// The printer echo switch, the printer probe, and the failure taker that
// answers a printer time-out by switching the echo off with a beep.
#pragma once

#include "machine/failures.h"

namespace lexipond {

class Machine;
struct ShellState;

// The printer failure taker: it takes "Device Timeout" by switching the
// echo off with a beep and declines every other failure. The game and the
// manual's printing answer a printer time-out the same way.
FailureTaker PrinterFailureTaker(Machine& machine, ShellState& shell);

// Installs the printer failure taker: it takes "Device Timeout" by switching
// the echo off with a beep and declines every other failure.
void InstallPrinterFailureTaker(Machine& machine, ShellState& shell);

// The taker of a game and its report: a printer that is not ready, timed
// out, out of paper or faulty, is taken as the printer failure taker takes a
// time-out (the echo off, a beep); every other failure is declined. None of
// them costs the player the game.
FailureTaker PrinterNotReadyTaker(Machine& machine, ShellState& shell);

// Menu key 3: toggles PrinterOn; switching on sends one empty line.
void PrinterSwitch(Machine& machine, ShellState& shell);

// While PrinterOn is set: "Printer is off" at row 2, column 14, then one
// empty line to the printer.
void PrinterProbe(Machine& machine, ShellState& shell);

}  // namespace lexipond
