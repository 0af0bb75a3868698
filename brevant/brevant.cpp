// The menu, the dispatch table, the frame steps every calculator uses and the
// lines the calculators ask and show.
#include "brevant.h"

#include <string_view>

#include "console/colors.h"
#include "frame/boxes.h"
#include "frame/run_loop.h"
#include "frame/screen_lines.h"
#include "frame/title_screen.h"
#include "ratio_formulas.h"

namespace brevant {

using console::Console;
using console::PrintEnding;
namespace color = console::color;

// One row of the menu. run_entry finds a row by its position, so the table's order has to follow
// the numbers printed in the texts.
struct Brevant::MenuEntry {
  std::string_view text;
  int row;
  int column;
  void (Brevant::*calculator)();
  // Needed by a calculator that prints through money_picture, because the picture is wiped along
  // with the other values after each calculator.
  bool sets_money_picture;
};

// Entry 9 stands one column right of 10 to 16 so that the dashes of 9 to 16
// line up in column 46.
const Brevant::MenuEntry Brevant::menu_entries[] = {
    {"1- Break-Even Point", 7, 8, &Brevant::break_even_point, true},
    {"2- Sales Analysis", 8, 8, &Brevant::sales_analysis, false},
    {"3- Margin of Safety", 9, 8, &Brevant::margin_of_safety, false},
    {"4- Profit Volume Ratio", 10, 8, &Brevant::profit_volume_ratio, false},
    {"5- Current Ratio", 11, 8, &Brevant::current_ratio, true},
    {"6- Acid Test Ratio", 12, 8, &Brevant::acid_test_ratio, true},
    {"7- Days Sales in Receivables", 13, 8, &Brevant::days_sales_in_receivables, true},
    {"8- Ratio of Assets/Liabilities", 14, 8, &Brevant::assets_to_liabilities_ratio, false},
    {"9- Equity Ratio", 7, 45, &Brevant::equity_ratio, false},
    {"10- Ratio of Sales to Assets", 8, 44, &Brevant::sales_to_assets_ratio, true},
    {"11- Rate of Return on Assets", 9, 44, &Brevant::return_on_assets, true},
    {"12- Average Rate of Return", 10, 44, &Brevant::average_rate_of_return, true},
    {"13- Inventory Turnover", 11, 44, &Brevant::inventory_turnover, true},
    {"14- Stockholder Equity to Liab.", 12, 44, &Brevant::equity_to_liabilities_ratio, true},
    {"15- Rate Earned on Total Assets", 13, 44, &Brevant::rate_earned_on_total_assets, true},
    {"16- Labor Turnover Rate", 14, 44, &Brevant::labor_turnover_rate, true},
};

namespace {
// One past the sixteen rows of menu_entries. The exit has no row there, so run has to catch it
// before run_entry uses the number as an index.
constexpr int exit_entry = 17;
constexpr std::string_view exit_text = "17- Exit Program";
}  // namespace

void Brevant::run() {
  frame::show_title_screen(console_, "       BREVANT        ", "   Version 1.0  ");
  while (true) {
    const int entry = show_menu();
    if (entry == exit_entry) frame::exit_program(console_);
    run_entry(entry);
  }
}

void Brevant::draw_menu() {
  // The colours come before the clear because clear_screen fills the screen with the current ones.
  console_.set_colors(color::white, color::red);
  console_.clear_screen();
  // The bottom edge is drawn over the 21st side line: the sides show on rows 3 to 22.
  frame::draw_frame(console_, 2, 5, 77, 21, 23);
  console_.move_cursor(5, 28);
  console_.print_text("********* Menu *********", PrintEnding::new_line);
  for (const MenuEntry& entry : menu_entries) {
    console_.move_cursor(entry.row, entry.column);
    console_.print_text(entry.text, PrintEnding::new_line);
  }
  console_.move_cursor(17, 32);
  console_.print_text(exit_text, PrintEnding::new_line);
}

int Brevant::show_menu() {
  draw_menu();
  console_.begin_step("Menu");
  while (true) {
    console_.move_cursor(20, 32);
    values_.selection = console_.read_amount("Enter selection:");
    // The range is tested on the amount as typed, before it is made whole, so 0.9 and 17.4 are
    // refused and the prompt is asked again.
    if (values_.selection >= 1 && values_.selection <= exit_entry) {
      return console::to_whole(values_.selection);
    }
    // The prompt starts in column 32 and is 16 characters long, so a refused answer starts in
    // column 48. Three cells are blanked there without redrawing the menu.
    console_.move_cursor(20, 48);
    console_.print_text("   ", PrintEnding::new_line);
  }
}

void Brevant::run_entry(int entry) {
  // Entry 1 is row 0. The number is not checked here: callers must pass 1 to 16.
  const MenuEntry& chosen = menu_entries[entry - 1];
  // Each calculator's answers are saved under its menu entry.
  console_.begin_step(chosen.text);
  // Yellow on black must be set before the clear below, so that the empty screen and the questions
  // share those colours.
  begin_entry_screen();
  if (chosen.sets_money_picture) set_money_picture();
  console_.clear_screen();
  (this->*chosen.calculator)();
  // Reached after a fault too, since a faulted calculator merely returns early.
  finish_calculator();
}

void Brevant::begin_entry_screen() {
  console_.set_colors(color::yellow, color::black);
}

void Brevant::set_money_picture() {
  // Eight places stand before the point, and a minus sign uses one of them: 50000 prints as "$
  // 50000.00" and -227.27 as "$    -227.27", both 12 characters wide, so amounts line up in a
  // column.
  values_.money_picture = "$########.##";
}

void Brevant::begin_result_screen() {
  console_.set_colors(color::green, color::black);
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

Amount Brevant::ask(int row, int column, std::string_view prompt) {
  console_.move_cursor(row, column);
  return console_.read_amount(prompt);
}

// The colours and the optional clear come before the fault is looked at, so a fault message
// appears on the same screen and in the same green as the results would.
bool Brevant::begin_results(const std::optional<FormulaFault>& fault,
                            int row,
                            int column,
                            ResultScreen screen) {
  begin_result_screen();
  if (screen == ResultScreen::cleared) console_.clear_screen();
  if (!fault) return true;
  show_fault(row, column, *fault);
  return false;
}

void Brevant::show_text(int row, int column, std::string_view text) {
  console_.move_cursor(row, column);
  console_.print_text(text, PrintEnding::new_line);
}

void Brevant::show_money(int row, int column, std::string_view label, Amount money) {
  console_.move_cursor(row, column);
  console_.print_text(label);
  console_.print_picture(values_.money_picture, money, PrintEnding::new_line);
}

void Brevant::show_money_at(int row,
                            int column,
                            std::string_view label,
                            int value_column,
                            Amount money) {
  frame::show_money_at(console_, row, column, label, value_column, values_.money_picture, money);
}

// after_label decides whether the figure follows its label on the same line. A positive figure
// prints with a blank in the sign's place and a blank after it, as in "Profit volume ratio is: 40
// %".
void Brevant::show_figure(int row,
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

void Brevant::show_figure_at(int row,
                             int column,
                             std::string_view label,
                             int value_column,
                             Amount figure,
                             std::string_view unit) {
  console_.move_cursor(row, column);
  console_.print_text(label);
  // The sign's cell falls on value_column itself, so the first digit of a positive figure stands
  // one column further right.
  console_.tab_to(value_column);
  console_.print_amount(figure);
  console_.print_text(unit, PrintEnding::new_line);
}

void Brevant::show_fault(int row, int column, const FormulaFault& fault) {
  console_.move_cursor(row, column);
  console_.print_text(fault.text(), PrintEnding::new_line);
}

}  // namespace brevant
