// The signals the terminal program answers, caught into flags and a wake-up
// pipe so that the program deals with them at its next wait or screen
// update, never inside a handler.
#pragma once

namespace lexipond {

struct PendingSignals {
  int end = 0;           // SIGINT, SIGTERM or SIGHUP: end the program
  bool suspend = false;  // SIGTSTP: give the terminal back and stop
  bool resumed = false;  // SIGCONT: take the terminal again, redraw
  bool resized = false;  // SIGWINCH
};

class SignalWatch {
 public:
  // Installs the handlers (one watch at a time).
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable whenever a signal has arrived since the last Take().
  int WakeDescriptor() const { return readEnd_; }
  // True when a signal has arrived since the last Take(); costs no system call.
  static bool AnyPending();
  PendingSignals Take();
  // Stops the process as the default action of SIGTSTP would, returning
  // when it is continued.
  void StopSelf();
  // Puts the default actions back.
  void Uninstall();

 private:
  int readEnd_ = -1;
  bool installed_ = false;
};

}  // namespace lexipond
