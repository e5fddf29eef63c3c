#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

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

constexpr std::array<int, 6> kWatched = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};

extern "C" void OnSignal(int number) {
  const int savedErrno = errno;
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
    default: {
      int none = 0;
      gEndSignal.compare_exchange_strong(none, number);
      break;
    }
  }
  if (gWakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] ssize_t written = write(gWakeWrite, &byte, 1);
  }
  errno = savedErrno;
}

void SetHandler(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(number, &action, nullptr);
}

}  // namespace

SignalWatch::SignalWatch() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    readEnd_ = ends[0];
    gWakeWrite = ends[1];
  }
  gEndSignal.store(0);
  gSuspend.store(0);
  gResumed.store(0);
  gResized.store(0);
  for (int number : kWatched) SetHandler(number, OnSignal);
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
  for (int number : kWatched) SetHandler(number, SIG_DFL);
  installed_ = false;
}

bool SignalWatch::AnyPending() {
  return gEndSignal.load() != 0 || gSuspend.load() != 0 || gResumed.load() != 0 || gResized.load() != 0;
}

PendingSignals SignalWatch::Take() {
  if (readEnd_ >= 0) {
    char drain[64];
    while (read(readEnd_, drain, sizeof drain) > 0) {
    }
  }
  PendingSignals pending;
  pending.end = gEndSignal.load();  // stays set: the program is ending
  pending.suspend = gSuspend.exchange(0) != 0;
  pending.resumed = gResumed.exchange(0) != 0;
  pending.resized = gResized.exchange(0) != 0;
  return pending;
}

void SignalWatch::StopSelf() {
  SetHandler(SIGTSTP, SIG_DFL);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);
  // Continued.
  if (installed_) SetHandler(SIGTSTP, OnSignal);
}

}  // namespace lexipond
