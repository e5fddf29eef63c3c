/*
 * Forwards file calls to real_, which works on real files, after Fails has counted each one and
 * decided whether it is to fail instead. A call made to fail returns -1 (false for List) with
 * errno set and, Close apart, never reaches real_. FailCall and FillAfter arm the failures, and a
 * fill turns into a lasting write fault once its short write has come.
 */
#include "headless/faulty_file_system.h"

#include <algorithm>

namespace lexipond {

// The countdown holds the matching calls to let through, so nth 1 gives 0 and the next call fails.
// A fill armed earlier stays armed.
void FaultyFileSystem::FailCall(std::optional<FileCall> kind, int nth, int error, bool persistent) {
  fault_ = Fault{kind, nth - 1, error, persistent};
}

void FaultyFileSystem::FillAfter(int nth, std::size_t bytes, int error) {
  fault_.reset();
  fill_ = Fill{nth - 1, bytes, error};
}

// The count comes before the test for a fault, so Calls includes the calls that fail. Calls of
// another kind leave the countdown alone: with Sync and nth 2, an Open between two syncs changes
// nothing and the second sync fails.
bool FaultyFileSystem::Fails(FileCall kind) {
  ++calls_[static_cast<std::size_t>(kind)];
  ++all_;
  if (!fault_ || (fault_->kind && *fault_->kind != kind)) return false;
  if (fault_->countdown > 0) {
    --fault_->countdown;
    return false;
  }
  errno = fault_->error;
  ++failed_;
  if (!fault_->persistent) fault_.reset();
  return true;
}

int FaultyFileSystem::Open(const std::string& path, int flags, mode_t mode) {
  return Fails(FileCall::Open) ? -1 : real_.Open(path, flags, mode);
}

ssize_t FaultyFileSystem::Read(int fd, void* buffer, std::size_t count) {
  return Fails(FileCall::Read) ? -1 : real_.Read(fd, buffer, count);
}

ssize_t FaultyFileSystem::ReadAt(int fd, void* buffer, std::size_t count, off_t offset) {
  return Fails(FileCall::Read) ? -1 : real_.ReadAt(fd, buffer, count, offset);
}

ssize_t FaultyFileSystem::Write(int fd, const void* buffer, std::size_t count) {
  if (Fails(FileCall::Write)) return -1;
  // Only writes that get past Fails count down. With nth 2 the countdown starts at 1: the first
  // write goes through whole and leaves 0, and the second is the short one.
  if (fill_ && fill_->countdown-- == 0) {
    // The short write, then a full disk from now on.
    const std::size_t bytes = std::min(count, fill_->bytes);
    fault_ = Fault{FileCall::Write, 0, fill_->error, true};
    fill_.reset();
    return real_.Write(fd, buffer, bytes);
  }
  return real_.Write(fd, buffer, count);
}

int FaultyFileSystem::Sync(int fd) { return Fails(FileCall::Sync) ? -1 : real_.Sync(fd); }

// A close that fails still lets go of the descriptor, as the kernel's does.
int FaultyFileSystem::Close(int fd) {
  if (!Fails(FileCall::Close)) return real_.Close(fd);
  // The real close may set errno itself, so the chosen error is kept across it.
  const int error = errno;
  real_.Close(fd);
  errno = error;
  return -1;
}

int FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  return Fails(FileCall::Rename) ? -1 : real_.Rename(from, to);
}

int FaultyFileSystem::Unlink(const std::string& path) {
  return Fails(FileCall::Unlink) ? -1 : real_.Unlink(path);
}

// The three status calls share the Stat count, so an nth runs across all of them.
int FaultyFileSystem::StatOpen(int fd, struct stat& status) {
  return Fails(FileCall::Stat) ? -1 : real_.StatOpen(fd, status);
}

int FaultyFileSystem::StatLink(const std::string& path, struct stat& status) {
  return Fails(FileCall::Stat) ? -1 : real_.StatLink(path, status);
}

int FaultyFileSystem::StatPath(const std::string& path, struct stat& status) {
  return Fails(FileCall::Stat) ? -1 : real_.StatPath(path, status);
}

int FaultyFileSystem::Access(const std::string& path, int mode) {
  return Fails(FileCall::Access) ? -1 : real_.Access(path, mode);
}

int FaultyFileSystem::ChangeMode(int fd, mode_t mode) {
  return Fails(FileCall::ChangeMode) ? -1 : real_.ChangeMode(fd, mode);
}

int FaultyFileSystem::ChangeOwner(int fd, uid_t owner, gid_t group) {
  return Fails(FileCall::ChangeOwner) ? -1 : real_.ChangeOwner(fd, owner, group);
}

int FaultyFileSystem::Truncate(int fd, off_t length) {
  return Fails(FileCall::Truncate) ? -1 : real_.Truncate(fd, length);
}

int FaultyFileSystem::Lock(int fd, bool exclusive, bool wait) {
  return Fails(FileCall::Lock) ? -1 : real_.Lock(fd, exclusive, wait);
}

bool FaultyFileSystem::List(const std::string& folder, std::vector<std::string>& names) {
  if (Fails(FileCall::List)) return false;
  return real_.List(folder, names);
}

}  // namespace lexipond
