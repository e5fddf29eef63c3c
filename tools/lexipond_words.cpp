// lexipond-words: builds, checks and queries the word files.
//
//   lexipond-words build LIST DIR     writes &4 to &11 into DIR from the list
//   lexipond-words check FILE...      checks each file's format (exit 1 on a fault)
//   lexipond-words solve [--whole-file] TARGET [DIR]
//                                     prints the words the game's search finds
//                                     for TARGET, in the order it finds them
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "analysis/record_lookup.h"
#include "analysis/search_driver.h"
#include "analysis/word_file_format.h"
#include "headless/headless_platform.h"
#include "machine/machine.h"
#include "word_file_writer.h"

namespace fs = std::filesystem;
using namespace lexipond;

namespace {

constexpr const char* kUsage =
    "usage: lexipond-words build LIST DIR\n"
    "       lexipond-words check FILE...\n"
    "       lexipond-words solve [--whole-file] TARGET [DIR]\n";

int Fail(const std::string& message) {
  std::cerr << "lexipond-words: " << message << "\n";
  return 1;
}

std::optional<std::string> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Build(const fs::path& list, const fs::path& dir) {
  std::ifstream in(list);
  if (!in) return Fail("cannot read " + list.string());
  std::vector<ListedWord> words;
  if (auto error = ReadWordList(in, words)) return Fail(list.string() + ": " + *error);
  std::vector<BuiltWordFile> files;
  for (int k = kShortestWord; k <= kLongestWord; ++k) {
    files.push_back(BuildWordFile(k, words));
    if (!files.back().error.empty()) return Fail(files.back().error);
  }
  std::error_code error;
  fs::create_directories(dir, error);
  for (int k = kShortestWord; k <= kLongestWord; ++k) {
    const fs::path target = dir / WordFileName(k);
    const fs::path temporary = dir / (WordFileName(k) + ".new");
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      const std::string& bytes = files[static_cast<size_t>(k - kShortestWord)].bytes;
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out.flush()) return Fail("cannot write " + temporary.string());
    }
    fs::rename(temporary, target, error);
    if (error) return Fail("cannot write " + target.string() + ": " + error.message());
  }
  return 0;
}

int Check(const std::vector<std::string>& paths) {
  int status = 0;
  for (const std::string& name : paths) {
    const fs::path path(name);
    const std::string base = path.filename().string();
    int k = 0;
    if (base.size() >= 2 && base.front() == '&' &&
        std::all_of(base.begin() + 1, base.end(), [](char c) { return c >= '0' && c <= '9'; }))
      k = std::stoi(base.substr(1, 3));
    if (k < kShortestWord || k > kLongestWord) {
      status = Fail(name + ": not a word file name (&4 to &11)");
      continue;
    }
    const auto bytes = ReadWhole(path);
    if (!bytes) {
      status = Fail(name + ": cannot read it");
      continue;
    }
    if (auto fault = CheckWordFile(k, *bytes)) {
      status = Fail(name + ": " + *fault);
      continue;
    }
    std::cout << name << ": ok, " << bytes->size() / static_cast<size_t>(k) << " records\n";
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

int Solve(std::string target, bool wholeFile, DataFiles dataFiles) {
  const auto length = static_cast<int>(target.size());
  if (length < 7 || length > 11 || !std::all_of(target.begin(), target.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      }))
    return Fail("the target must be a word of 7 to 11 letters");
  for (char& c : target)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));

  HeadlessPlatform platform;
  Machine machine(platform, std::move(dataFiles));
  SearchState search;
  SetTargetLetters(search, target);
  std::string targetWord = target;
  for (char& c : targetWord) c = static_cast<char>(c - ('a' - 'A'));

  try {
    if (length < kLongestWord) {
      // The target's letter group, as a game's set-up lists it: its other words.
      search.LookupMethod = Lookup::RecordByRecord;
      OpenWordFileByRecords(machine, search, length);
      search.CandidateLength = length;
      search.Candidate.clear();
      for (int i = 1; i <= length; ++i) search.Candidate += search.TargetLetters[static_cast<size_t>(i)];
      LookUpCandidate(search, {});
      std::erase(search.ComputerWords, targetWord);
    }
    search.LookupMethod = Lookup::RecordByRecord;
    RunSearch(machine, search, {}, [wholeFile] { return wholeFile; });
  } catch (const ProgramEnded& ended) {
    return Fail(ended.what());
  }
  std::string out;
  for (const std::string& word : search.ComputerWords) (out += word) += '\n';
  std::cout << out;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
  if (args.size() >= 2 && args[0] == "check") return Check({args.begin() + 1, args.end()});
  if (args.size() >= 2 && args[0] == "solve") {
    size_t next = 1;
    const bool wholeFile = args[next] == "--whole-file";
    if (wholeFile) ++next;
    if (args.size() == next + 1) return Solve(args[next], wholeFile, DefaultDataFiles());
    if (args.size() == next + 2) return Solve(args[next], wholeFile, DataFiles({fs::path(args[next + 1])}));
  }
  std::cerr << kUsage;
  return 2;
}
