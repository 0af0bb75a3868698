// Labelled money lines.
#include "frame/screen_lines.h"

namespace frame {

// Each call goes on from where the one before left the cursor. Only the money ends the line, so
// label and amount stand together on one line.
void show_money_at(console::Console& console,
                   int row,
                   int column,
                   std::string_view label,
                   int value_column,
                   std::string_view picture,
                   console::Amount money) {
  console.move_cursor(row, column);
  console.print_text(label);
  console.tab_to(value_column);
  console.print_picture(picture, money, console::PrintEnding::new_line);
}

}  // namespace frame
