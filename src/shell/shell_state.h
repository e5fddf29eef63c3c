// The shell's state: the printer echo switch, on at program start.
#pragma once

namespace lexipond {

struct ShellState {
  bool PrinterOn = true;  // while set, lists and reports are echoed to the printer
};

}  // namespace lexipond
