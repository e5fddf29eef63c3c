// The text screen as a grid of cells: what the console shows, held apart
// from any terminal. Rows and columns count from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lexipond {

// The screen has 25 rows, or 24 or 23 on a terminal that has no more. Its
// last row is the status row, which never scrolls; the rows above it do.
constexpr int kScreenRows = 25;
constexpr int kFewestScreenRows = 23;

struct Attribute {
  std::uint8_t foreground = 7;  // 0-15
  bool blink = false;
  std::uint8_t background = 0;  // 0-7
  bool operator==(const Attribute&) const = default;
};

struct Cell {
  std::uint8_t ch = ' ';  // a code page 437 byte
  Attribute attr;
  bool operator==(const Cell&) const = default;
};

class ScreenModel {
 public:
  ScreenModel();

  int Width() const { return width_; }
  // The rows the screen has (23 to 25); the last is the status row.
  int RowCount() const { return rows_; }
  // Takes effect at the next Clear or SetWidth, when nothing is shown.
  void SetRowCount(int rows);
  // Switches the width (40 or 80), clears in the current colours, homes the cursor.
  void SetWidth(int width);
  void Clear();

  // Current colours for what is written next. A foreground of 16-31 blinks.
  void SetForeground(int foreground);
  void SetBackground(int background);
  void SetBorder(int border) {
    border_ = border & 15;
    Touch();
  }
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }
  int Border() const { return border_; }
  Attribute CurrentAttribute() const;

  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  bool CursorShown() const { return cursorShown_; }
  void MoveCursor(int row, int column) {
    row_ = row;
    column_ = column;
    Touch();
  }
  void ShowCursor(bool shown) {
    cursorShown_ = shown;
    Touch();
  }

  // Writes one byte at (row, column) in the current colours; no cursor motion.
  void Put(int row, int column, std::uint8_t ch);
  void PutCell(int row, int column, Cell cell);
  const Cell& At(int row, int column) const;
  // The cells of a row from 1 to 25, all 80 (the first Width() of them are shown).
  const std::array<Cell, 80>& RowCells(int row) const {
    return cells_[row < 1 ? 0 : row > kScreenRows ? kScreenRows - 1 : row - 1];
  }

  // Scrolls the rows above the status row up by one; the last of them
  // becomes blank in the current background.
  void ScrollUp();

  // Rows as text: CP437 bytes, one string per row (width characters), as
  // many as the screen has.
  std::string RowText(int row) const;
  std::vector<std::string> Rows() const;

  // Changes whenever anything visible changes: lets a renderer skip idle frames.
  std::uint64_t Generation() const { return generation_; }

 private:
  void Touch() { ++generation_; }
  Cell Blank() const;

  int width_ = 80;
  int rows_ = kScreenRows;
  int nextRows_ = kScreenRows;
  int foreground_ = 7;
  int background_ = 0;
  int border_ = 0;
  int row_ = 1;
  int column_ = 1;
  bool cursorShown_ = true;
  std::uint64_t generation_ = 0;
  std::array<std::array<Cell, 80>, kScreenRows> cells_{};
};

}  // namespace lexipond
