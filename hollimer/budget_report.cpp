// The printed budget: the income by kind, every expense that is not 0, the
// loan payments listed up to the first 0, the monthly totals, the surplus or deficit and its
// percentage, all on channel 1. Amounts stand at column 35 (entries) or 60 (totals); a text of 35
// characters or more pushes its amount to column 35 of the next line. A file of figures hears the
// same lines, also when the report is not printed.
#include "hollimer.h"

#include <utility>

#include "budget_formulas.h"
#include "frame/printing.h"
#include "statement_lines.h"

namespace hollimer {

using console::PrintEnding;
using frame::ReportItem;

namespace {

constexpr int entry_column = 35;
constexpr int total_column = 60;
constexpr std::string_view total_rule = "-------------";

}  // namespace

// Shares its three parts with keep_budget_figures(), so a line added to or dropped from a part
// changes both the printed report and the figures. BudgetFigures keeps such a line only if its
// statement number is in its table of sections.
void Hollimer::print_budget_report() {
  console_.clear_screen();
  frame::prepare_printer(console_);
  frame::open_printer(console_, Line::report_open);
  print_income_part();
  print_expense_part();
  print_result_part();
  frame::finish_printing(report_, Line::report_form_feed);
}

// Runs the same parts with the listeners as the output, and closes the report while that still
// holds. The last step puts the channel back; without it, a later print_budget_report() would
// start with its output still set to the listeners.
void Hollimer::keep_budget_figures() {
  using Output = frame::ReportWriter::Output;
  report_.write_to(Output::listeners);
  print_income_part();
  print_expense_part();
  print_result_part();
  report_.close(Line::report_form_feed);
  report_.write_to(Output::channel);
}

void Hollimer::print_income_part() {
  print_at(Line::report_title, 33, "Hollimer");
  print_empty_line(Line::report_title_gap);
  print_at(Line::report_income_heading, 36, "INCOME");
  print_empty_line(Line::report_income_heading_gap);
  // The count is tested as typed, not as the number of checks it asks for: 0.5 or -1 asks for
  // none, yet the line is printed.
  if (record_.weekly_check_count != 0) {
    print_money_line(Line::report_weekly_pay, "Total Weekly Pay Checks:", entry_column,
                     [this] { return weekly_to_monthly(record_.weekly_check_total); });
  }
  if (record_.semi_weekly_check_count != 0) {
    print_money_line(Line::report_semi_weekly_pay, "Total Semi-weekly Pay Checks:", entry_column,
                     [this] { return semi_weekly_to_monthly(record_.semi_weekly_check_total); });
  }
  if (record_.monthly_check_count != 0) {
    print_money_line(Line::report_monthly_pay, "Total Monthly Pay Checks:", entry_column,
                     record_.monthly_check_total);
  }
  if (has_other_income(record_)) {
    for (const NamedAmount& income : entries_before_end(record_.other_income, other_income_slots))
      print_money_line(Line::report_other_income, income.name, entry_column, income.amount);
  }
  print_at(Line::report_income_rule, total_column, total_rule);
  // The sum stays in extended precision until store() rounds it to an amount for this line.
  print_money_line(Line::report_income_total, "Total monthly income:", total_column,
                   [this] { return console::store(take_home_income(record_)); });
  print_empty_line(Line::report_income_gap);
  print_empty_line(Line::report_income_second_gap);
}

void Hollimer::print_expense_part() {
  print_at(Line::report_expense_heading, 36, "EXPENSES");
  print_empty_line(Line::report_expense_heading_gap);
  // Label item k belongs to fixed_expense[k]: k = 21 is "Rent/mortgage: ", the label numbered 22.
  for (std::size_t k = 0; k < fixed_expense_count; ++k) {
    const Amount expense = record_.fixed_expense[k];
    // Only 0 is left out; a negative expense such as -20 for taxes is printed with its sign.
    if (expense != 0) {
      print_money_line(Line::report_fixed_expense, record_.fixed_expense_labels.item(k),
                       entry_column, expense);
    }
  }
  for (const NamedAmount& expense : entries_before_end(record_.other_expense, other_expense_slots))
    print_money_line(Line::report_other_expense, expense.name, entry_column, expense.amount);
  // Each loan list shows its first ten entries up to the first 0, as the
  // other lists do; the total below counts every entry asked for.
  if (record_.weekly_loan_count != 0) {
    // The lambda's reference reaches the entry in record_ itself, not a copy that ends with the
    // loop pass. Each payment is converted on its own, so 25 a week is listed as 100.
    for (const NamedAmount& loan : entries_before_end(record_.weekly_loan, listed_loans))
      print_money_line(Line::report_weekly_loan, loan.name, entry_column,
                       [&loan] { return weekly_to_monthly(loan.amount); });
  }
  if (record_.monthly_loan_count != 0) {
    // With loans of 100, 0 and 30 only the 100 is listed, while the total further down includes
    // 130.
    for (const NamedAmount& loan : entries_before_end(record_.monthly_loan, listed_loans))
      print_money_line(Line::report_monthly_loan, loan.name, entry_column, loan.amount);
  }
  if (record_.other_loan_count != 0) {
    print_money_line(Line::report_other_loans, "Other Loan Payments:", entry_column,
                     record_.other_loan_total);
  }
  // Has to come before the total, because total_expenses() adds the record's loan_payments to its
  // expense_total.
  compute_loan_payments(Line::report_loan_payments);
  print_at(Line::report_expense_rule, total_column, total_rule);
  print_money_line(Line::report_expense_total, "Total monthly expenses:", total_column,
                   [this] { return console::store(total_expenses(record_)); });
  print_empty_line(Line::report_expense_gap);
  print_empty_line(Line::report_expense_second_gap);
}

void Hollimer::print_result_part() {
  print_at(Line::report_result_rule, total_column, total_rule);
  // A surplus of exactly 0 is called a surplus. The deficit keeps its minus sign, as in -85.50,
  // and the value must already be in the record when this part starts.
  print_money_line(Line::report_result,
                   record_.surplus < 0 ? "Monthly Deficit:" : "Monthly Surplus:", total_column,
                   record_.surplus);
  print_at(Line::report_closing_rule, total_column, total_rule);
  // Runs ahead of the percentage line so that the record holds the result by then: -85.50 of 4450
  // is about -1.92 and floors to -2. With a take-home income of 0 it holds no value.
  console_.statement(Line::report_surplus_percent,
                     [this] { record_.surplus_percent = surplus_percent(record_); });
  print_empty_line(Line::report_closing_gap);
  report_.line({{Line::report_percentage, percentage_items()}});
}

void Hollimer::print_at(Line line, int column, std::string_view text) {
  report_.line({{line, {ReportItem::tab(column), ReportItem::text(text, PrintEnding::new_line)}}});
}

void Hollimer::print_empty_line(Line line) {
  report_.line({{line, {ReportItem::line_end()}}});
}

// Wraps an amount that is already known in a function, captured by value, so both overloads build
// their line in one place.
void Hollimer::print_money_line(Line line, std::string_view text, int column, Amount money) {
  print_money_line(line, text, column, [money] { return money; });
}

// Uses three statement numbers in a row: line for the text, the next for the tab and the one after
// for the amount. A Line passed here therefore needs the two numbers after it kept for the same
// printed line.
void Hollimer::print_money_line(Line line,
                                std::string_view text,
                                int column,
                                std::function<Amount()> money) {
  const int number = console::StatementNumber(line).value();
  // All three statements go in one call, so a listener gets text and amount together under the
  // first number, the one BudgetFigures looks up.
  report_.line({
      {line, {ReportItem::text(text)}},
      {number + 1, {ReportItem::tab(column)}},
      {number + 2,
       {ReportItem::money(record_.money_picture, std::move(money), PrintEnding::new_line)}},
  });
}

}  // namespace hollimer
