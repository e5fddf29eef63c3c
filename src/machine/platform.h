// What a realisation of the machine provides: the real terminal, or the
// headless one that tests script. The game code never sees this directly;
// it goes through the Console, Clock and Printer services.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/files/file_system.h"
#include "machine/keys.h"
#include "machine/screen.h"

namespace lexipond {

enum class PrinterStatus { Ready, Timeout, OutOfPaper, Fault };

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows the screen model. `now` is true before the program waits (the
  // picture must be complete then); false during work, where a realisation
  // may skip frames to keep to a frame rate.
  virtual void Present(const ScreenModel& screen, bool now) = 0;
  virtual void Beep() = 0;
  // The rows a new screen has: 25, or 24 or 23 where the terminal has just
  // so many.
  virtual int ScreenRows() { return kScreenRows; }

  // A waiting key; nothing when none is waiting.
  virtual std::optional<Key> PollKey() = 0;
  // Blocks until a key is waiting or the wall clock reaches the deadline
  // (local seconds, as LocalSeconds gives); without a deadline, until a key.
  // Takes no key. May return early (after a resize, say): callers loop.
  virtual void AwaitKey(std::optional<double> deadline) = 0;
  // Blocks until the wall clock reaches the deadline; keys stay waiting.
  virtual void SleepUntil(double deadline) = 0;

  // Local wall time: seconds since 1970-01-01 00:00 local time, with fraction.
  virtual double LocalSeconds() = 0;
  // Seconds of a clock that only ever moves forward, whatever happens to the
  // wall clock (a time sync, daylight saving); its origin means nothing.
  virtual double MonotonicSeconds() { return LocalSeconds(); }
  // Bits that differ from one call to the next, within one second too: the
  // seed of the random generator mixes them with the time of day, so that
  // two programs started in the same second, or a play begun again at once,
  // draw different targets. A realisation for tests may give 0, leaving the
  // seed the time of day's alone.
  virtual std::uint16_t SeedNoise() { return 0; }

  // Sends bytes to the line printer. A realisation may gather them and
  // pass them on later, at the latest when the program waits.
  [[nodiscard]] virtual PrinterStatus SendToPrinter(std::string_view bytes) = 0;
  // Passes on what the sends gathered; the answer is the printer's.
  [[nodiscard]] virtual PrinterStatus FlushPrinter() { return PrinterStatus::Ready; }

  // The system calls of the file service: the kernel's, or ones a test can
  // make fail.
  virtual FileSystem& Files() = 0;
};

}  // namespace lexipond
