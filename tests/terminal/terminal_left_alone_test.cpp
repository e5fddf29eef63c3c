// What the game writes changes nothing of the player's terminal that
// outlives it: the real program in a pseudo-terminal of its own, run as a
// job of a small shell, started, stopped with Ctrl-Z and continued, and
// ended with Ctrl-C. Every byte it writes is read; while it is stopped and
// once it has ended, the terminal must be as a terminal starts: no palette,
// colour or title string (OSC) and no reset of the terminal, each private
// mode it switched back at its first state, the title it saved restored.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <regex>
#include <string>

#include "pty_child.h"
#include "support/test_files.h"

namespace lexipond {
namespace {

using Clock = std::chrono::steady_clock;

// The shell's side (a child on the pseudo-terminal): runs the game as its
// foreground job; when the job stops it writes "stopped" to `report` and
// continues it once a byte comes on `resume`; when the job ends it writes
// "ended STATUS".
[[noreturn]] void RunShell(int slave, int report, int resume, const std::filesystem::path& folder) {
  testing::BecomeTerminalChild(slave, folder, true);
  signal(SIGTTOU, SIG_IGN);
  const pid_t game = fork();
  if (game == 0) {
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpid());
    signal(SIGTTOU, SIG_DFL);
    execl(LEXIPOND_BINARY, LEXIPOND_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(game, game);
  tcsetpgrp(STDIN_FILENO, game);
  while (true) {
    int status = 0;
    if (waitpid(game, &status, WUNTRACED) != game) _exit(1);
    if (WIFSTOPPED(status)) {
      tcsetpgrp(STDIN_FILENO, getpid());
      dprintf(report, "stopped\n");
      char byte = 0;
      if (read(resume, &byte, 1) != 1) _exit(1);
      tcsetpgrp(STDIN_FILENO, game);
      kill(-game, SIGCONT);
      continue;
    }
    dprintf(report, "ended %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    _exit(0);
  }
}

class ShellJob {
 public:
  explicit ShellJob(const std::filesystem::path& folder) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int slave = -1;
    int report[2] = {-1, -1};
    int resume[2] = {-1, -1};
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0 || pipe(report) != 0 || pipe(resume) != 0)
      return;
    shell_ = fork();
    if (shell_ == 0) {
      close(master_);
      close(report[0]);
      close(resume[1]);
      RunShell(slave, report[1], resume[0], folder);
    }
    close(slave);
    close(report[1]);
    close(resume[0]);
    report_ = report[0];
    resume_ = resume[1];
  }
  ~ShellJob() {
    if (shell_ > 0) {
      kill(shell_, SIGKILL);
      waitpid(shell_, nullptr, 0);
    }
    for (const int fd : {master_, report_, resume_}) {
      if (fd >= 0) close(fd);
    }
  }
  ShellJob(const ShellJob&) = delete;
  ShellJob& operator=(const ShellJob&) = delete;

  bool Started() const { return shell_ > 0 && report_ >= 0; }

  // Reads what the game writes until the shell reports `line` (or, with
  // `text`, until the output since this call holds it); false after ten
  // seconds.
  bool ReadUntil(const std::string& line, const std::string& text = {}) {
    const std::size_t from = output_.size();
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
      if (!text.empty() && output_.find(text, from) != std::string::npos) return true;
      if (text.empty() && reports_.find(line + "\n") != std::string::npos) return true;
      pollfd fds[2] = {{master_, POLLIN, 0}, {report_, POLLIN, 0}};
      if (poll(fds, 2, 100) <= 0) continue;
      char bytes[4096];
      if ((fds[0].revents & POLLIN) != 0) {
        const ssize_t count = read(master_, bytes, sizeof bytes);
        if (count > 0) output_.append(bytes, static_cast<std::size_t>(count));
      }
      if ((fds[1].revents & POLLIN) != 0) {
        const ssize_t count = read(report_, bytes, sizeof bytes);
        if (count > 0) reports_.append(bytes, static_cast<std::size_t>(count));
      }
    }
    return false;
  }

  void Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  void Continue() { ASSERT_EQ(write(resume_, "c", 1), 1); }

  const std::string& Output() const { return output_; }

 private:
  int master_ = -1;
  int report_ = -1;
  int resume_ = -1;
  pid_t shell_ = -1;
  std::string output_;
  std::string reports_;
};

// The private modes a terminal starts with, of those the game may switch:
// application cursor keys (1) off, autowrap (7) on, a blinking cursor (12)
// off, the cursor (25) shown, the alternate screen (1049) off.
const std::map<int, char> kFirstState = {{1, 'l'}, {7, 'h'}, {12, 'l'}, {25, 'h'}, {1049, 'l'}};

// The faults of `bytes` as a terminal left by the game: empty when there
// are none.
std::string LeftFaults(const std::string& bytes) {
  std::string faults;
  for (const auto& [sequence, what] : {std::pair<std::string, std::string>{"\x1b]", "a string command (OSC)"},
                                       {"\x1b"
                                        "c",
                                        "a full reset"},
                                       {"\x1b[!p", "a soft reset"}}) {
    if (bytes.find(sequence) != std::string::npos) faults += what + " is written; ";
  }
  std::map<int, char> modes;
  const std::regex privateMode("\x1b\\[\\?([0-9;]+)([hl])");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), privateMode); it != std::sregex_iterator();
       ++it) {
    const std::string numbers = (*it)[1];
    std::size_t at = 0;
    while (at < numbers.size()) {
      const std::size_t end = numbers.find(';', at);
      modes[std::stoi(numbers.substr(at, end - at))] = (*it)[2].str()[0];
      at = end == std::string::npos ? numbers.size() : end + 1;
    }
  }
  for (const auto& [mode, state] : modes) {
    const auto first = kFirstState.find(mode);
    if (first == kFirstState.end()) {
      faults += "private mode " + std::to_string(mode) + " is switched; ";
    } else if (state != first->second) {
      faults += "private mode " + std::to_string(mode) + " is left '" + state + "'; ";
    }
  }
  const std::size_t keypad = bytes.rfind("\x1b=");
  if (keypad != std::string::npos && bytes.find("\x1b>", keypad) == std::string::npos) {
    faults += "the keypad is left in application mode; ";
  }
  // The title saved (CSI 22 t) is restored (CSI 23 t); no other window
  // operation.
  int savedTitles = 0;
  const std::regex windowOperation("\x1b\\[([0-9;]*)t");
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), windowOperation);
       it != std::sregex_iterator(); ++it) {
    const std::string operation = (*it)[1];
    if (operation.rfind("22;", 0) == 0) {
      ++savedTitles;
    } else if (operation.rfind("23;", 0) == 0) {
      --savedTitles;
    } else {
      faults += "window operation " + operation + " is written; ";
    }
  }
  if (savedTitles != 0) faults += "a saved title is not restored; ";
  return faults;
}

TEST(TerminalLeftAlone, TheGameChangesNothingThatOutlivesItAtStartStopContinueAndEnd) {
  testing::TempDir folder;
  ShellJob job(folder.path());
  ASSERT_TRUE(job.Started());
  ASSERT_TRUE(job.ReadUntil("", "ESC - End Program")) << "the menu did not appear";
  job.Type("\x1a");  // Ctrl-Z
  ASSERT_TRUE(job.ReadUntil("stopped")) << "the game did not stop";
  EXPECT_EQ(LeftFaults(job.Output()), "") << "while stopped";
  job.Continue();
  ASSERT_TRUE(job.ReadUntil("", "ESC - End Program")) << "the menu did not come back";
  job.Type("\x03");  // Ctrl-C
  ASSERT_TRUE(job.ReadUntil("ended 130")) << "the game did not end as on SIGINT";
  EXPECT_EQ(LeftFaults(job.Output()), "") << "once ended";
  EXPECT_EQ(testing::ReadBytes(folder.path() / "stderr.txt"), "");
}

// The check itself: what a terminal left by a program that changed its
// palette, its mouse mode or its title looks like.
TEST(TerminalLeftAlone, TheCheckFindsWhatOutlivesAProgram) {
  EXPECT_EQ(LeftFaults("\x1b[?1049h\x1b[22;0;0t\x1b[?25l\x1b[?12l\x1b[?25h\x1b[?1049l\x1b[23;0;0t"), "");
  EXPECT_EQ(LeftFaults("\x1b]104\x07"), "a string command (OSC) is written; ");
  EXPECT_EQ(LeftFaults("\x1b[?1000h\x1b[?1000l"), "private mode 1000 is switched; ");
  EXPECT_EQ(LeftFaults("\x1b[?1;1049h"), "private mode 1 is left 'h'; private mode 1049 is left 'h'; ");
  EXPECT_EQ(LeftFaults("\x1b=\x1b[22;0;0t\x1b[8;25;80t"),
            "the keypad is left in application mode; window operation 8;25;80 is written; "
            "a saved title is not restored; ");
}

}  // namespace
}  // namespace lexipond
