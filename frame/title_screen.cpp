// Title screen drawing and the reveal animation of its lines.
#include "frame/title_screen.h"

#include "console/colors.h"
#include "frame/boxes.h"

#include <cassert>
#include <chrono>

namespace frame {
namespace {

using console::Console;
using console::PrintEnding;
namespace color = console::color;

// One step of the reveal. A fixed time per step makes the animation look the
// same on every machine.
constexpr std::chrono::milliseconds reveal_step{25};
constexpr std::string_view prompt_line = "   Press SpaceBar to continue   ";

// Draws the text centred on column 40 at the row: first its two ends side by
// side in the middle, then one more column on each side per step, until the
// whole line stands in place.
void reveal_line(Console& console, std::string_view text, int row) {
  assert(text.size() % 2 == 0 && "a revealed line needs an even length");
  const int half = static_cast<int>(text.size() / 2);
  for (int j = 1; j <= half; ++j) {
    console.move_cursor(row, 40 - j);
    console.print_text(text.substr(0, static_cast<std::size_t>(j)), PrintEnding::stay);
    console.print_text(text.substr(text.size() - static_cast<std::size_t>(j)),
                       PrintEnding::new_line);
    console.pause(reveal_step);
  }
}

}  // namespace

void show_title_screen(Console& console, std::string_view title, std::string_view version) {
  console.select_text_screen();
  console.set_colors(color::yellow, color::red);
  console.clear_screen();
  // Rows 5 to 19, columns 12 to 67; its inside is blank.
  draw_frame(console, 5, 12, 67, 13, 19);
  reveal_line(console, title, 11);
  reveal_line(console, version, 13);
  reveal_line(console, prompt_line, 22);
  console.mark_question(22, 40 - static_cast<int>(prompt_line.size() / 2), prompt_line);
  while (console.wait_key() != console::Key::character(console::chr::space)) {
  }
}

}  // namespace frame
