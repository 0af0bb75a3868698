// Menu entries 1 to 4, the cost-volume-profit calculators: break-even sales,
// the sales a target net income needs, the margin of safety and the
// profit-volume ratio. Each asks, works out its formula and shows the answer
// under the questions; the formulas themselves are in ratio_formulas.
#include "brevant.h"
#include "ratio_formulas.h"

namespace brevant {

using console::PrintEnding;

// Break-even sales are the fixed costs divided by the part of a sales dollar left after variable
// costs: 10000 at .45 gives 10000 / .55 = 18181.82. The rate is used as typed, so 45 in place of
// .45 gives 10000 / -44 = -227.27.
void Brevant::break_even_point() {
  BreakEvenPoint& point = values_.break_even_point;
  static constexpr Question<BreakEvenPoint> questions[] = {
      {5, 10, "Enter estimated fixed costs & expenses $ ", &BreakEvenPoint::fixed_costs},
      {7, 10, "Enter estimated variable cost & expenses"},
      {8, 10, "as a percent of sales (Ex: .45) ", &BreakEvenPoint::variable_rate},
  };
  ask_questions(point, questions);

  // work_out fills break_even_sales through the reference and returns a fault or nothing. On a
  // fault the message takes row 12 and the early return keeps the amount off the screen.
  if (!begin_results(work_out(point), 12, 10)) return;
  show_text(12, 10, "The break-even point is");
  console_.move_cursor(13, 10);
  // The picture is there because entry 1 is flagged for it in the menu table; entries 2 to 4 are
  // not flagged and print in free format.
  console_.print_picture(values_.money_picture, point.break_even_sales);
  console_.print_text(" of sales revenue.", PrintEnding::new_line);
}

// The wanted income is added to the fixed costs before the division: (10000 + 5000) / (1 - .60) =
// 37500.
void Brevant::sales_analysis() {
  SalesAnalysis& analysis = values_.sales_analysis;
  static constexpr Question<SalesAnalysis> questions[] = {
      {5, 10, "Enter estimated fixed costs & expenses: $ ", &SalesAnalysis::fixed_costs},
      {7, 10, "Enter estimated variable costs & expenses as a per cent of sales"},
      {8, 10, "(Ex: .60). ", &SalesAnalysis::variable_rate},
      {10, 10, "Enter desired net income: $ ", &SalesAnalysis::net_income},
  };
  ask_questions(analysis, questions);

  if (!begin_results(work_out(analysis), 12, 10)) return;
  show_text(12, 10, "Sales volume required to yeild net");
  console_.move_cursor(13, 10);
  console_.print_text("income of $");
  console_.print_amount(analysis.net_income);
  console_.print_text(" would be: $");
  console_.print_amount(analysis.sales_needed, PrintEnding::new_line);
}

// The percentage is taken of sales, not of break-even sales: 100000 against 80000 gives 20, and
// 80000 against 100000 gives -25 with -20000 dollars.
void Brevant::margin_of_safety() {
  MarginOfSafety& margin = values_.margin_of_safety;
  static constexpr Question<MarginOfSafety> questions[] = {
      {10, 16, "Enter sales in dollars: $ ", &MarginOfSafety::sales},
      {12, 16, "Enter sales at breakeven point: $ ", &MarginOfSafety::break_even_sales},
  };
  ask_questions(margin, questions);

  if (!begin_results(work_out(margin), 14, 10)) return;
  console_.move_cursor(14, 10);
  console_.print_text("The margin of safety is:");
  console_.print_amount(margin.margin_percent);
  console_.print_text("% or $");
  console_.print_amount(margin.margin_dollars, PrintEnding::new_line);
}

// The ratio is what sales leave after variable expense, as a percent of sales: (100000 - 60000) /
// 100000 is 40.
void Brevant::profit_volume_ratio() {
  ProfitVolumeRatio& ratio = values_.profit_volume_ratio;
  static constexpr Question<ProfitVolumeRatio> questions[] = {
      {10, 16, "Enter sales: $", &ProfitVolumeRatio::sales},
      {12, 16, "Enter variable expense: $", &ProfitVolumeRatio::variable_expense},
  };
  ask_questions(ratio, questions);

  if (!begin_results(work_out(ratio), 14, 16)) return;
  show_figure(14, 16, "Profit volume ratio is:", PrintEnding::stay, ratio.ratio_percent, "%");
}

}  // namespace brevant
