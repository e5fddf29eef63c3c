// The signals the terminal program answers, caught into flags and a wake-up
// pipe so that the program deals with them at its next wait or screen
// update, never inside a handler.
//
// Every signal whose default action ends the process ends the program
// through that same path (an exception out of the next wait, the terminal
// given back, status 128 + the signal), with three exceptions:
// - a broken pipe or a file-size limit met by the program's own write: the
//   write fails (EPIPE, EFBIG) and its caller reports the failure; the same
//   signals sent by another process end the program;
// - a fault of the program itself (a bad memory access, an illegal
//   instruction, an abort): the handler puts the terminal's modes and screen
//   back with the few bytes prepared at start-up, then the process dies by
//   the signal's default action, as it would have;
// - SIGKILL and SIGSTOP, which no process can catch.
#pragma once

#include <termios.h>

#include <atomic>
#include <string_view>
#include <vector>

namespace lexipond {

struct PendingSignals {
  int end = 0;           // a signal that ends the program
  bool suspend = false;  // SIGTSTP: give the terminal back and stop
  bool resumed = false;  // SIGCONT: take the terminal again, redraw
  bool resized = false;  // SIGWINCH
};

// The signals whose default action ends the process and that the watch
// catches to end the program cleanly (the faults included).
std::vector<int> EndingSignals();

namespace signal_flags {
// Set by the handlers when a signal has arrived, cleared by Take(): the
// handlers' state must be global, and this flag is read inline.
inline std::atomic<int> gAnyPending{0};
}  // namespace signal_flags

class SignalWatch {
 public:
  // Installs the handlers (one watch at a time).
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable whenever a signal has arrived since the last Take(); -1 when
  // the pipe could not be made (PipeError() says why).
  int WakeDescriptor() const { return readEnd_; }
  int PipeError() const { return pipeError_; }
  // True when a signal has arrived since the last Take(); costs no system
  // call, one load of a flag (every key poll of the search asks).
  static bool AnyPending() { return signal_flags::gAnyPending.load(std::memory_order_relaxed) != 0; }
  PendingSignals Take();
  // Stops the process as the default action of SIGTSTP would, returning
  // when it is continued.
  void StopSelf();
  // Puts the actions from before back.
  void Uninstall();

  // What a fault's handler writes to the terminal (`bytes`, at most 255) and
  // the tty modes it sets on `fd` before the process dies; `modes` null
  // forgets them (the terminal is given back).
  static void PrepareFaultRestore(int fd, std::string_view bytes, const termios* modes);
  // Adds `bytes` to what a fault's handler writes, after those prepared
  // (nothing when no restore is prepared or there is no room).
  static void AlsoOnFault(std::string_view bytes);

 private:
  int readEnd_ = -1;
  int pipeError_ = 0;
  bool installed_ = false;
};

}  // namespace lexipond
