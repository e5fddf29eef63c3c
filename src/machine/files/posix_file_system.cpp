#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "machine/files/file_system.h"

namespace lexipond {

namespace {

// Runs a call again while a signal interrupts it.
template <typename Call>
auto Retried(Call call) {
  while (true) {
    auto result = call();
    // A failure with an errno other than EINTR goes back at once, so EWOULDBLOCK from a lock that
    // must not wait ends the loop.
    if (result >= 0 || errno != EINTR) return result;
  }
}

}  // namespace

int PosixFileSystem::Open(const std::string& path, int flags, mode_t mode) {
  // O_CLOEXEC keeps the descriptor from passing into a program started by exec.
  return Retried([&] { return ::open(path.c_str(), flags | O_CLOEXEC, mode); });
}

ssize_t PosixFileSystem::Read(int fd, void* buffer, std::size_t count) {
  return Retried([&] { return ::read(fd, buffer, count); });
}

ssize_t PosixFileSystem::ReadAt(int fd, void* buffer, std::size_t count, off_t offset) {
  return Retried([&] { return ::pread(fd, buffer, count, offset); });
}

// A short count comes back as it is; writing the remaining bytes is up to the caller.
ssize_t PosixFileSystem::Write(int fd, const void* buffer, std::size_t count) {
  return Retried([&] { return ::write(fd, buffer, count); });
}

int PosixFileSystem::Sync(int fd) {
  return Retried([&] { return ::fsync(fd); });
}

// Not retried: after an interrupted close the descriptor is gone already.
int PosixFileSystem::Close(int fd) { return ::close(fd); }

int PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str());
}

int PosixFileSystem::Unlink(const std::string& path) { return ::unlink(path.c_str()); }

int PosixFileSystem::StatOpen(int fd, struct stat& status) { return ::fstat(fd, &status); }

int PosixFileSystem::StatLink(const std::string& path, struct stat& status) {
  return ::lstat(path.c_str(), &status);
}

int PosixFileSystem::StatPath(const std::string& path, struct stat& status) {
  return ::stat(path.c_str(), &status);
}

int PosixFileSystem::Access(const std::string& path, int mode) {
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS);
}

int PosixFileSystem::ChangeMode(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int PosixFileSystem::ChangeOwner(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }

int PosixFileSystem::Truncate(int fd, off_t length) {
  return Retried([&] { return ::ftruncate(fd, length); });
}

int PosixFileSystem::Lock(int fd, bool exclusive, bool wait) {
  struct flock lock {};
  lock.l_type = exclusive ? F_WRLCK : F_UNLCK;
  lock.l_whence = SEEK_SET;  // from the first byte to the end, however long
  int result = -1;
#ifdef F_OFD_SETLK
  // Held by the open file, not by the process: two services of one process
  // take turns too, and closing another descriptor of the file lets go of
  // nothing.
  result = Retried([&] { return ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock); });
  if (result == 0 || errno != EINVAL) {
    if (result != 0 && errno == EACCES) errno = EWOULDBLOCK;
    return result;
  }
  lock.l_pid = 0;
#endif
  // A kernel without them: the process's lock.
  result = Retried([&] { return ::fcntl(fd, wait ? F_SETLKW : F_SETLK, &lock); });
  if (result != 0 && errno == EACCES) errno = EWOULDBLOCK;
  return result;
}

bool PosixFileSystem::List(const std::string& folder, std::vector<std::string>& names) {
  // Cleared first, so a folder that cannot be opened leaves an empty list, not old names.
  names.clear();
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = ::readdir(dir)) {  // NOLINT(concurrency-mt-unsafe): one thread
    // Copied because the next readdir may overwrite the entry.
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return true;
}

PosixFileSystem& RealFileSystem() {
  static PosixFileSystem real;
  return real;
}

}  // namespace lexipond
