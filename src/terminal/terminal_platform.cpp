#include "terminal/terminal_platform.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <random>
#include <string_view>

#include "terminal/curses_terminal.h"
#include "terminal/printer_spool.h"
#include "terminal/terminal_signals.h"

namespace lexipond {
namespace {

// The terminal to give back when the process leaves by exit() or
// std::terminate instead of by main's return.
TerminalPlatform* gActive = nullptr;
std::terminate_handler gPreviousTerminate = nullptr;

void RestoreAtExit() {
  if (gActive != nullptr) gActive->Restore();
}

[[noreturn]] void RestoreOnTerminate() {
  if (gActive != nullptr) gActive->Restore();
  if (gPreviousTerminate != nullptr) gPreviousTerminate();
  std::abort();
}

// The steady clock, in seconds: the waits' deadlines, the frame pacing and
// the game clock.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Milliseconds for poll() that reach at least `seconds` ahead.
int TimeoutMs(double seconds) {
  const double ms = std::ceil(seconds * 1000.0);
  if (ms < 1.0) return 1;
  if (ms > 86'400'000.0) return 86'400'000;
  return static_cast<int>(ms);
}

// Readable (poll said so) but with no byte waiting: the end of the input.
bool InputAtEnd(int fd) {
  int waiting = 0;
  return ioctl(fd, FIONREAD, &waiting) != 0 || waiting == 0;
}

std::string SignalMessage(int signalNumber) {
  const char* name = strsignal(signalNumber);
  return std::string("ended by signal ") + std::to_string(signalNumber) + " (" +
         (name != nullptr ? name : "unknown") + ")";
}

}  // namespace

SignalReceived::SignalReceived(int signalNumber)
    : ProgramEnded(SignalMessage(signalNumber)), signal(signalNumber) {}

TerminalPlatform::TerminalPlatform()
    // The handlers come first, so that curses keeps its own off them.
    : signals_(std::make_unique<SignalWatch>()), curses_(std::make_unique<CursesTerminal>()) {
  // Without its pipe a signal would wake no wait.
  if (signals_->WakeDescriptor() < 0) {
    throw ProgramEnded(std::string("cannot watch for signals: ") + std::strerror(signals_->PipeError()));
  }
  curses_->Start();
  gActive = this;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    std::atexit(RestoreAtExit);
  }
  gPreviousTerminate = std::set_terminate(RestoreOnTerminate);
}

TerminalPlatform::~TerminalPlatform() {
  Restore();
  if (gActive == this) {
    gActive = nullptr;
    std::set_terminate(gPreviousTerminate);
  }
}

void TerminalPlatform::Restore() { curses_->Stop(); }

void TerminalPlatform::LeaveScreenText() {
  if (screen_ == nullptr || curses_->Started()) return;
  const std::string text = curses_->PlainText(*screen_);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void TerminalPlatform::TakeSignals() {
  const PendingSignals pending = signals_->Take();
  if (pending.end != 0) throw SignalReceived(pending.end);
  if (pending.suspend) {
    curses_->Suspend();
    signals_->StopSelf();
    curses_->Resume();
    Repaint();
  }
  if (pending.resumed) {
    curses_->Resume();
    Repaint();
  }
  if (pending.resized) {
    curses_->Resize();
    Repaint();
  }
}

void TerminalPlatform::Repaint() {
  mustRepaint_ = true;
  pacer_.Invalidate();
}

void TerminalPlatform::Draw() {
  if (screen_ == nullptr || !curses_->Started()) return;
  curses_->Draw(*screen_, mustRepaint_);
  mustRepaint_ = false;
  pacer_.Drawn(screen_->Generation(), SteadySeconds());
}

void TerminalPlatform::DrawPending() {
  if (screen_ != nullptr && pacer_.Pending(screen_->Generation())) Draw();
}

void TerminalPlatform::Present(const ScreenModel& screen, bool now) {
  ServiceSignals();
  if (&screen != screen_) {
    screen_ = &screen;
    pacer_.Invalidate();
  }
  // The clock is read only when there is something to draw.
  const std::uint64_t generation = screen.Generation();
  if (pacer_.Pending(generation) && pacer_.ShouldDraw(generation, now, SteadySeconds())) Draw();
}

void TerminalPlatform::Beep() { curses_->Beep(); }

int TerminalPlatform::ScreenRows() {
  ServiceSignals();
  return curses_->ScreenRows();
}

void TerminalPlatform::ReadInput() {
  pollfd input{curses_->InputDescriptor(), POLLIN, 0};
  if (poll(&input, 1, 0) > 0) {
    TakeInput(input.revents);
  } else if (decoder_.Holding()) {
    decoder_.InputPaused(SteadySeconds());
  }
}

void TerminalPlatform::TakeInput(short revents) {
  // The terminal is gone when it hangs up or fails, and when it is readable
  // with nothing to read (a read would give 0 bytes, as at the end of a
  // file): as good as SIGHUP, which need not come (a session leader that
  // ignores it, a terminal that is not the controlling one). Taken for
  // input, it would wake every wait at once, for ever.
  if ((revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) throw SignalReceived(SIGHUP);
  const CursesTerminal::InputRead read = curses_->ReadInput(decoder_, SteadySeconds());
  // Whether the terminal is still there is asked only when curses found
  // nothing: a key costs no more system calls than curses's own. (The
  // readiness a wait was told of may have been taken meanwhile by a key
  // poll: then nothing is waiting, and nothing is wrong.)
  if (!read.any) {
    pollfd now{curses_->InputDescriptor(), POLLIN, 0};
    if (poll(&now, 1, 0) > 0 && ((now.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 || InputAtEnd(now.fd))) {
      throw SignalReceived(SIGHUP);
    }
  }
  if (read.resized) {
    curses_->Resize();
    Repaint();
  }
  // Keys typed while the terminal is too small to show the screen would act
  // on a screen the player cannot see: they are dropped.
  if (!curses_->ScreenVisible(screen_)) decoder_.Clear();
}

short TerminalPlatform::Block(bool keys, int timeoutMs) {
  pollfd waits[2] = {{signals_->WakeDescriptor(), POLLIN, 0},
                     {keys ? curses_->InputDescriptor() : -1, POLLIN, 0}};
  const int ready = poll(waits, 2, timeoutMs);  // a signal ends it early too
  if (!keys) return 0;
  if (waits[1].revents != 0) return waits[1].revents;
  // The terminal had nothing to read when the wait ended: as good as a key
  // poll that found none.
  if (ready >= 0) lastKeyAsk_ = SteadySeconds();
  return 0;
}

// The search polls tens of thousands of times a second; the terminal is
// asked (a system call) only when kKeyAskSeconds have passed since it was
// last asked.
std::optional<Key> TerminalPlatform::PollKey() {
  ServiceSignals();
  if (!decoder_.HasKey()) {
    const double now = SteadySeconds();
    if (now - lastKeyAsk_ < kKeyAskSeconds) return std::nullopt;
    lastKeyAsk_ = now;
    ReadInput();
  }
  return decoder_.Take();
}

// The deadlines are wall times; the time left is counted on the monotonic
// clock from the start of the wait, so that a wall clock set back during
// the wait does not stretch it.
void TerminalPlatform::AwaitKey(std::optional<double> deadline) {
  spool_.Close();  // whole for whoever reads it while the program waits
  const double end = deadline ? SteadySeconds() + (*deadline - LocalSeconds()) : 0;
  // Input already waiting ends the wait in poll() at once; the terminal
  // is read when poll() says it has something.
  while (true) {
    ServiceSignals();
    if (decoder_.HasKey()) return;
    DrawPending();
    int timeoutMs = -1;
    if (deadline) {
      const double left = end - SteadySeconds();
      if (left <= 0) return;
      timeoutMs = TimeoutMs(left);
    }
    // What the decoder holds (an Esc alone, a reply begun) is given up when
    // no more of it comes in time.
    if (decoder_.Holding()) {
      const int holdMs = TimeoutMs(decoder_.HoldEnds() - SteadySeconds());
      timeoutMs = timeoutMs < 0 ? holdMs : std::min(timeoutMs, holdMs);
    }
    // The terminal's state from the wait itself: no second poll to ask.
    if (const short revents = Block(true, timeoutMs); revents != 0) {
      TakeInput(revents);
    } else if (decoder_.Holding()) {
      decoder_.InputPaused(SteadySeconds());
    }
  }
}

void TerminalPlatform::SleepUntil(double deadline) {
  spool_.Close();
  const double end = SteadySeconds() + (deadline - LocalSeconds());
  while (true) {
    ServiceSignals();
    DrawPending();
    const double left = end - SteadySeconds();
    if (left <= 0) return;
    Block(false, TimeoutMs(left));
  }
}

double TerminalPlatform::LocalSeconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return static_cast<double>(now.tv_sec + local.tm_gmtoff) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The game clock reads this at every poll step of the search.
double TerminalPlatform::MonotonicSeconds() { return SteadySeconds(); }

std::uint16_t TerminalPlatform::SeedNoise() {
  try {
    return static_cast<std::uint16_t>(std::random_device{}());
  } catch (const std::exception&) {
    // No source of random bits: the clock's nanoseconds differ as well.
    return static_cast<std::uint16_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

FileSystem& TerminalPlatform::Files() { return RealFileSystem(); }

PrinterStatus TerminalPlatform::SendToPrinter(std::string_view bytes) {
  ServiceSignals();
  return spool_.Send(bytes);
}

PrinterStatus TerminalPlatform::FlushPrinter() { return spool_.Flush(); }

}  // namespace lexipond
