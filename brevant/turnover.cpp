// Menu entries 10 to 15, the turnover and return ratios: sales to assets,
// return on assets, average rate of return, inventory turnover, equity to
// liabilities and the rate earned on total assets. Each asks, works out its
// formula and shows the answer; the formulas themselves are in ratio_formulas.
#include "brevant.h"
#include "ratio_formulas.h"

namespace brevant {

using console::PrintEnding;

void Brevant::sales_to_assets_ratio() {
  SalesToAssetsRatio& ratio = values_.sales_to_assets_ratio;
  ratio.net_sales = ask(5, 16, "Enter net sales: $");
  show_text(7, 16, "Total assets excluding long-term investments at:");
  ratio.assets_at_start = ask(9, 16, "start of year: $");
  ratio.assets_at_end = ask(11, 16, "end of year: $");

  const FormulaOutcome fault = work_out(ratio);
  begin_result_screen();
  if (fault) {
    show_fault(14, 16, *fault);
    return;
  }
  show_money(14, 16, "Average yearly assets: ", ratio.average_assets);
  show_figure(17, 10, "Ratio of net sales to assets: ", PrintEnding::next_zone, ratio.ratio, ":1");
}

void Brevant::return_on_assets() {
  ReturnOnAssets& assets = values_.return_on_assets;
  assets.sales = ask(3, 26, "Enter sales: $");
  assets.operating_expenses = ask(5, 26, "Enter operating expenses: $");
  assets.assets_employed = ask(7, 26, "Enter assets employed: $");

  const FormulaOutcome fault = work_out(assets);
  begin_result_screen();
  if (fault) {
    show_fault(10, 10, *fault);
    return;
  }
  show_money_at(10, 10, "Sales:", 40, assets.sales);
  show_money_at(11, 10, "Operating expense:", 40, assets.operating_expenses);
  show_text(12, 40, "------------");
  show_money_at(13, 10, "Net income:", 40, assets.net_income);
  show_figure_at(16, 10, "Ratio of net income to sales:", 40, assets.income_to_sales_percent, "%");
  show_money_at(18, 10, "Assets employed:", 40, assets.assets_employed);
  show_figure_at(20, 10, "Return on assets:", 40, assets.return_percent, "%");
}

void Brevant::average_rate_of_return() {
  AverageRateOfReturn& asset = values_.average_rate_of_return;
  asset.cost = ask(3, 16, "Enter cost of asset: $");
  asset.life = ask(5, 16, "Enter life of asset: ");
  asset.net_income = ask(7, 16, "Enter net income asset is expected to yield: $");

  const FormulaOutcome fault = work_out(asset);
  begin_result_screen();
  if (fault) {
    show_fault(9, 16, *fault);
    return;
  }
  show_money(9, 16, "Asset cost:", asset.cost);
  show_figure(11, 16, "Asset life:", PrintEnding::next_zone, asset.life, "years");
  show_money(13, 16, "Net income:", asset.net_income);
  show_money(15, 16, "Average net income:", asset.average_net_income);
  show_money(17, 16, "Average investment:", asset.average_investment);
  show_figure(19, 16, "Average rate of return:", PrintEnding::next_zone, asset.rate_percent, "%");
}

void Brevant::inventory_turnover() {
  InventoryTurnover& inventory = values_.inventory_turnover;
  inventory.merchandise_sold = ask(3, 16, "Enter cost of merchandise sold: $");
  show_text(5, 16, "Enter merchandise inventory at:");
  inventory.inventory_at_start = ask(6, 20, "Start of year: $");
  inventory.inventory_at_end = ask(7, 20, "End of year: $");

  const FormulaOutcome fault = work_out(inventory);
  // The results stand alone on a cleared screen.
  begin_result_screen();
  console_.clear_screen();
  if (fault) {
    show_fault(5, 10, *fault);
    return;
  }
  show_money(5, 10, "Merchandise sold: ", inventory.merchandise_sold);
  show_money_at(7, 10, "Inventory at start of year:", 50, inventory.inventory_at_start);
  show_money_at(8, 10, "Inventory at end of year:", 50, inventory.inventory_at_end);
  show_text(9, 50, "============");
  show_money_at(10, 10, "Total:", 50, inventory.total_inventory);
  show_money_at(12, 10, "Average:", 50, inventory.average_inventory);
  show_figure_at(14, 10, "Merchandise inventory turnover:", 50, inventory.turnover, "");
}

void Brevant::equity_to_liabilities_ratio() {
  EquityToLiabilitiesRatio& ratio = values_.equity_to_liabilities_ratio;
  ratio.equity = ask(5, 16, "Enter total stockholders equity: $");
  ratio.total_liabilities = ask(7, 16, "Enter total liabilities: $");

  const FormulaOutcome fault = work_out(ratio);
  begin_result_screen();
  if (fault) {
    show_fault(10, 16, *fault);
    return;
  }
  show_money(10, 16, "Stockholders equity: ", ratio.equity);
  show_money(12, 16, "Total liabilities: ", ratio.total_liabilities);
  show_figure(15, 10, "Ratio of stockholder's equity to liabilities:", PrintEnding::stay,
              ratio.ratio, ":1");
}

void Brevant::rate_earned_on_total_assets() {
  RateEarnedOnTotalAssets& rate = values_.rate_earned_on_total_assets;
  rate.net_income = ask(5, 16, "Enter net income after income tax: $");
  rate.interest_expense = ask(7, 16, "Enter interest expense: $");
  rate.assets_at_start = ask(9, 16, "Enter assets at start of year: $");
  rate.assets_at_end = ask(11, 16, "Enter assets at end of year: $");

  const FormulaOutcome fault = work_out(rate);
  // The results stand alone on a cleared screen.
  begin_result_screen();
  console_.clear_screen();
  if (fault) {
    show_fault(5, 16, *fault);
    return;
  }
  show_money_at(5, 16, "Net income:", 50, rate.net_income);
  show_money_at(7, 16, "Interest expense:", 50, rate.interest_expense);
  show_text(8, 50, "============");
  show_money_at(9, 16, "Total:", 50, rate.income_and_interest);
  show_money_at(12, 16, "Total assets at start of year:", 50, rate.assets_at_start);
  show_money_at(14, 16, "Total assets at end of year:", 50, rate.assets_at_end);
  show_text(15, 50, "============");
  show_money_at(16, 16, "Total:", 50, rate.total_assets);
  show_money_at(18, 16, "Average:", 50, rate.average_assets);
  show_figure(20, 16, "Rate earned on total assets: ", PrintEnding::stay, rate.rate_percent, "%");
}

}  // namespace brevant
