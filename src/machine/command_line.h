// What the game and its tools share on the command line: the version text,
// the one-line hint for a wrong option, and standard output checked at the
// end, so that output lost on a full disk or a closed pipe is an error.
#pragma once

#include <string>
#include <string_view>

namespace lexipond {

// The version text of `program`: its name and version, the copyright line
// and the licence.
std::string VersionText(std::string_view program, std::string_view version);

// The option getopt_long refused, as the user typed it: argv[optind - 1],
// or the short option `optopt` when it stands in a group ("-xq").
std::string RefusedOption(char** argv, int optind, int optopt);

// Says on standard error what is wrong with the command line and where the
// usage is told ("PROGRAM: WHAT (try 'PROGRAM --help')"); returns 2, the
// status of a wrong command line.
int UsageError(std::string_view program, std::string_view what);

// The options a tool takes before its command: --help prints `help` and
// --version the version text, each giving `status` 0; a wrong option is
// told and gives 2. Returns true when the tool is done with that status,
// false when its command follows at argv[optind].
bool TakeToolOptions(int argc, char** argv, std::string_view program, std::string_view help,
                     std::string_view version, int& status);

// Writes `text` to standard output; false when it could not be written.
bool WriteOut(std::string_view text);

// Flushes and closes standard output. When anything written to it was lost,
// says so on standard error and returns 1 (or `status`, when that is
// already a failure); otherwise returns `status`.
int FinishOutput(std::string_view program, int status);

}  // namespace lexipond
