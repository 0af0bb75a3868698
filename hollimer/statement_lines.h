// The numbers that name hollimer's statements in the fatal report. Every
// statement that can raise an error has a number of its own, and the report
// gives it as the line and, as segment and offset, the address. The printed
// report goes in tens, so that the three steps of a printed line with an
// amount (text, tab, amount) are numbered n, n + 1 and n + 2.
#pragma once

namespace hollimer {

// The running totals kept while amounts are typed, the monthly totals and
// the summary's lines.
namespace entry_line {
constexpr int weekly_check_total = 1010;
constexpr int semi_weekly_check_total = 1020;
constexpr int monthly_check_total = 1030;
constexpr int other_income_total = 1040;
constexpr int weekly_loan_total = 1210;
constexpr int monthly_loan_total = 1220;
constexpr int pay_income = 1310;
constexpr int expense_total = 1320;
constexpr int loan_payments = 1330;
constexpr int summary_income = 1410;
constexpr int summary_expenses = 1420;
constexpr int surplus = 1430;
constexpr int surplus_percent = 1440;
}  // namespace entry_line

// The printed report.
namespace report_line {
constexpr int open = 5;
constexpr int title = 10;
constexpr int income_heading = 30;
constexpr int weekly_pay = 50;
constexpr int semi_weekly_pay = 60;
constexpr int monthly_pay = 70;
constexpr int other_income = 80;
constexpr int income_rule = 90;
constexpr int income_total = 100;
constexpr int expense_heading = 130;
constexpr int fixed_expense = 150;
constexpr int other_expense = 160;
constexpr int weekly_loan = 170;
constexpr int monthly_loan = 180;
constexpr int other_loans = 190;
constexpr int loan_payments = 195;
constexpr int expense_rule = 200;
constexpr int expense_total = 210;
constexpr int result_rule = 240;
constexpr int result = 250;
constexpr int closing_rule = 260;
constexpr int surplus_percent = 265;
constexpr int percentage = 280;
constexpr int form_feed = 290;
}  // namespace report_line

}  // namespace hollimer
