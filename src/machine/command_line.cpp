/*
 * Turns command-line options and output errors into messages and exit statuses. TakeToolOptions
 * answers help, version and wrong options itself, building the refusal from RefusedOption and
 * UsageError. WriteOut may be called repeatedly, but FinishOutput closes standard output and so
 * has to come after the last write.
 */
#include "machine/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lexipond {

std::string VersionText(std::string_view program, std::string_view version) {
  std::string text(program);
  text += " (Lexipond) ";
  text += version;
  text +=
      "\n"
      "Copyright (C) 2026 the Lexipond developers\n"
      "License MIT: the terms are in the file LICENSE, installed in share/doc/lexipond.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n"
      "The word list's sources have notices of their own beside LICENSE\n"
      "(SCOWL-COPYRIGHT and the other *-COPYRIGHT files).\n";
  return text;
}

std::string RefusedOption(char** argv, int optind, int optopt) {
  const std::string_view typed = optind > 0 ? argv[optind - 1] : "";
  // A long option getopt_long did not know, or one given a value it takes
  // none of ("--help=x"), stands as typed; a short option by itself, since
  // getopt_long may still stand in its group ("-xq").
  const bool longOption = typed.starts_with("--");
  // For "--help=x" getopt_long sets optopt to 'h', so the equals sign is what tells it from a
  // short option; without that test the message would name "-h". An unknown long option leaves
  // optopt at 0.
  if (longOption && (optopt == 0 || typed.find('=') != std::string_view::npos)) return std::string(typed);
  if (optopt > 0 && optopt < 128) return std::string("-") + static_cast<char>(optopt);
  return std::string(typed);
}

int UsageError(std::string_view program, std::string_view what) {
  const std::string name(program);
  // A string_view need not end in a null byte, hence the explicit length for `what` and the copy
  // of the program name.
  std::fprintf(stderr, "%s: %.*s (try '%s --help')\n", name.c_str(), static_cast<int>(what.size()),
               what.data(), name.c_str());
  return 2;
}

bool WriteOut(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

int FinishOutput(std::string_view program, int status) {
  // The error flag has to be read before fclose, after which the stream may not be used. It
  // catches writes that failed earlier, even if the close succeeds.
  const bool failed = std::ferror(stdout) != 0;
  // Cleared so that a nonzero errno below comes from fclose and not from some older call.
  errno = 0;
  const bool closeFailed = std::fclose(stdout) != 0;
  if (!failed && !closeFailed) return status;
  const std::string name(program);
  if (closeFailed && errno != 0) {
    std::fprintf(stderr, "%s: the output could not be written: %s\n", name.c_str(), std::strerror(errno));
  } else {
    std::fprintf(stderr, "%s: the output could not be written\n", name.c_str());
  }
  // A failure status is kept: 0 becomes 1, but 2 stays 2.
  return status == 0 ? 1 : status;
}

bool TakeToolOptions(int argc, char** argv, std::string_view program, std::string_view help,
                     std::string_view version, int& status) {
  static const option kOptions[] = {
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  // Silences getopt_long's own message, since UsageError prints one.
  opterr = 0;
  int choice = 0;
  // "+": the options stop at the command, whose own options follow it.
  while ((choice = getopt_long(argc, argv, "+hV", kOptions, nullptr)) != -1) {
    switch (choice) {
      case 'h':
        // The result is not needed here: a failed write sets the stream's error flag, which
        // FinishOutput reads.
        WriteOut(help);
        status = 0;
        return true;
      case 'V':
        WriteOut(VersionText(program, version));
        status = 0;
        return true;
      default:
        status = UsageError(program, "unrecognized option '" + RefusedOption(argv, optind, optopt) + "'");
        return true;
    }
  }
  // optind now stands at the first argument that is no option, or at argc when there is none.
  return false;
}

}  // namespace lexipond
