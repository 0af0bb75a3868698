// Everything one household budget analysis knows: the answers as typed, the
// running totals kept while they are typed, and the monthly figures worked out
// from them. A fresh record is a cleared one. The formulas live in
// budget_formulas.h; nothing here reads the keyboard or draws.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/amount.h"
#include "console/line_input.h"

namespace hollimer {

using console::Amount;

// A text and an amount: an other income (the text is its source), an other
// expense or a loan payment (the text is its name).
struct NamedAmount {
  std::string name;
  Amount amount = 0;
};

// Slot 1 of a list is element 0. Lists are filled from slot 1 without gaps;
// slots never filled hold an empty text and 0.
inline constexpr std::size_t list_slots = 50;
using NamedAmounts = std::array<NamedAmount, list_slots>;

// The entry loops stop after this many slots; the loan lists are counted.
inline constexpr std::size_t other_income_slots = 9;
inline constexpr std::size_t other_expense_slots = 10;
// The printed report lists at most this many entries of each loan list.
inline constexpr std::size_t listed_loans = 10;

inline constexpr std::size_t fixed_expense_count = 25;

// The 25 fixed expense labels in asking order, each ending in ": ". Label k
// is item k - 1, the label of fixed_expense[k - 1].
console::StoredItems make_fixed_expense_labels();

struct BudgetRecord {
  std::string money_picture;

  // Counts are used as typed: 2.5 asks for two entries, a negative count for none.
  Amount weekly_check_count = 0;
  Amount semi_weekly_check_count = 0;
  Amount monthly_check_count = 0;
  // One pay period's pay of each kind: the sum of the usual amount of every check.
  Amount weekly_check_total = 0;
  Amount semi_weekly_check_total = 0;
  Amount monthly_check_total = 0;

  std::string other_income_answer;  // "Y", "y", "N" or "n" once accepted
  NamedAmounts other_income;        // monthly amounts
  Amount other_income_total = 0;

  // Element k - 1 is the monthly amount of label k of the label table.
  std::array<Amount, fixed_expense_count> fixed_expense{};
  NamedAmounts other_expense;  // monthly amounts

  Amount weekly_loan_count = 0;
  Amount monthly_loan_count = 0;
  Amount other_loan_count = 0;  // only whether it is 0 matters
  NamedAmounts weekly_loan;     // payments per week
  NamedAmounts monthly_loan;    // payments per month
  Amount weekly_loan_total = 0;
  Amount monthly_loan_total = 0;
  Amount other_loan_total = 0;  // already per month

  // Monthly figures.
  Amount pay_income = 0;
  Amount expense_total = 0;  // fixed and other regular expenses, loans apart
  Amount loan_payments = 0;
  Amount surplus = 0;  // in cents; negative for a deficit
  // A whole number; none when there is no take-home income to divide by.
  std::optional<Amount> surplus_percent;

  console::StoredItems fixed_expense_labels = make_fixed_expense_labels();
};

// The entries of a list that an entry of amount 0 ends, among its first
// `slots` slots: those before the first slot whose amount is 0.
std::span<const NamedAmount> entries_before_end(const NamedAmounts& list, std::size_t slots);

// How many entries a count typed by the user asks for: the whole numbers
// n = 1, 2, 3, ... that are not above it. 2.5 asks for 2, a count below 1 for
// none (a count beyond 10^18 asks for 10^18; nobody types that many).
long long entries_asked(Amount count);

// A loan count asks for no more entries than a loan list holds.
bool fits_loan_list(Amount count);

// Whether the user said there is other income ("Y" or "y").
bool has_other_income(const BudgetRecord& record);

// The answers the other-income question accepts: exactly Y, y, N or n.
bool is_yes_or_no(std::string_view answer);

}  // namespace hollimer
