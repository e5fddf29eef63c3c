// Every rule of a print statement in one place, for the screen and the
// printer alike: the number form, line fitting, column moves, print zones.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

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

// The same rules for a sink known at compile time, whose calls are then
// made directly. A sink may also take a run of characters at once
// (PutRun(std::string_view)) and a run of spaces (PutSpaces(int)), each
// exactly as the characters one by one.
template <class Sink>
void WriteStatementTo(Sink& sink, std::span<const PrintItem> items, Ending ending);

namespace print_rules {

template <class Sink>
void PutRun(Sink& sink, std::string_view text) {
  if constexpr (requires { sink.PutRun(text); }) {
    sink.PutRun(text);
  } else {
    for (char ch : text) sink.Put(static_cast<std::uint8_t>(ch));
  }
}

template <class Sink>
void PutSpaces(Sink& sink, int count) {
  if constexpr (requires { sink.PutSpaces(count); }) {
    sink.PutSpaces(count);
  } else {
    for (int i = 0; i < count; ++i) sink.Put(' ');
  }
}

// Text that does not fit in the rest of the line starts a new one, unless
// the line is still empty.
template <class Sink>
void PutText(Sink& sink, std::string_view text) {
  const int length = static_cast<int>(text.size());
  if (sink.Column() != 1 && length > sink.Width() - sink.Column() + 1) sink.LineBreak();
  PutRun(sink, text);
}

template <class Sink>
void MoveToColumn(Sink& sink, int column) {
  const int width = sink.Width();
  if (column < 1) column = 1;
  if (column > width) column = (column - 1) % width + 1;
  if (sink.Column() > column) sink.LineBreak();
  // The spaces end short of the last column, so they never wrap.
  if (sink.Column() < column) PutSpaces(sink, column - sink.Column());
}

template <class Sink>
void NextZone(Sink& sink) {
  const int next = ((sink.Column() - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (next > sink.Width()) {
    sink.LineBreak();
    return;
  }
  PutSpaces(sink, next - sink.Column());
}

}  // namespace print_rules

template <class Sink>
void WriteStatementTo(Sink& sink, std::span<const PrintItem> items, Ending ending) {
  for (const auto& item : items) {
    if (const auto* text = std::get_if<std::string>(&item)) {
      print_rules::PutText(sink, *text);
    } else if (const auto* number = std::get_if<Number>(&item)) {
      print_rules::PutText(sink, NumberForm(*number));
    } else if (const auto* column = std::get_if<Column>(&item)) {
      print_rules::MoveToColumn(sink, column->n);
    } else if (const auto* spaces = std::get_if<Spaces>(&item)) {
      print_rules::PutSpaces(sink, spaces->n);
    } else {
      print_rules::NextZone(sink);
    }
  }
  if (ending == Ending::LineEnd) sink.LineBreak();
}

}  // namespace lexipond
