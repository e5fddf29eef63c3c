#include "players/player_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "machine/files/file_kind.h"

namespace lexipond {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now, reporting a failure to close (a late write error).
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

int OpenFile(const std::string& name, int flags) {
  int fd = 0;
  do {
    fd = ::open(name.c_str(), flags | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Why what stands at the path is not a player file ("Is a directory", "it
// is a FIFO").
std::string NotAFile(FileKind kind) {
  if (kind == FileKind::Directory) return Reason(EISDIR);
  return std::string("it is ") + FileKindName(kind);
}

// Opens a player file that is regular or missing (to be created). Nothing
// else is opened: a FIFO or a device would block the open or the reads, and
// a link to nothing would create a file somewhere else. Sets `fd`, or gives
// the reason and leaves it -1.
FileError OpenPlayerFile(const std::string& name, int flags, int& fd) {
  fd = -1;
  const FileKind kind = KindOfFile(name);
  if (!UsableAsFile(kind)) return NotAFile(kind);
  fd = OpenFile(name, flags | O_NONBLOCK);
  if (fd < 0) return Reason(errno);
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    fd = -1;
    return NotAFile(KindOfFile(name));
  }
  return std::nullopt;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

FileError SyncFolder() {
  Descriptor folder(OpenFile(".", O_RDONLY | O_DIRECTORY));
  if (folder.Get() < 0) return Reason(errno);
  if (::fsync(folder.Get()) != 0 && errno != EINVAL) return Reason(errno);
  return std::nullopt;
}

}  // namespace

std::string FoldLetters(std::string_view name) {
  std::string folded(name);
  for (char& ch : folded) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return folded;
}

std::optional<std::string> FindFolded(const std::string& name) {
  std::error_code error;
  if (std::filesystem::exists(name, error)) return name;
  const std::string wanted = FoldLetters(name);
  std::optional<std::string> found;
  std::filesystem::directory_iterator entry(".", error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string entryName = entry->path().filename().string();
    if (FoldLetters(entryName) == wanted && (!found || entryName < *found)) found = entryName;
  }
  return found;
}

std::string TemporaryFileFor(const std::string& name) { return name + ".new"; }

FileError ReadWholeFile(const std::string& name, std::string& bytes, bool& missing) {
  missing = false;
  bytes.clear();
  if (KindOfFile(name) == FileKind::Missing) {
    missing = true;
    return Reason(ENOENT);
  }
  int fd = -1;
  FileError error = OpenPlayerFile(name, O_RDONLY, fd);
  Descriptor file(fd);
  if (error) return error;
  char buffer[4096];
  while (true) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Reason(errno);
    }
    if (got == 0) return std::nullopt;
    bytes.append(buffer, static_cast<size_t>(got));
  }
}

FileError ReplaceFile(const std::string& name, std::string_view bytes) {
  // The reason names the temporary file when it is the one in the way.
  const std::string temporary = TemporaryFileFor(name);
  auto temporaryFails = [&temporary](int reason) {
    return "its new copy " + temporary + " cannot be made: " + Reason(reason);
  };
  // A copy left by an earlier save goes first; a fresh file is made, so that
  // nothing is written through a link or into a FIFO that stands there.
  struct stat left {};
  if (::lstat(temporary.c_str(), &left) == 0) {
    if (S_ISDIR(left.st_mode)) return temporaryFails(EISDIR);
    if (::unlink(temporary.c_str()) != 0) return temporaryFails(errno);
  }
  Descriptor file(OpenFile(temporary, O_WRONLY | O_CREAT | O_EXCL));
  if (file.Get() < 0) return temporaryFails(errno);
  if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0 || file.Close() != 0) {
    const int reason = errno;
    ::unlink(temporary.c_str());
    return temporaryFails(reason);
  }
  if (::rename(temporary.c_str(), name.c_str()) != 0) {
    const int reason = errno;
    ::unlink(temporary.c_str());
    return Reason(reason);
  }
  return SyncFolder();
}

FileError WriteNewFile(const std::string& name, std::string_view bytes) {
  Descriptor file(OpenFile(name, O_WRONLY | O_CREAT | O_EXCL));
  if (file.Get() < 0) return Reason(errno);
  if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0) {
    const int reason = errno;
    ::unlink(name.c_str());
    return Reason(reason);
  }
  if (file.Close() != 0) return Reason(errno);
  return SyncFolder();
}

FileError EnsureFileExists(const std::string& name) {
  int fd = -1;
  FileError error = OpenPlayerFile(name, O_WRONLY | O_CREAT | O_APPEND, fd);
  Descriptor file(fd);
  return error;
}

FileError AppendLine(const std::string& name, std::string_view line) {
  int fd = -1;
  FileError error = OpenPlayerFile(name, O_RDWR | O_CREAT | O_APPEND, fd);
  Descriptor file(fd);
  if (error) return error;
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) return Reason(errno);
  std::string text;
  if (status.st_size > 0) {
    char last = 0;
    if (::pread(file.Get(), &last, 1, status.st_size - 1) != 1) return Reason(errno);
    if (last != '\n') text = "\r\n";
  }
  text.append(line);
  text += "\r\n";
  if (!WriteAll(file.Get(), text) || ::fsync(file.Get()) != 0) return Reason(errno);
  if (file.Close() != 0) return Reason(errno);
  return std::nullopt;
}

}  // namespace lexipond
