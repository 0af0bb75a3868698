// Box edges and boxed lines of text.
#include "frame/boxes.h"

namespace frame {

using console::Console;
using console::PrintEnding;

// Builds box edges as strings of code page 437 codes and draws them at given screen positions.
// Both drawing functions take their edges from box_top and box_bottom, so the corners always line
// up when given one inner width. An edge is two characters wider than its inner width.
std::string box_top(int inner_width) {
  return Console::char_text(201) + Console::repeat_char(205, inner_width) + Console::char_text(187);
}

std::string box_bottom(int inner_width) {
  return Console::char_text(200) + Console::repeat_char(205, inner_width) + Console::char_text(188);
}

void draw_frame(Console& console,
                int top_row,
                int left_column,
                int right_column,
                int side_lines,
                int bottom_row) {
  // Both border columns are excluded: columns 23 and 57 leave 33 cells between them.
  const int inner_width = right_column - left_column - 1;
  console.move_cursor(top_row, left_column);
  console.print_text(box_top(inner_width), PrintEnding::new_line);
  // The sides start on the row after the top edge because printing that edge ended its line; each
  // end_line then moves down to the next.
  for (int side = 0; side < side_lines; ++side) {
    console.tab_to(left_column);
    console.print_text(Console::char_text(186));
    console.tab_to(right_column);
    console.print_text(Console::char_text(186));
    console.end_line();
  }
  // The bottom edge is placed by its own row, not by where the sides stopped, so side_lines has to
  // match the gap: rows 1 and 10 need 8.
  console.move_cursor(bottom_row, left_column);
  console.print_text(box_bottom(inner_width), PrintEnding::new_line);
}

void draw_text_box(Console& console, int first_row, int column, std::string_view inside) {
  // One byte is one cell in code page 437; UTF-8 text would make the edges too wide.
  const int width = static_cast<int>(inside.size());
  console.move_cursor(first_row, column);
  console.print_text(box_top(width), PrintEnding::new_line);
  console.move_cursor(first_row + 1, column);
  console.print_text(Console::char_text(186) + std::string(inside) + Console::char_text(186),
                     PrintEnding::new_line);
  console.move_cursor(first_row + 2, column);
  console.print_text(box_bottom(width), PrintEnding::new_line);
  // The question starts one column in, past the left bar, and one row below the top edge.
  console.mark_question(first_row + 1, column + 1, inside);
}

}  // namespace frame
