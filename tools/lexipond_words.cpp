// lexipond-words: builds, checks and queries the word files.
//
//   lexipond-words --help | --version
//   lexipond-words build [--any-lengths] LIST DIR
//                                     writes &4 to &11 into DIR from the list,
//                                     all eight or none; without --any-lengths
//                                     a list lacking a length of 7 to 11 is
//                                     refused (a game of that length could not
//                                     draw a target)
//   lexipond-words check FILE...      checks each file's format (exit 1 on a fault)
//   lexipond-words solve [--whole-file] TARGET [DIR]
//                                     prints the words the game's search finds
//                                     for TARGET, in the order it finds them;
//                                     with DIR, its word files come from DIR only
#include <fcntl.h>
#include <getopt.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "analysis/held_word_files.h"
#include "analysis/record_lookup.h"
#include "analysis/search_driver.h"
#include "analysis/word_file_format.h"
#include "headless/headless_platform.h"
#include "machine/command_line.h"
#include "machine/files/file_kind.h"
#include "machine/files/file_service.h"
#include "machine/machine.h"
#include "word_file_writer.h"

namespace fs = std::filesystem;
using namespace lexipond;

namespace {

constexpr const char* kProgram = "lexipond-words";

constexpr const char* kHelp =
    "Usage: lexipond-words build [--any-lengths] LIST DIR\n"
    "       lexipond-words check FILE...\n"
    "       lexipond-words solve [--whole-file] TARGET [DIR]\n"
    "       lexipond-words --help | --version\n"
    "Builds, checks and queries Lexipond's word files &4 to &11.\n"
    "\n"
    "Commands:\n"
    "  build LIST DIR        write the eight word files into DIR from the word\n"
    "                        list LIST (lines of a word and its size), all eight\n"
    "                        or none; a word without a size is taken as rarer\n"
    "                        than any with one, and a word listed twice is filed\n"
    "                        once, with the smaller size\n"
    "  check FILE...         check each word file's format (exit 1 on a fault)\n"
    "  solve TARGET [DIR]    print the words the game's search finds for TARGET\n"
    "                        (7 to 11 letters), in the order it finds them; with\n"
    "                        DIR, the word files come from DIR only\n"
    "\n"
    "Options:\n"
    "      --any-lengths     (build) accept a list that lacks a length of 7 to 11,\n"
    "                        whose games could then draw no target\n"
    "      --whole-file      (solve) search with the whole-file lookup\n"
    "  -h, --help            show this help and exit\n"
    "  -V, --version         show the version and the licence and exit\n";

int Fail(const std::string& message) {
  std::cerr << "lexipond-words: " << message << "\n";
  return 1;
}

// A path as a message names it: quoted when it holds anything odd.
std::string Named(const fs::path& path) {
  const std::string text = path.string();
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code > 32 && code < 127 && c != '\'';
  });
  return plain && !text.empty() ? text : Excerpt(text, 200);
}

// Why a path cannot be read as a file, or nothing when it is a regular file.
std::optional<std::string> NotReadable(const fs::path& path) {
  const FileKind kind = KindOfFile(path);
  if (kind == FileKind::Regular) return std::nullopt;
  if (kind == FileKind::Missing) return "no such file";
  return std::string("not a regular file (") + FileKindName(kind) + ")";
}

// The whole of a regular file, read without blocking; at most `limit` bytes
// (the size is checked before anything is read).
std::optional<std::string> ReadWhole(const fs::path& path, std::string& why) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  while (true) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      why = std::strerror(errno);
      close(fd);
      return std::nullopt;
    }
    if (count == 0) break;
    bytes.append(buffer, static_cast<size_t>(count));
  }
  close(fd);
  return bytes;
}

// The size a word file of length k may have at most.
std::int64_t LargestWordFile(int k) { return static_cast<std::int64_t>(kMostWordFileRecords) * k; }

std::optional<std::string> TooLarge(const fs::path& path, int k) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error || static_cast<std::int64_t>(size) <= LargestWordFile(k)) return std::nullopt;
  return std::to_string(size) + " bytes, larger than a word file can be (" +
         std::to_string(kMostWordFileRecords) + " records of " + std::to_string(k) + " bytes)";
}

// The eight files of a build, put in place together through the file
// service: every file is first written beside its target, and only when all
// are written are they renamed over the targets; a failure on the way puts
// back what was replaced and leaves no file of the build behind.
class EightFiles {
 public:
  explicit EightFiles(const fs::path& dir) : dir_(dir), files_(RealFileSystem(), dir) {}
  ~EightFiles() = default;
  EightFiles(const EightFiles&) = delete;
  EightFiles& operator=(const EightFiles&) = delete;

  // Writes the new content of `name`; an error names what failed.
  std::optional<std::string> Write(const std::string& name, const std::string& bytes) {
    File file{name, {}, {}, false};
    if (auto error = files_.Prepare(name, bytes, file.prepared))
      return "cannot write " + Named(dir_ / name) + ": " + *error;
    written_.push_back(std::move(file));
    return std::nullopt;
  }

  // Puts every written file in place, or none.
  std::optional<std::string> Commit() {
    // A copy of each target that exists, ready to put it back.
    for (auto& file : written_) {
      if (files_.KindOf(file.name) != FileKind::Regular) continue;
      FileRead old;
      FileError error = files_.Read(file.name, old);
      if (!error) error = files_.Prepare(file.name, old.bytes, file.old);
      if (error) return "cannot keep " + Named(dir_ / file.name) + " while replacing it: " + *error;
    }
    for (auto& file : written_) {
      if (auto error = files_.Place(file.prepared)) {
        return "cannot replace " + Named(dir_ / file.name) + ": " + *error + PutBack();
      }
      file.placed = true;
    }
    return std::nullopt;
  }

 private:
  struct File {
    std::string name;
    PreparedFile prepared;
    PreparedFile old;  // the old target's content, when there was one
    bool placed;
  };

  // Puts back what the files placed so far replaced; what could not be put
  // back, told after the error that stopped the build ("" when all was).
  std::string PutBack() {
    std::string notPutBack;
    for (auto& file : written_) {
      if (!file.placed) continue;
      std::error_code error;
      if (file.old.Ready()) {
        if (auto placeError = files_.Place(file.old))
          notPutBack += "; the old " + Named(dir_ / file.name) + " could not be put back: " + *placeError;
      } else {
        fs::remove(dir_ / file.name, error);
        if (error)
          notPutBack += "; the new " + Named(dir_ / file.name) + " could not be removed: " + error.message();
      }
      file.placed = false;
    }
    return notPutBack;
  }

  fs::path dir_;
  FileService files_;
  std::vector<File> written_;
};

// Holds back the signals that would end the tool (Ctrl-C, a hang-up, a
// termination) while the eight files are put in place, so that none ends it
// half way; they act when the guard goes, after the clean-up.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, number);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~HeldSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_{};
};

int Build(const fs::path& list, const fs::path& dir, bool anyLengths) {
  if (auto why = NotReadable(list)) return Fail(Named(list) + ": cannot read the list: " + *why);
  // The folder must be there already: the tool makes no folder.
  const FileKind dirKind = KindOfFile(dir);
  if (dirKind != FileKind::Directory)
    return Fail(Named(dir) + ": not a directory (" +
                (dirKind == FileKind::Missing ? "no such directory" : FileKindName(dirKind)) + ")");
  std::ifstream in(list, std::ios::binary);
  if (!in) return Fail(Named(list) + ": cannot read the list");
  std::vector<ListedWord> words;
  if (auto error = ReadWordList(in, words)) return Fail(Named(list) + ": " + *error);
  if (!anyLengths) {
    if (auto missing = MissingGameLength(words)) return Fail(Named(list) + ": " + *missing);
  }
  std::vector<BuiltWordFile> files;
  for (int k = kShortestWord; k <= kLongestWord; ++k) {
    files.push_back(BuildWordFile(k, words));
    if (!files.back().error.empty()) return Fail(files.back().error);
  }
  // Everything in the way is found before anything is written.
  for (int k = kShortestWord; k <= kLongestWord; ++k) {
    const fs::path target = dir / WordFileName(k);
    const FileKind kind = KindOfFile(target);
    if (!UsableAsFile(kind))
      return Fail(Named(target) + ": " + FileKindName(kind) +
                  " in the way of the word file; no word file replaced");
  }
  HeldSignals held;
  EightFiles eight(dir);
  for (int k = kShortestWord; k <= kLongestWord; ++k) {
    if (auto failed = eight.Write(WordFileName(k), files[static_cast<size_t>(k - kShortestWord)].bytes))
      return Fail(*failed + "; no word file replaced");
  }
  if (auto failed = eight.Commit()) return Fail(*failed + "; no word file replaced");
  return 0;
}

// The length of the word file a name stands for ("&4" to "&11" exactly), or 0.
int WordFileLength(const std::string& base) {
  for (int k = kShortestWord; k <= kLongestWord; ++k) {
    if (base == WordFileName(k)) return k;
  }
  return 0;
}

int Check(const std::vector<std::string>& paths) {
  int status = 0;
  for (const std::string& name : paths) {
    const fs::path path(name);
    const int k = WordFileLength(path.filename().string());
    if (k == 0) {
      status = Fail(Named(path) + ": not a word file name (&4 to &11)");
      continue;
    }
    if (auto why = NotReadable(path)) {
      status = Fail(Named(path) + ": cannot read it: " + *why);
      continue;
    }
    if (auto large = TooLarge(path, k)) {
      status = Fail(Named(path) + ": " + *large);
      continue;
    }
    std::string why;
    const auto bytes = ReadWhole(path, why);
    if (!bytes) {
      status = Fail(Named(path) + ": cannot read it: " + why);
      continue;
    }
    if (static_cast<std::int64_t>(bytes->size()) > LargestWordFile(k)) {
      status = Fail(Named(path) + ": it grew past the size a word file can have while being read");
      continue;
    }
    if (const auto fault = CheckWordFile(k, *bytes)) {
      status = Fail(Named(path) + ": " + WordFileFaultText(*fault));
      continue;
    }
    WriteOut(name + ": ok, " + std::to_string(bytes->size() / static_cast<size_t>(k)) + " records\n");
  }
  return status;
}

// The game's own data folders, and the build tree's data folder beside this
// tool's folder (build/tools/../data).
DataFiles DefaultDataFiles() {
  std::error_code error;
  const fs::path self = fs::weakly_canonical("/proc/self/exe", error);
  std::vector<fs::path> buildTree;
  if (!error) buildTree.push_back(self.parent_path().parent_path() / "data");
  return DataFiles::ForExecutable("/proc/self/exe", std::move(buildTree));
}

int Solve(std::string target, bool wholeFile, DataFiles dataFiles, const std::optional<fs::path>& dir) {
  const auto length = static_cast<int>(target.size());
  if (length < 7 || length > 11 || !std::all_of(target.begin(), target.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      }))
    return Fail("the target must be a word of 7 to 11 letters");
  for (char& c : target)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));

  if (dir) {
    const FileKind kind = KindOfFile(*dir);
    if (kind != FileKind::Directory)
      return Fail(Named(*dir) + ": not a directory (" +
                  (kind == FileKind::Missing ? "no such directory" : FileKindName(kind)) + ")");
  }
  // The files the search opens: the target's length (its letter group)
  // down to 4. Each is found before the search starts, and none is too large.
  for (int k = std::min(length, kLongestWord - 1); k >= kShortestWord; --k) {
    const std::string name = WordFileName(k);
    const auto found = dataFiles.Find(name);
    if (!found) {
      if (dir) {
        // Named where it was looked for, and looked for nowhere else.
        std::error_code error;
        fs::path there = fs::absolute(*dir / name, error);
        if (error) there = *dir / name;
        const FileKind kind = KindOfFile(there);
        if (kind == FileKind::Missing)
          return Fail(std::string(FailureMessage(Failure::FileNotFound)) + ": " + Named(there));
        return Fail(Named(there) + ": not a regular file (" + FileKindName(kind) + ")");
      }
      return Fail(std::string(FailureMessage(Failure::FileNotFound)) + ": " + name);
    }
    if (auto large = TooLarge(*found, k)) return Fail(Named(*found) + ": " + *large);
  }

  HeadlessPlatform platform;
  Machine machine(platform, std::move(dataFiles));
  std::string targetWord = target;
  for (char& c : targetWord) c = static_cast<char>(c - ('a' - 'A'));

  std::vector<std::string> words;
  try {
    // Each file read whole once, in the order the search opens them.
    HeldWordFiles files;
    for (int k = std::min(length, kLongestWord - 1); k >= kShortestWord; --k)
      if (auto read = ReadWordFileBytes(machine.dataFiles, machine.failures, k))
        files.Hold(k, std::move(*read));
    const std::string letters = SortedLetters(target);
    if (length < kLongestWord) {
      // The target's letter group, as a game's set-up lists it: its other words.
      SearchSection group = OpenWordFileByRecords(files.File(length), letters[0], letters[1]);
      group.Candidate = letters;
      LookUpCandidate(group, words, {});
      std::erase(words, targetWord);
    }
    const std::vector<std::string> found =
        SearchWords(target, files, {}, wholeFile ? Lookup::WholeFile : Lookup::RecordByRecord);
    words.insert(words.end(), found.begin(), found.end());
  } catch (const ProgramEnded& ended) {
    return Fail(ended.what());
  }
  std::string out;
  for (const std::string& word : words) (out += word) += '\n';
  WriteOut(out);
  return 0;
}

// The options without a letter, by the values getopt_long gives them.
constexpr int kAnyLengths = 256;
constexpr int kWholeFile = 257;

// The command's own options and operands, from `argv[0]` (the command's
// name) on; 2 and a hint for a wrong one.
struct CommandLine {
  bool anyLengths = false;
  bool wholeFile = false;
  std::vector<std::string> operands;
};

int ParseCommand(int argc, char** argv, CommandLine& line) {
  static const option kOptions[] = {
      {"any-lengths", no_argument, nullptr, kAnyLengths},
      {"whole-file", no_argument, nullptr, kWholeFile},
      {nullptr, 0, nullptr, 0},
  };
  const std::string command = argv[0];
  optind = 0;  // a fresh scan of the command's arguments
  int choice = 0;
  while ((choice = getopt_long(argc, argv, "", kOptions, nullptr)) != -1) {
    if (choice == kAnyLengths && command == "build") {
      line.anyLengths = true;
    } else if (choice == kWholeFile && command == "solve") {
      line.wholeFile = true;
    } else {
      return UsageError(kProgram,
                        "unrecognized option '" + RefusedOption(argv, optind, optopt) + "' for " + command);
    }
  }
  line.operands.assign(argv + optind, argv + argc);
  return 0;
}

int Run(int argc, char** argv) {
  if (int status = 0; TakeToolOptions(argc, argv, kProgram, kHelp, LEXIPOND_VERSION, status)) return status;
  if (optind >= argc) return UsageError(kProgram, "a command is needed: build, check or solve");
  CommandLine line;
  const std::string command = argv[optind];
  if (command != "build" && command != "check" && command != "solve")
    return UsageError(kProgram, "unknown command '" + command + "'");
  if (const int wrong = ParseCommand(argc - optind, argv + optind, line)) return wrong;
  const std::vector<std::string>& operands = line.operands;
  if (command == "build") {
    if (operands.size() != 2) return UsageError(kProgram, "build takes a LIST and a DIR");
    return Build(operands[0], operands[1], line.anyLengths);
  }
  if (command == "check") {
    if (operands.empty()) return UsageError(kProgram, "check takes one FILE or more");
    return Check(operands);
  }
  if (operands.empty() || operands.size() > 2)
    return UsageError(kProgram, "solve takes a TARGET and perhaps a DIR");
  if (operands.size() == 1) return Solve(operands[0], line.wholeFile, DefaultDataFiles(), std::nullopt);
  const fs::path dir(operands[1]);
  return Solve(operands[0], line.wholeFile, DataFiles({dir}), dir);
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit makes a write fail (and the build say so) instead of
  // ending the tool with its files half written.
  signal(SIGXFSZ, SIG_IGN);
  int status = 0;
  try {
    status = Run(argc, argv);
  } catch (const std::exception& error) {
    status = Fail(error.what());
  }
  return FinishOutput(kProgram, status);
}
