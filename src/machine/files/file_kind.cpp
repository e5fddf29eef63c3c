#include "machine/files/file_kind.h"

#include <sys/stat.h>

#include <cerrno>

namespace lexipond {

FileKind KindOfFile(const std::filesystem::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    if (errno == ELOOP) return FileKind::LinkLoop;
    if (errno != ENOENT && errno != ENOTDIR) return FileKind::Inaccessible;
    struct stat link {};
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return FileKind::BrokenLink;
    return FileKind::Missing;
  }
  if (S_ISREG(status.st_mode)) return FileKind::Regular;
  if (S_ISDIR(status.st_mode)) return FileKind::Directory;
  if (S_ISFIFO(status.st_mode)) return FileKind::Fifo;
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return FileKind::Device;
  if (S_ISSOCK(status.st_mode)) return FileKind::Socket;
  return FileKind::Inaccessible;
}

std::string NotAFileDetail(const std::filesystem::path& path, FileKind kind) {
  const char* what = "not a file";
  switch (kind) {
    case FileKind::Directory:
      what = "a directory";
      break;
    case FileKind::Fifo:
      what = "a FIFO";
      break;
    case FileKind::Device:
      what = "a device";
      break;
    case FileKind::Socket:
      what = "a socket";
      break;
    case FileKind::BrokenLink:
      what = "a link to nothing";
      break;
    case FileKind::LinkLoop:
      what = "a loop of links";
      break;
    case FileKind::Inaccessible:
      what = "cannot be looked at";
      break;
    case FileKind::Missing:
    case FileKind::Regular:
      break;
  }
  return path.filename().string() + " (" + what + ")";
}

}  // namespace lexipond
