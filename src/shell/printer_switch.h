// The printer echo switch, the printer probe, and the failure taker that
// answers a printer time-out by switching the echo off with a beep.
#pragma once

#include "shell/failures.h"

namespace lexipond {

struct Program;

// Takes "Device Timeout" (echo off, beep); declines everything else.
FailureTaker PrinterFailureTaker(Program& program);
void InstallPrinterFailureTaker(Program& program);

// Menu key 3: toggles PrinterOn; switching on sends one empty line.
void PrinterSwitch(Program& program);

// While PrinterOn is set: "Printer is off" at row 2, column 14, then one
// empty line to the printer.
void PrinterProbe(Program& program);

}  // namespace lexipond
