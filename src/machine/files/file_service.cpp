#include "machine/files/file_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

namespace lexipond {

namespace {

std::string Reason(int error) { return std::strerror(error); }

constexpr const char* kNewCopyMark = ".new-";
constexpr std::size_t kNewCopyLetters = 6;
// A new player file's permission bits before the umask.
constexpr mode_t kNewFileMode = 0644;
// The only bits a file the program writes is ever given: read, write and
// run for owner, group and others. A set-user-id, set-group-id or sticky bit
// found on a file in a shared folder is never copied onto a file of ours.
constexpr mode_t kPermissionBits = 0777;

// The permission bits as they are written, "0600".
std::string ModeText(mode_t mode) {
  // The mask leaves at most four octal digits, so the text and its terminator fit.
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// Whether the name ends in a new copy's mark: ".new-" and six letters or digits.
bool IsNewCopyOf(const std::string& entry, const std::string& name) {
  const std::string mark = name + kNewCopyMark;
  // For "Names", the entry "Names.new-a1B2c3" passes and "Names.new-a1B2" fails on length, so a
  // player's file with a similar name is not taken for a copy.
  if (entry.size() != mark.size() + kNewCopyLetters || entry.compare(0, mark.size(), mark) != 0) return false;
  for (std::size_t i = mark.size(); i < entry.size(); ++i) {
    const char ch = entry[i];
    if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) return false;
  }
  return true;
}

// Why a regular file is not to be appended to: it has other names (hard
// links), which may lie anywhere on the file system, and its growth would
// show under them.
FileError OtherNames(const struct stat& status) {
  if (status.st_nlink > 1)
    return "it has other names too (" + std::to_string(status.st_nlink) + " hard links)";
  return std::nullopt;
}

// nanosleep writes the time left back into wait, so a sleep broken by a signal resumes rather than
// starting over. The whole duration goes into the nanoseconds field, so seconds must stay below 1:
// 0.01 becomes 10,000,000.
void Pause(double seconds) {
  timespec wait{0, static_cast<long>(seconds * 1e9)};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

}  // namespace

std::string NotARegularFile(FileKind kind) {
  if (kind == FileKind::Directory) return Reason(EISDIR);
  if (kind == FileKind::Inaccessible) return "it cannot be looked at";
  return std::string("it is ") + FileKindName(kind);
}

// --- PreparedFile, AppendFile, FolderLock ---

PreparedFile::~PreparedFile() { Discard(); }

// Emptying the source's service_ leaves one owner of the temporary copy; otherwise the moved-from
// object's destructor would unlink a copy still in use.
PreparedFile::PreparedFile(PreparedFile&& other) noexcept
    : service_(std::exchange(other.service_, nullptr)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)) {}

PreparedFile& PreparedFile::operator=(PreparedFile&& other) noexcept {
  if (this != &other) {
    // The copy held until now was never placed, so it is removed before its name is overwritten.
    Discard();
    service_ = std::exchange(other.service_, nullptr);
    target_ = std::move(other.target_);
    temporary_ = std::move(other.temporary_);
  }
  return *this;
}

void PreparedFile::Discard() {
  // service_ doubles as the ownership mark: null means there is no copy to remove, which makes a
  // repeated Discard harmless.
  if (service_ == nullptr) return;
  service_->system_.Unlink(service_->PathOf(temporary_));
  service_ = nullptr;
}

// The source gets -1, so its destructor does not close the descriptor that now belongs to this
// object.
AppendFile::AppendFile(AppendFile&& other) noexcept
    : system_(other.system_),
      fd_(std::exchange(other.fd_, -1)),
      pipe_(other.pipe_),
      regular_(other.regular_) {}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  if (this != &other) {
    Close();
    system_ = other.system_;
    fd_ = std::exchange(other.fd_, -1);
    pipe_ = other.pipe_;
    regular_ = other.regular_;
  }
  return *this;
}

bool AppendFile::Write(std::string_view bytes) {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  // A write may accept only part of the bytes, so the loop drops what was taken and offers the
  // rest.
  while (!bytes.empty()) {
    const ssize_t count = system_->Write(fd_, bytes.data(), bytes.size());
    if (count <= 0) {
      // A count of zero sets no errno, so the error the caller will read is supplied here.
      if (count == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

bool AppendFile::Close() {
  if (fd_ < 0) return true;
  // The descriptor is forgotten before it is closed, so a failed close is not tried again on a
  // number that may already belong to another file.
  const int fd = std::exchange(fd_, -1);
  return system_->Close(fd) == 0;
}

FolderLock::~FolderLock() {
  if (service_ != nullptr) service_->Unlock();
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : service_(std::exchange(other.service_, nullptr)), error_(std::move(other.error_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    // The lock held until now is given back first, or the service's depth count would never return
    // to zero.
    if (service_ != nullptr) service_->Unlock();
    service_ = std::exchange(other.service_, nullptr);
    error_ = std::move(other.error_);
  }
  return *this;
}

// --- FileService ---

FileService::FileService(FileSystem& system, std::filesystem::path folder)
    : system_(system), folder_(std::move(folder)) {
  // PathOf compares the folder with "." to hand names back unchanged, so an empty folder is turned
  // into that form.
  if (folder_.empty()) folder_ = ".";
}

FileService::~FileService() {
  // Closing the descriptor also lets go of a lock still held on it.
  if (lockFd_ >= 0) system_.Close(lockFd_);
}

std::string FileService::PathOf(const std::string& name) const {
  if (folder_ == ".") return name;
  return (folder_ / name).string();
}

// StatLink looks at the name itself, and only for a link does StatPath follow it to sort it by its
// target. A target that fails for another reason, such as a folder without permission, is still
// reported as Link.
FileKind FileService::KindOf(const std::string& name) {
  const std::string path = PathOf(name);
  struct stat status {};
  if (system_.StatLink(path, status) != 0) {
    if (errno == ENOENT) return FileKind::Missing;
    return FileKind::Inaccessible;
  }
  if (S_ISLNK(status.st_mode)) {
    struct stat target {};
    if (system_.StatPath(path, target) == 0) return FileKind::Link;
    if (errno == ELOOP) return FileKind::LinkLoop;
    if (errno == ENOENT || errno == ENOTDIR) return FileKind::BrokenLink;
    return FileKind::Link;
  }
  return KindOfMode(status.st_mode);
}

std::string FileService::WhyNotAFile(const std::string& name, FileKind kind) {
  if (kind != FileKind::Inaccessible) return NotARegularFile(kind);
  // The real reason, such as a folder without search permission.
  struct stat status {};
  // KindOf reduced the failure to Inaccessible, so the look is repeated to get its errno back.
  if (system_.StatLink(PathOf(name), status) != 0) return Reason(errno);
  return NotARegularFile(kind);
}

FileError FileService::List(std::vector<std::string>& names) {
  if (!system_.List(folder_.string(), names)) return Reason(errno);
  return std::nullopt;
}

FileError FileService::Read(const std::string& name, FileRead& read, std::size_t limit) {
  read = FileRead{};
  const std::string path = PathOf(name);
  // Looked at before it is opened: opening a FIFO or a device could block
  // or act; the check on the open file below closes the race.
  const FileKind kind = KindOf(name);
  if (kind == FileKind::Missing) {
    read.missing = true;
    return Reason(ENOENT);
  }
  if (kind != FileKind::Regular) return WhyNotAFile(name, kind);
  int fd = -1;
  struct stat status {};
  FileError error = OpenRegular(name, O_RDONLY | O_NONBLOCK, 0, fd, status);
  if (fd < 0) {
    if (errno == ENOENT) read.missing = true;
    return error;
  }
  if (!error) {
    read.mode = status.st_mode & kPermissionBits;
    char buffer[8192];
    while (true) {
      const std::size_t room = limit - read.bytes.size();
      if (room == 0) {
        char more = 0;
        const ssize_t got = system_.Read(fd, &more, 1);
        if (got < 0) error = Reason(errno);
        read.cut = got > 0;
        break;
      }
      const ssize_t got = system_.Read(fd, buffer, std::min(room, sizeof buffer));
      if (got < 0) {
        error = Reason(errno);
        break;
      }
      if (got == 0) break;
      read.bytes.append(buffer, static_cast<std::size_t>(got));
    }
  }
  system_.Close(fd);
  return error;
}

// An error can come back with fd open, when the check after opening fails, so callers must test fd
// and not only the error to know whether to close it.
FileError FileService::OpenRegular(const std::string& name, int flags, mode_t mode, int& fd,
                                   struct stat& status) {
  fd = system_.Open(PathOf(name), flags | O_NOFOLLOW, mode);
  if (fd < 0) {
    // With O_NOFOLLOW, a link as the last part of the path fails with ELOOP; KindOf then finds
    // which sort of link to name.
    if (errno == ELOOP) return NotARegularFile(KindOf(name));
    return Reason(errno);
  }
  if (system_.StatOpen(fd, status) != 0) return Reason(errno);
  // The open descriptor is judged, not the path, so a swap of the name after opening cannot change
  // the answer.
  if (!S_ISREG(status.st_mode)) return NotARegularFile(KindOf(name));
  return std::nullopt;
}

FileError FileService::CheckTarget(const std::string& name, Target& target) {
  const std::string path = PathOf(name);
  target = Target{};
  target.mode = kNewFileMode;
  struct stat status {};
  if (system_.StatLink(path, status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return Reason(errno);
  }
  if (!S_ISREG(status.st_mode)) return NotARegularFile(KindOf(name));
  target.exists = true;
  target.mode = status.st_mode & kPermissionBits;
  target.owner = status.st_uid;
  target.group = status.st_gid;
  return NotWritableForItsMode(path, target.mode);
}

FileError FileService::NotWritableForItsMode(const std::string& path, mode_t mode) {
  // A file whose mode keeps writers out is not replaced behind their back
  // (a rename would do it, in a folder that can be written), nor added to;
  // a mode without any write bit counts so even for the superuser. Any
  // other cause (a read-only file system, a file of another user that its
  // mode keeps this one from writing) is named as the system names it.
  if ((mode & 0222) == 0) return "it is read-only for its mode (" + ModeText(mode) + ")";
  if (system_.Access(path, W_OK) != 0) return Reason(errno);
  return std::nullopt;
}

// The process id, the clock and a counter are mixed so that names rarely collide, between
// processes or within one. Uniqueness itself comes from the O_EXCL open in Prepare, which asks for
// another name on a clash.
std::string FileService::NewCopyName(const std::string& name) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  unsigned long long value =
      (static_cast<unsigned long long>(getpid()) << 32) ^ static_cast<unsigned long long>(now.tv_nsec) ^
      (static_cast<unsigned long long>(now.tv_sec) << 20) ^ (++copies_ * 0x9E3779B97F4A7C15ULL);
  std::string copy = name + kNewCopyMark;
  for (std::size_t i = 0; i < kNewCopyLetters; ++i) {
    value ^= value >> 29;
    value *= 0xBF58476D1CE4E5B9ULL;
    value ^= value >> 32;
    // The array's size includes its terminator, so one is taken off to leave the 62 usable
    // letters.
    copy += kLetters[value % (sizeof kLetters - 1)];
  }
  return copy;
}

FileError FileService::WriteAllAndSync(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = system_.Write(fd, bytes.data(), bytes.size());
    if (count < 0) return Reason(errno);
    if (count == 0) return Reason(ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  // The data must reach the disk before a caller renames the copy; otherwise a crash could leave
  // the new name on incomplete contents.
  if (system_.Sync(fd) != 0) return Reason(errno);
  return std::nullopt;
}

void FileService::SyncFolder() {
  // The rename is in place by now; a folder that cannot be synced (some
  // file systems refuse) leaves it there, so it is not told as a failure.
  const int fd = system_.Open(folder_.string(), O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) return;
  system_.Sync(fd);
  system_.Close(fd);
}

void FileService::RemoveLeftCopies(const std::string& name) {
  // Only while the folder is locked: then no other writer is making a copy.
  if (!HoldsLock()) return;
  std::vector<std::string> names;
  if (!system_.List(folder_.string(), names)) return;
  for (const std::string& entry : names) {
    // A plain "NAME.new" is cleared away as well as the marked copies.
    if (!IsNewCopyOf(entry, name) && entry != name + ".new") continue;
    struct stat status {};
    // Folders, FIFOs and devices with such a name are left alone; for a link, the link itself goes
    // and not its target.
    if (system_.StatLink(PathOf(entry), status) == 0 && (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)))
      system_.Unlink(PathOf(entry));
  }
}

FileError FileService::Prepare(const std::string& name, std::string_view bytes, PreparedFile& prepared) {
  bool keepsGroup = true;
  return PrepareCopy(name, bytes, prepared, keepsGroup);
}

FileError FileService::PrepareCopy(const std::string& name, std::string_view bytes, PreparedFile& prepared,
                                   bool& keepsGroup) {
  prepared = PreparedFile{};
  keepsGroup = true;
  Target target;
  if (auto error = CheckTarget(name, target)) return error;
  RemoveLeftCopies(name);
  auto copyFails = [](const std::string& why) { return "its new copy cannot be written: " + why; };
  std::string copy;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    copy = NewCopyName(name);
    fd = system_.Open(PathOf(copy), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW,
                      target.exists ? 0600 : kNewFileMode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return copyFails(Reason(errno));
  prepared.service_ = this;
  prepared.target_ = name;
  prepared.temporary_ = copy;
  FileError error = WriteAllAndSync(fd, bytes);
  if (!error && target.exists) {
    // The file's owner where the system lets this user give it (the
    // superuser), and its group: in a folder shared by a group, a copy of
    // the player's own group would shut the others out of the file.
    struct stat made {};
    if (system_.StatOpen(fd, made) == 0) {
      if (made.st_uid != target.owner) (void)system_.ChangeOwner(fd, target.owner, static_cast<gid_t>(-1));
      if (made.st_gid != target.group && system_.ChangeOwner(fd, static_cast<uid_t>(-1), target.group) != 0)
        keepsGroup = false;
    }
    if (system_.ChangeMode(fd, target.mode) != 0) error = Reason(errno);
  }
  if (system_.Close(fd) != 0 && !error) error = Reason(errno);
  if (error) {
    prepared.Discard();
    return copyFails(*error);
  }
  return std::nullopt;
}

FileError FileService::Place(PreparedFile& prepared) {
  if (!prepared.Ready()) return Reason(EINVAL);
  if (system_.Rename(PathOf(prepared.temporary_), PathOf(prepared.target_)) != 0) {
    // Discard makes a system call that may change errno, so the rename's reason is kept first.
    const int reason = errno;
    prepared.Discard();
    return Reason(reason);
  }
  // The rename used up the temporary name; ownership is dropped without Discard, which would try
  // to unlink it.
  prepared.service_ = nullptr;
  SyncFolder();
  return std::nullopt;
}

FileError FileService::Replace(const std::string& name, std::string_view bytes) {
  PreparedFile prepared;
  bool keepsGroup = true;
  if (auto error = PrepareCopy(name, bytes, prepared, keepsGroup)) return error;
  // A new copy that cannot have the file's group (a player of a group
  // folder whose own group is another) would change whose file it is: the
  // file is written in place instead, under the folder's lock, so that it
  // keeps its owner, group and mode.
  if (!keepsGroup && HoldsLock()) {
    prepared.Discard();
    return WriteInPlace(name, bytes);
  }
  return Place(prepared);
}

FileError FileService::WriteInPlace(const std::string& name, std::string_view bytes) {
  int fd = -1;
  struct stat status {};
  FileError error = OpenRegular(name, O_WRONLY | O_NONBLOCK | O_NOCTTY, 0, fd, status);
  if (fd < 0) return error;
  // Written over in place, a file with other names would change under them.
  if (!error) error = OtherNames(status);
  if (!error) error = WriteAllAndSync(fd, bytes);
  if (!error && system_.Truncate(fd, static_cast<off_t>(bytes.size())) != 0) error = Reason(errno);
  if (!error && system_.Sync(fd) != 0) error = Reason(errno);
  if (system_.Close(fd) != 0 && !error) error = Reason(errno);
  if (error) return "it cannot be written in place: " + *error;
  return std::nullopt;
}

FileError FileService::WriteNew(const std::string& name, std::string_view bytes, mode_t mode) {
  const std::string path = PathOf(name);
  const int fd = system_.Open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
  if (fd < 0) return Reason(errno);
  FileError error = WriteAllAndSync(fd, bytes);
  if (!error && system_.ChangeMode(fd, mode & kPermissionBits) != 0) error = Reason(errno);
  if (system_.Close(fd) != 0 && !error) error = Reason(errno);
  if (error) {
    system_.Unlink(path);
    return error;
  }
  SyncFolder();
  return std::nullopt;
}

FileError FileService::EnsureExists(const std::string& name) {
  const FileKind kind = KindOf(name);
  if (kind == FileKind::Regular) return std::nullopt;
  if (kind != FileKind::Missing) return WhyNotAFile(name, kind);
  const int fd = system_.Open(PathOf(name), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, kNewFileMode);
  if (fd < 0) {
    // Another instance made it meanwhile: that one will do.
    if (errno == EEXIST && KindOf(name) == FileKind::Regular) return std::nullopt;
    return Reason(errno);
  }
  if (system_.Close(fd) != 0) return Reason(errno);
  return std::nullopt;
}

FileError FileService::AppendLine(const std::string& name, std::string_view line) {
  const FileKind kind = KindOf(name);
  if (kind != FileKind::Regular && kind != FileKind::Missing) return WhyNotAFile(name, kind);
  int fd = -1;
  struct stat status {};
  FileError error = OpenRegular(name, O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK, kNewFileMode, fd, status);
  if (fd < 0) return error;
  if (!error) error = NotWritableForItsMode(PathOf(name), status.st_mode & kPermissionBits);
  if (!error) error = OtherNames(status);
  if (!error) {
    std::string text;
    if (status.st_size > 0) {
      char last = 0;
      if (system_.ReadAt(fd, &last, 1, status.st_size - 1) != 1) error = Reason(errno);
      if (last != '\n') text = "\r\n";
    }
    text.append(line);
    text += "\r\n";
    if (!error) {
      error = WriteAllAndSync(fd, text);
      // A write cut short (a full disk) leaves no piece of a line, which
      // the next line would join: the file goes back to its old length.
      if (error) {
        (void)system_.Truncate(fd, status.st_size);
        (void)system_.Sync(fd);
      }
    }
  }
  if (system_.Close(fd) != 0 && !error) error = Reason(errno);
  return error;
}

FileError FileService::OpenForAppend(const std::string& name, LinkRule links, AppendFile& file) {
  file.Close();
  file.system_ = &system_;
  const std::string path = PathOf(name);
  constexpr int kFlags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY;
  int fd = system_.Open(path, kFlags | O_CREAT | O_NOFOLLOW, kNewFileMode);
  if (fd < 0 && errno == ELOOP) {
    const FileKind kind = KindOf(name);
    struct stat target {};
    const bool toDevice = system_.StatPath(path, target) == 0 && S_ISCHR(target.st_mode);
    if (links != LinkRule::DeviceLinkAllowed || !toDevice) return NotARegularFile(kind);
    // Followed, but never made: only a device it still leads to is kept.
    fd = system_.Open(path, kFlags, 0);
    if (fd < 0) return Reason(errno);
    struct stat opened {};
    if (system_.StatOpen(fd, opened) != 0 || !S_ISCHR(opened.st_mode)) {
      system_.Close(fd);
      return NotARegularFile(FileKind::Link);
    }
  }
  if (fd < 0) return Reason(errno);
  struct stat opened {};
  const bool known = system_.StatOpen(fd, opened) == 0;
  if (known && S_ISREG(opened.st_mode)) {
    if (auto error = OtherNames(opened)) {
      system_.Close(fd);
      return error;
    }
  }
  file.pipe_ = !known || S_ISFIFO(opened.st_mode) || S_ISSOCK(opened.st_mode);
  file.regular_ = known && S_ISREG(opened.st_mode);
  file.fd_ = fd;
  return std::nullopt;
}

FileError FileService::OpenLockFile(int& fd) {
  fd = -1;
  const std::string path = PathOf(kFolderLockFile);
  auto unusable = [](const std::string& why) {
    return std::string("the folder's lock file ") + kFolderLockFile + " cannot be used: " + why;
  };
  // Opened for writing (a write lock needs it), never for data: nothing is
  // ever written into it, and it is never truncated.
  constexpr int kFlags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;
  // A few rounds: another game may make the file, or take it away, between
  // the look and the open.
  for (int round = 0; round < 3; ++round) {
    // Looked at before it is opened: opening a FIFO or a device could
    // block or act; the check on the open file closes the race.
    const FileKind kind = KindOf(kFolderLockFile);
    if (kind == FileKind::Missing) {
      struct stat folder {};
      if (system_.StatPath(folder_.string(), folder) != 0)
        return "the folder cannot be locked: " + Reason(errno);
      fd = system_.Open(path, kFlags | O_CREAT | O_EXCL, 0600);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd < 0) return "the folder cannot be locked: " + Reason(errno);
      // Whoever may write the folder's files may take its lock, and no one
      // else: the folder's owner (where the system lets this user give it:
      // the superuser playing in a player's folder) and group, and the
      // write bits the folder gives its group and others, whatever the
      // umask. All are best efforts: the maker can always take the lock.
      struct stat made {};
      if (system_.StatOpen(fd, made) == 0 && (made.st_uid != folder.st_uid || made.st_gid != folder.st_gid) &&
          system_.ChangeOwner(fd, folder.st_uid, folder.st_gid) != 0)
        (void)system_.ChangeOwner(fd, static_cast<uid_t>(-1), folder.st_gid);
      mode_t mode = 0600;
      if ((folder.st_mode & S_IWGRP) != 0) mode |= 0060;
      if ((folder.st_mode & S_IWOTH) != 0) mode |= 0006;
      (void)system_.ChangeMode(fd, mode);
      return std::nullopt;
    }
    if (kind != FileKind::Regular) return unusable(WhyNotAFile(kFolderLockFile, kind));
    fd = system_.Open(path, kFlags, 0);
    if (fd < 0) {
      if (errno == ENOENT) continue;
      if (errno == ELOOP) return unusable(NotARegularFile(KindOf(kFolderLockFile)));
      return unusable(Reason(errno));
    }
    struct stat opened {};
    FileError error;
    if (system_.StatOpen(fd, opened) != 0)
      error = unusable(Reason(errno));
    else if (!S_ISREG(opened.st_mode))
      error = unusable(NotARegularFile(KindOfMode(opened.st_mode)));
    if (error) {
      system_.Close(fd);
      fd = -1;
    }
    return error;
  }
  return unusable(Reason(EAGAIN));
}

FolderLock FileService::LockFolder() {
  FolderLock lock;
  if (lockDepth_ == 0) {
    int fd = -1;
    if (auto error = OpenLockFile(fd)) {
      lock.error_ = std::move(error);
      return lock;
    }
    constexpr double kStep = 0.01;
    bool held = false;
    for (double waited = 0; !held; waited += kStep) {
      if (system_.Lock(fd, true, false) == 0) {
        held = true;
        break;
      }
      if (errno != EWOULDBLOCK || waited >= lockPatience_) break;
      Pause(kStep);
    }
    if (!held) {
      const int reason = errno;
      // A file system without locks (some network ones) cannot share the
      // folder safely, but it can still be played in alone: said once.
      if (reason != ENOLCK && reason != EOPNOTSUPP && reason != ENOSYS && reason != EINVAL) {
        system_.Close(fd);
        lock.error_ = reason == EWOULDBLOCK ? std::string("another game in the folder keeps it locked")
                                            : "the folder cannot be locked: " + Reason(reason);
        return lock;
      }
      if (!locksMissing_) {
        locksMissing_ = true;
        locksMissingUntold_ = true;
        locksMissingReason_ = Reason(reason);
      }
    }
    lockFd_ = fd;
  }
  ++lockDepth_;
  lock.service_ = this;
  return lock;
}

std::optional<std::string> FileService::TakeUntoldLockProblem() {
  if (!locksMissingUntold_) return std::nullopt;
  locksMissingUntold_ = false;
  return locksMissingReason_;
}

// With two nested locks, the first release takes the depth from 2 to 1 and keeps the folder
// locked; the second reaches 0 and lets it go.
void FileService::Unlock() {
  if (lockDepth_ == 0 || --lockDepth_ > 0) return;
  system_.Lock(lockFd_, false, false);
  system_.Close(lockFd_);
  lockFd_ = -1;
}

}  // namespace lexipond
