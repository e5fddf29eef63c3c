// Tests of the player files, each in a fresh folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "machine/files/file_service.h"
#include "support/headless_program.h"
#include "support/test_files.h"

namespace lexipond::testing {

// One empty result's line, the 11 bytes of a new player's file.
inline constexpr const char* kEmptyLine = "\"\",\"\",0,0\r\n";

inline std::string EmptyHistory() {
  std::string text;
  for (int i = 0; i < 45; ++i) text += kEmptyLine;
  return text;
}

// A fresh folder of the test's own, where the program under test keeps its
// player files and looks for its data files; the working directory is never
// changed. Names are of files in that folder.
class InOwnFolder : public ::testing::Test {
 protected:
  const std::filesystem::path& Folder() const { return folder_.path(); }
  std::filesystem::path At(const std::string& name) const { return Folder() / name; }
  void Write(const std::string& name, const std::string& bytes) const { WriteBytes(At(name), bytes); }
  std::string Read(const std::string& name) const { return ReadBytes(At(name)); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(At(name)); }
  // The data files, looked for in the folder too, for a program made as
  // HeadlessProgram{FolderData(), Folder()}.
  DataFiles FolderData() const { return DataFiles({Folder()}); }
  // How many entries the folder holds, besides its lock file (made at the
  // first lock, it stays).
  std::ptrdiff_t EntryCount() const {
    std::ptrdiff_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
      count += entry.path().filename() != kFolderLockFile ? 1 : 0;
    return count;
  }
  // Removes every file of the folder.
  void Empty() const {
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
      std::filesystem::remove(entry.path());
  }

 private:
  TempDir folder_;
};

}  // namespace lexipond::testing
