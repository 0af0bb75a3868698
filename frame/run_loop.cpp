// The another-analysis question and the program exit.
#include "frame/run_loop.h"

#include "console/colors.h"
#include "frame/boxes.h"

namespace frame {

using console::Console;
namespace color = console::color;

bool ask_another_analysis(Console& console, int first_row) {
  draw_text_box(console, first_row, 28, " Another Analysis Y/N: ");
  const console::Key key = console.wait_key();
  return key.is_letter('Y');
}

void exit_program(Console& console) {
  console.set_colors(color::white, color::black);
  console.clear_screen();
  console.end_program();
}

}  // namespace frame
