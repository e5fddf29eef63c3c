// A terminal that hangs up ends the game as SIGHUP would (status 129, the
// terminal given back), also when no SIGHUP reaches it: the real program in
// a pseudo-terminal that is not its controlling terminal (it runs in a
// session of its own), whose other side is then closed. Reading the dead
// terminal gives nothing, ever; a game that took that for input would spin.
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
#include <string>
#include <thread>

#include "pty_child.h"
#include "support/test_files.h"

namespace lexipond {
namespace {

using Clock = std::chrono::steady_clock;

class PtyGame {
 public:
  explicit PtyGame(const std::filesystem::path& folder) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // A session of its own, without a controlling terminal: the hang-up
      // sends this process no signal.
      testing::BecomeTerminalChild(slave, folder, false);
      close(master_);
      execl(LEXIPOND_BINARY, LEXIPOND_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(slave);
  }
  ~PtyGame() {
    if (master_ >= 0) close(master_);
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  PtyGame(const PtyGame&) = delete;
  PtyGame& operator=(const PtyGame&) = delete;

  bool Started() const { return master_ >= 0 && pid_ > 0; }

  // Reads the program's output until it holds `text` (the bytes since the
  // last wait); false after five seconds.
  bool WaitFor(const std::string& text) {
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (output_.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) return false;
      pollfd out{master_, POLLIN, 0};
      if (poll(&out, 1, static_cast<int>(left)) <= 0) continue;
      char bytes[4096];
      const ssize_t count = read(master_, bytes, sizeof bytes);
      if (count <= 0) return false;
      output_.append(bytes, static_cast<size_t>(count));
    }
    output_.erase(0, output_.find(text) + text.size());
    return true;
  }

  void Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  void HangUp() {
    close(master_);
    master_ = -1;
  }

  struct Ending {
    bool ended = false;
    int status = 0;
    double cpuSeconds = 0;
  };
  // Waits up to five seconds for the program to end.
  Ending WaitForEnd() {
    Ending ending;
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end) {
      int status = 0;
      rusage usage{};
      if (wait4(pid_, &status, WNOHANG, &usage) == pid_) {
        reaped_ = true;
        ending.ended = true;
        ending.status = status;
        ending.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        return ending;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ending;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::string output_;
};

void ExpectEndsAsOnSighup(PtyGame& game, const std::filesystem::path& folder) {
  game.HangUp();
  const PtyGame::Ending ending = game.WaitForEnd();
  ASSERT_TRUE(ending.ended) << "the game did not end within 5 s of the hang-up";
  ASSERT_TRUE(WIFEXITED(ending.status)) << "status " << ending.status;
  EXPECT_EQ(WEXITSTATUS(ending.status), 128 + SIGHUP);
  // Start-up and a game take a small fraction of a second; a spin takes it all.
  EXPECT_LT(ending.cpuSeconds, 2.0);
  EXPECT_EQ(testing::ReadBytes(folder / "stderr.txt"), "");
}

TEST(TerminalHangUp, AtTheMenuEndsTheGame) {
  testing::TempDir folder;
  PtyGame game(folder.path());
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitFor("ESC - End Program"));
  ExpectEndsAsOnSighup(game, folder.path());
}

TEST(TerminalHangUp, OnTheGameScreenEndsTheGameAndKeepsThePlayer) {
  testing::TempDir folder;
  PtyGame game(folder.path());
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitFor("ESC - End Program"));
  game.Type("1");
  ASSERT_TRUE(game.WaitFor("Type your name:"));
  game.Type("Hup\r");
  ASSERT_TRUE(game.WaitFor("What word length do you want"));
  game.Type("7\r");
  ASSERT_TRUE(game.WaitFor("Press any key to start"));
  game.Type(" ");
  ASSERT_TRUE(game.WaitFor("I found"));
  game.Type("WORD");
  ExpectEndsAsOnSighup(game, folder.path());
  EXPECT_NE(testing::ReadBytes(folder.path() / "Names").find("Hup"), std::string::npos);
}

}  // namespace
}  // namespace lexipond
