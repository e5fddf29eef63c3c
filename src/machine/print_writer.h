// Every rule of a print statement in one place, for the screen and the
// printer alike: the number form, line fitting, column moves, print zones.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "machine/print_items.h"

namespace lexipond {

constexpr int kZoneWidth = 14;

// Where a statement's characters go. Put writes one byte at the current
// column; writing the last column wraps at once, so the next character goes
// to column 1 of the next line. LineBreak starts the next line.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual int Column() const = 0;  // 1 to Width()
  virtual int Width() const = 0;
  virtual void Put(std::uint8_t ch) = 0;
  virtual void LineBreak() = 0;
};

// The number form: sign or space, the digits, one trailing space.
std::string NumberForm(const Number& number);
// Number to text: sign or space and the digits, no trailing space (" 7", "-12").
std::string NumberText(const Number& number);

void WriteStatement(LineSink& sink, std::span<const PrintItem> items, Ending ending);

}  // namespace lexipond
