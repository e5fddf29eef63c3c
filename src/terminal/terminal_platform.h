// The machine on the player's terminal: the screen drawn with curses, keys
// decoded to their PC forms, waits that sleep in the kernel, the wall clock,
// the printer spool file, and the terminal given back on every way out.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "machine/failures.h"
#include "machine/platform.h"
#include "terminal/frame_pacer.h"
#include "terminal/key_decoder.h"
#include "terminal/printer_spool.h"
#include "terminal/terminal_signals.h"

namespace lexipond {

class CursesTerminal;

// A signal that ends the program arrived (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
// the user signals, an alarm, ...): the program ends (main exits with
// 128 + signal). Thrown out of the next wait or screen update, never from
// a handler, so that callers may catch it to save what must be saved.
class SignalReceived : public ProgramEnded {
 public:
  explicit SignalReceived(int signalNumber);
  int signal;
};

class TerminalPlatform : public Platform {
 public:
  // Takes the terminal; throws ProgramEnded when there is none to take.
  TerminalPlatform();
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  // Gives the terminal back. Safe to call more than once; also done at exit
  // and on std::terminate.
  void Restore();

  // After Restore: prints the text of the screen last shown on the normal
  // screen, where it stays after the program ends (rows without their
  // trailing spaces, up to the last row with text).
  void LeaveScreenText();

  void Present(const ScreenModel& screen, bool now) override;
  void Beep() override;
  // The terminal's size as it is now, a resize that came in taken first.
  int ScreenRows() override;
  std::optional<Key> PollKey() override;
  void AwaitKey(std::optional<double> deadline) override;
  void SleepUntil(double deadline) override;
  double LocalSeconds() override;
  double MonotonicSeconds() override;
  std::uint16_t SeedNoise() override;
  PrinterStatus SendToPrinter(std::string_view bytes) override;
  PrinterStatus FlushPrinter() override;
  // The kernel's file calls.
  FileSystem& Files() override;

 private:
  // Deals with the signals that came in: a resize or a resume redraws, a
  // suspend stops the process, an end signal throws SignalReceived.
  void ServiceSignals() {
    if (SignalWatch::AnyPending()) TakeSignals();
  }
  void TakeSignals();
  void Draw();
  // Draws what a wait must show and has not been shown.
  void DrawPending();
  // The terminal's picture is lost: repaint it whole at the next chance.
  void Repaint();
  // Asks the terminal (poll) whether input is waiting, and takes it.
  void ReadInput();
  // Takes the input poll() reported (its revents for the terminal).
  void TakeInput(short revents);
  // Waits in poll() on the wake-up pipe and, when `keys`, the terminal;
  // returns early for a signal or input. A negative timeout waits without
  // end. The terminal's revents when it has something to read (or hung
  // up), else 0.
  short Block(bool keys, int timeoutMs);

  std::unique_ptr<SignalWatch> signals_;
  std::unique_ptr<CursesTerminal> curses_;
  KeyDecoder decoder_;
  const ScreenModel* screen_ = nullptr;  // the model last presented
  FramePacer pacer_;
  bool mustRepaint_ = false;  // every cell, not only the changed ones
  // LPT1.PRN in the working directory, open while a screen prints.
  PrinterSpool spool_{RealFileSystem(), "."};
  // A key poll asks the terminal at most this often: far more often than
  // anyone types, far less often than the search polls.
  static constexpr double kKeyAskSeconds = 0.000'250;
  double lastKeyAsk_ = -1e9;  // monotonic seconds
};

}  // namespace lexipond
