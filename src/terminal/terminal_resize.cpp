#include "terminal/terminal_resize.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "terminal/terminal_geometry.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminal_write.h"

namespace lexipond {
namespace {

std::optional<TerminalSize> SizeOf(int fd) {
  winsize size{};
  if (isatty(fd) == 0 || ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return TerminalSize{size.ws_row, size.ws_col};
}

}  // namespace

std::string ResizeRequest(TerminalSize size) {
  return "\033[8;" + std::to_string(size.rows) + ";" + std::to_string(size.columns) + "t";
}

std::optional<TerminalSize> GrownSize(TerminalSize now) {
  if (now.rows >= kFewestAreaRows && now.columns >= kAreaColumns) return std::nullopt;
  return TerminalSize{std::max(now.rows, kAreaRows), std::max(now.columns, kAreaColumns)};
}

void TerminalResize::AskToGrow(int fd) {
  if (asked_) return;
  const auto now = SizeOf(fd);
  if (!now) return;
  const auto grown = GrownSize(*now);
  if (!grown) return;
  asked_ = true;
  before_ = *now;
  grown_ = *grown;
  WriteAll(fd, ResizeRequest(grown_));
  // Should the program die of a fault, its handler cannot tell whether the
  // terminal grew; asking for the size it had does no harm either way.
  SignalWatch::AlsoOnFault(ResizeRequest(before_));
}

void TerminalResize::GiveBack(int fd) {
  if (!asked_) return;
  asked_ = false;
  // Only a terminal that took the size asked for grew on the request; one
  // that ignored it, or that the player sized since, is left as it is.
  if (SizeOf(fd) == grown_) WriteAll(fd, ResizeRequest(before_));
}

}  // namespace lexipond
