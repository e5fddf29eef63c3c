// The shell's state: the printer echo switch, on at program start.
#pragma once

namespace lexipond {

struct ShellState {
  int PrinterOn = 1;  // while non-zero, lists and reports are echoed to the printer
};

}  // namespace lexipond
