// The file calls of the headless machine: the kernel's, on real files (a
// test's own folder), but any one of them can be made to fail, as a full
// disk or a failing one would: the Nth open, write, sync or rename from now,
// once or from then on. So a test reaches every failure path of a save and
// sees what the player is told and that the old file is whole.
#pragma once

#include <array>
#include <cerrno>
#include <optional>

#include "machine/files/file_system.h"

namespace lexipond {

class FaultyFileSystem : public FileSystem {
 public:
  // The nth call of `kind` from now (1 is the next) fails with `error`;
  // with `persistent`, every call of that kind after it fails too. Without
  // a kind, the nth call of any kind. One fault is set at a time.
  void FailCall(std::optional<FileCall> kind, int nth, int error = EIO, bool persistent = false);
  // A disk that fills up midway: the nth write from now writes at most
  // `bytes` bytes and says so (a short write), and every write after it
  // fails with `error`.
  void FillAfter(int nth, std::size_t bytes, int error = ENOSPC);
  void ClearFault() {
    fault_.reset();
    fill_.reset();
  }
  // The calls made so far, of one kind or of every kind.
  int Calls(FileCall kind) const { return calls_[static_cast<std::size_t>(kind)]; }
  int Calls() const { return all_; }
  // The calls the fault made fail.
  int Failed() const { return failed_; }

  int Open(const std::string& path, int flags, mode_t mode) override;
  ssize_t Read(int fd, void* buffer, std::size_t count) override;
  ssize_t ReadAt(int fd, void* buffer, std::size_t count, off_t offset) override;
  ssize_t Write(int fd, const void* buffer, std::size_t count) override;
  int Sync(int fd) override;
  int Close(int fd) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Unlink(const std::string& path) override;
  int StatOpen(int fd, struct stat& status) override;
  int StatLink(const std::string& path, struct stat& status) override;
  int StatPath(const std::string& path, struct stat& status) override;
  int Access(const std::string& path, int mode) override;
  int ChangeMode(int fd, mode_t mode) override;
  int ChangeOwner(int fd, uid_t owner, gid_t group) override;
  int Truncate(int fd, off_t length) override;
  int Lock(int fd, bool exclusive, bool wait) override;
  bool List(const std::string& folder, std::vector<std::string>& names) override;

 private:
  struct Fault {
    std::optional<FileCall> kind;
    int countdown;  // calls of the kind left before the one that fails
    int error;
    bool persistent;
  };
  // Counts the call; true (errno set) when it is to fail.
  bool Fails(FileCall kind);

  PosixFileSystem real_;
  struct Fill {
    int countdown;  // writes left before the short one
    std::size_t bytes;
    int error;
  };
  std::optional<Fault> fault_;
  std::optional<Fill> fill_;
  std::array<int, static_cast<std::size_t>(FileCall::List) + 1> calls_{};
  int all_ = 0;
  int failed_ = 0;
};

}  // namespace lexipond
