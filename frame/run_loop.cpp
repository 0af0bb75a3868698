// The another-analysis question and the program exit.
#include "run_loop.h"

namespace frame {

using console::Console;
using console::PrintEnding;

bool ask_another_analysis(Console& console, int first_row) {
  console.move_cursor(first_row, 28);
  console.print_text(
      Console::char_text(201) + Console::repeat_char(205, 23) + Console::char_text(187),
      PrintEnding::new_line);
  console.move_cursor(first_row + 1, 28);
  console.print_text(Console::char_text(186) + " Another Analysis Y/N: " + Console::char_text(186),
                     PrintEnding::new_line);
  console.move_cursor(first_row + 2, 28);
  console.print_text(
      Console::char_text(200) + Console::repeat_char(205, 23) + Console::char_text(188),
      PrintEnding::new_line);
  const console::Key key = console.wait_key();
  return key == console::Key::character('Y') || key == console::Key::character('y');
}

void exit_program(Console& console) {
  console.set_colors(7, 0);
  console.clear_screen();
  console.end_program();
}

}  // namespace frame
