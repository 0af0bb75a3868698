// The numbers that name hollimer's statements in the fatal report. Every
// statement that can raise an error has a number of its own, and the report
// gives it as the line and, as segment and offset, the address. The printed
// report goes in tens, so that the three steps of a printed line with an
// amount (text, tab, amount) are numbered n, n + 1 and n + 2.
#pragma once

namespace hollimer {

enum class Line {
  // The running totals kept while amounts are typed, the monthly totals and
  // the summary's lines.
  weekly_check_total = 1010,
  semi_weekly_check_total = 1020,
  monthly_check_total = 1030,
  other_income_total = 1040,
  weekly_loan_total = 1210,
  monthly_loan_total = 1220,
  pay_income = 1310,
  expense_total = 1320,
  loan_payments = 1330,
  summary_income = 1410,
  summary_expenses = 1420,
  surplus = 1430,
  surplus_percent = 1440,

  // The printed report, in the order of its lines.
  report_open = 5,
  report_title = 10,
  report_title_gap = 20,
  report_income_heading = 30,
  report_income_heading_gap = 40,
  report_weekly_pay = 50,
  report_semi_weekly_pay = 60,
  report_monthly_pay = 70,
  report_other_income = 80,
  report_income_rule = 90,
  report_income_total = 100,
  report_income_gap = 110,
  report_income_second_gap = 120,
  report_expense_heading = 130,
  report_expense_heading_gap = 140,
  report_fixed_expense = 150,
  report_other_expense = 160,
  report_weekly_loan = 170,
  report_monthly_loan = 180,
  report_other_loans = 190,
  report_loan_payments = 195,
  report_expense_rule = 200,
  report_expense_total = 210,
  report_expense_gap = 220,
  report_expense_second_gap = 230,
  report_result_rule = 240,
  report_result = 250,
  report_closing_rule = 260,
  report_surplus_percent = 265,
  report_closing_gap = 270,
  report_percentage = 280,
  report_form_feed = 290,
};

}  // namespace hollimer
