// The run of the program, the start of an analysis, and the screen lines and
// typed entries that the steps share.
#include "hollimer.h"

#include <string>

#include "console/colors.h"
#include "frame/run_loop.h"
#include "frame/screen_lines.h"
#include "frame/title_screen.h"

namespace hollimer {

using console::PrintEnding;
namespace color = console::color;

namespace {
constexpr int another_analysis_row = 21;
namespace error = console::error;
}  // namespace

// Maps console error numbers to the message shown. The flag is true on the two rows that ask for a
// file name. No error is listed in two rows, so the order of the rows does not decide which
// message appears.
std::vector<frame::RecoveryRow> recovery_table() {
  return {
      {{error::device_timeout, error::device_fault, error::out_of_paper},
       "DEVICE NOT READY. FIX AND PRESS ENTER.",
       false},
      {{error::file_not_found}, "FILE NOT FOUND. NEW FILE NAME", true},
      {{error::device_io_error, error::disk_media_error},
       "BAD DISK. REPLACE AND PRESS ENTER.",
       false},
      {{error::disk_full, error::too_many_files}, "DISK FULL. REPLACE AND PRESS ENTER.", false},
      {{error::bad_file_name}, "BAD FILE NAME. NEW FILE NAME", true},
      {{error::permission_denied}, "DISK WRITE PROTECTED. CHANGE AND PRESS ENTER.", false},
      {{error::disk_not_ready}, "DISK NOT READY. FIX AND PRESS ENTER.", false},
  };
}

// The loop has no exit of its own: control leaves through exit_program after a refusal, or by an
// exception such as console::Shutdown when input ends. As the method is declared noreturn, falling
// out of the loop would be undefined behaviour.
void Hollimer::run() {
  // Armed before anything else, for the whole run and every analysis in it.
  frame::arm_device_recovery(console_, recovery_table());
  frame::show_title_screen(console_, "     HOLLIMER     ", "   Version 1.2  ");
  while (true) {
    start_analysis();
    if (!frame::ask_another_analysis(console_, another_analysis_row)) frame::exit_program(console_);
  }
}

void Hollimer::start_analysis() {
  // The entry steps add to the totals already in the record, so leftovers from the last analysis
  // would be counted again.
  record_ = BudgetRecord{};
  console_.set_colors(color::yellow, color::black);
  console_.clear_screen();
  // Must follow the reset, which replaces the whole record; show_money_at reads the picture from
  // it.
  record_.money_picture = "$#######.##";
  console_.tab_to(36);
  console_.print_text("INCOME", PrintEnding::new_line);
  console_.end_line();
  // All entries come before compute_totals, which works from the filled record, and the summary
  // comes last.
  enter_income();
  enter_fixed_expenses();
  enter_other_expenses();
  enter_loans();
  compute_totals();
  show_summary();
}

void Hollimer::show_text(int row, int column, std::string_view text) {
  console_.move_cursor(row, column);
  console_.print_text(text, PrintEnding::new_line);
}

void Hollimer::show_money_at(int row,
                             int column,
                             std::string_view label,
                             int value_column,
                             Amount money) {
  frame::show_money_at(console_, row, column, label, value_column, record_.money_picture, money);
}

void Hollimer::blank(int row, int column, int count) {
  console_.move_cursor(row, column);
  console_.print_spaces(count);
  console_.end_line();
}

// The items come back in the order of the kinds asked for: "Car,25" gives the name "Car" and the
// amount 25. Swapping the kinds without the two gets would throw std::bad_variant_access.
NamedAmount Hollimer::read_named_amount(std::string_view prompt) {
  using console::ItemKind;
  const std::vector<console::Item> items =
      console_.read_items(prompt, false, {ItemKind::text_item, ItemKind::amount_item});
  return NamedAmount{std::get<std::string>(items[0]), std::get<Amount>(items[1])};
}

}  // namespace hollimer
