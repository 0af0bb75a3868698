// The loan screens: how many weekly, monthly and other loan payments there
// are, the name and amount of each weekly and monthly one, and the monthly
// total of the others.
#include "hollimer.h"

#include <cassert>

#include "budget_formulas.h"
#include "statement_lines.h"

namespace hollimer {

using console::PrintEnding;

namespace {

constexpr int count_column = 10;
// Shown below a count that asks for more entries than a loan list holds.
constexpr std::string_view too_many_loans = "Up to 50 loan payments of each kind can be listed.";

struct LoanList {
  std::string_view step;  // what its entries are saved under: the prompts are the same
  std::string_view heading;
  Amount BudgetRecord::*count;
  NamedAmounts BudgetRecord::*entries;
  Amount BudgetRecord::*total;
  Line total_line;  // the statement that adds an entry to the total
};

constexpr LoanList loan_lists[] = {
    {"Weekly loan payments", "List weekly loan payments: ITEM <COMMA> AMOUNT",
     &BudgetRecord::weekly_loan_count, &BudgetRecord::weekly_loan, &BudgetRecord::weekly_loan_total,
     Line::weekly_loan_total},
    {"Monthly loan payments", "List monthly loan payments: ITEM <COMMA> AMOUNT",
     &BudgetRecord::monthly_loan_count, &BudgetRecord::monthly_loan,
     &BudgetRecord::monthly_loan_total, Line::monthly_loan_total},
};

}  // namespace

void Hollimer::enter_loans() {
  ask_loan_counts();
  enter_loan_lists();
  enter_other_loan_total();
}

void Hollimer::ask_loan_counts() {
  console_.clear_screen();
  show_text(3, 34, "Loan Payments");
  console_.begin_step("Loan Payments");
  record_.weekly_loan_count = ask_loan_list_count(7, "Number of weekly loan payments (Max. 10): ");
  record_.monthly_loan_count =
      ask_loan_list_count(9, "Number of monthly loan payments (Max. 10): ");
  // Only whether this count is 0 matters, so any count will do.
  console_.move_cursor(11, count_column);
  record_.other_loan_count = console_.read_amount("Number of other loan payments (Max. 10): ");
}

// Counts above the prompt's "Max. 10" are taken as typed. Only a count above
// 50, more entries than a list holds, is wiped and asked again in the same
// place, with the reason on the row below until a count fits.
Amount Hollimer::ask_loan_list_count(int row, std::string_view prompt) {
  const int answer_column = count_column + static_cast<int>(prompt.size());
  bool refused = false;
  while (true) {
    console_.move_cursor(row, count_column);
    const Amount count = console_.read_amount(prompt);
    if (fits_loan_list(count)) {
      if (refused) blank(row + 1, count_column, static_cast<int>(too_many_loans.size()));
      return count;
    }
    refused = true;
    blank(row, answer_column, console::Screen::columns + 1 - answer_column);
    show_text(row + 1, count_column, too_many_loans);
  }
}

void Hollimer::enter_loan_lists() {
  for (const LoanList& list : loan_lists) {
    if (record_.*list.count == 0) continue;
    console_.clear_screen();
    show_text(5, 16, list.heading);
    console_.begin_step(list.step);
    const long long entries = entries_asked(record_.*list.count);
    assert(entries <= static_cast<long long>(list_slots) && "the count was checked when typed");
    for (long long n = 1; n <= entries; ++n) {
      console_.move_cursor(12, 25);
      console_.print_text("#");
      console_.print_amount(static_cast<Amount>(n));
      NamedAmount& entry = (record_.*list.entries)[static_cast<std::size_t>(n - 1)];
      entry = read_named_amount("Source,Amount: ");
      console_.statement(list.total_line, [&] {
        record_.*list.total = add_to_total(record_.*list.total, entry.amount);
      });
      // Wipes the answer; the next entry is asked in the same place.
      blank(12, 44, 31);
    }
  }
}

void Hollimer::enter_other_loan_total() {
  if (record_.other_loan_count == 0) return;
  console_.clear_screen();
  console_.begin_step("Other loan payments");
  console_.move_cursor(12, 12);
  record_.other_loan_total =
      console_.read_amount("Enter total of other loan payments on a monthly basis: $");
}

void Hollimer::compute_loan_payments(Line line) {
  console_.statement(line, [this] { record_.loan_payments = loan_payments(record_); });
}

}  // namespace hollimer
