// Menu entries 1 to 4, the cost-volume-profit calculators: break-even sales,
// the sales a target net income needs, the margin of safety and the
// profit-volume ratio. Each asks, works out its formula and shows the answer
// under the questions; the formulas themselves are in ratio_formulas.
#include "brevant.h"
#include "ratio_formulas.h"

namespace brevant {

using console::PrintEnding;

void Brevant::break_even_point() {
  BreakEvenPoint& point = values_.break_even_point;
  point.fixed_costs = ask(5, 10, "Enter estimated fixed costs & expenses $ ");
  show_text(7, 10, "Enter estimated variable cost & expenses");
  point.variable_rate = ask(8, 10, "as a percent of sales (Ex: .45) ");

  const FormulaOutcome fault = work_out(point);
  begin_result_screen();
  if (fault) {
    show_fault(12, 10, *fault);
    return;
  }
  show_text(12, 10, "The break-even point is");
  console_.move_cursor(13, 10);
  console_.print_picture(values_.money_picture, point.break_even_sales);
  console_.print_text(" of sales revenue.", PrintEnding::new_line);
}

void Brevant::sales_analysis() {
  SalesAnalysis& analysis = values_.sales_analysis;
  analysis.fixed_costs = ask(5, 10, "Enter estimated fixed costs & expenses: $ ");
  show_text(7, 10, "Enter estimated variable costs & expenses as a per cent of sales");
  analysis.variable_rate = ask(8, 10, "(Ex: .60). ");
  analysis.net_income = ask(10, 10, "Enter desired net income: $ ");

  const FormulaOutcome fault = work_out(analysis);
  begin_result_screen();
  if (fault) {
    show_fault(12, 10, *fault);
    return;
  }
  show_text(12, 10, "Sales volume required to yeild net");
  console_.move_cursor(13, 10);
  console_.print_text("income of $");
  console_.print_amount(analysis.net_income);
  console_.print_text(" would be: $");
  console_.print_amount(analysis.sales_needed, PrintEnding::new_line);
}

void Brevant::margin_of_safety() {
  MarginOfSafety& margin = values_.margin_of_safety;
  margin.sales = ask(10, 16, "Enter sales in dollars: $ ");
  margin.break_even_sales = ask(12, 16, "Enter sales at breakeven point: $ ");

  const FormulaOutcome fault = work_out(margin);
  begin_result_screen();
  if (fault) {
    show_fault(14, 10, *fault);
    return;
  }
  console_.move_cursor(14, 10);
  console_.print_text("The margin of safety is:");
  console_.print_amount(margin.margin_percent);
  console_.print_text("% or $");
  console_.print_amount(margin.margin_dollars, PrintEnding::new_line);
}

void Brevant::profit_volume_ratio() {
  ProfitVolumeRatio& ratio = values_.profit_volume_ratio;
  ratio.sales = ask(10, 16, "Enter sales: $");
  ratio.variable_expense = ask(12, 16, "Enter variable expense: $");

  const FormulaOutcome fault = work_out(ratio);
  begin_result_screen();
  if (fault) {
    show_fault(14, 16, *fault);
    return;
  }
  show_figure(14, 16, "Profit volume ratio is:", PrintEnding::stay, ratio.ratio_percent, "%");
}

}  // namespace brevant
