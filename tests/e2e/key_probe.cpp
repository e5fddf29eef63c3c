// Reads keys through the terminal realisation and writes each one's PC
// bytes to keys.txt in the working directory, one key a line ("0 72" for Up),
// until Ctrl-D. The end-to-end key flow drives it with tmux send-keys.
// Ctrl-A makes it die of a bad memory access and Ctrl-B abort, so that a
// flow can see the terminal given back after a fault. With --resize it
// asks a small terminal to grow, as the program does.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "terminal/terminal_platform.h"
#include "terminal/terminal_resize.h"

int main(int argc, char** argv) {
  using namespace lexipond;
  TerminalPlatform terminal;
  TerminalResize size;
  if (argc > 1 && std::strcmp(argv[1], "--resize") == 0) size.AskToGrow(STDOUT_FILENO);
  std::FILE* out = std::fopen("keys.txt", "w");
  if (out == nullptr) return 1;
  while (true) {
    terminal.AwaitKey(std::nullopt);
    const std::optional<Key> key = terminal.PollKey();
    if (!key) continue;
    if (key->Is('\x04')) break;
    if (key->Is('\x01')) *static_cast<volatile int*>(nullptr) = 1;
    if (key->Is('\x02')) std::abort();
    if (key->IsExtended()) {
      std::fprintf(out, "0 %d\n", key->ScanCode());
    } else {
      std::fprintf(out, "%d\n", static_cast<unsigned char>(key->Code()));
    }
    std::fflush(out);
  }
  std::fclose(out);
  terminal.Restore();
  size.GiveBack(STDOUT_FILENO);
  return 0;
}
