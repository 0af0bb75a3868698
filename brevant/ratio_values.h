// Every value the ratio calculator keeps: the menu selection, the money
// picture, the option answer and each calculator's inputs and results. All
// start at 0 or empty, and the program assigns a fresh record after every
// calculator, so nothing carries over from one calculator to the next.
// Money is in dollars; a field named ..._percent holds a whole percentage
// (25 for 25%), a field named ratio holds so many to one.
#pragma once

#include <string>

#include "console/amount.h"

namespace brevant {

using console::Amount;

struct BreakEvenPoint {
  Amount fixed_costs = 0;
  Amount variable_rate = 0;  // variable costs as a fraction of sales, .45 for 45%
  Amount break_even_sales = 0;

  friend bool operator==(const BreakEvenPoint&, const BreakEvenPoint&) = default;
};

struct SalesAnalysis {
  Amount fixed_costs = 0;
  Amount variable_rate = 0;
  Amount net_income = 0;  // the net income the user wants to earn
  Amount sales_needed = 0;

  friend bool operator==(const SalesAnalysis&, const SalesAnalysis&) = default;
};

struct MarginOfSafety {
  Amount sales = 0;
  Amount break_even_sales = 0;
  Amount margin_percent = 0;
  Amount margin_dollars = 0;

  friend bool operator==(const MarginOfSafety&, const MarginOfSafety&) = default;
};

struct ProfitVolumeRatio {
  Amount sales = 0;
  Amount variable_expense = 0;
  Amount ratio_percent = 0;

  friend bool operator==(const ProfitVolumeRatio&, const ProfitVolumeRatio&) = default;
};

struct CurrentRatio {
  Amount current_assets = 0;
  Amount current_liabilities = 0;
  Amount working_capital = 0;
  Amount ratio = 0;

  friend bool operator==(const CurrentRatio&, const CurrentRatio&) = default;
};

struct AcidTestRatio {
  Amount cash = 0;
  Amount marketable_securities = 0;
  Amount receivables = 0;
  Amount inventories = 0;
  Amount current_liabilities = 0;
  Amount total_current_assets = 0;
  Amount working_capital = 0;
  Amount ratio = 0;

  friend bool operator==(const AcidTestRatio&, const AcidTestRatio&) = default;
};

struct DaysSalesInReceivables {
  Amount receivables = 0;  // accounts receivable at the end of the year
  Amount net_sales = 0;    // net sales on account over the year
  Amount average_daily_sales = 0;
  Amount days = 0;

  friend bool operator==(const DaysSalesInReceivables&, const DaysSalesInReceivables&) = default;
};

struct AssetsToLiabilitiesRatio {
  Amount plant_assets = 0;
  Amount long_term_liabilities = 0;
  Amount ratio = 0;

  friend bool operator==(const AssetsToLiabilitiesRatio&,
                         const AssetsToLiabilitiesRatio&) = default;
};

struct EquityRatio {
  Amount equity = 0;
  Amount total_assets = 0;
  Amount ratio_percent = 0;

  friend bool operator==(const EquityRatio&, const EquityRatio&) = default;
};

struct SalesToAssetsRatio {
  Amount net_sales = 0;
  Amount assets_at_start = 0;  // total assets less long-term investments
  Amount assets_at_end = 0;
  Amount average_assets = 0;
  Amount ratio = 0;

  friend bool operator==(const SalesToAssetsRatio&, const SalesToAssetsRatio&) = default;
};

struct ReturnOnAssets {
  Amount sales = 0;
  Amount operating_expenses = 0;
  Amount assets_employed = 0;
  Amount net_income = 0;
  Amount income_to_sales_percent = 0;
  Amount return_percent = 0;

  friend bool operator==(const ReturnOnAssets&, const ReturnOnAssets&) = default;
};

struct AverageRateOfReturn {
  Amount cost = 0;
  Amount life = 0;        // years
  Amount net_income = 0;  // over the whole life
  Amount average_net_income = 0;
  Amount average_investment = 0;
  Amount rate_percent = 0;

  friend bool operator==(const AverageRateOfReturn&, const AverageRateOfReturn&) = default;
};

struct InventoryTurnover {
  Amount merchandise_sold = 0;  // cost of merchandise sold
  Amount inventory_at_start = 0;
  Amount inventory_at_end = 0;
  Amount total_inventory = 0;
  Amount average_inventory = 0;
  Amount turnover = 0;

  friend bool operator==(const InventoryTurnover&, const InventoryTurnover&) = default;
};

struct EquityToLiabilitiesRatio {
  Amount equity = 0;
  Amount total_liabilities = 0;
  Amount ratio = 0;

  friend bool operator==(const EquityToLiabilitiesRatio&,
                         const EquityToLiabilitiesRatio&) = default;
};

struct RateEarnedOnTotalAssets {
  Amount net_income = 0;  // after income tax
  Amount interest_expense = 0;
  Amount assets_at_start = 0;
  Amount assets_at_end = 0;
  Amount income_and_interest = 0;
  Amount total_assets = 0;  // start and end of the year added
  Amount average_assets = 0;
  Amount rate_percent = 0;

  friend bool operator==(const RateEarnedOnTotalAssets&, const RateEarnedOnTotalAssets&) = default;
};

// Counts of employees are ordinary amounts; nothing checks that they are whole.
struct LaborTurnover {
  Amount employees_at_start = 0;
  Amount employees_at_end = 0;
  Amount separations = 0;
  Amount days_in_month = 0;  // the annual rate only
  Amount average_employees = 0;
  Amount rate_percent = 0;

  friend bool operator==(const LaborTurnover&, const LaborTurnover&) = default;
};

struct RatioValues {
  Amount selection = 0;
  std::string money_picture;
  std::string option;  // the labor turnover option answer, as typed

  BreakEvenPoint break_even_point;
  SalesAnalysis sales_analysis;
  MarginOfSafety margin_of_safety;
  ProfitVolumeRatio profit_volume_ratio;
  CurrentRatio current_ratio;
  AcidTestRatio acid_test_ratio;
  DaysSalesInReceivables days_sales_in_receivables;
  AssetsToLiabilitiesRatio assets_to_liabilities_ratio;
  EquityRatio equity_ratio;
  SalesToAssetsRatio sales_to_assets_ratio;
  ReturnOnAssets return_on_assets;
  AverageRateOfReturn average_rate_of_return;
  InventoryTurnover inventory_turnover;
  EquityToLiabilitiesRatio equity_to_liabilities_ratio;
  RateEarnedOnTotalAssets rate_earned_on_total_assets;
  LaborTurnover labor_turnover;

  friend bool operator==(const RatioValues&, const RatioValues&) = default;
};

}  // namespace brevant
