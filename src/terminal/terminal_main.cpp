#include "terminal/terminal_main.h"

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>

#include "machine/files/data_files.h"
#include "machine/machine.h"
#include "terminal/terminal_platform.h"
#include "terminal/terminal_resize.h"

namespace lexipond {

int RunOnTerminal(const std::function<void(Machine&)>& body, bool resize) {
  std::optional<TerminalPlatform> started;
  try {
    started.emplace();
  } catch (const ProgramEnded& ended) {
    std::fprintf(stderr, "lexipond: %s\n", ended.what());
    return 1;
  }
  TerminalPlatform& terminal = *started;
  // Asked once curses has the terminal and a new size is taken as it comes.
  TerminalResize size;
  if (resize) size.AskToGrow(STDOUT_FILENO);
  // The terminal back as it was: its modes and screen, then its size.
  const auto giveBack = [&] {
    terminal.Restore();
    size.GiveBack(STDOUT_FILENO);
  };
  Machine machine(terminal, DataFiles::ForExecutable("/proc/self/exe"));
  try {
    body(machine);
  } catch (const SignalReceived& ended) {
    giveBack();
    if (!ended.Note().empty()) std::fprintf(stderr, "%s\n", ended.Note().c_str());
    return 128 + ended.signal;
  } catch (const ProgramEnded& ended) {
    giveBack();
    std::fprintf(stderr, "%s\n", ended.what());
    if (!ended.Note().empty()) std::fprintf(stderr, "%s\n", ended.Note().c_str());
    return 1;
  } catch (const std::exception& error) {
    giveBack();
    std::fprintf(stderr, "lexipond: %s\n", error.what());
    return 1;
  }
  giveBack();
  // The last screen (the closing notice) stays for the player to read.
  terminal.LeaveScreenText();
  return 0;
}

}  // namespace lexipond
