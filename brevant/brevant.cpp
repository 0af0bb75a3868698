// The menu loop: the menu drawn from the table of calculators, the selection
// rule, the run of a chosen calculator on a fresh worksheet, and the
// continue box that ends it.
#include "brevant.h"

#include <cassert>
#include <cstddef>

#include "calculators.h"
#include "console/colors.h"
#include "frame/boxes.h"
#include "frame/run_loop.h"
#include "frame/title_screen.h"
#include "worksheet.h"

namespace brevant {

using console::PrintEnding;
namespace color = console::color;

void Brevant::run() {
  frame::show_title_screen(console_, "       BREVANT        ", "   Version 1.0  ");
  while (true) {
    const int entry = show_menu();
    if (entry == exit_entry()) frame::exit_program(console_);
    run_entry(entry);
  }
}

void Brevant::draw_menu() {
  console_.set_colors(color::white, color::red);
  console_.clear_screen();
  // The bottom edge is drawn over the 21st side line: the sides show on rows 3 to 22.
  frame::draw_frame(console_, 2, 5, 77, 21, 23);
  console_.move_cursor(5, 28);
  console_.print_text("********* Menu *********", PrintEnding::new_line);
  for (int entry = 1; entry <= exit_entry(); ++entry) {
    const MenuEntry shown = menu_entry(entry);
    console_.move_cursor(shown.row, shown.column);
    console_.print_text(shown.text, PrintEnding::new_line);
  }
}

int Brevant::show_menu() {
  draw_menu();
  console_.begin_step("Menu");
  while (true) {
    console_.move_cursor(20, 32);
    values_.selection = console_.read_amount("Enter selection:");
    if (values_.selection >= 1 && values_.selection <= exit_entry()) {
      return console::to_whole(values_.selection);
    }
    console_.move_cursor(20, 48);
    console_.print_text("   ", PrintEnding::new_line);
  }
}

void Brevant::run_entry(int entry) {
  assert(entry >= 1 && entry < exit_entry() && "only a calculator's entry runs");
  const Calculator& chosen = calculators()[static_cast<std::size_t>(entry - 1)];
  // Each calculator's answers are saved under its menu entry.
  console_.begin_step(menu_entry(entry).text);
  Worksheet sheet(console_, values_, chosen.title);
  sheet.begin_entry_screen();
  if (chosen.sets_money_picture) sheet.set_money_picture();
  console_.clear_screen();
  chosen.run(sheet);
  finish_calculator();
}

void Brevant::finish_calculator() {
  console_.set_colors(color::white, color::red);
  // Drawn over the calculator's screen: only the box's cells turn red.
  frame::draw_text_box(console_, 21, 28, " Press ENTER to continue ");
  // Keys other than Enter are read and dropped, so a stray key does not close the box.
  while (console_.wait_key() != console::Key::character(console::chr::enter)) {
  }
  // One calculator is one analysis: its answers are saved once the box is passed.
  frame::end_analysis(console_, 24);
  // Clears the answers, the results, the labor option and the money picture, so the next
  // calculator starts from default values.
  values_ = RatioValues{};
}

}  // namespace brevant
