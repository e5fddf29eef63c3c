// The line printer: a line stream with a settable width and form feeds.
// Each print statement is sent whole; a printer that is not ready fails it
// ("Device Timeout", "Out of Paper", "Device Fault") and nothing of it is sent.
// The platform may gather what is sent; Flush, at the end of a printing
// step, passes it on and fails the same way when the printer is not ready.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/failures.h"
#include "machine/platform.h"
#include "machine/print_items.h"

namespace lexipond {

constexpr int kPrinterWidth = 80;

class Printer {
 public:
  Printer(Platform& platform, Failures& failures) : platform_(platform), failures_(failures) {}

  void SetWidth(int width) { width_ = width < 1 ? 1 : width; }
  int Width() const { return width_; }

  void Print(std::initializer_list<PrintItem> items, Ending ending = Stay);
  void Print(const std::vector<PrintItem>& items, Ending ending = Stay);
  void Print(std::span<const PrintItem> items, Ending ending = Stay);
  void FormFeed();
  void Flush();

 private:
  void Send(std::string_view bytes, int columnAfter);
  // Reports the failure of a printer that is not ready; true when ready.
  bool Answer(PrinterStatus status);

  Platform& platform_;
  Failures& failures_;
  int width_ = kPrinterWidth;
  int column_ = 1;
  std::string statement_;  // room for a statement's bytes, kept from one to the next
};

}  // namespace lexipond
