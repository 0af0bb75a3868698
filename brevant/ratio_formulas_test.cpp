// The formulas against worked figures, and the faults they give back
// in place of an answer. No console: the formulas are plain functions.
#include "ratio_formulas.h"

#include <gtest/gtest.h>

#include <functional>

#include "console/error.h"
#include "testing/test_support.h"

namespace brevant {
namespace {

using console::error::division_by_zero;
using console::error::overflow;

// Every expected percent is a whole number that an amount holds exactly, so plain EXPECT_EQ is
// enough. Halves go towards the larger number, not away from 0: 12.5 becomes 13, but -12.5 becomes
// -12.
TEST(RoundPercent, GivesWholePercentsWithHalvesGoingUp) {
  const struct {
    Amount ratio;
    Amount percent;
  } cases[] = {
      {0.256f, 26}, {0.125f, 13},   {-0.125f, -12}, {0.255f, 25},  // 0.255 is stored below
      {0.5f, 50},   {-0.256f, -26}, {0, 0},         {12.345f, 1235},
  };
  for (const auto& c : cases) {
    // A failed EXPECT does not end the loop, so the trace puts the row's own value into the
    // message and tells the rows apart.
    SCOPED_TRACE(c.ratio);
    EXPECT_EQ(round_percent(c.ratio), c.percent);
  }
}

// 1e37 fits an amount, but a hundred times that is 1e39, past the largest single-precision value
// of about 3.4e38. round_percent returns a bare Amount with no room for a fault, so the error is
// caught through error_of instead of being read from a FormulaOutcome.
TEST(RoundPercent, APercentBeyondTheRangeOfAnAmountIsAnOverflow) {
  EXPECT_EQ(test_support::error_of([] { round_percent(1e37f); }), overflow);
}

TEST(BreakEvenFormulas, WorkedFigures) {
  // Fixed costs are divided by what is left of each sales dollar: 10000 / (1 - .45) is 18181.82 to
  // the cent. With 45 typed as the rate the divisor is -44, which gives -227.27 and no fault.
  const struct {
    Amount fixed_costs, variable_rate, break_even_sales;
  } break_even[] = {
      {10000, .45f, 18181.82f},
      {10000, 45, -227.27f},  // the rate typed as a percent, not a fraction
      {100, .5f, 200},
  };
  for (const auto& c : break_even) {
    SCOPED_TRACE(c.variable_rate);
    // The braces fill the fields in the order ratio_values.h declares them, inputs first, and
    // leave the results at 0. Reordering the fields of a record would feed these rows to the wrong
    // inputs without a compile error.
    BreakEvenPoint values{c.fixed_costs, c.variable_rate};
    // An empty outcome converts to false, so this expects that no fault came back.
    EXPECT_FALSE(work_out(values));
    EXPECT_EQ(values.break_even_sales, c.break_even_sales);
  }

  // Fixed costs and wanted income are added, then divided by 1 less the rate. .6f is stored
  // slightly above .6, so 15000 is divided by slightly less than .4; the nearest amount to that
  // quotient is 37500.0039, since amounts of this size lie about 0.0039 apart. Rounding the result
  // to cents would break the first two rows.
  const struct {
    Amount fixed_costs, variable_rate, net_income, sales_needed;
  } sales[] = {
      {10000, .6f, 5000, 37500.0039f},  // shows as 37500
      {1, .7f, 0, 3.33333325f},         // not rounded to 3.33
      {-100, .5f, 50, -100},
  };
  for (const auto& c : sales) {
    SCOPED_TRACE(c.sales_needed);
    SalesAnalysis values{c.fixed_costs, c.variable_rate, c.net_income};
    EXPECT_FALSE(work_out(values));
    EXPECT_EQ(values.sales_needed, c.sales_needed);
  }

  // The percentage is taken of sales, not of break-even sales: (80000 - 100000) / 80000 is -25%,
  // where dividing by 100000 would give -20%.
  const struct {
    Amount sales, break_even_sales, margin_percent, margin_dollars;
  } margins[] = {
      {100000, 80000, 20, 20000},
      {80000, 100000, -25, -20000},
      {100.5f, 0.25f, 100, 100.25f},  // 99.75% goes up; the dollars are not rounded
  };
  for (const auto& c : margins) {
    SCOPED_TRACE(c.sales);
    MarginOfSafety values{c.sales, c.break_even_sales};
    EXPECT_FALSE(work_out(values));
    EXPECT_EQ(values.margin_percent, c.margin_percent);
    EXPECT_EQ(values.margin_dollars, c.margin_dollars);
  }

  // What sales leave after the variable expense is divided by sales: (100 - 12.5) / 100 is 87.5%.
  // An expense above sales gives a negative percentage, not a fault.
  const struct {
    Amount sales, variable_expense, ratio_percent;
  } profit[] = {
      {100000, 60000, 40},
      {100, 12.5f, 88},    // 87.5 goes up
      {100, 112.5f, -12},  // -12.5 goes up too
  };
  for (const auto& c : profit) {
    SCOPED_TRACE(c.variable_expense);
    ProfitVolumeRatio values{c.sales, c.variable_expense};
    EXPECT_FALSE(work_out(values));
    EXPECT_EQ(values.ratio_percent, c.ratio_percent);
  }
}

TEST(LiquidityFormulas, WorkedFigures) {
  // The ratio is kept to two decimals with halves going up, so 2 / 3 is expected as 0.67.
  const struct {
    Amount assets, liabilities, working_capital, ratio;
  } current[] = {
      {50000, 20000, 30000, 2.5f},
      {2, 3, -1, 0.67f},
      {-1, 8, -9, -0.12f},  // -0.125 rounds up to -0.12
  };
  for (const auto& c : current) {
    SCOPED_TRACE(c.assets);
    CurrentRatio values{c.assets, c.liabilities};
    // Both parts work on the same record, as in the calculator. The second does not depend on the
    // first having run: the fault cases below call work_out_current_ratio on its own.
    EXPECT_FALSE(work_out_working_capital(values));
    EXPECT_FALSE(work_out_current_ratio(values));
    EXPECT_EQ(values.working_capital, c.working_capital);
    EXPECT_EQ(values.ratio, c.ratio);
  }

  // In the last row working capital also comes from the unrounded sum: 16777217 - 100 is 16777117,
  // while the stored total would give 16777116. Storing the sum in an amount before using it would
  // therefore break two of the three results.
  const struct {
    Amount cash, securities, receivables, inventories, liabilities;
    Amount total, working_capital, ratio;
  } acid[] = {
      {10000, 5000, 15000, 20000, 25000, 50000, 25000, 2},
      {10000, 5000, 15000, 0, 25000, 30000, 5000, 1.2f},  // without the inventories
      // The ratio divides the sum as evaluated (16777217), not the total as
      // stored (16777216), which would give 167772.16.
      {16777216, 1, 0, 0, 100, 16777216, 16777117, 167772.17f},
  };
  for (const auto& c : acid) {
    SCOPED_TRACE(c.cash);
    AcidTestRatio values{c.cash, c.securities, c.receivables, c.inventories, c.liabilities};
    EXPECT_FALSE(work_out(values));
    EXPECT_EQ(values.total_current_assets, c.total);
    EXPECT_EQ(values.working_capital, c.working_capital);
    EXPECT_EQ(values.ratio, c.ratio);
  }

  // Net sales are spread over 365 days and rounded to cents, and receivables are divided by that
  // rounded figure. 100000 / 365 is kept as 273.97, and 20000 / 273.97 is 73 to the whole day. In
  // the last row an exact -0.005 would have gone up to 0 and ended in a division by zero; only the
  // stored excess takes it to -0.01.
  const struct {
    Amount receivables, net_sales, daily_sales, days;
  } days[] = {
      {50000, 365000, 1000, 50},
      {20000, 100000, 273.97f, 73},
      // Divides by the rounded 0.01, not by 0.0050137 (which gives 199453).
      {1000, 1.83f, 0.01f, 100000},
      // -1.825 is stored a little beyond it, so its daily sales round to -0.01.
      {1000, -1.825f, -0.01f, -100000},
  };
  for (const auto& c : days) {
    SCOPED_TRACE(c.net_sales);
    DaysSalesInReceivables values{c.receivables, c.net_sales};
    EXPECT_FALSE(work_out(values));
    EXPECT_EQ(values.average_daily_sales, c.daily_sales);
    EXPECT_EQ(values.days, c.days);
  }

  AssetsToLiabilitiesRatio plant{300000, 120000};
  EXPECT_FALSE(work_out(plant));
  EXPECT_EQ(plant.ratio, 2.5f);

  // Thirds cover rounding both ways, 33.3 down and 66.7 up, and -1 / 8 is the negative half,
  // -12.5, that goes up to -12.
  const struct {
    Amount equity, assets, percent;
  } equity[] = {{400000, 1000000, 40}, {1, 3, 33}, {2, 3, 67}, {-1, 8, -12}};
  for (const auto& c : equity) {
    SCOPED_TRACE(c.equity);
    EquityRatio values{c.equity, c.assets};
    EXPECT_FALSE(work_out(values));
    EXPECT_EQ(values.ratio_percent, c.percent);
  }
}

TEST(TurnoverFormulas, WorkedFigures) {
  // Net sales are divided by the mean of the two asset figures. In the second row 1 / 0.0125 is
  // 80; an average rounded to 0.01 would give 100.
  const struct {
    Amount net_sales, at_start, at_end, average, ratio;
  } sales[] = {
      {500000, 180000, 220000, 200000, 2.5f},
      {1, 0.005f, 0.02f, 0.0125f, 80},  // the average is not rounded to cents
  };
  for (const auto& c : sales) {
    SCOPED_TRACE(c.net_sales);
    SalesToAssetsRatio values{c.net_sales, c.at_start, c.at_end};
    EXPECT_FALSE(work_out(values));
    // 0.005 and 0.02 have no exact binary form, so their average may differ from the literal
    // 0.0125f in the last places. EXPECT_FLOAT_EQ allows for that, up to four units in the last
    // place.
    EXPECT_FLOAT_EQ(values.average_assets, c.average);
    EXPECT_EQ(values.ratio, c.ratio);
  }

  // One net income feeds both percentages: 30000 is 15% of sales of 200000 and 20% of assets of
  // 150000. Expenses above sales carry a loss through as negative percentages.
  const struct {
    Amount sales, expenses, assets, net_income, to_sales, to_assets;
  } returns[] = {
      {200000, 170000, 150000, 30000, 15, 20},
      {100, 150, 100, -50, -50, -50},
  };
  for (const auto& c : returns) {
    SCOPED_TRACE(c.sales);
    ReturnOnAssets values{c.sales, c.expenses, c.assets};
    EXPECT_FALSE(work_out(values));
    EXPECT_EQ(values.net_income, c.net_income);
    EXPECT_EQ(values.income_to_sales_percent, c.to_sales);
    EXPECT_EQ(values.return_percent, c.to_assets);
  }

  // For a life of 5 the income averages 4000 / 5 = 800 and the investment 2 * 10000 / 5 = 4000, so
  // the rate is 20%. The life divides both averages and cancels out of the rate.
  const struct {
    Amount cost, life, net_income, average_income, average_investment, percent;
  } rates[] = {
      // Twice the cost over the life: 20%, not the 16% of half the cost.
      {10000, 5, 4000, 800, 4000, 20},
      {10000, 10, 4000, 400, 2000, 20},  // the life changes only the averages
  };
  for (const auto& c : rates) {
    SCOPED_TRACE(c.life);
    AverageRateOfReturn values{c.cost, c.life, c.net_income};
    EXPECT_FALSE(work_out(values));
    EXPECT_EQ(values.average_net_income, c.average_income);
    EXPECT_EQ(values.average_investment, c.average_investment);
    EXPECT_EQ(values.rate_percent, c.percent);
  }

  // Unlike the average assets above, the average inventory is rounded to cents before it is used
  // as the divisor.
  const struct {
    Amount sold, at_start, at_end, total, average, turnover;
  } inventories[] = {
      {120000, 25000, 35000, 60000, 30000, 4},
      // 0.03 is stored below it, so the average rounds to 0.01 and the
      // turnover divides by that: 10000, not 6666.67.
      {100, 0.01f, 0.02f, 0.03f, 0.01f, 10000},
  };
  for (const auto& c : inventories) {
    SCOPED_TRACE(c.at_start);
    InventoryTurnover values{c.sold, c.at_start, c.at_end};
    EXPECT_FALSE(work_out(values));
    EXPECT_EQ(values.total_inventory, c.total);
    EXPECT_EQ(values.average_inventory, c.average);
    EXPECT_EQ(values.turnover, c.turnover);
  }

  EquityToLiabilitiesRatio equity{300000, 200000};
  EXPECT_FALSE(work_out(equity));
  EXPECT_EQ(equity.ratio, 1.5f);

  // Interest is added back to income before dividing by the average assets: (40000 + 10000) /
  // 500000 is 10%. In the second row 1 / 0.0125 is 8000%; an average rounded to 0.01 would give
  // 10000%.
  const struct {
    Amount income, interest, at_start, at_end, income_and_interest, total, average, percent;
  } earned[] = {
      {40000, 10000, 450000, 550000, 50000, 1000000, 500000, 10},
      {1, 0, 0.005f, 0.02f, 1, 0.025f, 0.0125f, 8000},  // the average is not rounded
  };
  for (const auto& c : earned) {
    SCOPED_TRACE(c.income);
    RateEarnedOnTotalAssets values{c.income, c.interest, c.at_start, c.at_end};
    EXPECT_FALSE(work_out(values));
    EXPECT_EQ(values.income_and_interest, c.income_and_interest);
    EXPECT_FLOAT_EQ(values.total_assets, c.total);
    EXPECT_FLOAT_EQ(values.average_assets, c.average);
    EXPECT_EQ(values.rate_percent, c.percent);
  }
}

TEST(LaborTurnoverFormulas, WorkedFigures) {
  // days_in_month is left at 0 here and in the next record, so a monthly rate that divided by it
  // would fail.
  LaborTurnover monthly{100, 110, 6};
  EXPECT_FALSE(work_out_monthly(monthly));
  EXPECT_EQ(monthly.average_employees, 105);
  EXPECT_EQ(monthly.rate_percent, 6) << "6 / 105 is 5.71%";

  // The average keeps its half employee: 1 / 3.5 is 28.57%, shown as 29, while an average rounded
  // to 4 would give 25.
  LaborTurnover fractions{3, 4, 1};
  EXPECT_FALSE(work_out_monthly(fractions));
  EXPECT_EQ(fractions.average_employees, 3.5f);
  EXPECT_EQ(fractions.rate_percent, 29);

  // The monthly rate is scaled by 365 over the days in the month before any rounding: 6 / 105 *
  // 365 / 30 is 69.52%, so 70. Starting from the rounded 6% would give 73. The annual formula also
  // fills in the average itself, with no monthly call first.
  const struct { Amount days, percent; } annual[] = {{30, 70}, {31, 67}, {28, 74}};
  for (const auto& c : annual) {
    SCOPED_TRACE(c.days);
    LaborTurnover values{100, 110, 6, c.days};
    EXPECT_FALSE(work_out_annual(values));
    EXPECT_EQ(values.average_employees, 105);
    EXPECT_EQ(values.rate_percent, c.percent);
  }
}

// Every kind of fault, with the input it is blamed on. Where an earlier step
// overflows while a later divisor is 0 as well, the fault is the overflow.
TEST(FormulaFaults, NameTheInputAtFault) {
  // std::function lets one table hold calls on different record types. Each lambda builds its own
  // record, which is gone by the time the loop reads the fault, so a hint must never point into
  // the record.
  const struct {
    const char* name;
    std::function<FormulaOutcome()> work;
    int error;
    const char* text;
  } cases[] = {
      {"break-even, all variable",
       [] {
         BreakEvenPoint v{10000, 1};
         return work_out(v);
       },
       division_by_zero, "Division by zero - variable costs are 100% of sales"},
      {"break-even, 0 / 0",
       [] {
         // The divisor is 0 as in the case before, but 0 / 0 counts as an overflow. The hint still
         // names the input, so only the error part of the text changes.
         BreakEvenPoint v{0, 1};
         return work_out(v);
       },
       overflow, "Overflow - variable costs are 100% of sales"},
      {"break-even, too large",
       [] {
         // 3e38 / (1 - .9) is about 3e39. No input is 0, so the hint speaks of the result instead.
         BreakEvenPoint v{3e38f, .9f};
         return work_out(v);
       },
       overflow, "Overflow - the result is too large to show"},
      {"sales analysis",
       [] {
         SalesAnalysis v{10000, 1, 5000};
         return work_out(v);
       },
       division_by_zero, "Division by zero - variable costs are 100% of sales"},
      {"margin, no sales",
       [] {
         MarginOfSafety v{0, 80000};
         return work_out(v);
       },
       division_by_zero, "Division by zero - sales are 0"},
      {"margin, 0 / 0",
       [] {
         MarginOfSafety v{0, 0};
         return work_out(v);
       },
       overflow, "Overflow - sales are 0"},
      {"margin dollars too large",
       [] {
         // The margin percentage, 6e38 / 3e38 or 200%, would fit; the dollars, 6e38, do not.
         MarginOfSafety v{3e38f, -3e38f};
         return work_out(v);
       },
       overflow, "Overflow - the result is too large to show"},
      {"profit volume",
       [] {
         ProfitVolumeRatio v{0, 60000};
         return work_out(v);
       },
       division_by_zero, "Division by zero - sales are 0"},
      {"working capital",
       [] {
         CurrentRatio v{3e38f, -3e38f};
         return work_out_working_capital(v);
       },
       overflow, "Overflow - the result is too large to show"},
      {"current ratio",
       [] {
         CurrentRatio v{50000, 0};
         return work_out_current_ratio(v);
       },
       division_by_zero, "Division by zero - current liabilities are 0"},
      {"current ratio, 0 / 0",
       [] {
         CurrentRatio v{0, 0};
         return work_out_current_ratio(v);
       },
       overflow, "Overflow - current liabilities are 0"},
      {"acid test",
       [] {
         AcidTestRatio v{1, 2, 3, 4, 0};
         return work_out(v);
       },
       division_by_zero, "Division by zero - current liabilities are 0"},
      {"acid test, 0 / 0",
       [] {
         AcidTestRatio v{};
         return work_out(v);
       },
       overflow, "Overflow - current liabilities are 0"},
      {"acid test, sum too large first",
       [] {
         // The sum of 6e38 cannot be stored, so the fault comes before the division by 0
         // liabilities is reached.
         AcidTestRatio v{3e38f, 3e38f, 0, 0, 0};
         return work_out(v);
       },
       overflow, "Overflow - the result is too large to show"},
      {"days, daily sales round to 0",
       [] {
         // 1.82 / 365 is 0.00499, which rounds to 0.00 and leaves nothing to divide by. One cent
         // more of sales gives 0.01 and an answer, as in the worked figures.
         DaysSalesInReceivables v{1000, 1.82f};
         return work_out(v);
       },
       division_by_zero, "Division by zero - average daily sales are 0"},
      {"days, 0 / 0",
       [] {
         DaysSalesInReceivables v{0, 0};
         return work_out(v);
       },
       overflow, "Overflow - average daily sales are 0"},
      {"days, too large",
       [] {
         // Daily sales round to 0.01, and 3e38 / 0.01 is far out of range.
         DaysSalesInReceivables v{3e38f, 1.83f};
         return work_out(v);
       },
       overflow, "Overflow - the result is too large to show"},
      {"plant assets",
       [] {
         AssetsToLiabilitiesRatio v{300000, 0};
         return work_out(v);
       },
       division_by_zero, "Division by zero - long-term liabilities are 0"},
      {"equity ratio",
       [] {
         EquityRatio v{400000, 0};
         return work_out(v);
       },
       division_by_zero, "Division by zero - total assets are 0"},
      {"equity ratio, percent too large",
       [] {
         // The ratio itself, 1e37, fits an amount; it is the step to a percentage that overflows.
         // Here the error comes back as a fault, not as the bare error of round_percent.
         EquityRatio v{1e37f, 1};
         return work_out(v);
       },
       overflow, "Overflow - the result is too large to show"},
      {"sales to assets",
       [] {
         // Neither input is 0, but they cancel out, so the hint names the average and not one of
         // the two.
         SalesToAssetsRatio v{500000, 1000, -1000};
         return work_out(v);
       },
       division_by_zero, "Division by zero - average yearly assets are 0"},
      {"return, no sales",
       [] {
         ReturnOnAssets v{0, 100, 100};
         return work_out(v);
       },
       division_by_zero, "Division by zero - sales are 0"},
      {"return, no assets",
       [] {
         ReturnOnAssets v{100, 50, 0};
         return work_out(v);
       },
       division_by_zero, "Division by zero - assets employed are 0"},
      {"return, 0 / 0 assets",
       [] {
         // Sales equal expenses, so net income is 0 and the second division is 0 / 0. The first, 0
         // / 100, is fine.
         ReturnOnAssets v{100, 100, 0};
         return work_out(v);
       },
       overflow, "Overflow - assets employed are 0"},
      {"return, income too large first",
       [] {
         ReturnOnAssets v{3e38f, -3e38f, 0};
         return work_out(v);
       },
       overflow, "Overflow - the result is too large to show"},
      {"rate of return, no life",
       [] {
         AverageRateOfReturn v{10000, 0, 4000};
         return work_out(v);
       },
       division_by_zero, "Division by zero - asset life is 0"},
      {"rate of return, no cost",
       [] {
         // A cost of 0 makes the average investment 0, and the hint traces that back to the cost
         // the user typed.
         AverageRateOfReturn v{0, 5, 4000};
         return work_out(v);
       },
       division_by_zero, "Division by zero - asset cost is 0"},
      {"rate of return, 0 / 0",
       [] {
         AverageRateOfReturn v{0, 5, 0};
         return work_out(v);
       },
       overflow, "Overflow - asset cost is 0"},
      {"rate of return, investment too small to hold",
       [] {
         // The cost is tiny but not 0, and twice it over a life of 1e30 is too small for an
         // amount, so it is stored as 0. The hint then has to name the average investment, since
         // blaming the cost would be untrue.
         AverageRateOfReturn v{1e-45f, 1e30f, 4000};
         return work_out(v);
       },
       division_by_zero, "Division by zero - average investment is 0"},
      {"inventory, total of 0.01",
       [] {
         // Half of 0.01 would round up to 0.01 if it were exact, but 0.01 is stored slightly below
         // its value, so the average rounds to 0.
         InventoryTurnover v{120000, 0.01f, 0};
         return work_out(v);
       },
       division_by_zero, "Division by zero - average inventory is 0"},
      {"inventory, total of -0.01",
       [] {
         // The stored value lies slightly closer to 0 than -0.01, so half of it rounds to 0 from
         // below as well.
         InventoryTurnover v{120000, -0.01f, 0};
         return work_out(v);
       },
       division_by_zero, "Division by zero - average inventory is 0"},
      {"inventory, total too large",
       [] {
         InventoryTurnover v{120000, 3e38f, 3e38f};
         return work_out(v);
       },
       overflow, "Overflow - the result is too large to show"},
      {"equity to liabilities",
       [] {
         EquityToLiabilitiesRatio v{300000, 0};
         return work_out(v);
       },
       division_by_zero, "Division by zero - total liabilities are 0"},
      {"rate earned",
       [] {
         // The two asset figures cancel to a total of 0, and the hint names that total instead of
         // the average.
         RateEarnedOnTotalAssets v{40000, 10000, 500, -500};
         return work_out(v);
       },
       division_by_zero, "Division by zero - total assets are 0"},
      {"rate earned, income too large first",
       [] {
         RateEarnedOnTotalAssets v{3e38f, 3e38f, 0, 0};
         return work_out(v);
       },
       overflow, "Overflow - the result is too large to show"},
      {"monthly turnover",
       [] {
         LaborTurnover v{0, 0, 6};
         return work_out_monthly(v);
       },
       division_by_zero, "Division by zero - average number of employees is 0"},
      {"monthly turnover, 0 / 0",
       [] {
         LaborTurnover v{};
         return work_out_monthly(v);
       },
       overflow, "Overflow - average number of employees is 0"},
      {"annual turnover, no employees",
       [] {
         // 5 and -5 average to 0 although neither is 0; negative counts are not turned away.
         LaborTurnover v{5, -5, 6, 30};
         return work_out_annual(v);
       },
       division_by_zero, "Division by zero - average number of employees is 0"},
      {"annual turnover, no days",
       [] {
         LaborTurnover v{100, 110, 6, 0};
         return work_out_annual(v);
       },
       division_by_zero, "Division by zero - days in the month are 0"},
      {"annual turnover, too large",
       [] {
         // The average is 5e-31, and 1e30 / 5e-31 is 2e60, beyond an amount even before the
         // scaling to a year.
         LaborTurnover v{1e-30f, 0, 1e30f, 1};
         return work_out_annual(v);
       },
       overflow, "Overflow - the result is too large to show"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FormulaOutcome fault = c.work();
    // ASSERT, not EXPECT: the lines below dereference the outcome, which is undefined when it is
    // empty. A missing fault therefore ends the whole test, and later cases do not run.
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->error, c.error);
    EXPECT_EQ(fault->text(), c.text);
  }
}

TEST(FormulaFaults, KeepTheStepsBeforeTheFault) {
  // The result fields start at 5 so that a step that stored 0 can be told from one that stored
  // nothing.
  DaysSalesInReceivables days{1000, 1.82f, 5, 5};
  ASSERT_TRUE(work_out(days));
  EXPECT_EQ(days.average_daily_sales, 0) << "worked out and rounded before the division";
  EXPECT_EQ(days.days, 5) << "the faulting step stores nothing";

  // Net income and its share of sales come before the division by the assets employed, so both are
  // kept although that last step fails.
  ReturnOnAssets assets{100, 50, 0};
  ASSERT_TRUE(work_out(assets));
  EXPECT_EQ(assets.net_income, 50);
  EXPECT_EQ(assets.income_to_sales_percent, 50);
}

}  // namespace
}  // namespace brevant
