// What stands at a path where the program expects a file: the services
// open only regular files (or create missing ones), so that a FIFO, a
// device, a directory or a broken link in the working directory never
// blocks or crashes the program but gives a failure that says what it is.
#pragma once

#include <filesystem>
#include <string>

namespace lexipond {

enum class FileKind {
  Missing,  // nothing there (a link to nothing counts as a broken link)
  Regular,  // a regular file, or a link to one
  Directory,
  Fifo,
  Device,  // a character or block device
  Socket,
  Link,          // a symbolic link (seen only where links are not followed)
  BrokenLink,    // a symbolic link whose target does not exist
  LinkLoop,      // symbolic links that lead round in a circle
  Inaccessible,  // the path cannot be looked at (a folder without permission, ...)
};

// What the path names, following links; never opens it.
FileKind KindOfFile(const std::filesystem::path& path);

// What a file of this mode (st_mode) is: regular, a directory, a FIFO, ...
FileKind KindOfMode(unsigned mode);

// Missing or regular: a file can be read from or written to there.
inline bool UsableAsFile(FileKind kind) { return kind == FileKind::Missing || kind == FileKind::Regular; }

// What stands there, for a message: "a directory", "a FIFO", ...
const char* FileKindName(FileKind kind);

// The detail a failure gives for a path that is not a file: the file's name
// and what stands there, "Names (a directory)".
std::string NotAFileDetail(const std::filesystem::path& path, FileKind kind);

}  // namespace lexipond
