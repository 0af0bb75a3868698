// Menu entry 16, the labor turnover rate: an option screen that picks the
// monthly or the annual rate, then that branch's questions and answer. It is
// the one calculator that reads a text answer; its formulas are in
// ratio_formulas.
#include "brevant.h"
#include "ratio_formulas.h"

namespace brevant {

using console::PrintEnding;

namespace {
// The month's head counts and separations, asked first by both branches.
constexpr Question<LaborTurnover> month_questions[] = {
    {5, 16, "Enter number of employees at start of month:", &LaborTurnover::employees_at_start},
    {7, 16, "Enter number of employees at end of month:", &LaborTurnover::employees_at_end},
    {9, 16, "Enter total seperations:", &LaborTurnover::separations},
};
}  // namespace

void Brevant::labor_turnover_rate() {
  // The first option screen starts on the screen the frame has just cleared.
  while (true) {
    show_text(7, 36, "OPTIONS");
    show_text(8, 36, "-------");
    show_text(10, 28, "(M)onthly turnover rate");
    show_text(12, 28, "(A)nnual turnover rate");
    console_.move_cursor(15, 31);
    values_.option = console_.read_text("Enter selection:");
    // Only the one letter counts: a word such as "Monthly" is a wrong answer.
    if (values_.option == "m" || values_.option == "M") {
      monthly_turnover();
      return;
    }
    if (values_.option == "a" || values_.option == "A") {
      annual_turnover();
      return;
    }
    // Any other answer gets a fresh option screen, with no message.
    begin_entry_screen();
    set_money_picture();
    console_.clear_screen();
  }
}

void Brevant::monthly_turnover() {
  LaborTurnover& labor = values_.labor_turnover;
  console_.clear_screen();
  ask_questions(labor, month_questions);

  if (!begin_results(work_out_monthly(labor), 12, 16)) return;
  show_figure_at(12, 16, "Average number of employees:", 50, labor.average_employees, "");
  show_figure_at(14, 16, "Total employee seperations:", 50, labor.separations, "");
  show_figure(16, 16, "Monthly labor turnover rate: ", PrintEnding::stay, labor.rate_percent, "%");
}

void Brevant::annual_turnover() {
  LaborTurnover& labor = values_.labor_turnover;
  console_.clear_screen();
  ask_questions(labor, month_questions);
  labor.days_in_month = ask(11, 16, "Enter number of days in month:");

  if (!begin_results(work_out_annual(labor), 14, 16)) return;
  // Straight after its text, unlike the monthly branch.
  show_figure(14, 16, "Average number of employees:", PrintEnding::stay, labor.average_employees,
              "");
  show_figure(16, 16, "Annual labor turnover rate: ", PrintEnding::stay, labor.rate_percent, "%");
}

}  // namespace brevant
