// The program's main loop: the title sequence, the menu, and what each menu
// choice leads to.
#pragma once

namespace lexipond {

struct Program;

// Runs until the closing notice has been shown. A declined failure ends it
// by ProgramEnded.
void RunProgram(Program& program);

}  // namespace lexipond
