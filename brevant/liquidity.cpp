// The balance-sheet ratios: current ratio, acid-test ratio, days' sales in
// receivables, plant assets to long-term liabilities and the equity ratio.
// Each asks, works out its formula and shows the answer under the questions;
// the formulas themselves are in ratio_formulas.
#include "ratio_formulas.h"
#include "worksheet.h"

namespace brevant {

using console::PrintEnding;

// Five calculators that share one path: each takes its record from the worksheet's values, has the
// answers stored in it through pointers to its fields, runs the formula on that same record and
// shows the results from it. In four of them begin_results receives the formula's outcome and the
// place for a fault message, and a false return ends the calculator before any result is shown.
// The current ratio instead runs its formula in two parts, so that the balance lines stay on the
// screen when the ratio cannot be divided.
void current_ratio(Worksheet& sheet) {
  CurrentRatio& ratio = sheet.values().current_ratio;
  // Each entry holds the screen row and column, the prompt and the field that takes the answer.
  // The record is passed separately, so the table itself holds no answers and can be constant.
  static constexpr Question<CurrentRatio> questions[] = {
      {5, 10, "Enter current assets: $", &CurrentRatio::current_assets},
      {7, 10, "Enter current liabilities: $", &CurrentRatio::current_liabilities},
  };
  sheet.ask_questions(ratio, questions);

  // The balance lines come first; the ratio is divided only once they stand.
  sheet.begin_result_screen();
  sheet.show_money_at(10, 15, "Assets:", 50, ratio.current_assets);
  sheet.show_money_at(12, 15, "Liabilities:", 50, ratio.current_liabilities);
  sheet.show_text(13, 50, "------------");
  // The outcome is empty on success, so this branch is entered only on a fault. A subtraction has
  // no divisor, which leaves a result too large for an amount as the one arithmetic fault; its
  // message takes the place of the working capital.
  if (const FormulaOutcome fault = work_out_working_capital(ratio)) {
    sheet.show_fault(15, 15, *fault);
    return;
  }
  sheet.show_money_at(15, 15, "Working capital:", 50, ratio.working_capital);

  // With assets of 50000 and liabilities of 0, the working capital of 50000 is already on the
  // screen when this division faults, and the message stands where the ratio would.
  if (const FormulaOutcome fault = work_out_current_ratio(ratio)) {
    sheet.show_fault(17, 31, *fault);
    return;
  }
  sheet.show_figure(17, 31, "Current ratio: ", PrintEnding::stay, ratio.ratio, ":1");
}

// For cash 100, securities 50, receivables 150, inventories 200 and liabilities 250, the total is
// 500, the working capital 250 and the ratio 2, shown as 2:1.
void acid_test_ratio(Worksheet& sheet) {
  AcidTestRatio& ratio = sheet.values().acid_test_ratio;
  static constexpr Question<AcidTestRatio> questions[] = {
      {3, 16, "Enter cash: $", &AcidTestRatio::cash},
      {5, 16, "Enter marketable securities: $", &AcidTestRatio::marketable_securities},
      {7, 16, "Enter receivables (net): $", &AcidTestRatio::receivables},
      {9, 16, "Enter inventories: $", &AcidTestRatio::inventories},
      {11, 16, "Enter current liabilities: $", &AcidTestRatio::current_liabilities},
  };
  sheet.ask_questions(ratio, questions);

  // Liabilities of 0 hide the working capital too, although its step has already succeeded,
  // because the whole formula runs before the first result is shown.
  if (!sheet.begin_results(work_out(ratio), 13, 16)) return;
  sheet.show_money(13, 16, "Total Current Assets: ", ratio.total_current_assets);
  sheet.show_money(15, 16, "Working Capital: ", ratio.working_capital);
  sheet.show_money(17, 16, "Current liabilities: ", ratio.current_liabilities);
  sheet.show_figure(19, 16, "Acid-Test Ratio", PrintEnding::next_zone, ratio.ratio, ":1");
}

// Net sales of 365000 make 1000 a day, so receivables of 50000 stand for 50 days. Net sales of
// 1.82 fault although they are not 0, since their daily share rounds to 0.00 before it divides.
void days_sales_in_receivables(Worksheet& sheet) {
  DaysSalesInReceivables& days = sheet.values().days_sales_in_receivables;
  static constexpr Question<DaysSalesInReceivables> questions[] = {
      {5, 16, "Enter accounts receivable at end of year: $", &DaysSalesInReceivables::receivables},
      {7, 16, "Enter net sales on account: $", &DaysSalesInReceivables::net_sales},
  };
  sheet.ask_questions(days, questions);

  if (!sheet.begin_results(work_out(days), 9, 16)) return;
  sheet.show_money_at(9, 16, "Accounts receivable:", 50, days.receivables);
  sheet.show_money_at(10, 16, "Net sales on account:", 50, days.net_sales);
  sheet.show_money_at(12, 16, "Average daily sales:", 50, days.average_daily_sales);
  sheet.show_figure(14, 16, "Average days sales in receivables:", PrintEnding::next_zone, days.days,
                    "");
}

// Plant assets of 300000 over liabilities of 120000 give 2.5, shown as 2.5:1. Only liabilities of
// 0 make the divisor 0; plant assets of 0 give a ratio of 0.
void assets_to_liabilities_ratio(Worksheet& sheet) {
  AssetsToLiabilitiesRatio& ratio = sheet.values().assets_to_liabilities_ratio;
  static constexpr Question<AssetsToLiabilitiesRatio> questions[] = {
      {5, 16, "Enter net plant assets: $", &AssetsToLiabilitiesRatio::plant_assets},
      {7, 16, "Enter long-term liabilities: $", &AssetsToLiabilitiesRatio::long_term_liabilities},
  };
  sheet.ask_questions(ratio, questions);

  if (!sheet.begin_results(work_out(ratio), 13, 10)) return;
  sheet.show_figure(13, 10, "Ratio of plant assets to long-term liabilities: ", PrintEnding::stay,
                    ratio.ratio, ":1");
}

// The ratio is shown as a whole percent with halves rounded up: 1 over 8 is 12.5 percent and shows
// as 13, while an equity of -1 over 8 shows as -12.
void equity_ratio(Worksheet& sheet) {
  EquityRatio& ratio = sheet.values().equity_ratio;
  static constexpr Question<EquityRatio> questions[] = {
      {5, 16, "Enter stockholders equity: $", &EquityRatio::equity},
      {7, 16, "Enter total assets: $", &EquityRatio::total_assets},
  };
  sheet.ask_questions(ratio, questions);

  if (!sheet.begin_results(work_out(ratio), 13, 16)) return;
  sheet.show_figure(13, 16, "Equity ratio:...", PrintEnding::next_zone, ratio.ratio_percent, "%");
}

}  // namespace brevant
