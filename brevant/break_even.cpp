// The cost-volume-profit calculators: break-even sales, the sales a target
// net income needs, the margin of safety and the profit-volume ratio. Each
// asks, works out its formula and shows the answer under the questions; the
// formulas themselves are in ratio_formulas.
#include "ratio_formulas.h"
#include "worksheet.h"

namespace brevant {

using console::PrintEnding;

// Divides the fixed costs by the share of sales left after variable costs: 10000 at .45 gives
// 10000 / .55 = 18181.82. A rate typed as 45 is used as it stands: 10000 / -44 = -227.27.
void break_even_point(Worksheet& sheet) {
  BreakEvenPoint& point = sheet.values().break_even_point;
  // The entry without a field is the first line of a two-line question: it is shown but takes no
  // answer, so two answers serve these three entries.
  static constexpr Question<BreakEvenPoint> questions[] = {
      {5, 10, "Enter estimated fixed costs & expenses $ ", &BreakEvenPoint::fixed_costs},
      {7, 10, "Enter estimated variable cost & expenses"},
      {8, 10, "as a percent of sales (Ex: .45) ", &BreakEvenPoint::variable_rate},
  };
  sheet.ask_questions(point, questions);

  // work_out runs first, as the argument, and leaves its result in point. On a fault the message
  // takes row 12 and the return leaves row 13 blank.
  if (!sheet.begin_results(work_out(point), 12, 10)) return;
  sheet.show_text(12, 10, "The break-even point is");
  sheet.move_to(13, 10);
  // Needs the money picture, which run_entry sets beforehand because this calculator's table row
  // asks for it.
  sheet.say_money(point.break_even_sales);
  sheet.say(" of sales revenue.", PrintEnding::new_line);
}

// Fixed costs and the wanted income are both covered by what variable costs leave: (10000 + 5000)
// / (1 - .60) = 37500.
void sales_analysis(Worksheet& sheet) {
  SalesAnalysis& analysis = sheet.values().sales_analysis;
  static constexpr Question<SalesAnalysis> questions[] = {
      {5, 10, "Enter estimated fixed costs & expenses: $ ", &SalesAnalysis::fixed_costs},
      {7, 10, "Enter estimated variable costs & expenses as a per cent of sales"},
      {8, 10, "(Ex: .60). ", &SalesAnalysis::variable_rate},
      {10, 10, "Enter desired net income: $ ", &SalesAnalysis::net_income},
  };
  sheet.ask_questions(analysis, questions);

  if (!sheet.begin_results(work_out(analysis), 12, 10)) return;
  sheet.show_text(12, 10, "Sales volume required to yeild net");
  sheet.move_to(13, 10);
  sheet.say("income of $");
  sheet.say_figure(analysis.net_income);
  sheet.say(" would be: $");
  sheet.say_figure(analysis.sales_needed, PrintEnding::new_line);
}

// The percentage is of actual sales, not of break-even sales: 80000 against 100000 gives -20000 /
// 80000 = -25%.
void margin_of_safety(Worksheet& sheet) {
  MarginOfSafety& margin = sheet.values().margin_of_safety;
  static constexpr Question<MarginOfSafety> questions[] = {
      {10, 16, "Enter sales in dollars: $ ", &MarginOfSafety::sales},
      {12, 16, "Enter sales at breakeven point: $ ", &MarginOfSafety::break_even_sales},
  };
  sheet.ask_questions(margin, questions);

  if (!sheet.begin_results(work_out(margin), 14, 10)) return;
  sheet.move_to(14, 10);
  sheet.say("The margin of safety is:");
  sheet.say_figure(margin.margin_percent);
  sheet.say("% or $");
  sheet.say_figure(margin.margin_dollars, PrintEnding::new_line);
}

// The share of sales left after variable expense: (100000 - 60000) / 100000 shows as 40%.
void profit_volume_ratio(Worksheet& sheet) {
  ProfitVolumeRatio& ratio = sheet.values().profit_volume_ratio;
  static constexpr Question<ProfitVolumeRatio> questions[] = {
      {10, 16, "Enter sales: $", &ProfitVolumeRatio::sales},
      {12, 16, "Enter variable expense: $", &ProfitVolumeRatio::variable_expense},
  };
  sheet.ask_questions(ratio, questions);

  if (!sheet.begin_results(work_out(ratio), 14, 16)) return;
  sheet.show_figure(14, 16, "Profit volume ratio is:", PrintEnding::stay, ratio.ratio_percent, "%");
}

}  // namespace brevant
