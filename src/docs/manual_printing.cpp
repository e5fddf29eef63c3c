#include "docs/manual_printing.h"

#include "docs/docs_state.h"
#include "machine/machine.h"
#include "shell/printer_switch.h"

namespace lexipond {

namespace {

constexpr int kSheetLength = 60;
constexpr int kSoftMarkRoom = 56;  // a soft mark starts a new sheet from 56 lines on

// While the manual prints, the printer failure taker takes the time-outs as
// ever (and only them); this notes them, so that the run ends after the
// first beep.
class TimeoutWatch {
 public:
  TimeoutWatch(Machine& machine, ShellState& shell)
      : taker_(machine.failures, [this, taker = PrinterFailureTaker(machine, shell)](Failure failure) {
          const bool taken = taker(failure);
          if (taken) timedOut_ = true;
          return taken;
        }) {}

  bool TimedOut() const { return timedOut_; }

 private:
  bool timedOut_ = false;
  ScopedFailureTaker taker_;
};

// The manual's sheets, until the end, Esc or the first time-out.
void PrintSheets(Machine& machine, DocsState& docs, const TimeoutWatch& watch) {
  auto& printer = machine.printer;
  int sheetLines = 1;  // 1 + the lines on the sheet
  for (int r = 2; r <= docs.LastTextRecord; ++r) {
    const DocRecord record = docs.file.Read(r);
    const auto key = machine.console.PollKey();
    if (key && key->Is(kEscape)) return;
    if (sheetLines == 1 && record.IsBlank()) continue;
    const bool newSheet = record.IsPageStart() || (record.IsSoftMark() && sheetLines > kSoftMarkRoom);
    if (newSheet && sheetLines != 1) {
      printer.FormFeed();
      if (watch.TimedOut()) return;
      sheetLines = 1;
    }
    ++sheetLines;
    printer.Print({record.Text()}, LineEnd);
    if (watch.TimedOut()) return;
    if (sheetLines > kSheetLength) {
      printer.FormFeed();
      if (watch.TimedOut()) return;
      sheetLines = 1;
    }
  }
  if (sheetLines > 1) printer.FormFeed();
}

}  // namespace

void PrintManual(Machine& machine, ShellState& shell, DocsState& docs) {
  TimeoutWatch watch(machine, shell);
  PrintSheets(machine, docs, watch);
  // What has gathered goes on to the printer before the pager waits again.
  if (!watch.TimedOut()) machine.printer.Flush();
}

}  // namespace lexipond
