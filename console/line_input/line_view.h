// Where a typed line stands on the screen while it is edited: its cells from
// a fixed start, wrapping at column 80 and scrolling the screen when it runs
// below the scroll region, how a selected line looks, and where the edit
// cursor shows. It draws what it is given; what a key does to the line is the
// line editor's job.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "console/screen.h"

namespace console {

// The line starts at the cursor. A line that starts in the pending wrap
// (after a prompt that ends in column 80) has its first character on the
// next row, as printed text would.
class LineView {
 public:
  explicit LineView(Screen& screen);

  // Draws the line in the current colours, or a selected line in their
  // reverse video (foreground and background swapped, as a selected field
  // looks); cells of a longer earlier text are blanked.
  void draw(const std::string& text, bool selected = false);

  // The cursor at edit position `position` of a line of `length` characters.
  // At the end of a line (or of a prompt) that fills its row to column 80,
  // the cursor stays in that row's pending wrap, as after printed text: it
  // shows on column 80, Enter ends the line from that row, and nothing
  // scrolls before a character needs the next row.
  void place_cursor(std::size_t position, std::size_t length);

 private:
  struct Place {
    int row;
    int column;
  };

  // The cell of character i, scrolling when it lies below row 24. A line that
  // starts on row 25 has no room to wrap: what passes column 80 is not shown.
  std::optional<Place> locate(std::size_t i);

  Screen& screen_;
  int row_ = 1;
  int column_ = 1;
  std::size_t drawn_ = 0;
};

}  // namespace console
