// The signals that end the program arrive as a pending end, to be dealt
// with at the next wait; a broken pipe or a file-size limit met by the
// program's own write only makes that write fail.
#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace lexipond {
namespace {

// Picks out the signals that the pending test must not queue to its own process; they may still
// stand in EndingSignals.
bool IsFaultSignal(int number) {
  for (int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGABRT, SIGSYS}) {
    if (number == fault) return true;
  }
  return false;
}

TEST(TerminalSignals, EverySignalThatWouldEndTheProcessIsCaught) {
  const auto caught = EndingSignals();
  for (int number : {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ,
                     SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR, SIGSEGV, SIGBUS, SIGABRT, SIGRTMIN, SIGRTMAX}) {
    EXPECT_NE(std::find(caught.begin(), caught.end(), number), caught.end()) << strsignal(number);
  }
  // By default these are ignored, or stop or continue the process; none ends it, so none belongs
  // in the list.
  for (int number : {SIGCHLD, SIGWINCH, SIGTSTP, SIGCONT, SIGURG, SIGTTIN, SIGTTOU}) {
    EXPECT_EQ(std::find(caught.begin(), caught.end(), number), caught.end()) << strsignal(number);
  }
}

TEST(TerminalSignals, EachEndingSignalIsPendingUntilTheProgramEnds) {
  for (int number : EndingSignals()) {
    if (IsFaultSignal(number)) continue;  // from this process, a fault ends it at once
    // Each signal needs a fresh watch: an end stays pending after Take, so a shared watch would go
    // on reporting the first number.
    SignalWatch watch;
    EXPECT_FALSE(SignalWatch::AnyPending());
    // Queued, as another process's kill would be, and delivered at once.
    ASSERT_EQ(sigqueue(getpid(), number, sigval{}), 0);
    EXPECT_TRUE(SignalWatch::AnyPending()) << strsignal(number);
    char byte = 0;
    EXPECT_EQ(read(watch.WakeDescriptor(), &byte, 1), 1) << "no wake-up for " << strsignal(number);
    EXPECT_EQ(watch.Take().end, number) << strsignal(number);
    EXPECT_EQ(watch.Take().end, number) << "the end stays pending";
  }
}

TEST(TerminalSignals, TheFirstEndingSignalIsTheOneReported) {
  SignalWatch watch;
  // SIGUSR2 is delivered before SIGTERM is queued, and Take comes after both, so a later end must
  // not overwrite the earlier one.
  ASSERT_EQ(sigqueue(getpid(), SIGUSR2, sigval{}), 0);
  ASSERT_EQ(sigqueue(getpid(), SIGTERM, sigval{}), 0);
  EXPECT_EQ(watch.Take().end, SIGUSR2);
}

TEST(TerminalSignals, OwnWritesToABrokenPipeOrPastTheSizeLimitOnlyFail) {
  SignalWatch watch;
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  EXPECT_EQ(write(ends[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  close(ends[1]);

  const auto path = std::filesystem::temp_directory_path() / ("lexipond-fsize-" + std::to_string(getpid()));
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(write(fd, "abcd", 4), 4);
  EXPECT_EQ(write(fd, "e", 1), -1);
  EXPECT_EQ(errno, EFBIG);
  close(fd);
  setrlimit(RLIMIT_FSIZE, &before);
  std::filesystem::remove(path);

  // Nothing is pending, and nothing wakes a wait: a wake-up with nothing to
  // take would end every wait at once from then on.
  EXPECT_FALSE(SignalWatch::AnyPending());
  pollfd wake{watch.WakeDescriptor(), POLLIN, 0};
  EXPECT_EQ(poll(&wake, 1, 0), 0) << "the wait is woken for a signal that asks nothing";
  EXPECT_EQ(watch.Take().end, 0);
}

TEST(TerminalSignals, UninstallPutsTheActionsFromBeforeBack) {
  // SIG_IGN differs from the default action, so a watch that merely reset SIGUSR1 to the default
  // would fail the last check.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGUSR1, &ignore, &before), 0);
  {
    SignalWatch watch;
    struct sigaction during {};
    sigaction(SIGUSR1, nullptr, &during);
    EXPECT_NE(during.sa_handler, SIG_IGN);
  }
  struct sigaction after {};
  sigaction(SIGUSR1, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  // The action found at the start goes back, or later tests in this process would run with SIGUSR1
  // ignored.
  sigaction(SIGUSR1, &before, nullptr);
}

}  // namespace
}  // namespace lexipond
