// The items of a print statement: text, numbers, column moves, runs of
// spaces, and the zone separator. A call reads like the statement it makes:
//   con.Print({"I found", Number(count), "words"}, LineEnd);
//   con.Print({Column(16 * c + 1), word});
#pragma once

#include <string>
#include <variant>

namespace lexipond {

struct Number {
  explicit Number(int v) : value(v), integer(true) {}
  explicit Number(double v) : value(v), integer(false) {}
  double value;
  bool integer;
};

struct Column {  // move to column n (a line break first when already past it)
  explicit Column(int c) : n(c) {}
  int n;
};

struct Spaces {  // a run of n spaces, wrapping as text does
  explicit Spaces(int count) : n(count) {}
  int n;
};

struct Zone {};  // continue at the next 14-column print zone

using PrintItem = std::variant<std::string, Number, Column, Spaces, Zone>;

// How a statement ends: with the cursor left after its last item, or with a
// line break.
enum class Ending { Stay, LineEnd };
inline constexpr Ending Stay = Ending::Stay;
inline constexpr Ending LineEnd = Ending::LineEnd;

}  // namespace lexipond
