// The headless machine for tests: the same screen model with no terminal,
// keys and clock steps from a script, a clock that moves only when the
// script says so, and a printer that records what it receives and can be
// told to time out, run out of paper or fault.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "headless/faulty_file_system.h"
#include "machine/platform.h"

namespace lexipond {

// The program waited for a key or the clock with nothing left in the script.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("headless script exhausted") {}
};

class HeadlessPlatform : public Platform {
 public:
  // The clock starts at the given local date and time.
  explicit HeadlessPlatform(int year = 2026, int month = 12, int day = 20, int hour = 10, int minute = 0,
                            double second = 0);

  // The script, in order.
  HeadlessPlatform& Key(lexipond::Key key);              // one key
  HeadlessPlatform& Keys(std::string_view keys);         // one ordinary key per character
  HeadlessPlatform& Extended(int scanCode);              // an extended key by its scan code
  HeadlessPlatform& Advance(double seconds);             // the clock moves on
  HeadlessPlatform& Then(std::function<void()> action);  // runs when a wait reaches it
  bool ScriptDone() const { return script_.empty(); }

  // Sets the wall clock (it otherwise moves only by Advance); the monotonic
  // clock does not follow.
  void SetTime(int hour, int minute, double second);
  // Sets the date, keeping the time of day.
  void SetDate(int year, int month, int day);

  void SetPrinter(PrinterStatus status) { printerStatus_ = status; }
  const std::string& PrinterOutput() const { return printerOutput_; }
  // Runs on every send to the printer, before it is answered.
  void OnPrinterSend(std::function<void()> action) { onPrinterSend_ = std::move(action); }

  int Beeps() const { return beeps_; }

  // What SeedNoise gives (0 unless set).
  void SetSeedNoise(std::uint16_t noise) { seedNoise_ = noise; }
  // The rows of every screen from its next clear on (25 unless told).
  void SetScreenRows(int rows) { screenRows_ = rows; }

  // The file calls, real ones on real files, that a test can make fail.
  FaultyFileSystem& FileFaults() { return files_; }

  // Platform
  void Present(const ScreenModel& screen, bool now) override;
  void Beep() override { ++beeps_; }
  std::optional<lexipond::Key> PollKey() override;
  int ScreenRows() override { return screenRows_; }
  void AwaitKey(std::optional<double> deadline) override;
  void SleepUntil(double deadline) override;
  double LocalSeconds() override { return now_; }
  // Moves with the clock steps only, not with SetTime.
  double MonotonicSeconds() override { return monotonic_; }
  PrinterStatus SendToPrinter(std::string_view bytes) override;
  FileSystem& Files() override { return files_; }
  std::uint16_t SeedNoise() override { return seedNoise_; }

 private:
  struct KeyStep {
    lexipond::Key key;
  };
  struct ClockStep {
    double seconds;
  };
  struct ActionStep {
    std::function<void()> action;
  };
  using Step = std::variant<KeyStep, ClockStep, ActionStep>;

  void RunLeadingActions();
  // PollKey with steps left in the script.
  [[gnu::noinline]] std::optional<lexipond::Key> PollScript();
  // Both clocks move on.
  void Elapse(double seconds) {
    now_ += seconds;
    monotonic_ += seconds;
  }

  std::deque<Step> script_;
  double now_ = 0;
  double monotonic_ = 0;
  PrinterStatus printerStatus_ = PrinterStatus::Ready;
  std::string printerOutput_;
  std::function<void()> onPrinterSend_;
  int beeps_ = 0;
  std::uint16_t seedNoise_ = 0;
  int screenRows_ = kScreenRows;
  FaultyFileSystem files_;
};

}  // namespace lexipond
