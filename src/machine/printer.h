// The line printer: a line stream with a settable width and form feeds.
// Each print statement is sent whole; a printer that is not ready fails it
// ("Device Timeout", "Out of Paper", "Device Fault") and nothing of it is sent.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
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

 private:
  void Send(const std::string& bytes, int columnAfter);

  Platform& platform_;
  Failures& failures_;
  int width_ = kPrinterWidth;
  int column_ = 1;
};

}  // namespace lexipond
