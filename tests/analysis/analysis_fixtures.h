// Helpers of the word-analysis tests: word files built from a handful of
// words into temporary folders (support/test_files.h), the search on the
// headless machine, the real dictionary and its built word files.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analysis/held_word_files.h"
#include "analysis/record_lookup.h"
#include "analysis/search_driver.h"
#include "analysis/whole_file_lookup.h"
#include "game/game_state.h"
#include "headless/headless_platform.h"
#include "machine/machine.h"
#include "support/test_files.h"
#include "word_file_writer.h"

namespace lexipond {

inline void PrintTo(Lookup lookup, std::ostream* out) {
  *out << (lookup == Lookup::WholeFile ? "whole-file" : "record-by-record");
}

}  // namespace lexipond

namespace lexipond::testing {

namespace fs = std::filesystem;

inline fs::path RealDataDir() { return LEXIPOND_TEST_DATA_DIR; }
inline fs::path WordsTool() { return LEXIPOND_WORDS_TOOL; }
inline fs::path WordList() { return LEXIPOND_WORD_LIST; }

// Runs lexipond-words with the arguments (quoted), returns its exit status;
// its standard output and error go to `output` when given.
inline int RunWordsTool(const std::string& arguments, std::string* output = nullptr,
                        const fs::path& outputFile = {}) {
  std::string command = "'" + WordsTool().string() + "' " + arguments;
  if (output != nullptr) command += " > '" + outputFile.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  if (output != nullptr) *output = ReadBytes(outputFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Writes the list (one "word" or "word size" a line) and builds &4 to &11
// from it into dir with lexipond-words build; a fixture may lack words of
// the game lengths (--any-lengths).
inline void BuildWithTool(const fs::path& dir, const std::vector<std::string>& lines) {
  const fs::path list = dir / "list.txt";
  std::ofstream out(list);
  for (const std::string& line : lines) out << line << "\n";
  out.close();
  std::string output;
  const int status =
      RunWordsTool("build --any-lengths " + Quoted(list) + " " + Quoted(dir), &output, dir / "build.out");
  if (status != 0) throw std::runtime_error("lexipond-words build failed: " + output);
}

// The search on the headless machine, with its data files in one folder:
// the word files there are read and held as a game holds them (a length
// without a file holds none).
struct TestProgram {
  explicit TestProgram(const fs::path& dir) : machine(platform, DataFiles({dir})) {
    for (int k = kShortestWord; k <= kLongestWord; ++k)
      if (machine.dataFiles.Find(WordFileName(k)))
        ReadAndHoldWordFiles(files, machine.dataFiles, machine.failures, k, k);
  }

  // The whole search for the target; `state` is the game's phase at the
  // start (the poll step may end the game).
  std::vector<std::string> Search(const std::string& target, GamePhase state, const SearchPoll& poll) {
    return SearchWords(target, files, poll,
                       state == GamePhase::PlayerDone ? Lookup::WholeFile : Lookup::RecordByRecord);
  }

  // A section over &k with the given lookup's open, for a target whose two
  // smallest letters are the first two of `letters` (sorted).
  SearchSection Open(Lookup lookup, const std::string& letters, int k) const {
    const char x1 = letters.size() > 0 ? letters[0] : 'a';
    const char x2 = letters.size() > 1 ? letters[1] : 'a';
    return lookup == Lookup::WholeFile ? OpenWholeWordFile(files.File(k), x1, x2)
                                       : OpenWordFileByRecords(files.File(k), x1, x2);
  }

  HeadlessPlatform platform;
  Machine machine;
  HeldWordFiles files;
};

// A poll step that counts its calls and lets the player play on.
inline SearchPoll CountingPoll(int& polls) {
  return [&polls] {
    ++polls;
    return true;
  };
}

// The dictionary list, read once.
inline const std::vector<ListedWord>& Dictionary() {
  static const std::vector<ListedWord> words = [] {
    std::vector<ListedWord> list;
    std::ifstream in(WordList());
    if (ReadWordList(in, list)) throw std::runtime_error("bad word list");
    return list;
  }();
  return words;
}

}  // namespace lexipond::testing
