/*
 * Sends the printer an empty line when the echo is switched on or probed, and makes the takers
 * that clear PrinterOn when the printer fails. The takers hold the machine and the shell by
 * reference, so both must outlive them.
 */
#include "shell/printer_switch.h"

#include "machine/machine.h"
#include "shell/shell_state.h"

namespace lexipond {

FailureTaker PrinterFailureTaker(Machine& machine, ShellState& shell) {
  return [&machine, &shell](Failure failure) {
    if (failure != Failure::DeviceTimeout) return false;
    shell.PrinterOn = false;
    machine.console.Beep();
    return true;
  };
}

void InstallPrinterFailureTaker(Machine& machine, ShellState& shell) {
  machine.failures.Install(PrinterFailureTaker(machine, shell));
}

FailureTaker PrinterNotReadyTaker(Machine& machine, ShellState& shell) {
  return [taker = PrinterFailureTaker(machine, shell)](Failure failure) {
    if (failure == Failure::OutOfPaper || failure == Failure::DeviceFault) failure = Failure::DeviceTimeout;
    return taker(failure);
  };
}

void PrinterSwitch(Machine& machine, ShellState& shell) {
  if (shell.PrinterOn) {
    shell.PrinterOn = false;
    return;
  }
  // Set before the line is sent: a time-out there may clear it through the taker, and setting it
  // afterwards would undo that.
  shell.PrinterOn = true;
  machine.printer.Print({}, LineEnd);
  machine.printer.Flush();
}

void PrinterProbe(Machine& machine, ShellState& shell) {
  auto& con = machine.console;
  con.Locate(2, 14, false);
  if (!shell.PrinterOn) return;
  con.Print({"Printer is off"});
  con.Present(true);  // in view for as long as the printer keeps us waiting
  machine.printer.Print({}, LineEnd);
  machine.printer.Flush();
}

}  // namespace lexipond
