// The two screens of assumptions and the waiting notice. Every question is
// asked at column 10 of its row, the answer typed straight after the prompt.
// The turnover and the growth are divisors: a 0, or a turnover so near 0
// that its reciprocal is out of range, is refused and asked again.
#include "castrane.h"

#include "console/colors.h"
#include "projection_model.h"

namespace castrane {

using console::Console;
using console::PrintEnding;
namespace color = console::color;

namespace {

constexpr int question_column = 10;
// The projected years and one slot for the carry-over out of the last.
constexpr int last_year = projected_years + 1;

std::string_view turnover_refusal(Amount turnover) {
  if (turnover == 0) return "A turnover of 0 is not possible; type another number.";
  return "A turnover this close to 0 is not possible; type another number.";
}

// Sales are shared out by the growth factor, so it must not be 0.
bool is_usable_growth(Amount growth) {
  return growth != 0;
}

std::string_view growth_refusal(Amount) {
  return "A growth of 0 is not possible; type 1 for sales that stay the same.";
}

}  // namespace

Amount Castrane::ask(int row, std::string_view prompt) {
  console_.move_cursor(row, question_column);
  return console_.read_amount(prompt);
}

Amount Castrane::ask_until(int row,
                           std::string_view prompt,
                           bool (*acceptable)(Amount),
                           std::string_view (*refusal)(Amount)) {
  const int answer_column = question_column + static_cast<int>(prompt.size());
  const int message_row = row + 1;
  const auto blank_from = [this](int blank_row, int column) {
    console_.move_cursor(blank_row, column);
    console_.print_text(Console::repeat_char(' ', console::Screen::columns + 1 - column));
  };
  bool refused = false;
  while (true) {
    const Amount answer = ask(row, prompt);
    if (acceptable(answer)) {
      if (refused) blank_from(message_row, question_column);
      return answer;
    }
    refused = true;
    blank_from(row, answer_column);
    blank_from(message_row, question_column);
    show_text(message_row, question_column, refusal(answer));
  }
}

void Castrane::enter_assumptions() {
  analysis_.last_year = last_year;
  analysis_.projection = Projection(analysis_.last_year);
  Assumptions& a = analysis_.assumptions;
  Projection& p = analysis_.projection;

  console_.set_colors(color::yellow, color::black);
  console_.clear_screen();
  console_.begin_step("Assumptions");
  p.sales[1] = ask(5, "Estimated starting sales: $");
  const Amount turnover = ask_until(
      7, "Number of times Sales turns over Cash Ex: 3: ", has_cash_ratio, turnover_refusal);
  a.cash_ratio = cash_ratio_for(turnover);
  p.depreciation[1] = ask(9, "Estimated average yearly depreciation: $");
  p.debt[1] = ask(11, "Estimated last year's debt: $");
  a.growth =
      ask_until(13, "Estimated sales growth (Ex: 1.10 = 10%): ", is_usable_growth, growth_refusal);
  show_text(15, question_column, "Per cent of sales attributed to cost of goods & services");
  a.cost_of_goods_share = ask(16, "sold (Ex: .48 = 48%): ");
  show_text(18, question_column, "Per cent of sales attributed to Selling, General");
  a.admin_share = ask(19, "& Administrative costs (Ex: .33 = 33%): ");

  console_.clear_screen();
  a.interest_rate = ask(5, "Interest on debt (Ex: .14 = 14%): ");
  a.tax_rate = ask(7, "Tax on profit (Ex: .28 = 28%): ");
  a.inflation = ask(9, "Inflation rate (Ex: 1.06 = 6%): ");
  a.first_year = ask(11, "First year that you want analysis to cover (Ex: 1990): ");

  // The notice stays up while the model works and the output is chosen.
  console_.clear_screen();
  console_.move_cursor(12, 25);
  console_.set_colors(color::blinking(color::yellow), color::black);
  console_.print_text("ANALYZING DATA.....PLEASE WAIT", PrintEnding::new_line);
  console_.set_colors(color::yellow, color::black);
}

}  // namespace castrane
