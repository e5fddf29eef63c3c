/*
 * Keeps a grid of cells and the current colours, which Put and blanks take on. A new row count
 * waits until Clear, which SetWidth also calls. Changes to cells or colours raise the generation
 * count, even when the new value equals the old.
 */
#include "machine/screen.h"

#include <algorithm>

namespace lexipond {

ScreenModel::ScreenModel() { Clear(); }

void ScreenModel::SetWidth(int width) {
  width_ = width == 40 ? 40 : 80;
  Clear();
}

Cell ScreenModel::Blank() const {
  Cell cell;
  cell.ch = ' ';
  cell.attr = CurrentAttribute();
  return cell;
}

void ScreenModel::SetRowCount(int rows) { nextRows_ = std::clamp(rows, kFewestScreenRows, kScreenRows); }

void ScreenModel::Clear() {
  rows_ = nextRows_;
  const Cell blank = Blank();
  // Fills the whole storage, since At can read past the current size.
  for (auto& row : cells_) row.fill(blank);
  row_ = 1;
  column_ = 1;
  Touch();
}

void ScreenModel::SetForeground(int foreground) {
  // Five bits stay: 31 is colour 15 blinking, 32 becomes 0.
  foreground_ = foreground & 31;
  Touch();
}

void ScreenModel::SetBackground(int background) {
  // The low three bits colour the cells; a background of 8-15 keeps only those.
  background_ = background & 7;
  Touch();
}

Attribute ScreenModel::CurrentAttribute() const {
  Attribute attr;
  attr.foreground = static_cast<std::uint8_t>(foreground_ & 15);
  attr.blink = (foreground_ & 16) != 0;
  attr.background = static_cast<std::uint8_t>(background_);
  return attr;
}

void ScreenModel::Put(int row, int column, std::uint8_t ch) {
  Cell cell;
  cell.ch = ch;
  cell.attr = CurrentAttribute();
  PutCell(row, column, cell);
}

void ScreenModel::PutCell(int row, int column, Cell cell) {
  // Outside the current size the write is dropped and the generation stays.
  if (row < 1 || row > rows_ || column < 1 || column > width_) return;
  cells_[row - 1][column - 1] = cell;
  Touch();
}

const Cell& ScreenModel::At(int row, int column) const {
  // Clamped to the storage, so row 0 reads row 1.
  row = std::clamp(row, 1, kScreenRows);
  column = std::clamp(column, 1, 80);
  return cells_[row - 1][column - 1];
}

void ScreenModel::ScrollUp() {
  const int scrollRows = rows_ - 1;
  // Top down, so each row is copied before it is overwritten; with 25 rows, rows 2 to 24 move up.
  for (int r = 0; r + 1 < scrollRows; ++r) cells_[r] = cells_[r + 1];
  cells_[scrollRows - 1].fill(Blank());
  Touch();
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  text.reserve(width_);
  for (int c = 1; c <= width_; ++c) text.push_back(static_cast<char>(At(row, c).ch));
  return text;
}

std::vector<std::string> ScreenModel::Rows() const {
  std::vector<std::string> rows;
  for (int r = 1; r <= rows_; ++r) rows.push_back(RowText(r));
  return rows;
}

}  // namespace lexipond
