// lexipond-manual: builds and checks the documentation file, and makes the
// man page, from the manual's source.
//
//   lexipond-manual build SOURCE OUT    writes the documentation file OUT
//   lexipond-manual check FILE...       checks each documentation file's
//                                       format (exit 1 on a fault)
//   lexipond-manual man [--date DATE] [--data-dir DIR] SOURCE OUT
//                                       writes the man page lexipond(6)
//   lexipond-manual --help | --version
#include <getopt.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "machine/command_line.h"
#include "machine/files/file_kind.h"
#include "machine/files/file_service.h"
#include "manual_builder.h"

namespace fs = std::filesystem;
using namespace lexipond;

namespace {

constexpr const char* kProgram = "lexipond-manual";

constexpr const char* kHelp =
    "Usage: lexipond-manual build SOURCE OUT\n"
    "       lexipond-manual check FILE...\n"
    "       lexipond-manual man [--date DATE] [--data-dir DIR] SOURCE OUT\n"
    "       lexipond-manual --help | --version\n"
    "Makes Lexipond's documentation file and man page from the manual's source.\n"
    "\n"
    "Commands:\n"
    "  build SOURCE OUT      write the documentation file OUT (Lexipond.URN)\n"
    "  check FILE...         check each documentation file's format (exit 1 on\n"
    "                        a fault)\n"
    "  man SOURCE OUT        write the man page lexipond(6)\n"
    "\n"
    "Options:\n"
    "      --date DATE       (man) the date of the man page's title line\n"
    "      --data-dir DIR    (man) the installed data folder the page names\n"
    "  -h, --help            show this help and exit\n"
    "  -V, --version         show the version and the licence and exit\n";

// Gives back the exit status 1, so a caller can print and return in one statement, or keep the
// status and go on.
int Fail(const std::string& message) {
  std::cerr << "lexipond-manual: " << message << "\n";
  return 1;
}

// The most a documentation file can hold that the game reads: records are
// numbered up to 32767, and the pager looks 23 records past the last text
// record. The source of so many lines, each of at most 80 characters of up
// to three bytes of UTF-8, and as much again for comments and marks.
constexpr std::size_t kMostDocumentationBytes = std::size_t{32767 + 23} * 80;
constexpr std::size_t kMostSourceBytes = kMostDocumentationBytes / 80 * 2 * (80 * 3 + 1);

// A regular file whole, at most `limit` bytes, through the file service: a
// directory, a device, a FIFO or a symbolic link is refused with what it is
// (nothing is opened that could block or act), a failed open gives the
// system's reason; `cut` tells that the file holds more than `limit`.
std::optional<std::string> ReadRegular(const fs::path& path, std::size_t limit, std::string& bytes,
                                       bool& cut) {
  const fs::path name = path.filename();
  if (name.empty() || name == "." || name == "..") return NotARegularFile(KindOfFile(path));
  FileService files(RealFileSystem(), path.has_parent_path() ? path.parent_path() : fs::path("."));
  FileRead read;
  if (auto error = files.Read(name.string(), read, limit)) return error;
  bytes = std::move(read.bytes);
  cut = read.cut;
  return std::nullopt;
}

// Replaces the target through the file service: a new copy beside it,
// synced and renamed over it, never a half-written file. A device, a FIFO, a
// directory or a link in the target's place is refused and left as it is,
// and a missing folder is not made.
int WriteWhole(const fs::path& target, const std::string& bytes) {
  // A path that ends in a slash has an empty file name, so "out/" is refused here along with "."
  // and "..".
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..")
    return Fail("cannot write " + target.string() + ": not a file name");
  // A bare name such as "Lexipond.URN" has no parent path; the current folder stands in for it.
  FileService files(RealFileSystem(), target.has_parent_path() ? target.parent_path() : fs::path("."));
  if (auto error = files.Replace(name, bytes)) return Fail("cannot write " + target.string() + ": " + *error);
  return 0;
}

std::optional<std::vector<ManualLine>> ReadSource(const fs::path& source) {
  std::string text;
  bool cut = false;
  if (auto why = ReadRegular(source, kMostSourceBytes, text, cut)) {
    Fail("cannot read " + source.string() + ": " + *why);
    return std::nullopt;
  }
  if (cut) {
    Fail(source.string() + ": larger than the source of a manual can be (" +
         std::to_string(kMostSourceBytes) + " bytes)");
    return std::nullopt;
  }
  auto parsed = ParseManualSource(text);
  if (const auto* fault = std::get_if<SourceFault>(&parsed)) {
    Fail(source.string() + ":" + std::to_string(fault->line) + ": " + fault->message);
    return std::nullopt;
  }
  return std::get<std::vector<ManualLine>>(std::move(parsed));
}

int Build(const fs::path& source, const fs::path& out) {
  const auto lines = ReadSource(source);
  if (!lines) return 1;
  const std::string bytes = DocumentationFileBytes(*lines);
  if (const auto fault = DocumentationFileFault(bytes)) {
    return Fail("the built file breaks its format at record " + std::to_string(fault->record) + ": " +
                fault->message);
  }
  return WriteWhole(out, bytes);
}

int Check(const std::vector<std::string>& paths) {
  int status = 0;
  for (const std::string& name : paths) {
    std::string bytes;
    bool cut = false;
    if (auto why = ReadRegular(name, kMostDocumentationBytes, bytes, cut)) {
      status = Fail(name + ": cannot read it: " + *why);
      continue;
    }
    if (cut) {
      status = Fail(name + ": larger than a documentation file can be (" +
                    std::to_string(kMostDocumentationBytes) + " bytes)");
      continue;
    }
    if (const auto fault = DocumentationFileFault(bytes)) {
      status = Fail(name + ": record " + std::to_string(fault->record) + ": " + fault->message);
      continue;
    }
    WriteOut(name + ": ok, " + std::to_string(bytes.size() / 80) + " records\n");
  }
  return status;
}

int Man(const fs::path& source, const fs::path& out, const ManPageFacts& facts) {
  const auto lines = ReadSource(source);
  if (!lines) return 1;
  return WriteWhole(out, ManPage(*lines, facts));
}

// The options without a letter, by the values getopt_long gives them.
constexpr int kDate = 256;
constexpr int kDataDir = 257;

int Run(int argc, char** argv) {
  if (int status = 0; TakeToolOptions(argc, argv, kProgram, kHelp, LEXIPOND_VERSION, status)) return status;
  if (optind >= argc) return UsageError(kProgram, "a command is needed: build, check or man");
  const std::string command = argv[optind];
  if (command != "build" && command != "check" && command != "man")
    return UsageError(kProgram, "unknown command '" + command + "'");

  static const option kManOptions[] = {
      {"date", required_argument, nullptr, kDate},
      {"data-dir", required_argument, nullptr, kDataDir},
      {nullptr, 0, nullptr, 0},
  };
  ManPageFacts facts{LEXIPOND_VERSION, "", ""};
  char** commandArgv = argv + optind;
  const int commandArgc = argc - optind;
  optind = 0;  // a fresh scan of the command's arguments
  int choice = 0;
  int index = -1;
  while ((choice = getopt_long(commandArgc, commandArgv, ":", kManOptions, &index)) != -1) {
    // An option of man's given to another command is named as typed, not
    // by the value after it.
    const std::string typed = choice == kDate || choice == kDataDir
                                  ? std::string("--") + kManOptions[index].name
                                  : RefusedOption(commandArgv, optind, optopt);
    if (choice == ':') return UsageError(kProgram, "the option '" + typed + "' needs a value");
    if (choice == '?' || command != "man") {
      std::string what = "unrecognized option '";
      ((what += typed) += "' for ") += command;
      return UsageError(kProgram, what);
    }
    (choice == kDate ? facts.date : facts.dataDir) = optarg;
  }
  const std::vector<std::string> operands(commandArgv + optind, commandArgv + commandArgc);
  if (command == "check") {
    if (operands.empty()) return UsageError(kProgram, "check takes one FILE or more");
    return Check(operands);
  }
  if (operands.size() != 2) return UsageError(kProgram, command + " takes a SOURCE and an OUT");
  if (command == "build") return Build(operands[0], operands[1]);
  return Man(operands[0], operands[1], facts);
}

}  // namespace

// An exception becomes a message and status 1, and that status too goes through FinishOutput.
int main(int argc, char** argv) {
  int status = 0;
  try {
    status = Run(argc, argv);
  } catch (const std::exception& error) {
    status = Fail(error.what());
  }
  return FinishOutput(kProgram, status);
}
