// Lexipond: start-up from the command line.
#include <getopt.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/program.h"
#include "app/run_program.h"
#include "machine/command_line.h"
#include "terminal/terminal_main.h"

namespace {

constexpr const char* kProgram = "lexipond";

// The range 1 to 59 stands here, in RoundMinutes and in the refusal of --minutes, so the three
// change together; so do the option names here and in kOptions.
constexpr const char* kHelp =
    "Usage: lexipond [--minutes=N] [--check-words] [--daily] [--printer=off|on]\n"
    "                [--no-resize]\n"
    "       lexipond --help | --version\n"
    "Lexipond, the word game: find every word of four letters or more in the\n"
    "target word before the clock runs away. Start it in a terminal of at\n"
    "least 80 x 23 (80 x 24 and 80 x 23 play in a shorter layout); the names\n"
    "file, the players' history files and the printer spool LPT1.PRN are kept\n"
    "in the working directory.\n"
    "\n"
    "Options:\n"
    "      --minutes=N        end each game by itself after N minutes (1 to\n"
    "                         59), as Esc ends it; row 1 shows the time left\n"
    "      --check-words      mark at once an entry that is no word of the\n"
    "                         target, or repeats one (the manual says how)\n"
    "      --daily            play the day's word: the same target of each\n"
    "                         length for everyone on the same date\n"
    "      --printer=off|on   the printer echo at the start (on by default)\n"
    "      --no-resize        leave the terminal's size alone; without it, a\n"
    "                         terminal smaller than 80 x 23 is asked once to\n"
    "                         grow to 80 x 25 and, if it grew, asked back at\n"
    "                         the end\n"
    "  -h, --help             show this help and exit\n"
    "  -V, --version          show the version and the licence and exit\n"
    "\n"
    "The manual: man lexipond, or menu key 2 of the game.\n";

// The options without a letter, by the values getopt_long gives them.
constexpr int kNoResize = 256;
// Values from 256 up lie outside the range of a character, so none can collide with 'h', 'V', ':'
// or the '?' that getopt_long returns for a refused option.
constexpr int kMinutes = 257;
constexpr int kCheckWords = 258;
constexpr int kDaily = 259;
constexpr int kPrinter = 260;

// The value of --minutes: a whole number from 1 to 59, as typed.
std::optional<int> RoundMinutes(std::string_view text) {
  int minutes = 0;
  // from_chars skips no spaces, takes no plus sign and stops at the first character that is no
  // digit. "5x" therefore parses as 5 and is refused only because end falls short of the text's
  // end; "-5" parses too and fails the range, and a number too large for int sets the error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
  if (error != std::errc() || end != text.data() + text.size() || minutes < 1 || minutes > 59)
    return std::nullopt;
  return minutes;
}

}  // namespace

// Every option is read before the terminal is taken over, so help, version and refusals return
// while it is still untouched. Options act in the order typed: --help answers at once, whatever
// follows it, and a repeated --minutes keeps the last value.
int main(int argc, char** argv) {
  bool resize = true;
  lexipond::Options options;
  // With a null third field getopt_long returns the fourth, which the switch below tests. The row
  // of zeros ends the table and must stay last.
  static const option kOptions[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {"no-resize", no_argument, nullptr, kNoResize},
      {"minutes", required_argument, nullptr, kMinutes},
      {"check-words", no_argument, nullptr, kCheckWords},
      {"daily", no_argument, nullptr, kDaily},
      {"printer", required_argument, nullptr, kPrinter},
      {nullptr, 0, nullptr, 0},
  };
  // Silences getopt_long's own messages, since UsageError words each refusal.
  opterr = 0;
  int choice = 0;
  // ":" first: a value left out is told apart from an unknown option.
  while ((choice = getopt_long(argc, argv, ":hV", kOptions, nullptr)) != -1) {
    switch (choice) {
      case 'h':
        lexipond::WriteOut(kHelp);
        return lexipond::FinishOutput(kProgram, 0);
      case 'V':
        lexipond::WriteOut(lexipond::VersionText(kProgram, LEXIPOND_VERSION));
        return lexipond::FinishOutput(kProgram, 0);
      case kNoResize:
        resize = false;
        break;
      case kMinutes: {
        // optarg is set here: a required value left out arrives as ':' instead.
        const std::optional<int> minutes = RoundMinutes(optarg);
        if (!minutes)
          return lexipond::UsageError(
              kProgram, std::string("--minutes takes a whole number from 1 to 59, not '") + optarg + "'");
        options.game.Minutes = *minutes;
        break;
      }
      case kCheckWords:
        options.game.CheckWords = true;
        break;
      case kDaily:
        options.game.Daily = true;
        break;
      case kPrinter: {
        // As a string_view the value is compared by its text; two plain char pointers would be
        // compared by address.
        const std::string_view value = optarg;
        if (value != "on" && value != "off")
          return lexipond::UsageError(kProgram,
                                      std::string("--printer takes off or on, not '") + optarg + "'");
        options.PrinterOn = value == "on";
        break;
      }
      case ':':
        return lexipond::UsageError(
            kProgram, "the option '" + lexipond::RefusedOption(argv, optind, optopt) + "' needs a value");
      // '?' lands here: an unknown option, an ambiguous abbreviation, or a value given to an
      // option that takes none.
      default:
        return lexipond::UsageError(
            kProgram, "unrecognized option '" + lexipond::RefusedOption(argv, optind, optopt) + "'");
    }
  }
  // Once the options are used up, optind is the index of the first argument that is no option; the
  // game takes none.
  if (optind < argc)
    return lexipond::UsageError(kProgram, std::string("unexpected argument '") + argv[optind] + "'");

  // What the end of the run could not save, told once the terminal is back.
  std::string lost;
  // The program lives only inside the callback, so what it could not save is carried out through
  // lost. When RunProgram throws, lost stays empty and the ending carries its own note.
  const int status = lexipond::RunOnTerminal(
      [&options, &lost](lexipond::Machine& machine) {
        lexipond::Program program(machine, options);
        lost = lexipond::RunProgram(program);
      },
      resize);
  if (!lost.empty()) std::fprintf(stderr, "%s\n", lost.c_str());
  return status;
}
