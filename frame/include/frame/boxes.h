// The double-line boxes the programs draw: the edges of a box of any inner
// width, and a three-row box around one line of text. Colours are those in
// force; each row ends its line.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace frame {

// A top edge: 201, inner_width times 205, 187.
std::string box_top(int inner_width);
// A bottom edge: 200, inner_width times 205, 188.
std::string box_bottom(int inner_width);

// A large frame: the top edge at top_row from left_column to right_column,
// side_lines rows after it that each tab to both columns (writing blanks over
// what they pass) and draw 186 there, then the bottom edge at bottom_row.
void draw_frame(console::Console& console,
                int top_row,
                int left_column,
                int right_column,
                int side_lines,
                int bottom_row);

// Rows first_row to first_row + 2 from the column: the top edge, the text
// between two 186, the bottom edge. The text is the question of the key wait
// that follows, if any: the hidden cursor rests after it.
void draw_text_box(console::Console& console, int first_row, int column, std::string_view inside);

}  // namespace frame
