// The program's main loop: the title sequence, the menu, and what each menu
// choice leads to.
#pragma once

#include <string>

namespace lexipond {

struct Program;

// Runs until the closing notice has been shown, then saves what the run
// still holds unsaved (results given up at a failed save) and returns what
// could not be saved, "" when nothing was lost. A declined failure or a
// signal ends it by ProgramEnded, after the same save, with what was lost
// as its note.
std::string RunProgram(Program& program);

}  // namespace lexipond
