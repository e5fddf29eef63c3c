// The child's side of a game started on a pseudo-terminal by a test.
#pragma once

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace lexipond::testing {

// Makes the child a session of its own with the terminal `slave` as its
// input and output (and, when `controlling`, as its controlling terminal),
// standard error written to stderr.txt in `folder`, the folder as its
// working directory, and the terminal the tests assume: TERM=xterm-256color,
// LANG=C.UTF-8.
inline void BecomeTerminalChild(int slave, const std::filesystem::path& folder, bool controlling) {
  setsid();
  if (controlling) ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  const int errors = open((folder / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(errors, STDERR_FILENO);
  if (chdir(folder.c_str()) != 0) _exit(126);
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);
}

}  // namespace lexipond::testing
