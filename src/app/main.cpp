// Lexipond: start-up from the command line.
#include <cstdio>
#include <cstring>

#include "app/program.h"
#include "app/run_program.h"
#include "terminal/terminal_main.h"

namespace {

constexpr const char* kHelp =
    "Usage: lexipond [--help] [--version]\n"
    "Lexipond, the word game: find every word of four letters or more in the\n"
    "target word before the clock runs away. Run it with no arguments in a\n"
    "terminal of at least 80 x 25. Player files and the printer spool LPT1.PRN\n"
    "are kept in the working directory.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
      std::printf("lexipond %s\n", LEXIPOND_VERSION);
      return 0;
    }
    std::fprintf(stderr, "lexipond: unknown argument '%s'\nTry 'lexipond --help'.\n", argv[1]);
    return 2;
  }

  return lexipond::RunOnTerminal([](lexipond::Machine& machine) {
    lexipond::Program program(machine);
    lexipond::RunProgram(program);
  });
}
