#include "support/test_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace lexipond::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "lexipond-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "cannot make a folder like " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code error;
  fs::remove_all(path_, error);
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

NoFileOpens::NoFileOpens() {
  // The sanitizers' check of a member call opens a pipe the first time it
  // meets a type; each kind of stream is met here, before no file can be
  // opened, so that the check has its answer at hand.
  {
    std::fstream both;
    std::ifstream in;
    std::ofstream out;
    static_cast<void>(both.is_open() || in.is_open() || out.is_open());
  }
  getrlimit(RLIMIT_NOFILE, &before_);
  const int lowest = open("/dev/null", O_RDONLY);
  close(lowest);
  rlimit low = before_;
  low.rlim_cur = static_cast<rlim_t>(lowest);
  setrlimit(RLIMIT_NOFILE, &low);
}

NoFileOpens::~NoFileOpens() { setrlimit(RLIMIT_NOFILE, &before_); }

}  // namespace lexipond::testing
