#include "machine/printer.h"

#include <span>

#include "machine/print_writer.h"

namespace lexipond {

namespace {

// Collects a statement's bytes. A full line wraps at once, as on the screen:
// the character in the last column is followed by a line break.
class PrinterSink : public LineSink {
 public:
  PrinterSink(int width, int column) : width_(width), column_(column) {}
  int Column() const override { return column_; }
  int Width() const override { return width_; }
  void Put(std::uint8_t ch) override {
    if (ch == 12) {
      bytes_.push_back('\f');
      column_ = 1;
      return;
    }
    bytes_.push_back(static_cast<char>(ch));
    if (++column_ > width_) LineBreak();
  }
  void LineBreak() override {
    bytes_.push_back('\n');
    column_ = 1;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  int width_;
  int column_;
  std::string bytes_;
};

}  // namespace

void Printer::Print(std::initializer_list<PrintItem> items, Ending ending) {
  Print(std::span<const PrintItem>(items.begin(), items.size()), ending);
}

void Printer::Print(const std::vector<PrintItem>& items, Ending ending) {
  Print(std::span<const PrintItem>(items), ending);
}

void Printer::Print(std::span<const PrintItem> items, Ending ending) {
  PrinterSink sink(width_, column_);
  WriteStatement(sink, items, ending);
  Send(sink.Bytes(), sink.Column());
}

void Printer::FormFeed() { Send("\f", 1); }

void Printer::Send(const std::string& bytes, int columnAfter) {
  switch (platform_.SendToPrinter(bytes)) {
    case PrinterStatus::Ready:
      column_ = columnAfter;
      return;
    case PrinterStatus::Timeout:
      failures_.Report(Failure::DeviceTimeout);
      return;
    case PrinterStatus::OutOfPaper:
      failures_.Report(Failure::OutOfPaper);
      return;
    case PrinterStatus::Fault:
      failures_.Report(Failure::DeviceFault);
      return;
  }
}

}  // namespace lexipond
