// The turnover and return ratios: sales to assets, return on assets, average
// rate of return, inventory turnover, equity to liabilities and the rate
// earned on total assets. Each asks, works out its formula and shows the
// answer; the formulas themselves are in ratio_formulas.
#include "ratio_formulas.h"
#include "worksheet.h"

namespace brevant {

using console::PrintEnding;

// The record is a reference into the program's values, so the answers and the worked-out fields
// stay there after the function returns. Every calculator here keeps the same order: ask_questions
// fills the typed fields, work_out derives the rest or reports a fault, and begin_results decides
// whether anything is shown.
void sales_to_assets_ratio(Worksheet& sheet) {
  SalesToAssetsRatio& ratio = sheet.values().sales_to_assets_ratio;
  // The second entry names no field, so ask_questions shows it as text and reads nothing. Because
  // it ends in a colon it heads both questions after it: the first is kept as "Total assets
  // excluding long-term investments at: start of year: $".
  static constexpr Question<SalesToAssetsRatio> questions[] = {
      {5, 16, "Enter net sales: $", &SalesToAssetsRatio::net_sales},
      {7, 16, "Total assets excluding long-term investments at:"},
      {9, 16, "start of year: $", &SalesToAssetsRatio::assets_at_start},
      {11, 16, "end of year: $", &SalesToAssetsRatio::assets_at_end},
  };
  sheet.ask_questions(ratio, questions);

  // work_out is an argument, so it has finished before begin_results changes the colours. On a
  // fault the message takes the place of the first result, at row 14, column 16, and the return
  // keeps the derived fields off the screen.
  if (!sheet.begin_results(work_out(ratio), 14, 16)) return;
  sheet.show_money(14, 16, "Average yearly assets: ", ratio.average_assets);
  // The unit ":1" is only printed; the kept row holds the label and the bare ratio.
  sheet.show_figure(17, 10, "Ratio of net sales to assets: ", PrintEnding::next_zone, ratio.ratio,
                    ":1");
}

void return_on_assets(Worksheet& sheet) {
  ReturnOnAssets& assets = sheet.values().return_on_assets;
  // No entry is a text, so no heading builds up and each answer is named by its own prompt.
  static constexpr Question<ReturnOnAssets> questions[] = {
      {3, 26, "Enter sales: $", &ReturnOnAssets::sales},
      {5, 26, "Enter operating expenses: $", &ReturnOnAssets::operating_expenses},
      {7, 26, "Enter assets employed: $", &ReturnOnAssets::assets_employed},
  };
  sheet.ask_questions(assets, questions);

  if (!sheet.begin_results(work_out(assets), 10, 10)) return;
  sheet.show_money_at(10, 10, "Sales:", 40, assets.sales);
  sheet.show_money_at(11, 10, "Operating expense:", 40, assets.operating_expenses);
  // The rule starts at column 40, where the amounts above and below are tabbed to, and its twelve
  // characters match the width of the picture "$########.##". Moving the value column means moving
  // the rule too.
  sheet.show_text(12, 40, "------------");
  sheet.show_money_at(13, 10, "Net income:", 40, assets.net_income);
  sheet.show_figure_at(16, 10, "Ratio of net income to sales:", 40, assets.income_to_sales_percent,
                       "%");
  sheet.show_money_at(18, 10, "Assets employed:", 40, assets.assets_employed);
  sheet.show_figure_at(20, 10, "Return on assets:", 40, assets.return_percent, "%");
}

void average_rate_of_return(Worksheet& sheet) {
  AverageRateOfReturn& asset = sheet.values().average_rate_of_return;
  static constexpr Question<AverageRateOfReturn> questions[] = {
      {3, 16, "Enter cost of asset: $", &AverageRateOfReturn::cost},
      {5, 16, "Enter life of asset: ", &AverageRateOfReturn::life},
      {7, 16, "Enter net income asset is expected to yield: $", &AverageRateOfReturn::net_income},
  };
  sheet.ask_questions(asset, questions);

  if (!sheet.begin_results(work_out(asset), 9, 16)) return;
  sheet.show_money(9, 16, "Asset cost:", asset.cost);
  // The life is a plain figure, not money, so it goes through free format with its unit after it.
  sheet.show_figure(11, 16, "Asset life:", PrintEnding::next_zone, asset.life, "years");
  sheet.show_money(13, 16, "Net income:", asset.net_income);
  sheet.show_money(15, 16, "Average net income:", asset.average_net_income);
  sheet.show_money(17, 16, "Average investment:", asset.average_investment);
  sheet.show_figure(19, 16, "Average rate of return:", PrintEnding::next_zone, asset.rate_percent,
                    "%");
}

void inventory_turnover(Worksheet& sheet) {
  InventoryTurnover& inventory = sheet.values().inventory_turnover;
  // Row 5 is a heading that ends in a colon, so the answers on rows 6 and 7 are kept under "Enter
  // merchandise inventory at:" followed by their own prompts. Without the colon only the first
  // would carry it.
  static constexpr Question<InventoryTurnover> questions[] = {
      {3, 16, "Enter cost of merchandise sold: $", &InventoryTurnover::merchandise_sold},
      {5, 16, "Enter merchandise inventory at:"},
      {6, 20, "Start of year: $", &InventoryTurnover::inventory_at_start},
      {7, 20, "End of year: $", &InventoryTurnover::inventory_at_end},
  };
  sheet.ask_questions(inventory, questions);

  // The results stand alone on a cleared screen.
  if (!sheet.begin_results(work_out(inventory), 5, 10, Worksheet::ResultScreen::cleared)) return;
  // Clearing the screen wiped the questions, so the typed amounts are shown again from the record
  // beside the results drawn from them.
  sheet.show_money(5, 10, "Merchandise sold: ", inventory.merchandise_sold);
  sheet.show_money_at(7, 10, "Inventory at start of year:", 50, inventory.inventory_at_start);
  sheet.show_money_at(8, 10, "Inventory at end of year:", 50, inventory.inventory_at_end);
  sheet.show_text(9, 50, "============");
  sheet.show_money_at(10, 10, "Total:", 50, inventory.total_inventory);
  sheet.show_money_at(12, 10, "Average:", 50, inventory.average_inventory);
  // Turnover has no unit, but the empty text must still be passed: printing it is what ends the
  // line.
  sheet.show_figure_at(14, 10, "Merchandise inventory turnover:", 50, inventory.turnover, "");
}

void equity_to_liabilities_ratio(Worksheet& sheet) {
  EquityToLiabilitiesRatio& ratio = sheet.values().equity_to_liabilities_ratio;
  static constexpr Question<EquityToLiabilitiesRatio> questions[] = {
      {5, 16, "Enter total stockholders equity: $", &EquityToLiabilitiesRatio::equity},
      {7, 16, "Enter total liabilities: $", &EquityToLiabilitiesRatio::total_liabilities},
  };
  sheet.ask_questions(ratio, questions);

  // The questions stay on rows 5 and 7, so results, or the fault in their place, start below them
  // at row 10.
  if (!sheet.begin_results(work_out(ratio), 10, 16)) return;
  sheet.show_money(10, 16, "Stockholders equity: ", ratio.equity);
  sheet.show_money(12, 16, "Total liabilities: ", ratio.total_liabilities);
  // With stay the figure follows the label directly instead of moving to the next print zone.
  sheet.show_figure(15, 10, "Ratio of stockholder's equity to liabilities:", PrintEnding::stay,
                    ratio.ratio, ":1");
}

void rate_earned_on_total_assets(Worksheet& sheet) {
  RateEarnedOnTotalAssets& rate = sheet.values().rate_earned_on_total_assets;
  static constexpr Question<RateEarnedOnTotalAssets> questions[] = {
      {5, 16, "Enter net income after income tax: $", &RateEarnedOnTotalAssets::net_income},
      {7, 16, "Enter interest expense: $", &RateEarnedOnTotalAssets::interest_expense},
      {9, 16, "Enter assets at start of year: $", &RateEarnedOnTotalAssets::assets_at_start},
      {11, 16, "Enter assets at end of year: $", &RateEarnedOnTotalAssets::assets_at_end},
  };
  // Each answer is stored in the record as it is accepted, so all four are there for work_out and
  // for the results screen, which repeats them after the questions are gone.
  sheet.ask_questions(rate, questions);

  // The results stand alone on a cleared screen.
  if (!sheet.begin_results(work_out(rate), 5, 16, Worksheet::ResultScreen::cleared)) return;
  sheet.show_money_at(5, 16, "Net income:", 50, rate.net_income);
  sheet.show_money_at(7, 16, "Interest expense:", 50, rate.interest_expense);
  sheet.show_text(8, 50, "============");
  sheet.show_money_at(9, 16, "Total:", 50, rate.income_and_interest);
  sheet.show_money_at(12, 16, "Total assets at start of year:", 50, rate.assets_at_start);
  sheet.show_money_at(14, 16, "Total assets at end of year:", 50, rate.assets_at_end);
  sheet.show_text(15, 50, "============");
  // This label is also used for the income sum on row 9, so the kept figures hold two rows named
  // "Total:" for this calculator, told apart only by their order.
  sheet.show_money_at(16, 16, "Total:", 50, rate.total_assets);
  sheet.show_money_at(18, 16, "Average:", 50, rate.average_assets);
  sheet.show_figure(20, 16, "Rate earned on total assets: ", PrintEnding::stay, rate.rate_percent,
                    "%");
}

}  // namespace brevant
