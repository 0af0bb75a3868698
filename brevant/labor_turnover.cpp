// The labor turnover rate: an option screen that picks the monthly or the
// annual rate, then that branch's questions and answer. It is the one
// calculator that reads a text answer; its formulas are in ratio_formulas.
#include <string>

#include "ratio_formulas.h"
#include "worksheet.h"

namespace brevant {

using console::PrintEnding;

namespace {
// The month's head counts and separations, asked first by both branches.
constexpr Question<LaborTurnover> month_questions[] = {
    {5, 16, "Enter number of employees at start of month:", &LaborTurnover::employees_at_start},
    {7, 16, "Enter number of employees at end of month:", &LaborTurnover::employees_at_end},
    {9, 16, "Enter total seperations:", &LaborTurnover::separations},
};

void monthly_turnover(Worksheet& sheet) {
  LaborTurnover& labor = sheet.values().labor_turnover;
  sheet.console().clear_screen();
  sheet.ask_questions(labor, month_questions);

  if (!sheet.begin_results(work_out_monthly(labor), 12, 16)) return;
  sheet.show_figure_at(12, 16, "Average number of employees:", 50, labor.average_employees, "");
  sheet.show_figure_at(14, 16, "Total employee seperations:", 50, labor.separations, "");
  sheet.show_figure(16, 16, "Monthly labor turnover rate: ", PrintEnding::stay, labor.rate_percent,
                    "%");
}

void annual_turnover(Worksheet& sheet) {
  LaborTurnover& labor = sheet.values().labor_turnover;
  sheet.console().clear_screen();
  sheet.ask_questions(labor, month_questions);
  labor.days_in_month = sheet.ask(11, 16, "Enter number of days in month:");

  if (!sheet.begin_results(work_out_annual(labor), 14, 16)) return;
  // Straight after its text, unlike the monthly branch.
  sheet.show_figure(14, 16, "Average number of employees:", PrintEnding::stay,
                    labor.average_employees, "");
  sheet.show_figure(16, 16, "Annual labor turnover rate: ", PrintEnding::stay, labor.rate_percent,
                    "%");
}
}  // namespace

void labor_turnover_rate(Worksheet& sheet) {
  std::string& option = sheet.values().option;
  // The first option screen starts on the screen the frame has just cleared.
  while (true) {
    sheet.show_text(7, 36, "OPTIONS");
    sheet.show_text(8, 36, "-------");
    sheet.show_text(10, 28, "(M)onthly turnover rate");
    sheet.show_text(12, 28, "(A)nnual turnover rate");
    option = sheet.ask_text(15, 31, "Enter selection:");
    // Only the one letter counts: a word such as "Monthly" is a wrong answer.
    if (option == "m" || option == "M") {
      monthly_turnover(sheet);
      return;
    }
    if (option == "a" || option == "A") {
      annual_turnover(sheet);
      return;
    }
    // Any other answer gets a fresh option screen, with no message.
    sheet.begin_entry_screen();
    sheet.set_money_picture();
    sheet.console().clear_screen();
  }
}

}  // namespace brevant
