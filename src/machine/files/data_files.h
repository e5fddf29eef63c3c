// Where the program's data files (the word files, the documentation file)
// are found: the working directory first, then the data folder beside the
// executable in a build tree, then the installed data folder (found beside
// the executable's folder first, so that an installed tree may be moved).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lexipond {

class DataFiles {
 public:
  // The folders searched, in order.
  explicit DataFiles(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

  // The working directory, <executable dir>/data, then any folders a tool
  // adds (`alsoSearched`), then the installed data folder as seen from the
  // executable's folder (<executable dir>/../share/lexipond by default),
  // then the installed data folder.
  static DataFiles ForExecutable(const std::filesystem::path& executable,
                                 std::vector<std::filesystem::path> alsoSearched = {});

  // The first existing file of that name, or nothing.
  std::optional<std::filesystem::path> Find(const std::string& name) const;
  // Where a file that Find does not find is reported: in the first folder.
  std::filesystem::path Where(const std::string& name) const;
  // The folders searched, in order (for a message about a missing file).
  const std::vector<std::filesystem::path>& Folders() const { return folders_; }

 private:
  std::vector<std::filesystem::path> folders_;
};

// A folder or file as the player would type it: absolute, without "." parts
// or a trailing separator, in code page 437 for the screen.
std::string ShownPath(const std::filesystem::path& path);

// What a message about a missing data file says of where it was looked
// for: a line that introduces them, then each folder in its order.
std::vector<std::string> FoldersLookedIn(const DataFiles& dataFiles);

}  // namespace lexipond
