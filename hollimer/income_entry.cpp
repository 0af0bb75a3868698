// The income screen: the numbers of pay checks of each kind, the other-income
// question, the usual amount of every check, and the list of other income.
#include "hollimer.h"

#include <string>

#include "budget_formulas.h"
#include "statement_lines.h"

namespace hollimer {

using console::PrintEnding;

namespace {

constexpr int income_question_column = 20;
constexpr int other_income_row = 15;
constexpr int other_income_answer_column = 52;

struct CheckCount {
  int row;
  std::string_view prompt;
  Amount BudgetRecord::*count;
};

constexpr CheckCount check_counts[] = {
    {9, "Number of weekly pay checks:", &BudgetRecord::weekly_check_count},
    {11, "Number of semi-weekly pay checks:", &BudgetRecord::semi_weekly_check_count},
    {13, "Number of monthly pay checks:", &BudgetRecord::monthly_check_count},
};

struct CheckKind {
  std::string_view step;         // what its amounts are saved under
  std::string_view heading_end;  // completes "Enter the usual amount for each "
  Amount BudgetRecord::*count;
  Amount BudgetRecord::*total;
  Line total_line;  // the statement that adds a check to the total
};

constexpr CheckKind check_kinds[] = {
    {"Weekly pay checks", "weekly take home check:", &BudgetRecord::weekly_check_count,
     &BudgetRecord::weekly_check_total, Line::weekly_check_total},
    {"Semi-weekly pay checks", "semi-weekly check:", &BudgetRecord::semi_weekly_check_count,
     &BudgetRecord::semi_weekly_check_total, Line::semi_weekly_check_total},
    {"Monthly pay checks", "monthly check:", &BudgetRecord::monthly_check_count,
     &BudgetRecord::monthly_check_total, Line::monthly_check_total},
};

}  // namespace

void Hollimer::enter_income() {
  console_.begin_step("INCOME");
  ask_check_counts();
  ask_other_income_answer();
  enter_check_amounts();
  if (has_other_income(record_)) enter_other_income();
}

void Hollimer::ask_check_counts() {
  for (const CheckCount& question : check_counts) {
    console_.move_cursor(question.row, income_question_column);
    record_.*question.count = console_.read_amount(question.prompt);
  }
}

void Hollimer::ask_other_income_answer() {
  while (true) {
    console_.move_cursor(other_income_row, income_question_column);
    std::string answer = console_.read_text("Any other sources of income Y/N:");
    if (is_yes_or_no(answer)) {
      record_.other_income_answer = std::move(answer);
      return;
    }
    // Three cells wipe a refused answer of up to three letters, such as
    // "yes"; a longer one leaves its tail. The question comes back in the
    // same place without a word.
    blank(other_income_row, other_income_answer_column, 3);
  }
}

void Hollimer::enter_check_amounts() {
  for (const CheckKind& kind : check_kinds) {
    if (record_.*kind.count == 0) continue;
    show_check_heading();
    console_.print_text(kind.heading_end, PrintEnding::new_line);
    console_.begin_step(kind.step);
    const long long checks = entries_asked(record_.*kind.count);
    for (long long n = 1; n <= checks; ++n) {
      console_.move_cursor(12, 25);
      console_.print_text("Amount #");
      console_.print_amount(static_cast<Amount>(n));
      const Amount amount = console_.read_amount("", true);
      console_.statement(kind.total_line,
                         [&] { record_.*kind.total = add_to_total(record_.*kind.total, amount); });
      // Wipes the "? " and the answer; the next check is asked in the same place.
      blank(12, 36, 31);
    }
  }
}

void Hollimer::show_check_heading() {
  console_.clear_screen();
  console_.move_cursor(9, 15);
  console_.print_text("Enter the usual amount for each ");
}

void Hollimer::enter_other_income() {
  console_.clear_screen();
  show_text(5, 22, "List other income on a monthly basis:");
  show_text(7, 18, "Enter Source (COMMA) Amount. To end type E,0");
  console_.begin_step("Other income");
  int row = 12;
  for (std::size_t slot = 0; slot < other_income_slots; ++slot, ++row) {
    console_.move_cursor(row, 25);
    NamedAmount& entry = record_.other_income[slot];
    entry = read_named_amount("Source,Amount: ");
    if (entry.amount == 0) return;
    console_.statement(Line::other_income_total, [&] {
      record_.other_income_total = add_to_total(record_.other_income_total, entry.amount);
    });
  }
}

}  // namespace hollimer
