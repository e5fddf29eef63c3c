// Service failures, their messages, and the one installed failure taker.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace lexipond {

// The failures a service can report, with their classic numeric codes.
enum class Failure {
  IllegalFunctionCall = 5,
  Overflow = 6,
  SubscriptOutOfRange = 9,
  OutOfStringSpace = 14,
  DeviceTimeout = 24,
  DeviceFault = 25,
  OutOfPaper = 27,
  BadFileNumber = 52,
  FileNotFound = 53,
  BadFileMode = 54,
  DeviceIOError = 57,
  DiskFull = 61,
  InputPastEnd = 62,
  BadRecordNumber = 63,
  BadFileName = 64,
  TooManyFiles = 67,
  DiskWriteProtect = 70,
  DiskNotReady = 71,
};

// The message a failure shows ("Device Timeout", "Bad record number", ...).
const char* FailureMessage(Failure failure);

// Thrown when a failure is declined: main restores the terminal, prints
// what() on standard error and exits with status 1. A signal that ends the
// program throws the terminal's SignalReceived, a ProgramEnded that exits
// with 128 + the signal and no message.
class ProgramEnded : public std::runtime_error {
 public:
  explicit ProgramEnded(const std::string& message) : std::runtime_error(message) {}

  // What the player must still be told once the terminal is given back
  // (what a last save could not keep, say); added on the ending's way out.
  void AddNote(const std::string& note) { note_ += (note_.empty() ? "" : "\n") + note; }
  const std::string& Note() const { return note_; }

 private:
  std::string note_;
};

// The failure taker returns true to take a failure (the failing step is
// abandoned and the caller goes on) or false to decline it.
using FailureTaker = std::function<bool(Failure)>;

class Failures {
 public:
  void Install(FailureTaker taker) { taker_ = std::move(taker); }
  void Uninstall() { taker_ = nullptr; }

  // Reports a failure. Returns normally when it is taken; throws ProgramEnded
  // with the message (and the detail, such as a file name) when declined.
  void Report(Failure failure, const std::string& detail = {});

 private:
  friend class ScopedFailureTaker;
  FailureTaker taker_;
};

// A taker installed for a while: for as long as the guard lives, then the
// taker it replaced is in force again, however the scope ends (also when a
// declined failure throws out of it).
class ScopedFailureTaker {
 public:
  ScopedFailureTaker(Failures& failures, FailureTaker taker)
      : failures_(failures), outer_(std::exchange(failures.taker_, std::move(taker))) {}
  ~ScopedFailureTaker() { failures_.taker_ = std::move(outer_); }
  ScopedFailureTaker(const ScopedFailureTaker&) = delete;
  ScopedFailureTaker& operator=(const ScopedFailureTaker&) = delete;
  ScopedFailureTaker(ScopedFailureTaker&&) = delete;
  ScopedFailureTaker& operator=(ScopedFailureTaker&&) = delete;

 private:
  Failures& failures_;
  FailureTaker outer_;
};

// The message a declined failure ends the program with: the failure's own
// ("Device Timeout", "Bad record number", ...), then ": " and the detail
// when there is one.
std::string EndMessage(Failure failure, const std::string& detail);

}  // namespace lexipond
