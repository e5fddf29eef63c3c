// The system calls the file service makes, one function each, so that a
// realisation of the machine can stand between the service and the disk:
// the real one passes every call to the kernel, the headless one can make
// the Nth open, write, sync or rename fail. Each call answers as the kernel
// does: -1 (or false) with errno set when it fails.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace lexipond {

// The kinds of call, for a fault to aim at.
enum class FileCall {
  Open,
  Read,
  Write,
  Sync,
  Close,
  Rename,
  Unlink,
  Stat,
  Access,
  ChangeMode,
  ChangeOwner,
  Truncate,
  Lock,
  List
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int Open(const std::string& path, int flags, mode_t mode) = 0;
  virtual ssize_t Read(int fd, void* buffer, std::size_t count) = 0;
  virtual ssize_t ReadAt(int fd, void* buffer, std::size_t count, off_t offset) = 0;
  virtual ssize_t Write(int fd, const void* buffer, std::size_t count) = 0;
  virtual int Sync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int Unlink(const std::string& path) = 0;
  // fstat of an open file; lstat of a path (a link is not followed); stat
  // of a path (a link is followed).
  virtual int StatOpen(int fd, struct stat& status) = 0;
  virtual int StatLink(const std::string& path, struct stat& status) = 0;
  virtual int StatPath(const std::string& path, struct stat& status) = 0;
  // access() with the effective ids: whether the path may be opened so.
  virtual int Access(const std::string& path, int mode) = 0;
  virtual int ChangeMode(int fd, mode_t mode) = 0;
  // fchown; -1 leaves that id as it is.
  virtual int ChangeOwner(int fd, uid_t owner, gid_t group) = 0;
  // ftruncate: the open file cut (or grown) to `length` bytes.
  virtual int Truncate(int fd, off_t length) = 0;
  // A record lock on the whole of a file open for writing, of the kind that
  // network file systems carry (fcntl: the open file description's lock
  // where the kernel has it, the process's otherwise): a write lock when
  // `exclusive`, else unlocks. `wait` false fails at once with EWOULDBLOCK
  // while another holds it.
  virtual int Lock(int fd, bool exclusive, bool wait) = 0;
  // The names in a folder, without "." and ".."; false when it cannot be read.
  virtual bool List(const std::string& folder, std::vector<std::string>& names) = 0;
};

// The kernel's file calls, as they are.
class PosixFileSystem : public FileSystem {
 public:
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
};

// The one real file system of the process, for the tools and the terminal.
PosixFileSystem& RealFileSystem();

}  // namespace lexipond
