/*
 * Classifies what a path leads to from its stat result, and turns the classification into words
 * for failure messages. KindOfFile settles a failed stat by its errno and passes a successful
 * one's mode to KindOfMode, while NotAFileDetail joins the file name with FileKindName's phrase.
 */
#include "machine/files/file_kind.h"

#include <sys/stat.h>

#include <cerrno>

namespace lexipond {

FileKind KindOfFile(const std::filesystem::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    if (errno == ELOOP) return FileKind::LinkLoop;
    // ENOTDIR means that a part of the path is no folder, so it counts as nothing there, like
    // ENOENT.
    if (errno != ENOENT && errno != ENOTDIR) return FileKind::Inaccessible;
    struct stat link {};
    // stat found no target; lstat looks at the name itself and so tells a dangling link from an
    // empty place.
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return FileKind::BrokenLink;
    return FileKind::Missing;
  }
  return KindOfMode(status.st_mode);
}

FileKind KindOfMode(unsigned mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Directory;
  if (S_ISFIFO(mode)) return FileKind::Fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  return FileKind::Inaccessible;
}

const char* FileKindName(FileKind kind) {
  switch (kind) {
    case FileKind::Missing:
      return "nothing";
    case FileKind::Regular:
      return "a file";
    case FileKind::Directory:
      return "a directory";
    case FileKind::Fifo:
      return "a FIFO";
    case FileKind::Device:
      return "a device";
    case FileKind::Socket:
      return "a socket";
    case FileKind::Link:
      return "a symbolic link";
    case FileKind::BrokenLink:
      return "a link to nothing";
    case FileKind::LinkLoop:
      return "a loop of links";
    case FileKind::Inaccessible:
      return "cannot be looked at";
  }
  return "not a file";
}

std::string NotAFileDetail(const std::filesystem::path& path, FileKind kind) {
  return path.filename().string() + " (" + FileKindName(kind) + ")";
}

}  // namespace lexipond
