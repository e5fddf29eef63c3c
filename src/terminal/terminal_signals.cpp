#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace lexipond {

namespace {

// Handler state must be global: a signal handler has no other way in.
// Lock-free atomics, so that Take() can read and clear each flag at once.
std::atomic<int> gEndSignal{0};
std::atomic<int> gSuspend{0};
std::atomic<int> gResumed{0};
std::atomic<int> gResized{0};
static_assert(std::atomic<int>::is_always_lock_free);
int gWakeWrite = -1;

// What a fault's handler gives back to the terminal.
std::atomic<int> gFaultFd{-1};
char gFaultBytes[256];
std::size_t gFaultLength = 0;
termios gFaultModes{};

// The signals that end the process by default and are not faults of the
// program (SIGKILL cannot be caught).
constexpr std::array<int, 15> kEnding = {
    SIGHUP,  SIGINT,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,   SIGTERM,
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSTKFLT,
};
// Signals that report a fault of the program when the kernel sends them
// (or the process raises them itself, as abort() does).
constexpr std::array<int, 7> kFaults = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGABRT, SIGSYS};
constexpr std::array<int, 3> kControl = {SIGTSTP, SIGCONT, SIGWINCH};

bool IsFault(int number) { return std::find(kFaults.begin(), kFaults.end(), number) != kFaults.end(); }

void Wake() {
  if (gWakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t written = write(gWakeWrite, &byte, 1);
  }
}

// The fault's last act: the terminal's modes and screen back, then the
// default action, which ends the process as the signal would have.
void DieOfFault(int number) {
  const int fd = gFaultFd.load();
  if (fd >= 0) {
    std::size_t done = 0;
    while (done < gFaultLength) {
      const ssize_t count = write(fd, gFaultBytes + done, gFaultLength - done);
      if (count <= 0) break;
      done += static_cast<std::size_t>(count);
    }
    tcsetattr(fd, TCSANOW, &gFaultModes);
    tcflush(fd, TCIFLUSH);  // what was typed for the program is not the shell's
  }
  signal(number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  // A fault from an instruction comes again when the handler returns; one
  // that was raised or sent is raised again here.
  raise(number);
}

extern "C" void OnSignal(int number, siginfo_t* info, void* /*context*/) {
  const int savedErrno = errno;
  const bool fromSelf = info != nullptr && info->si_code <= 0 && info->si_pid == getpid();
  switch (number) {
    case SIGTSTP:
      gSuspend.store(1);
      break;
    case SIGCONT:
      gResumed.store(1);
      break;
    case SIGWINCH:
      gResized.store(1);
      break;
    case SIGPIPE:
    case SIGXFSZ:
      // Met by our own write: the write fails and its caller reports it.
      // Nothing is pending, so no wait is woken: a wake-up that leaves
      // nothing to take would stay unread and end every wait at once.
      if (fromSelf && info->si_code == SI_USER) {
        errno = savedErrno;
        return;
      }
      [[fallthrough]];
    default: {
      if (IsFault(number) && (fromSelf || (info != nullptr && info->si_code > 0))) {
        DieOfFault(number);
        break;
      }
      int none = 0;
      gEndSignal.compare_exchange_strong(none, number);
      break;
    }
  }
  if (gEndSignal.load() != 0 || gSuspend.load() != 0 || gResumed.load() != 0 || gResized.load() != 0) {
    signal_flags::gAnyPending.store(1);
  }
  Wake();
  errno = savedErrno;
}

struct Saved {
  int number;
  struct sigaction action;
};
std::vector<Saved> gSaved;

void Catch(int number) {
  struct sigaction action {};
  action.sa_sigaction = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_SIGINFO;
  if (IsFault(number)) action.sa_flags |= SA_NODEFER;
  struct sigaction before {};
  if (sigaction(number, &action, &before) == 0) gSaved.push_back({number, before});
}

void Reset(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(number, &action, nullptr);
}

}  // namespace

std::vector<int> EndingSignals() {
  std::vector<int> numbers(kEnding.begin(), kEnding.end());
  numbers.insert(numbers.end(), kFaults.begin(), kFaults.end());
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) numbers.push_back(number);
  return numbers;
}

SignalWatch::SignalWatch() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    readEnd_ = ends[0];
    gWakeWrite = ends[1];
  } else {
    pipeError_ = errno;
  }
  gEndSignal.store(0);
  gSuspend.store(0);
  gResumed.store(0);
  gResized.store(0);
  signal_flags::gAnyPending.store(0);
  gSaved.clear();
  for (int number : EndingSignals()) Catch(number);
  for (int number : kControl) Catch(number);
  installed_ = true;
}

SignalWatch::~SignalWatch() {
  Uninstall();
  if (readEnd_ >= 0) close(readEnd_);
  if (gWakeWrite >= 0) close(gWakeWrite);
  readEnd_ = gWakeWrite = -1;
}

void SignalWatch::Uninstall() {
  if (!installed_) return;
  PrepareFaultRestore(-1, {}, nullptr);
  for (auto saved = gSaved.rbegin(); saved != gSaved.rend(); ++saved) {
    sigaction(saved->number, &saved->action, nullptr);
  }
  gSaved.clear();
  installed_ = false;
}

void SignalWatch::PrepareFaultRestore(int fd, std::string_view bytes, const termios* modes) {
  gFaultFd.store(-1);
  if (modes == nullptr || fd < 0) return;
  gFaultLength = std::min(bytes.size(), sizeof gFaultBytes);
  std::memcpy(gFaultBytes, bytes.data(), gFaultLength);
  gFaultModes = *modes;
  gFaultFd.store(fd);
}

void SignalWatch::AlsoOnFault(std::string_view bytes) {
  if (gFaultFd.load() < 0 || bytes.size() > sizeof gFaultBytes - gFaultLength) return;
  std::memcpy(gFaultBytes + gFaultLength, bytes.data(), bytes.size());
  gFaultLength += bytes.size();
}

PendingSignals SignalWatch::Take() {
  if (readEnd_ >= 0) {
    char drain[64];
    while (read(readEnd_, drain, sizeof drain) > 0) {
    }
  }
  // Cleared before the flags are read: a signal that comes meanwhile sets
  // it again.
  signal_flags::gAnyPending.store(0);
  PendingSignals pending;
  pending.end = gEndSignal.load();  // stays set: the program is ending
  if (pending.end != 0) signal_flags::gAnyPending.store(1);
  pending.suspend = gSuspend.exchange(0) != 0;
  pending.resumed = gResumed.exchange(0) != 0;
  pending.resized = gResized.exchange(0) != 0;
  return pending;
}

void SignalWatch::StopSelf() {
  Reset(SIGTSTP, SIG_DFL);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);
  // Continued.
  if (installed_) Catch(SIGTSTP);
}

}  // namespace lexipond
