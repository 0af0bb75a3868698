// The monthly figures of a budget, as pure functions of the record. A month
// counts as 4 weeks and as 2 semi-weekly pay periods. Each formula is worked
// out in extended precision and rounded to an amount once, where it gives its
// result; the caller stores that result in the record. An amount beyond the
// range of an amount raises error 6, as every stored result does.
#pragma once

#include <optional>

#include "budget_record.h"
#include "console/amount.h"

namespace hollimer {

using console::Extended;

// A running total as it is kept while amounts are typed: total + amount, stored.
Amount add_to_total(Amount total, Amount amount);

// One pay period or payment of each kind, as a monthly amount.
Amount weekly_to_monthly(Amount weekly);
Amount semi_weekly_to_monthly(Amount semi_weekly);

// 4 x weekly + monthly + 2 x semi-weekly check totals.
Amount pay_income(const BudgetRecord& record);

// The 25 fixed expenses in label order, then the other expenses before the
// one that ended their list. The total is an amount kept up addition by
// addition, so every partial sum is rounded to an amount: a sum carried in
// extended precision to the end shows another last cent in some budgets.
Amount expense_total(const BudgetRecord& record);

// 4 x weekly + monthly + other loan totals, 0 when there are no loans. Loans
// that cancel in a plain sum (a weekly 50 against an other -50) still count
// four times and once, as the printed report lists them.
Amount loan_payments(const BudgetRecord& record);

// pay_income + other_income_total, and expense_total + loan_payments. They
// are never stored: each formula that needs them adds them afresh, and a
// line that shows them rounds them as it hands them on.
Extended take_home_income(const BudgetRecord& record);
Extended total_expenses(const BudgetRecord& record);

// Take-home income - total expenses, stored, then rounded to cents (halves
// up) and stored again.
Amount surplus(const BudgetRecord& record);

// floor((100 / take-home income) x surplus), a whole number; -2.5 gives -3.
// Reads the record's surplus. Nothing when the take-home income is 0.
std::optional<Amount> surplus_percent(const BudgetRecord& record);

}  // namespace hollimer
