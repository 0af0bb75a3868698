// The household budget program: income, fixed and other expenses and loan
// payments asked screen by screen, the monthly summary, and the budget
// printed on request. The steps are member functions without arguments over
// one budget record; each analysis starts from a fresh record. The figures
// themselves are worked out in budget_formulas.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "budget_figures.h"
#include "budget_record.h"
#include "console/console.h"
#include "frame/printing.h"
#include "frame/report_writer.h"
#include "statement_lines.h"

namespace hollimer {

// The printer messages of the device-error recovery, in the order they are
// tried. Made when asked for, so that nothing is allocated before main.
std::vector<frame::RecoveryRow> recovery_table();

class Hollimer {
 public:
  // The report's figures are heard for a file of them (--csv).
  explicit Hollimer(console::Console& console) : console_(console) { report_.listen(figures_); }
  // The report writer holds on to this program's listener.
  Hollimer(const Hollimer&) = delete;
  Hollimer& operator=(const Hollimer&) = delete;

  // Arms the printer recovery, shows the title screen, then runs analyses
  // until the user wants no other one.
  [[noreturn]] void run();

  // One whole analysis on a fresh record: the questions, the summary and,
  // when asked for, the printed report. Returns for the run loop.
  void start_analysis();

  const BudgetRecord& record() const { return record_; }

 private:
  // Income.
  void enter_income();
  void ask_check_counts();
  void ask_other_income_answer();
  void enter_check_amounts();
  void show_check_heading();
  void enter_other_income();

  // Expenses.
  void enter_fixed_expenses();
  void show_fixed_expense_heading();
  void enter_other_expenses();

  // Loans.
  void enter_loans();
  void ask_loan_counts();
  void enter_loan_lists();
  void enter_other_loan_total();
  // Numbered as the statement that works them out: line.
  void compute_loan_payments(Line line);

  // Summary and report.
  void compute_totals();
  void show_summary();
  bool ask_for_printed_analysis();
  void print_budget_report();
  // The same report's lines for a file of figures alone, when none is printed.
  void keep_budget_figures();
  void print_income_part();
  void print_expense_part();
  void print_result_part();

  // Screen lines. A value "at" a column is tabbed to.
  void show_text(int row, int column, std::string_view text);
  void show_money_at(int row, int column, std::string_view label, int value_column, Amount money);
  // count spaces from the row and column, then the line end.
  void blank(int row, int column, int count);
  // A text and an amount typed on one line, separated by a comma.
  NamedAmount read_named_amount(std::string_view prompt);
  Amount ask_loan_list_count(int row, std::string_view prompt);
  // The percentage line's items, shown on the summary and printed.
  std::vector<frame::ReportItem> percentage_items() const;

  // Printed lines on channel 1, each one call. Each output step is one
  // statement that the recovery can repeat; line numbers it for the fatal
  // report.
  void print_at(Line line, int column, std::string_view text);
  void print_empty_line(Line line);
  // The text, the tab to the column, and the amount with the line end: three
  // steps (lines line to line + 2), so a failure repeats only its own step.
  // An amount that is worked out is worked out in its step, which a fault in
  // it then names.
  void print_money_line(Line line, std::string_view text, int column, Amount money);
  void print_money_line(Line line,
                        std::string_view text,
                        int column,
                        std::function<Amount()> money);

  console::Console& console_;
  frame::ReportWriter report_{console_, 1};
  BudgetFigures figures_{console_};
  BudgetRecord record_;
};

}  // namespace hollimer
