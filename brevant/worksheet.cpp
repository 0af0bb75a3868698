// The colours, the money picture and the lines that every calculator asks
// and shows, over the console and the program's values.
#include "worksheet.h"

#include "console/colors.h"
#include "frame/screen_lines.h"
#include "ratio_formulas.h"

namespace brevant {

using console::PrintEnding;
namespace color = console::color;

void Worksheet::begin_entry_screen() {
  console_.set_colors(color::yellow, color::black);
}

void Worksheet::set_money_picture() {
  values_.money_picture = "$########.##";
}

void Worksheet::begin_result_screen() {
  console_.set_colors(color::green, color::black);
}

Amount Worksheet::ask(int row, int column, std::string_view prompt) {
  console_.move_cursor(row, column);
  return console_.read_amount(prompt);
}

bool Worksheet::begin_results(const std::optional<FormulaFault>& fault,
                              int row,
                              int column,
                              ResultScreen screen) {
  begin_result_screen();
  if (screen == ResultScreen::cleared) console_.clear_screen();
  if (!fault) return true;
  show_fault(row, column, *fault);
  return false;
}

void Worksheet::show_text(int row, int column, std::string_view text) {
  console_.move_cursor(row, column);
  console_.print_text(text, PrintEnding::new_line);
}

void Worksheet::show_money(int row, int column, std::string_view label, Amount money) {
  console_.move_cursor(row, column);
  console_.print_text(label);
  console_.print_picture(values_.money_picture, money, PrintEnding::new_line);
}

void Worksheet::show_money_at(int row,
                              int column,
                              std::string_view label,
                              int value_column,
                              Amount money) {
  frame::show_money_at(console_, row, column, label, value_column, values_.money_picture, money);
}

void Worksheet::show_figure(int row,
                            int column,
                            std::string_view label,
                            PrintEnding after_label,
                            Amount figure,
                            std::string_view unit) {
  console_.move_cursor(row, column);
  console_.print_text(label, after_label);
  console_.print_amount(figure);
  console_.print_text(unit, PrintEnding::new_line);
}

void Worksheet::show_figure_at(int row,
                               int column,
                               std::string_view label,
                               int value_column,
                               Amount figure,
                               std::string_view unit) {
  console_.move_cursor(row, column);
  console_.print_text(label);
  console_.tab_to(value_column);
  console_.print_amount(figure);
  console_.print_text(unit, PrintEnding::new_line);
}

void Worksheet::show_fault(int row, int column, const FormulaFault& fault) {
  console_.move_cursor(row, column);
  console_.print_text(fault.text(), PrintEnding::new_line);
}

}  // namespace brevant
