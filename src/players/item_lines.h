// Lines of the player files read in item form: items separated by commas, a
// quoted text ending at its closing quote, an unquoted item at a comma or
// the line end; every line end, CR LF, LF or CR alone, is taken, and a
// UTF-8 byte-order mark at the start of the file is no part of its first
// line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexipond {

// The file's lines without their line ends. A last line without a line end
// is a line; nothing after the last line end is not.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// The bytes up to the end of their last line: what is left of a file read
// only up to a bound, without the piece of a line the bound cut.
std::string_view WholeLines(std::string_view bytes);

struct Item {
  std::string text;
  bool quoted = false;
};

// The items of one line, leading spaces dropped (and trailing ones of an
// unquoted item); nothing when a quoted text is followed by anything but a
// comma.
std::optional<std::vector<Item>> SplitItems(std::string_view line);

// The line's first item as a reader of one item per line takes it.
std::string FirstItem(std::string_view line);

}  // namespace lexipond
