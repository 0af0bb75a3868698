// The monthly figures of a budget.
#include "budget_formulas.h"

namespace hollimer {

using console::store;

Amount add_to_total(Amount total, Amount amount) {
  return store(Extended{total} + amount);
}

Amount weekly_to_monthly(Amount weekly) {
  return store(Extended{4} * weekly);
}

Amount semi_weekly_to_monthly(Amount semi_weekly) {
  return store(Extended{2} * semi_weekly);
}

// Adds up in Extended and narrows once at the end: totals of 100 weekly, 50 monthly and 30
// semi-weekly give 400 + 50 + 60 = 510.
Amount pay_income(const BudgetRecord& record) {
  return store(Extended{record.weekly_check_total} * 4 + record.monthly_check_total +
               Extended{record.semi_weekly_check_total} * 2);
}

Amount expense_total(const BudgetRecord& record) {
  Amount total = 0;
  // Each step narrows the running total to Amount, so adding in another order could change the
  // last digits.
  for (const Amount expense : record.fixed_expense) total = add_to_total(total, expense);
  for (const NamedAmount& expense : entries_before_end(record.other_expense, other_expense_slots))
    total = add_to_total(total, expense.amount);
  return total;
}

Amount loan_payments(const BudgetRecord& record) {
  return store(Extended{record.weekly_loan_total} * 4 + record.monthly_loan_total +
               record.other_loan_total);
}

Extended take_home_income(const BudgetRecord& record) {
  return Extended{record.pay_income} + record.other_income_total;
}

Extended total_expenses(const BudgetRecord& record) {
  return Extended{record.expense_total} + record.loan_payments;
}

// Reads the totals held in the record, so pay_income, expense_total and loan_payments must be
// filled in first.
Amount surplus(const BudgetRecord& record) {
  const Amount difference = store(take_home_income(record) - total_expenses(record));
  return console::round_cents(difference);
}

// Uses the surplus held in the record, which must match its totals: income 3000 and surplus 500
// give 16.67, floored to 16.
std::optional<Amount> surplus_percent(const BudgetRecord& record) {
  // Without take-home income the percentage has no value. An overflow from
  // absurd amounts is no answer but a fault, and ends the program.
  const Extended income = take_home_income(record);
  // Only exactly zero is turned away, as the divisor below; a negative income still gives a
  // percentage.
  if (income == 0) return std::nullopt;
  return console::floor_amount(console::divide(100, income) * record.surplus);
}

}  // namespace hollimer
