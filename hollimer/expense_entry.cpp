// The expense screens: 25 fixed categories on three screens, asked by the
// labels of the label table, then the list of other regular expenses.
#include "hollimer.h"

namespace hollimer {

using console::PrintEnding;

namespace {
// Labels 1-9, 10-18 and 19-25, each screen from row 5 down.
constexpr std::size_t labels_per_screen[] = {9, 9, 7};
constexpr int first_category_row = 5;
}  // namespace

void Hollimer::enter_fixed_expenses() {
  std::size_t label_number = 0;
  for (const std::size_t labels : labels_per_screen) {
    show_fixed_expense_heading();
    int row = first_category_row;
    for (std::size_t i = 0; i < labels; ++i, ++row, ++label_number) {
      const std::string_view label = record_.fixed_expense_labels.item(label_number);
      console_.move_cursor(row, 25);
      console_.print_text(label);
      // Every category asks "$": its label tells them apart.
      console_.begin_step(label);
      record_.fixed_expense[label_number] = console_.read_amount("$");
    }
  }
}

void Hollimer::show_fixed_expense_heading() {
  console_.clear_screen();
  console_.tab_to(29);
  console_.print_text("Fixed Monthly Expenses", PrintEnding::new_line);
  show_text(3, 27, "List the usual amounts for:");
}

void Hollimer::enter_other_expenses() {
  console_.clear_screen();
  show_text(5, 17, "Other Regular Monthly Expenses (except loans)");
  show_text(7, 18, "List Expense (COMMA) Amount. To end type E,0");
  console_.begin_step("Other Regular Monthly Expenses");
  int row = 12;
  for (std::size_t slot = 0; slot < other_expense_slots; ++slot, ++row) {
    console_.move_cursor(row, 26);
    NamedAmount& entry = record_.other_expense[slot];
    entry = read_named_amount("Expense,Amount: ");
    if (entry.amount == 0) return;
  }
}

}  // namespace hollimer
