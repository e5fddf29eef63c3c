#include "shell/printer_switch.h"

#include "shell/program.h"

namespace lexipond {

FailureTaker PrinterFailureTaker(Program& program) {
  return [&program](Failure failure) {
    if (failure != Failure::DeviceTimeout) return false;
    program.shell.PrinterOn = 0;
    program.machine.console.Beep();
    return true;
  };
}

void InstallPrinterFailureTaker(Program& program) {
  program.machine.failures.Install(PrinterFailureTaker(program));
}

void PrinterSwitch(Program& program) {
  if (program.shell.PrinterOn == 1) {
    program.shell.PrinterOn = 0;
    return;
  }
  program.shell.PrinterOn = 1;
  program.machine.printer.Print({}, LineEnd);
}

void PrinterProbe(Program& program) {
  auto& con = program.machine.console;
  con.Locate(2, 14, false);
  if (program.shell.PrinterOn == 0) return;
  con.Print({"Printer is off"});
  con.Present(true);  // in view for as long as the printer keeps us waiting
  program.machine.printer.Print({}, LineEnd);
}

}  // namespace lexipond
