// The formulas, each a list of steps run in order. A step stores its
// result as an amount, and the next step starts from that stored amount; so a
// division "by the rounded average" really divides by the stored, rounded one.
// A step holds at most one division and nothing ahead of it that can fault:
// when a step faults with its divisor at 0, that divisor is to blame, and
// otherwise a result was too large for an amount.
#include "ratio_formulas.h"

#include <cassert>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "console/arithmetic_fault.h"
#include "console/error.h"

namespace brevant {
namespace {

using console::divide;
using console::Extended;
using console::round_cents;
using console::store;

constexpr std::string_view too_large = "the result is too large to show";

constexpr std::string_view variable_costs_all_of_sales = "variable costs are 100% of sales";
constexpr std::string_view sales_zero = "sales are 0";
constexpr std::string_view current_liabilities_zero = "current liabilities are 0";
constexpr std::string_view average_daily_sales_zero = "average daily sales are 0";
constexpr std::string_view long_term_liabilities_zero = "long-term liabilities are 0";
constexpr std::string_view total_assets_zero = "total assets are 0";
constexpr std::string_view average_assets_zero = "average yearly assets are 0";
constexpr std::string_view assets_employed_zero = "assets employed are 0";
constexpr std::string_view asset_life_zero = "asset life is 0";
constexpr std::string_view asset_cost_zero = "asset cost is 0";
constexpr std::string_view average_investment_zero = "average investment is 0";
constexpr std::string_view average_inventory_zero = "average inventory is 0";
constexpr std::string_view total_liabilities_zero = "total liabilities are 0";
constexpr std::string_view average_employees_zero = "average number of employees is 0";
constexpr std::string_view days_in_month_zero = "days in the month are 0";

std::string_view none() {
  return {};
}

// The hint for a divisor that is 0, or nothing when it is not.
std::string_view when_zero(Extended divisor, std::string_view hint) {
  return divisor == 0 ? hint : std::string_view();
}

struct Step {
  std::function<void()> apply;
  // Asked only after the step faulted: the hint naming the input that made
  // this step's divisor 0, or an empty text when the divisor was not 0 (the
  // fault was then a result too large for an amount).
  std::function<std::string_view()> zero_divisor = none;
};

// A fault of a formula's arithmetic ends the formula and becomes the
// calculator's answer, shown where the results would stand; the program then
// goes on to the continue box as after any answer. Such a fault is no device
// error, so it must not reach the console's trap, which would end the
// program with the fatal report.
FormulaOutcome run_steps(std::initializer_list<Step> steps) {
  for (const Step& step : steps) {
    const std::optional<int> number = console::arithmetic_fault(step.apply);
    if (!number) continue;
    const std::string_view divisor_hint = step.zero_divisor();
    assert((*number != console::error::division_by_zero || !divisor_hint.empty()) &&
           "a division by zero in a step that names no zero divisor");
    return FormulaFault{*number, divisor_hint.empty() ? too_large : divisor_hint};
  }
  return std::nullopt;
}

}  // namespace

std::string FormulaFault::text() const {
  return std::string(console::message_text(error)) + " - " + std::string(hint);
}

Amount round_percent(Amount ratio) {
  return store(std::floor(Extended{ratio} * 100 + 0.5L));
}

FormulaOutcome work_out(BreakEvenPoint& v) {
  return run_steps({
      {[&] {
         v.break_even_sales = store(divide(v.fixed_costs, Extended{1} - v.variable_rate));
         v.break_even_sales = round_cents(v.break_even_sales);
       },
       [&] { return when_zero(Extended{1} - v.variable_rate, variable_costs_all_of_sales); }},
  });
}

FormulaOutcome work_out(SalesAnalysis& v) {
  // Shown as it comes out, with no cent rounding.
  return run_steps({
      {[&] {
         v.sales_needed =
             store(divide(Extended{v.fixed_costs} + v.net_income, Extended{1} - v.variable_rate));
       },
       [&] { return when_zero(Extended{1} - v.variable_rate, variable_costs_all_of_sales); }},
  });
}

FormulaOutcome work_out(MarginOfSafety& v) {
  return run_steps({
      {[&] {
         v.margin_percent = store(divide(Extended{v.sales} - v.break_even_sales, v.sales));
         v.margin_percent = round_percent(v.margin_percent);
         // The dollar margin is shown as it comes out, with no cent rounding.
         v.margin_dollars = store(Extended{v.sales} - v.break_even_sales);
       },
       [&] { return when_zero(v.sales, sales_zero); }},
  });
}

FormulaOutcome work_out(ProfitVolumeRatio& v) {
  return run_steps({
      {[&] {
         v.ratio_percent = store(divide(Extended{v.sales} - v.variable_expense, v.sales));
         v.ratio_percent = round_percent(v.ratio_percent);
       },
       [&] { return when_zero(v.sales, sales_zero); }},
  });
}

FormulaOutcome work_out_working_capital(CurrentRatio& v) {
  return run_steps({
      {[&] { v.working_capital = store(Extended{v.current_assets} - v.current_liabilities); }},
  });
}

FormulaOutcome work_out_current_ratio(CurrentRatio& v) {
  return run_steps({
      {[&] {
         v.ratio = store(divide(v.current_assets, v.current_liabilities));
         v.ratio = round_cents(v.ratio);
       },
       [&] { return when_zero(v.current_liabilities, current_liabilities_zero); }},
  });
}

FormulaOutcome work_out(AcidTestRatio& v) {
  // The ratio divides the sum as evaluated, not the stored total: the total is
  // only rounded to an amount where it is shown. The inventories are counted.
  const auto current_assets = [&] {
    return Extended{v.cash} + v.marketable_securities + v.receivables + v.inventories;
  };
  return run_steps({
      {[&] { v.working_capital = store(current_assets() - v.current_liabilities); }},
      {[&] {
         v.ratio = store(divide(current_assets(), v.current_liabilities));
         v.ratio = round_cents(v.ratio);
         v.total_current_assets = store(current_assets());
       },
       [&] { return when_zero(v.current_liabilities, current_liabilities_zero); }},
  });
}

FormulaOutcome work_out(DaysSalesInReceivables& v) {
  return run_steps({
      {[&] {
        v.average_daily_sales = store(divide(v.net_sales, 365));
        v.average_daily_sales = round_cents(v.average_daily_sales);
      }},
      // Divides by the cent-rounded daily sales, which are 0 for any net sales
      // strictly between -1.825 and 1.825.
      {[&] {
         v.days = store(divide(v.receivables, v.average_daily_sales));
         v.days = round_cents(v.days);
       },
       [&] { return when_zero(v.average_daily_sales, average_daily_sales_zero); }},
  });
}

FormulaOutcome work_out(AssetsToLiabilitiesRatio& v) {
  return run_steps({
      {[&] {
         v.ratio = store(divide(v.plant_assets, v.long_term_liabilities));
         v.ratio = round_cents(v.ratio);
       },
       [&] { return when_zero(v.long_term_liabilities, long_term_liabilities_zero); }},
  });
}

FormulaOutcome work_out(EquityRatio& v) {
  return run_steps({
      {[&] {
         v.ratio_percent = store(divide(v.equity, v.total_assets));
         v.ratio_percent = round_percent(v.ratio_percent);
       },
       [&] { return when_zero(v.total_assets, total_assets_zero); }},
  });
}

FormulaOutcome work_out(SalesToAssetsRatio& v) {
  // The average is shown as it comes out, with no cent rounding.
  return run_steps({
      {[&] { v.average_assets = store(divide(Extended{v.assets_at_start} + v.assets_at_end, 2)); }},
      {[&] {
         v.ratio = store(divide(v.net_sales, v.average_assets));
         v.ratio = round_cents(v.ratio);
       },
       [&] { return when_zero(v.average_assets, average_assets_zero); }},
  });
}

FormulaOutcome work_out(ReturnOnAssets& v) {
  return run_steps({
      {[&] { v.net_income = store(Extended{v.sales} - v.operating_expenses); }},
      {[&] {
         v.income_to_sales_percent = store(divide(v.net_income, v.sales));
         v.income_to_sales_percent = round_percent(v.income_to_sales_percent);
       },
       [&] { return when_zero(v.sales, sales_zero); }},
      {[&] {
         v.return_percent = store(divide(v.net_income, v.assets_employed));
         v.return_percent = round_percent(v.return_percent);
       },
       [&] { return when_zero(v.assets_employed, assets_employed_zero); }},
  });
}

FormulaOutcome work_out(AverageRateOfReturn& v) {
  // The average investment is twice the cost over the life, so the life
  // cancels out of the rate and changes only the averages that are shown.
  return run_steps({
      {[&] { v.average_net_income = store(divide(v.net_income, v.life)); },
       [&] { return when_zero(v.life, asset_life_zero); }},
      {[&] { v.average_investment = store(divide(Extended{v.cost} * 2, v.life)); }},
      {[&] {
         v.rate_percent = store(divide(v.average_net_income, v.average_investment));
         v.rate_percent = round_percent(v.rate_percent);
       },
       [&] {
         // A tiny cost over a long life can make the average investment 0 too.
         if (v.cost == 0) return asset_cost_zero;
         return when_zero(v.average_investment, average_investment_zero);
       }},
  });
}

FormulaOutcome work_out(InventoryTurnover& v) {
  return run_steps({
      {[&] { v.total_inventory = store(Extended{v.inventory_at_start} + v.inventory_at_end); }},
      {[&] {
        v.average_inventory = store(divide(v.total_inventory, 2));
        v.average_inventory = round_cents(v.average_inventory);
      }},
      // Divides by the cent-rounded average: a total of 0.01, stored a little
      // below it, halves to less than half a cent and rounds to 0.
      {[&] {
         v.turnover = store(divide(v.merchandise_sold, v.average_inventory));
         v.turnover = round_cents(v.turnover);
       },
       [&] { return when_zero(v.average_inventory, average_inventory_zero); }},
  });
}

FormulaOutcome work_out(EquityToLiabilitiesRatio& v) {
  return run_steps({
      {[&] {
         v.ratio = store(divide(v.equity, v.total_liabilities));
         v.ratio = round_cents(v.ratio);
       },
       [&] { return when_zero(v.total_liabilities, total_liabilities_zero); }},
  });
}

FormulaOutcome work_out(RateEarnedOnTotalAssets& v) {
  // The rate is the income over the average assets, worked as twice the
  // income over the total so that it does not use the stored average.
  return run_steps({
      {[&] { v.income_and_interest = store(Extended{v.net_income} + v.interest_expense); }},
      {[&] {
        v.total_assets = store(Extended{v.assets_at_start} + v.assets_at_end);
        v.average_assets = store(divide(v.total_assets, 2));
      }},
      {[&] {
         v.rate_percent = store(divide(Extended{v.income_and_interest} * 2, v.total_assets));
         v.rate_percent = round_percent(v.rate_percent);
       },
       [&] { return when_zero(v.total_assets, total_assets_zero); }},
  });
}

FormulaOutcome work_out_monthly(LaborTurnover& v) {
  return run_steps({
      {[&] {
        v.average_employees = store(divide(Extended{v.employees_at_start} + v.employees_at_end, 2));
      }},
      {[&] {
         v.rate_percent = store(divide(v.separations, v.average_employees));
         v.rate_percent = round_percent(v.rate_percent);
       },
       [&] { return when_zero(v.average_employees, average_employees_zero); }},
  });
}

FormulaOutcome work_out_annual(LaborTurnover& v) {
  // The separations per employee-day of the month, times the days of a year.
  return run_steps({
      {[&] {
        v.average_employees = store(divide(Extended{v.employees_at_start} + v.employees_at_end, 2));
      }},
      {[&] {
         v.rate_percent =
             store(divide(v.separations, Extended{v.average_employees} * v.days_in_month) * 365);
         v.rate_percent = round_percent(v.rate_percent);
       },
       [&] {
         if (v.average_employees == 0) return average_employees_zero;
         return when_zero(v.days_in_month, days_in_month_zero);
       }},
  });
}

}  // namespace brevant
