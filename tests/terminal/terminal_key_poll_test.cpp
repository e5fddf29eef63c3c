// The key poll the search calls at every step asks the terminal only now
// and then, yet a key typed meanwhile is never lost: the real terminal
// machine in a child process on a pseudo-terminal, polled in a tight loop
// as the search polls it.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "terminal/terminal_platform.h"

namespace lexipond {
namespace {

using Clock = std::chrono::steady_clock;

// In the child: polls without pause until `expected` keys have come, each
// as typed, and none more; the exit status tells how it went.
[[noreturn]] void PollLikeTheSearch(const std::string& expected) {
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);
  int status = 0;
  {
    TerminalPlatform terminal;
    std::string got;
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (got.size() < expected.size() && Clock::now() < end) {
      if (const auto key = terminal.PollKey()) got += key->IsExtended() ? '\0' : key->Code();
    }
    // Nothing else is waiting: as many polls as the search makes in a
    // millisecond, a few asks of the terminal among them.
    for (int i = 0; i < 100'000 && status == 0; ++i) {
      if (terminal.PollKey()) status = 3;
    }
    if (got != expected) status = got.empty() ? 1 : 2;
    terminal.Restore();
  }
  _exit(status);
}

TEST(TerminalKeyPoll, KeysTypedWhileTheSearchPollsAreAllTakenInOrder) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(child, 0);
  if (child == 0) PollLikeTheSearch("abc");
  // The child has taken the terminal once curses has written to it.
  pollfd out{master, POLLIN, 0};
  ASSERT_EQ(poll(&out, 1, 5000), 1) << "the child wrote nothing";
  char bytes[4096];
  ASSERT_GT(read(master, bytes, sizeof bytes), 0);
  ASSERT_EQ(write(master, "abc", 3), 3);
  // Reads what the child writes, so that it never waits on a full terminal.
  int status = -1;
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < end) {
    if (poll(&out, 1, 20) == 1 && read(master, bytes, sizeof bytes) <= 0) out.fd = -1;
    if (waitpid(child, &status, WNOHANG) == child) break;
  }
  if (!WIFEXITED(status)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the child did not end";
  }
  close(master);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no key came, 2: not the keys typed, 3: a key came from nowhere";
}

}  // namespace
}  // namespace lexipond
