// The title sequence, the title screen with its menu, and the menu key wait.
#pragma once

namespace lexipond {

class Machine;
struct ShellState;

enum class MenuChoice { Play, Documentation, PrinterSwitch, End };

// Seed, 40-column screen, printer failure taker, printer probe.
void TitleSequenceStart(Machine& machine, ShellState& shell);
// The title screen and menu drawn over the present screen, light blue set
// for what comes next.
void TitleDrawingStep(Machine& machine, const ShellState& shell);
// Waits for 1, 2, 3 or Esc; every other key is ignored.
MenuChoice MenuKeyWait(Machine& machine);

}  // namespace lexipond
