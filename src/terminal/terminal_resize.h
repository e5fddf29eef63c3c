// Asking the terminal for the size the screen needs: a terminal narrower
// than 80 columns or shorter than 23 rows (the shortest that plays) at
// start is asked once to grow to at least 80 x 25 (the xterm window operation
// CSI 8 ; rows ; columns t, which many terminals honour and the rest
// ignore), and at the end asked back to the size it had, if it grew on
// that request.
#pragma once

#include <optional>
#include <string>

namespace lexipond {

struct TerminalSize {
  int rows = 0;
  int columns = 0;
  bool operator==(const TerminalSize&) const = default;
};

// The bytes that ask a terminal to take `size`.
std::string ResizeRequest(TerminalSize size);

// The size to ask a terminal of size `now` for: at least 80 x 25, each
// side kept where it is larger already; nothing when it has 80 columns
// and 23 rows or more.
std::optional<TerminalSize> GrownSize(TerminalSize now);

class TerminalResize {
 public:
  // Asks the terminal on `fd` to grow when it is too small (once; later
  // calls do nothing), and has a fault's handler ask it back.
  void AskToGrow(int fd);
  // When the terminal took the size it was asked for, asks it back to the
  // size it had. Safe to call more than once: it asks once.
  void GiveBack(int fd);

 private:
  bool asked_ = false;
  TerminalSize before_;
  TerminalSize grown_;
};

}  // namespace lexipond
