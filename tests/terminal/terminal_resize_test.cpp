// A terminal narrower than 80 columns or shorter than 23 rows is asked once
// to grow (CSI 8 ; rows ; columns t) and, when it grew on that request, asked back at the end. The
// real program in a pseudo-terminal whose other side plays the terminal:
// one that honours the request (it takes the size asked for) or one that
// ignores it.
#include "terminal/terminal_resize.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "pty_child.h"
#include "support/test_files.h"

namespace lexipond {
namespace {

using Clock = std::chrono::steady_clock;

TEST(TerminalResize, TheRequestAndTheSizeAskedFor) {
  EXPECT_EQ(ResizeRequest({25, 80}), "\x1b[8;25;80t");
  EXPECT_EQ(ResizeRequest({24, 132}), "\x1b[8;24;132t");
  const struct {
    TerminalSize now;
    std::optional<TerminalSize> asked;
  } cases[] = {
      {{22, 80}, TerminalSize{25, 80}}, {{25, 79}, TerminalSize{25, 80}}, {{20, 100}, TerminalSize{25, 100}},
      {{40, 60}, TerminalSize{40, 80}}, {{1, 1}, TerminalSize{25, 80}},   {{24, 79}, TerminalSize{25, 80}},
      {{25, 80}, std::nullopt},         {{24, 80}, std::nullopt},         {{23, 80}, std::nullopt},
      {{23, 132}, std::nullopt},        {{60, 200}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GrownSize(c.now), c.asked) << c.now.columns << " x " << c.now.rows;
  }
}

// The real program on a pseudo-terminal of a given size, in a session of
// its own with that terminal as its controlling terminal (so that a new
// size reaches it as SIGWINCH).
class PtyTerminal {
 public:
  PtyTerminal(const std::filesystem::path& folder, TerminalSize size,
              const std::vector<std::string>& arguments, const char* program = LEXIPOND_BINARY) {
    winsize start{};
    start.ws_row = static_cast<unsigned short>(size.rows);
    start.ws_col = static_cast<unsigned short>(size.columns);
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &start) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      testing::BecomeTerminalChild(slave, folder, true);
      close(master_);
      close(slave);
      std::vector<char*> argv{const_cast<char*>(program)};
      for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(program, argv.data());
      _exit(127);
    }
    close(slave);
  }
  ~PtyTerminal() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  bool Started() const { return master_ >= 0 && pid_ > 0; }

  // Reads the program's output until it holds `text`; false after `seconds`
  // or at the end of the output.
  bool WaitFor(const std::string& text, int seconds = 5) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (output_.find(text, from_) == std::string::npos) {
      if (!ReadSome(end)) return false;
    }
    return true;
  }

  // Everything the program wrote since the last call, and starts afresh.
  std::string TakeOutput() {
    std::string taken = output_.substr(from_);
    from_ = output_.size();
    return taken;
  }

  // Acts as a terminal that takes a new size.
  void SetSize(TerminalSize size) {
    winsize now{};
    now.ws_row = static_cast<unsigned short>(size.rows);
    now.ws_col = static_cast<unsigned short>(size.columns);
    ioctl(master_, TIOCSWINSZ, &now);
  }

  void Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), ssize_t(keys.size()));
  }
  void Signal(int number) { kill(pid_, number); }

  // Reads the output to its end and waits for the program to end; its
  // exit status (128 + the signal that killed it), or -1 when it did not
  // end within `seconds`.
  int WaitForEnd(double seconds = 5) {
    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (ReadSome(end)) {
    }
    while (Clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

 private:
  // One read of output; false at its end or when `end` has passed.
  bool ReadSome(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return false;
    pollfd out{master_, POLLIN, 0};
    if (poll(&out, 1, static_cast<int>(left)) <= 0) return Clock::now() < end;
    char bytes[4096];
    const ssize_t count = read(master_, bytes, sizeof bytes);
    if (count <= 0) return false;  // the program closed the terminal
    output_.append(bytes, static_cast<size_t>(count));
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::string output_;
  std::size_t from_ = 0;
};

// The number of times `text` stands in `bytes`.
int Count(const std::string& bytes, const std::string& text) {
  int count = 0;
  for (auto at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + text.size())) ++count;
  return count;
}

// The number of window operations that ask for a size in `bytes`.
int SizeRequests(const std::string& bytes) {
  const std::regex request("\x1b\\[8;[0-9]+;[0-9]+t");
  return static_cast<int>(
      std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), request), std::sregex_iterator()));
}

TEST(TerminalResize, ATerminalThatGrowsIsAskedBackAtTheEnd) {
  const struct {
    const char* what;
    TerminalSize size;
    std::string request;   // at start
    TerminalSize grownTo;  // what the terminal makes of it
    std::string giveBack;  // at the end
    bool quit;             // Esc, then Ctrl-C at the closing notice; else SIGTERM
  } cases[] = {
      {"80 x 22, ended by a signal", {22, 80}, "\x1b[8;25;80t", {25, 80}, "\x1b[8;22;80t", false},
      {"100 x 20, ended by a signal", {20, 100}, "\x1b[8;25;100t", {25, 100}, "\x1b[8;20;100t", false},
      {"70 x 30, Ctrl-C at the closing notice", {30, 70}, "\x1b[8;30;80t", {30, 80}, "\x1b[8;30;70t", true},
  };
  // The end after the notice has run out is seen in the terminal flow
  // title_menu_and_end, the one that waits the notice out.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir folder;
    PtyTerminal terminal(folder.path(), c.size, {});
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.WaitFor(c.request));
    terminal.SetSize(c.grownTo);
    ASSERT_TRUE(terminal.WaitFor("ESC - End Program"));
    EXPECT_EQ(SizeRequests(terminal.TakeOutput()), 1);
    if (c.quit) {
      terminal.Type("\x1b");
      ASSERT_TRUE(terminal.WaitFor("Thank you"));
      terminal.Type("\x03");
      EXPECT_EQ(terminal.WaitForEnd(), 128 + SIGINT);
    } else {
      terminal.Signal(SIGTERM);
      EXPECT_EQ(terminal.WaitForEnd(), 128 + SIGTERM);
    }
    const std::string atEnd = terminal.TakeOutput();
    EXPECT_EQ(SizeRequests(atEnd), 1);
    EXPECT_EQ(Count(atEnd, c.giveBack), 1);
  }
}

TEST(TerminalResize, NothingIsAskedBackOfATerminalThatDidNotGrowOnTheRequest) {
  const struct {
    const char* what;
    std::optional<TerminalSize> sizedBy;  // the player, meanwhile
  } cases[] = {
      {"the request ignored", std::nullopt},
      {"sized by the player to something else", TerminalSize{30, 90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir folder;
    PtyTerminal terminal(folder.path(), {22, 80}, {});
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.WaitFor("\x1b[8;25;80t"));
    if (c.sizedBy) {
      terminal.SetSize(*c.sizedBy);
      ASSERT_TRUE(terminal.WaitFor("ESC - End Program"));
    } else {
      // The request to enlarge, with the way out.
      ASSERT_TRUE(
          terminal.WaitFor("Lexipond needs a terminal of 80 x 25: please enlarge this one (now 80 x 22)."));
      ASSERT_TRUE(terminal.WaitFor("Ctrl-C ends Lexipond, saving the results already won."));
    }
    terminal.TakeOutput();
    terminal.Signal(SIGTERM);
    EXPECT_EQ(terminal.WaitForEnd(), 128 + SIGTERM);
    EXPECT_EQ(SizeRequests(terminal.TakeOutput()), 0);
  }
}

TEST(TerminalResize, NoRequestWithNoResizeOrAtTheSizeNeeded) {
  const struct {
    const char* what;
    TerminalSize size;
    std::vector<std::string> arguments;
    const char* shows;
  } cases[] = {
      {"80 x 22 with --no-resize", {22, 80}, {"--no-resize"}, "please enlarge this one (now 80 x 22)."},
      {"80 x 25", {25, 80}, {}, "ESC - End Program"},
      {"80 x 24, which plays as it is", {24, 80}, {}, "ESC - End Program"},
      {"80 x 23, which plays as it is", {23, 80}, {}, "ESC - End Program"},
      {"132 x 43", {43, 132}, {}, "ESC - End Program"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir folder;
    PtyTerminal terminal(folder.path(), c.size, c.arguments);
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.WaitFor(c.shows));
    terminal.Signal(SIGTERM);
    EXPECT_EQ(terminal.WaitForEnd(), 128 + SIGTERM);
    EXPECT_EQ(SizeRequests(terminal.TakeOutput()), 0);
  }
}

// A program that dies of a fault cannot see whether the terminal grew: its
// handler asks for the size the terminal had, after giving back its modes
// and screen. The key probe (Ctrl-B makes it abort, a fault that the
// sanitizers leave to the program's handler) asks as the program does.
TEST(TerminalResize, AFaultAsksForTheSizeTheTerminalHad) {
  testing::TempDir folder;
  PtyTerminal terminal(folder.path(), {22, 80}, {"--resize"}, LEXIPOND_KEY_PROBE);
  ASSERT_TRUE(terminal.Started());
  ASSERT_TRUE(terminal.WaitFor("\x1b[8;25;80t"));
  terminal.SetSize({25, 80});
  terminal.TakeOutput();
  // A key read before the new size is taken is dropped, as typed on a
  // terminal too small: Ctrl-B until the probe takes it.
  int status = -1;
  for (int tries = 0; tries < 25 && status < 0; ++tries) {
    terminal.Type("\x02");
    status = terminal.WaitForEnd(0.2);
  }
  EXPECT_EQ(status, 128 + SIGABRT);
  const std::string atEnd = terminal.TakeOutput();
  EXPECT_EQ(SizeRequests(atEnd), 1);
  EXPECT_EQ(Count(atEnd, "\x1b[8;22;80t"), 1);
  EXPECT_NE(atEnd.find("\x1b[?1049l"), std::string::npos) << "the screen was not given back first";
  EXPECT_LT(atEnd.find("\x1b[?1049l"), atEnd.find("\x1b[8;22;80t"));
}

}  // namespace
}  // namespace lexipond
