// The one way the program and its tools write a file, and read and append
// the files they keep: every file lives in one folder the service is given.
//
// - A file is replaced atomically: a new copy with a name of its own beside
//   it ("NAME.new-" and six letters, so that two writers never share one)
//   is written, synced, given the replaced file's permission bits (0777 at
//   most: a set-id or sticky bit is never copied), its group and, where the
//   system lets this user, its owner, and renamed over it; then the folder
//   is synced. A failure on the way leaves the old file whole and no copy
//   behind. A copy that cannot have the file's group (a player of a group
//   folder whose own group is another) is not put in place: under the
//   folder's lock the file is written over where it stands instead.
// - Nothing is written through a symbolic link or into anything that is not
//   a regular file (a device, a FIFO, a directory): the target is refused
//   with the reason, "it is a symbolic link", "it is a FIFO". The one
//   exception is a printer: OpenForAppend may follow a link to a character
//   device.
// - Nothing is appended to a file with other names (hard links): its
//   growth would show under a name elsewhere.
// - A file whose mode lets nobody write it (0444) is refused as read-only,
//   not replaced behind the player's back.
// - Folders are never created.
// - Writers that share the folder take its advisory lock (LockFolder), a
//   record lock on the folder's lock file.
//
// Every system call goes through a FileSystem, so that the headless machine
// can make any of them fail. Each operation returns nothing when it worked
// and the reason (such as "Permission denied") when it did not.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/files/file_kind.h"
#include "machine/files/file_system.h"

namespace lexipond {

using FileError = std::optional<std::string>;

// The file of the folder whose record lock is the folder's lock. It holds
// no data.
inline constexpr const char* kFolderLockFile = "LEXIPOND.LCK";

class FileService;

// What a read gave.
struct FileRead {
  std::string bytes;
  bool missing = false;  // nothing stands at the name (the read is an error then)
  bool cut = false;      // the file holds more than the bytes read
  mode_t mode = 0;       // the file's permission bits (0777 at most)
};

// A new copy of a file, written and synced beside its target but not yet in
// place; Place puts it there. One that is never placed is removed.
class PreparedFile {
 public:
  PreparedFile() = default;
  ~PreparedFile();
  PreparedFile(PreparedFile&& other) noexcept;
  PreparedFile& operator=(PreparedFile&& other) noexcept;
  PreparedFile(const PreparedFile&) = delete;
  PreparedFile& operator=(const PreparedFile&) = delete;

  bool Ready() const { return service_ != nullptr; }
  const std::string& Target() const { return target_; }

 private:
  friend class FileService;
  void Discard();
  FileService* service_ = nullptr;
  std::string target_;     // the name in the folder
  std::string temporary_;  // the copy's name in the folder
};

// A file held open for appending (the printer spool); closed with the object.
class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile() { Close(); }
  AppendFile(AppendFile&& other) noexcept;
  AppendFile& operator=(AppendFile&& other) noexcept;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // A FIFO or a socket: a write may meet a reader that has gone (SIGPIPE).
  bool IsPipe() const { return pipe_; }
  // A regular file, not a pipe or a device.
  bool IsRegular() const { return regular_; }
  // Writes every byte; false (errno set) when that cannot be done at once.
  bool Write(std::string_view bytes);
  // False (errno set) when the close reports a late write error.
  bool Close();

 private:
  friend class FileService;
  FileSystem* system_ = nullptr;
  int fd_ = -1;
  bool pipe_ = false;
  bool regular_ = false;
};

// The folder's advisory lock while the object lives (see LockFolder).
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Nothing when the lock is held; else why it could not be taken.
  const FileError& Error() const { return error_; }
  bool Held() const { return service_ != nullptr; }

 private:
  friend class FileService;
  FileService* service_ = nullptr;
  FileError error_;
};

// How OpenForAppend treats a symbolic link at the name.
enum class LinkRule {
  Refuse,             // never followed
  DeviceLinkAllowed,  // followed only to a character device (a printer)
};

class FileService {
 public:
  FileService(FileSystem& system, std::filesystem::path folder);
  FileService(const FileService&) = delete;
  FileService& operator=(const FileService&) = delete;
  ~FileService();

  const std::filesystem::path& Folder() const { return folder_; }
  // The path of a name in the folder.
  std::string PathOf(const std::string& name) const;
  FileSystem& System() { return system_; }

  // What stands at the name, links not followed: a link is Link,
  // BrokenLink or LinkLoop by what it leads to.
  FileKind KindOf(const std::string& name);
  // The names in the folder.
  [[nodiscard]] FileError List(std::vector<std::string>& names);

  // Reads the file, at most `limit` bytes (`cut` tells when there is more).
  // Only a regular file is read: a link, a FIFO or a device is refused.
  [[nodiscard]] FileError Read(const std::string& name, FileRead& read,
                               std::size_t limit = std::numeric_limits<std::size_t>::max());

  // Replaces the file (or makes it when it is missing) with `bytes`, atomically.
  [[nodiscard]] FileError Replace(const std::string& name, std::string_view bytes);
  // The two halves of Replace, for a writer that puts several files in
  // place together: the new copy written and synced, then renamed over the
  // target and the folder synced.
  [[nodiscard]] FileError Prepare(const std::string& name, std::string_view bytes, PreparedFile& prepared);
  [[nodiscard]] FileError Place(PreparedFile& prepared);

  // Writes a file that must not exist yet, with the permission bits `mode`
  // (0777 at most), synced.
  [[nodiscard]] FileError WriteNew(const std::string& name, std::string_view bytes, mode_t mode);
  // Makes the file, empty, when nothing stands at the name; an existing
  // regular file is left as it is (and need not be writable).
  [[nodiscard]] FileError EnsureExists(const std::string& name);
  // Appends `line` and CR LF on a line of its own (a line end first when the
  // file's last line has none), synced; makes the file when it is missing.
  [[nodiscard]] FileError AppendLine(const std::string& name, std::string_view line);

  // Opens the file for appending, made when missing, never blocking (a FIFO
  // nobody reads or a device that is not ready is an error).
  [[nodiscard]] FileError OpenForAppend(const std::string& name, LinkRule links, AppendFile& file);

  // The folder's advisory lock: a record lock (fcntl, which network file
  // systems carry) on the lock file kFolderLockFile, made when missing;
  // the kernel lets go of it when the process ends, however it ends. A
  // lock file that is a link, a FIFO, a directory or a device is refused.
  // Writers that share the folder hold it across a read, merge and
  // replace, so that they take turns. Taken again by the same service while
  // held, it is held once more; another instance waits for it, at most
  // LockPatience seconds (5 unless set). Never hold it across a wait for a
  // key. On a file system without locks it is had all the same (the game
  // plays on alone), and TakeUntoldLockProblem says why, once.
  [[nodiscard]] FolderLock LockFolder();
  // Why the folder could not really be locked, the first time it is asked
  // after that happened; then nothing.
  std::optional<std::string> TakeUntoldLockProblem();
  bool HoldsLock() const { return lockDepth_ > 0; }
  void SetLockPatience(double seconds) { lockPatience_ = seconds; }

 private:
  friend class PreparedFile;
  friend class FolderLock;
  // What a replacement keeps of the file it replaces.
  struct Target {
    bool exists = false;  // a file stands there
    mode_t mode = 0;      // its permission bits, or a new file's
    uid_t owner = 0;
    gid_t group = 0;
  };
  // Why the name cannot be written over, or nothing; `target` gets what a
  // replacement keeps.
  [[nodiscard]] FileError CheckTarget(const std::string& name, Target& target);
  // Prepare; `keepsGroup` false when the copy could not be given the
  // replaced file's group.
  [[nodiscard]] FileError PrepareCopy(const std::string& name, std::string_view bytes, PreparedFile& prepared,
                                      bool& keepsGroup);
  // Writes the file over with `bytes` where it stands, synced.
  [[nodiscard]] FileError WriteInPlace(const std::string& name, std::string_view bytes);
  [[nodiscard]] FileError NotWritableForItsMode(const std::string& path, mode_t mode);
  // Why what stands at the name is no file to use: its kind, or for one
  // that cannot be looked at, the system's reason.
  std::string WhyNotAFile(const std::string& name, FileKind kind);
  [[nodiscard]] FileError WriteAllAndSync(int fd, std::string_view bytes);
  // Opens the name without following a link and makes sure that what was
  // opened is a regular file; `fd` is then open (else -1) and `status` is
  // the open file's.
  [[nodiscard]] FileError OpenRegular(const std::string& name, int flags, mode_t mode, int& fd,
                                      struct stat& status);
  void SyncFolder();
  void RemoveLeftCopies(const std::string& name);
  std::string NewCopyName(const std::string& name);
  void Unlock();
  // Opens (or makes) the lock file for writing; `fd` is then open, else -1.
  [[nodiscard]] FileError OpenLockFile(int& fd);

  FileSystem& system_;
  std::filesystem::path folder_;
  unsigned long long copies_ = 0;  // new copies made, for their names
  int lockDepth_ = 0;
  int lockFd_ = -1;
  double lockPatience_ = 5.0;
  bool locksMissing_ = false;  // the folder's file system has no locks
  bool locksMissingUntold_ = false;
  std::string locksMissingReason_;
};

// Why what stands at a path is not a regular file to use ("Is a directory",
// "it is a FIFO", "it is a symbolic link").
std::string NotARegularFile(FileKind kind);

}  // namespace lexipond
