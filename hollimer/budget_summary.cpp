// The monthly totals and the summary screen: take-home income, total
// expenses, the surplus or deficit and its percentage of the income, then the
// question whether to print the whole budget.
#include "hollimer.h"

#include "budget_formulas.h"
#include "console/colors.h"
#include "frame/boxes.h"
#include "statement_lines.h"

namespace hollimer {

using console::Console;
namespace color = console::color;
using console::PrintEnding;

namespace {
// The summary and the printed report say this in place of the percentage.
constexpr std::string_view no_percentage_line =
    "No surplus percentage can be given without take home income.";
// Shared by the income, expense and surplus lines, so that their amounts stand under each other.
constexpr int value_column = 56;
}  // namespace

// Each figure is worked out in a statement of its own and kept in the record, so an error raised
// in one is reported under its own number: 1310, 1320 or 1330.
void Hollimer::compute_totals() {
  console_.statement(Line::pay_income, [this] { record_.pay_income = pay_income(record_); });
  console_.statement(Line::expense_total,
                     [this] { record_.expense_total = expense_total(record_); });
  compute_loan_payments(Line::loan_payments);
}

void Hollimer::show_summary() {
  console_.clear_screen();
  console_.set_colors(color::green, color::black);
  show_text(5, 33, "BUDGET SUMMARY");
  show_text(6, 33, std::string(14, '_'));
  console_.statement(Line::summary_income, [this] {
    show_money_at(8, 16, "Total Income:", value_column, console::store(take_home_income(record_)));
  });
  console_.statement(Line::summary_expenses, [this] {
    show_money_at(10, 16, "Total Expenses:", value_column, console::store(total_expenses(record_)));
  });
  console_.statement(Line::surplus, [this] { record_.surplus = surplus(record_); });
  // A surplus of exactly 0 counts as a surplus. A deficit is handed on with its minus sign.
  show_money_at(13, 16, record_.surplus >= 0 ? "Surplus:" : "Deficit:", value_column,
                record_.surplus);
  // Must come before percentage_items(), which reads this field and not the income.
  console_.statement(Line::surplus_percent,
                     [this] { record_.surplus_percent = surplus_percent(record_); });
  console_.move_cursor(16, 1);
  frame::print_items(console_, percentage_items());

  const bool print = ask_for_printed_analysis();
  // The question leaves yellow on red set; without this the red would carry over into what is
  // shown next.
  console_.set_colors(color::yellow, color::black);
  if (print) {
    print_budget_report();
  } else {
    console_.clear_screen();
    // Needed on this branch alone: when the report is printed, the listener given to report_ in
    // the constructor hears its figures.
    if (console_.keeps_figures()) keep_budget_figures();
  }
}

std::vector<frame::ReportItem> Hollimer::percentage_items() const {
  using frame::ReportItem;
  // An empty percentage has to return here, since the figure below dereferences it.
  if (!record_.surplus_percent)
    return {ReportItem::text(no_percentage_line, PrintEnding::new_line)};
  return {
      ReportItem::text("Surplus is approximately: "),
      ReportItem::figure(*record_.surplus_percent),
      ReportItem::text("% of take home income. 10% is reasonable.", PrintEnding::new_line),
  };
}

bool Hollimer::ask_for_printed_analysis() {
  console_.set_colors(color::yellow, color::red);
  console_.move_cursor(20, 23);
  console_.print_text(frame::box_top(36), PrintEnding::new_line);
  console_.move_cursor(21, 23);
  console_.print_text(Console::char_text(186));
  // The left side stands in column 23 and the inside is 36 cells wide, 24 to 59, which puts the
  // right side in column 60.
  console_.tab_to(60);  // the spaces of the tab turn the inside of the box red
  console_.print_text(Console::char_text(186), PrintEnding::new_line);
  console_.move_cursor(22, 23);
  console_.print_text(frame::box_bottom(36), PrintEnding::new_line);
  constexpr std::string_view question = "Do you want a printed analysis Y/N";
  // Written after the tab, whose spaces would otherwise wipe it. Its 34 characters fill columns 25
  // to 58, one cell clear of each side.
  show_text(21, 25, question);
  console_.mark_question(21, 25, question);
  // A single key answers, without Enter; keys other than Y and N are passed over and the wait goes
  // on.
  while (true) {
    const console::Key key = console_.wait_key();
    if (key.is_letter('Y')) return true;
    if (key.is_letter('N')) return false;
  }
}

}  // namespace hollimer
