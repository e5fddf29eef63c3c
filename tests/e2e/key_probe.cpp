// Reads keys through the terminal realisation and writes each one's bytes
// to keys.txt in the working directory, one key a line ("0 72" for Up),
// until Ctrl-D. The end-to-end key flow drives it with tmux send-keys.
#include <cstdio>
#include <string>

#include "terminal/terminal_platform.h"

int main() {
  using namespace lexipond;
  TerminalPlatform terminal;
  std::FILE* out = std::fopen("keys.txt", "w");
  if (out == nullptr) return 1;
  while (true) {
    terminal.AwaitKey(std::nullopt);
    const std::string key = terminal.PollKey();
    if (key.empty()) continue;
    if (key == "\x04") break;
    const char* separator = "";
    for (unsigned char byte : key) {
      std::fprintf(out, "%s%d", separator, byte);
      separator = " ";
    }
    std::fprintf(out, "\n");
    std::fflush(out);
  }
  std::fclose(out);
  terminal.Restore();
  return 0;
}
