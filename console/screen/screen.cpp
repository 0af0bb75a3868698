// The cell grid, the cursor and the control codes of the text screen.
#include "console/screen.h"

#include <cassert>

namespace console {

const Cell& Screen::cell(int row, int column) const {
  assert(row >= 1 && row <= rows && column >= 1 && column <= columns && "cell outside the grid");
  // Rows and columns count from 1 and the cells lie row after row: with 80 columns, row 2, column
  // 1 is index 80.
  return cells_[static_cast<std::size_t>((row - 1) * columns + (column - 1))];
}

Cell& Screen::at(int row, int column) {
  // Casting const away is sound because at() itself runs on a Screen that is not const; the bounds
  // check stays in cell() alone.
  return const_cast<Cell&>(static_cast<const Screen&>(*this).cell(row, column));
}

std::string Screen::row_text(int row) const {
  std::string text;
  for (int column = 1; column <= columns; ++column)
    text += static_cast<char>(cell(row, column).code);
  return text;
}

void Screen::set_cursor_shape(CursorShape shape) {
  // Setting the same shape again is no change, so it leaves a resting cursor where it is.
  if (shape == cursor_shape_) return;
  cursor_shape_ = shape;
  changed();
}

void Screen::fill_row(int row) {
  for (int column = 1; column <= columns; ++column) at(row, column) = Cell{' ', attribute_};
}

void Screen::clear() {
  for (int row = 1; row <= rows; ++row) fill_row(row);
  cursor_row_ = 1;
  cursor_column_ = 1;
  changed();
}

void Screen::move_cursor(int row, int column) {
  // One column past the last is allowed: it is the pending wrap, which write_char() resolves
  // before the next code.
  assert(row >= 1 && row <= rows && column >= 1 && column <= columns + 1);
  cursor_row_ = row;
  cursor_column_ = column;
  changed();
}

void Screen::scroll() {
  // Copied from the top down, so that each row is read before it is overwritten.
  for (int row = 1; row < scroll_rows; ++row)
    for (int column = 1; column <= columns; ++column) at(row, column) = cell(row + 1, column);
  fill_row(scroll_rows);
  ++scrolls_;
  changed();
}

void Screen::end_line() {
  cursor_column_ = 1;
  // A cursor below the scroll region is brought back to its last row too: from row 25 it lands on
  // 24.
  if (cursor_row_ >= scroll_rows) {
    cursor_row_ = scroll_rows;
    scroll();
  } else {
    ++cursor_row_;
  }
  changed();
}

void Screen::rest_hidden_cursor(int row, int column) {
  assert(row >= 1 && row <= rows && column >= 1 && column <= columns);
  // Must come before the rest is stored, since changed() sets rest_row_ to 0 and would drop it.
  changed();
  rest_row_ = row;
  rest_column_ = column;
}

void Screen::changed() {
  ++changes_;
  rest_row_ = 0;
}

void Screen::ring_bell() {
  ++bells_;
}

void Screen::put(int row, int column, std::uint8_t code) {
  put(row, column, Cell{code, attribute_});
}

void Screen::put(int row, int column, Cell cell) {
  at(row, column) = cell;
  changed();
}

void Screen::show(std::uint8_t code) {
  // Needs a cursor inside the row. A character in column 80 leaves the cursor at 81, without
  // wrapping yet.
  put(cursor_row_, cursor_column_, code);
  ++cursor_column_;
}

void Screen::write_char(std::uint8_t code) {
  // Runs ahead of control codes as well, so even a bell at column 81 first ends the line.
  if (cursor_column_ > columns) end_line();
  switch (code) {
    case 7:
      ring_bell();
      return;
    case 9:
      // Writes at least one blank: from column 3 it fills 3 to 8 and stops at 9, from 9 it goes on
      // to 17.
      do show(' ');
      while (cursor_column_ <= columns && (cursor_column_ - 1) % 8 != 0);
      return;
    case 10:
    case 13:
      end_line();
      return;
    case 11:
      move_cursor(1, 1);
      return;
    case 12:
      clear();
      return;
    case 28:
      if (cursor_column_ < columns) {
        ++cursor_column_;
      } else if (cursor_row_ <= 23) {
        ++cursor_row_;
        cursor_column_ = 1;
      }
      // Counted as a change even when the cursor could not move, which also ends a rest.
      changed();
      return;
    case 29:
      if (cursor_column_ > 1) {
        --cursor_column_;
      } else if (cursor_row_ >= 2 && cursor_row_ <= scroll_rows) {
        --cursor_row_;
        cursor_column_ = columns;
      }
      changed();
      return;
    case 30:
      if (cursor_row_ >= 2 && cursor_row_ <= scroll_rows) --cursor_row_;
      changed();
      return;
    case 31:
      if (cursor_row_ <= 23) ++cursor_row_;
      changed();
      return;
    default:
      show(code);
      return;
  }
}

}  // namespace console
