// The text screen as a grid of cells: what the console shows, held apart
// from any terminal. Rows and columns count from 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lexipond {

constexpr int kScreenRows = 25;
constexpr int kScrollRows = 24;  // rows 1-24 scroll; row 25 never does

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
  // The cells of row 1-25, all 80 (the first Width() of them are shown).
  const std::array<Cell, 80>& RowCells(int row) const {
    return cells_[row < 1 ? 0 : row > kScreenRows ? kScreenRows - 1 : row - 1];
  }

  // Scrolls rows 1-24 up by one; row 24 becomes blank in the current background.
  void ScrollUp();

  // Rows as text: CP437 bytes, one string per row (width characters).
  std::string RowText(int row) const;
  std::vector<std::string> Rows() const;

  // Changes whenever anything visible changes: lets a renderer skip idle frames.
  std::uint64_t Generation() const { return generation_; }

 private:
  void Touch() { ++generation_; }
  Cell Blank() const;

  int width_ = 80;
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
