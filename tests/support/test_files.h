// Temporary folders and whole files for tests: a fresh folder that is
// removed with everything in it at the end of its scope, and a file's bytes
// read or written in one call.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <string>

namespace lexipond::testing {

class TempDir {
 public:
  // A new empty folder under the system's temporary folder.
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

// Makes the file hold exactly these bytes.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// While it lives, no file can be opened (every descriptor from the lowest
// free one up is refused), as for a file the player may not read, which
// cannot be made for root.
class NoFileOpens {
 public:
  NoFileOpens();
  ~NoFileOpens();
  NoFileOpens(const NoFileOpens&) = delete;
  NoFileOpens& operator=(const NoFileOpens&) = delete;

 private:
  rlimit before_{};
};

}  // namespace lexipond::testing
