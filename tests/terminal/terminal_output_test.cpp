// What the terminal is sent for an update: the real terminal machine in a
// child process on a pseudo-terminal. Curses writes an update out in one
// write, however many cursor moves it takes, and a letter in white on black
// (the colours of the letters typed and the clock) is sent as its move and
// the letter alone, with no colour sequences around it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "machine/colours.h"
#include "machine/screen.h"
#include "terminal/terminal_platform.h"

namespace lexipond {
namespace {

using Clock = std::chrono::steady_clock;

// The write() calls this thread has made so far. Read with open() and
// read() alone: the sanitizers' member-call check of a stream writes to a
// pipe of its own, which would count.
long WritesSoFar() {
  const int fd = open("/proc/thread-self/io", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char text[512];
  const ssize_t got = read(fd, text, sizeof text - 1);
  close(fd);
  if (got <= 0) return -1;
  text[got] = '\0';
  const char* field = std::strstr(text, "syscw:");
  return field == nullptr ? -1 : std::strtol(field + 6, nullptr, 10);
}

// In the child: a first picture, then after a key a letter in white on
// black, then after another key two cells far apart in other colours;
// after a last key the terminal is given back. The exit status counts the
// updates that took more than one write (bit 0: the letter, bit 1: the two
// cells), 4 when the count cannot be read.
[[noreturn]] void DrawInSteps() {
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);
  int status = 0;
  {
    TerminalPlatform terminal;
    ScreenModel screen;
    screen.ShowCursor(false);
    screen.Put(1, 1, 'A');
    terminal.Present(screen, true);
    const auto nextKey = [&] {
      while (!terminal.PollKey()) terminal.AwaitKey(std::nullopt);
    };
    const auto writesFor = [&](auto change) {
      const long before = WritesSoFar();
      change();
      terminal.Present(screen, true);
      const long after = WritesSoFar();
      return before < 0 || after < 0 ? -1 : after - before;
    };
    nextKey();
    const long letter = writesFor([&] {
      screen.SetForeground(colours::kWhite);
      screen.Put(5, 5, 'Q');
    });
    nextKey();
    const long cells = writesFor([&] {
      screen.SetForeground(colours::kLightCyan);
      screen.Put(10, 20, 'W');
      screen.SetForeground(colours::kYellow);
      screen.SetBackground(colours::kBlue);
      screen.Put(20, 70, 'Y');
    });
    nextKey();
    if (letter < 0 || cells < 0) {
      status = 4;
    } else {
      status = (letter != 1 ? 1 : 0) | (cells != 1 ? 2 : 0);
    }
    terminal.Restore();
  }
  _exit(status);
}

class PtyChild {
 public:
  PtyChild() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) DrawInSteps();
  }
  ~PtyChild() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  bool Started() const { return pid_ > 0; }

  // What the child writes until it has been quiet for a while (or ended).
  std::string ReadUntilQuiet() {
    std::string got;
    char bytes[4096];
    pollfd out{master_, POLLIN, 0};
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end && poll(&out, 1, got.empty() ? 5000 : 300) == 1) {
      const ssize_t count = read(master_, bytes, sizeof bytes);
      if (count <= 0) break;
      got.append(bytes, static_cast<std::size_t>(count));
    }
    return got;
  }

  void Type(const char* key) { ASSERT_EQ(write(master_, key, 1), 1); }

  // The child's exit status, -1 when it did not end in time.
  int Wait() {
    int status = 0;
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
      ReadUntilQuiet();
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    return -1;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
};

TEST(TerminalOutput, AnUpdateIsOneWriteAndAWhiteLetterOnBlackIsItsMoveAndTheLetter) {
  PtyChild child;
  ASSERT_TRUE(child.Started());
  ASSERT_FALSE(child.ReadUntilQuiet().empty()) << "the child drew nothing";
  child.Type("x");
  EXPECT_EQ(child.ReadUntilQuiet(), "\x1b[5;5HQ");
  child.Type("y");
  const std::string cells = child.ReadUntilQuiet();
  EXPECT_NE(cells.find('W'), std::string::npos);
  EXPECT_NE(cells.find('Y'), std::string::npos);
  child.Type("z");
  EXPECT_EQ(child.Wait(), 0) << "1: the letter took more than one write, 2: the two cells did, 4: no count";
}

}  // namespace
}  // namespace lexipond
