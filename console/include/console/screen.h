// The whole truth of the text screen: 25 rows by 80 columns of cells (a code
// page 437 code and an attribute each), the cursor with its pending wrap, the
// current colours and the scroll region (rows 1 to 24). It knows nothing of a
// terminal; a backend presents it. Rows and columns are counted from 1.
#pragma once

#include "console/export.h"

#include <array>
#include <cstdint>
#include <string>

#include "console/print_items.h"

namespace console {

struct Attribute {
  std::uint8_t foreground = 7;  // 0-15
  std::uint8_t background = 0;  // 0-7
  bool blink = false;

  friend constexpr bool operator==(const Attribute&, const Attribute&) = default;
};

struct Cell {
  std::uint8_t code = ' ';
  Attribute attribute;

  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape {
  hidden,
  underline,  // the line editor in overwrite mode
  block,      // the line editor in insert mode
};

class CONSOLE_EXPORT Screen final : public PrintTarget {
 public:
  static constexpr int rows = 25;
  static constexpr int columns = 80;
  static constexpr int scroll_rows = 24;  // line ends scroll rows 1 to 24; row 25 never scrolls

  const Cell& cell(int row, int column) const;
  // The codes of one row as a text of 80 characters.
  std::string row_text(int row) const;

  int cursor_row() const { return cursor_row_; }
  // Logical column 1 to 81; 81 is the pending wrap.
  int cursor_column() const { return cursor_column_; }
  // Where the cursor is seen: the pending wrap shows on column 80.
  int visible_cursor_column() const { return cursor_column_ > columns ? columns : cursor_column_; }
  // Where the terminal's cursor stands: the cursor's own place, or, while it
  // is hidden, the place a one-key question rests it at (rest_hidden_cursor).
  int seen_cursor_row() const { return resting() ? rest_row_ : cursor_row_; }
  int seen_cursor_column() const { return resting() ? rest_column_ : visible_cursor_column(); }
  Attribute attribute() const { return attribute_; }
  CursorShape cursor_shape() const { return cursor_shape_; }
  // Counts of bells rung and of visible changes so far; a backend compares
  // them with what it presented last.
  unsigned long bells() const { return bells_; }
  unsigned long changes() const { return changes_; }
  // How often rows 1 to 24 have moved up: a backend that remembers rows by
  // their place moves its memory with them.
  unsigned long scrolls() const { return scrolls_; }

  // The operations below take arguments already checked by the console.
  void set_attribute(Attribute attribute) { attribute_ = attribute; }
  void set_cursor_shape(CursorShape shape);
  void clear();
  // Column 81 puts the cursor in the row's pending wrap.
  void move_cursor(int row, int column);
  // Writes one character with its control-code action (7, 9, 10-13, 28-31).
  void write_char(std::uint8_t code) override;
  void end_line() override;
  int column() const override { return cursor_column_ - 1; }
  // Sets one cell in the current colours without moving the cursor.
  void put(int row, int column, std::uint8_t code);
  // Sets one cell, in colours of its own, without moving the cursor.
  void put(int row, int column, Cell cell);
  // Scrolls rows 1 to 24 up by one; row 24 is blanked in the current colours.
  void scroll();
  void ring_bell();
  // A one-key question waits just before (row, column): the hidden cursor
  // rests there, where a screen reader that follows the cursor finds the
  // question, until the screen next changes. The cursor itself, where the
  // next character goes, stays where it is.
  void rest_hidden_cursor(int row, int column);

 private:
  bool resting() const { return rest_row_ != 0 && cursor_shape_ == CursorShape::hidden; }
  // Every visible change counts, and ends a rest of the hidden cursor.
  void changed();
  void show(std::uint8_t code);
  void fill_row(int row);
  Cell& at(int row, int column);

  std::array<Cell, rows * columns> cells_{};
  Attribute attribute_{};
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  int rest_row_ = 0;  // 0: no question is resting the hidden cursor
  int rest_column_ = 0;
  CursorShape cursor_shape_ = CursorShape::hidden;
  unsigned long bells_ = 0;
  unsigned long changes_ = 0;
  unsigned long scrolls_ = 0;
};

}  // namespace console
