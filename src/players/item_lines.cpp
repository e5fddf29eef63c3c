/*
 * Cuts the bytes of a player file into lines and a line into comma-separated items. Bytes go
 * through SplitLines first, by way of WholeLines when they were cut at a bound, and each line then
 * goes to SplitItems or FirstItem. The lines are views into the caller's bytes, which must outlive
 * them; items are copies.
 */
#include "players/item_lines.h"

namespace lexipond {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    // CR LF is one line end; CR or LF alone is one too.
    start = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::string_view WholeLines(std::string_view bytes) {
  const size_t last = bytes.find_last_of("\r\n");
  // "AB", CR, LF, "CD" keeps the first four bytes. A bound falling between CR and LF does no harm,
  // since SplitLines takes the CR alone as a line end.
  return last == std::string_view::npos ? std::string_view() : bytes.substr(0, last + 1);
}

std::optional<std::vector<Item>> SplitItems(std::string_view line) {
  std::vector<Item> items;
  size_t i = 0;
  while (true) {
    while (i < line.size() && line[i] == ' ') ++i;
    Item item;
    if (i < line.size() && line[i] == '"') {
      item.quoted = true;
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        // A quote that is never closed takes the rest of the line, commas included, and is no
        // error.
        item.text = std::string(line.substr(i + 1));
        i = line.size();
      } else {
        item.text = std::string(line.substr(i + 1, close - i - 1));
        i = close + 1;
        while (i < line.size() && line[i] == ' ') ++i;
        if (i < line.size() && line[i] != ',') return std::nullopt;
      }
    } else {
      size_t end = line.find(',', i);
      if (end == std::string_view::npos) end = line.size();
      std::string_view text = line.substr(i, end - i);
      while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      item.text = std::string(text);
      i = end;
    }
    items.push_back(std::move(item));
    // Here i stands at the line's end or on a comma. A comma in last place leads to one more
    // round, so "A," gives two items, the second empty; an empty line gives one empty item.
    if (i >= line.size()) return items;
    ++i;  // the comma
  }
}

std::string FirstItem(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  if (i < line.size() && line[i] == '"') {
    const size_t close = line.find('"', i + 1);
    // Whatever follows the closing quote is ignored, where SplitItems would refuse the line.
    return std::string(
        line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
  }
  size_t end = line.find(',', i);
  if (end == std::string_view::npos) end = line.size();
  std::string_view text = line.substr(i, end - i);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

}  // namespace lexipond
