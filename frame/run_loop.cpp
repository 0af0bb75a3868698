// The end of an analysis (its answers and its figures saved), the
// another-analysis question and the program exit.
#include "frame/run_loop.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/colors.h"
#include "frame/boxes.h"

namespace frame {

using console::Console;
namespace color = console::color;

namespace {

// The message stops short of column 80, so that it never leaves the cursor
// waiting to wrap on the last row, which would scroll the screen.
constexpr std::size_t message_width = console::Screen::columns - 1;

std::string unsaved_message(std::string_view lead, std::string_view reason) {
  constexpr std::string_view keys = ". ENTER tries again, Esc goes on.";
  const std::size_t room = message_width - lead.size() - keys.size();
  return std::string(lead) + std::string(reason.substr(0, room)) + std::string(keys);
}

// ENTER or Esc; any other key is passed over.
bool enter_pressed(Console& console) {
  while (true) {
    const console::Key key = console.wait_key();
    if (key == console::Key::character(console::chr::enter)) return true;
    if (key == console::Key::character(console::chr::escape)) return false;
  }
}

// Saves until save gives no reason or the user goes on; each reason stands
// after lead at message_row while the keys are waited for, and the row is
// blanked once it is over.
void save_or_tell(Console& console,
                  int message_row,
                  std::string_view lead,
                  const std::function<std::optional<std::string>()>& save) {
  bool shown = false;
  while (const std::optional<std::string> reason = save()) {
    console.move_cursor(message_row, 1);
    console.print_text(Console::repeat_char(' ', message_width));
    const std::string message = unsaved_message(lead, *reason);
    console.move_cursor(message_row, 1);
    console.print_text(message);
    console.mark_question(message_row, 1, message);
    shown = true;
    if (!enter_pressed(console)) break;
  }
  if (!shown) return;
  console.move_cursor(message_row, 1);
  console.print_text(Console::repeat_char(' ', message_width));
}

}  // namespace

void end_analysis(Console& console, int message_row) {
  save_or_tell(console, message_row, "Answers not saved: ", [&] { return console.end_analysis(); });
  save_or_tell(console, message_row, "Figures not saved: ", [&] { return console.save_figures(); });
  console.end_figures_analysis();
}

bool ask_another_analysis(Console& console, int first_row) {
  end_analysis(console, first_row + 3);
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
