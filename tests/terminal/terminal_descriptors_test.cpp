// A process out of file descriptors cannot take the terminal, and says so
// by the cause the system gives ("Too many open files"), never as a
// terminal it cannot drive: the real terminal machine in a child process on
// a pseudo-terminal, with fewer and fewer descriptors to spare.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "machine/failures.h"
#include "terminal/terminal_platform.h"

namespace lexipond {
namespace {

// What the terminal machine says when it is started with only the standard
// descriptors open and at most `limit` of them: "started", or the message
// it ends with.
std::string StartWithDescriptorsUpTo(int limit) {
  int report[2];
  if (pipe(report) != 0) return "no pipe";
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    dup2(report[1], STDERR_FILENO);
    close_range(3, ~0U, 0);
    const rlimit files{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    if (setrlimit(RLIMIT_NOFILE, &files) != 0) _exit(2);
    std::string said;
    try {
      TerminalPlatform terminal;
      terminal.Restore();
      said = "started";
    } catch (const ProgramEnded& ended) {
      said = ended.what();
    }
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, said.data(), said.size());
    _exit(0);
  }
  close(report[1]);
  std::string said;
  if (pid > 0) {
    // The terminal's side is read as well, so that the child never waits
    // on a full pseudo-terminal.
    pollfd ends[2] = {{report[0], POLLIN, 0}, {master, POLLIN, 0}};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end && poll(ends, 2, 1000) > 0) {
      char bytes[1024];
      if (ends[1].revents != 0 && read(master, bytes, sizeof bytes) <= 0) ends[1].fd = -1;
      if (ends[0].revents == 0) continue;
      const ssize_t count = read(report[0], bytes, sizeof bytes);
      if (count <= 0) break;
      said.append(bytes, static_cast<std::size_t>(count));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(report[0]);
  if (master >= 0) close(master);
  return said;
}

TEST(TerminalDescriptors, TooFewAreToldAsTheirCauseAtEveryStep) {
  // From the three standard descriptors up: each step of the start that
  // needs one more (the signals' pipe, the terminal's own descriptors, its
  // description) meets the limit in turn, until the start succeeds.
  int limit = 3;
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers' runtime checks an object's memory through a pipe of its
  // own: with fewer than two descriptors to spare it fails that check.
  limit = 5;
#endif
  const int first = limit;
  for (; limit < 64; ++limit) {
    const std::string said = StartWithDescriptorsUpTo(limit);
    if (said == "started") break;
    EXPECT_NE(said.find(": Too many open files"), std::string::npos) << "limit " << limit << ": " << said;
    EXPECT_EQ(said.find("cannot drive the terminal"), std::string::npos) << "limit " << limit << ": " << said;
  }
  EXPECT_LT(limit, 64) << "the terminal never started";
  EXPECT_GT(limit, first) << "the terminal started with no descriptor to spare";
}

}  // namespace
}  // namespace lexipond
