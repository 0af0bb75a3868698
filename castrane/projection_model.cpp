// Each line of the model is worked out in extended precision from stored
// amounts and stored as an amount; a line "to the cent" is stored first and
// then replaced by its cent rounding, so both roundings happen, in that order.
#include "projection_model.h"

#include <cassert>
#include <cmath>

#include "console/arithmetic_fault.h"

namespace castrane {
namespace {

using console::divide;
using console::Extended;
using console::power;
using console::round_cents;
using console::store;

constexpr int most_passes = 100;
// A single-precision constant, as every number of the program is an amount.
constexpr Amount tolerance = 0.001f;

Amount stored_to_the_cent(Extended value) {
  return round_cents(store(value));
}

void work_out_operating_lines(const Assumptions& a, Projection& p, int y) {
  p.cost_of_goods[y] = stored_to_the_cent(Extended{p.sales[y]} * a.cost_of_goods_share);
  p.gross_profit[y] = stored_to_the_cent(Extended{p.sales[y]} - p.cost_of_goods[y]);
  p.admin_cost[y] = stored_to_the_cent(Extended{p.sales[y]} * a.admin_share);
  p.fixed_costs[y] = stored_to_the_cent(Extended{p.admin_cost[y]} + p.depreciation[y]);
}

// One pass over the lines that depend on the debt estimate; gives the debt
// that would remain at the end of the year. debt[y] is the opening debt.
Amount work_out_pass(const Assumptions& a, Projection& p, int y, Amount estimate) {
  p.interest[y] = stored_to_the_cent(Extended{a.interest_rate} * estimate);
  p.before_tax_profit[y] =
      stored_to_the_cent(Extended{p.gross_profit[y]} - p.fixed_costs[y] - p.interest[y]);
  p.taxes[y] = stored_to_the_cent(Extended{p.before_tax_profit[y]} * a.tax_rate);
  p.net_profit[y] = stored_to_the_cent(Extended{p.before_tax_profit[y]} - p.taxes[y]);
  p.operating_cash[y] = stored_to_the_cent(Extended{p.net_profit[y]} + p.depreciation[y]);
  p.change_in_capital[y] =
      stored_to_the_cent(divide((Extended{a.growth} - 1) * p.sales[y] * a.cash_ratio, a.growth));
  // power gives a stored amount; the product starts from it.
  p.capital_expense[y] = stored_to_the_cent(Extended{power(a.inflation, y)} * p.depreciation[y]);

  const Amount opening_debt = p.debt[y];
  if (opening_debt == 0) {
    // No debt, nothing to pay back: the year stays debt-free.
    p.debt_reduction[y] = 0;
  } else {
    p.debt_reduction[y] = stored_to_the_cent(
        Extended{p.operating_cash[y]} - (Extended{p.change_in_capital[y]} + p.capital_expense[y]));
    // A year never pays back more than it owes. A negative debt (money owed
    // to the business) is never capped.
    if (p.debt_reduction[y] > opening_debt && opening_debt > 0) p.debt_reduction[y] = opening_debt;
  }
  return store(Extended{opening_debt} - p.debt_reduction[y]);
}

// Interest is charged on the debt that remains at the end of the year, which
// depends on the profit after interest: each pass charges interest on the
// remaining debt of the pass before, until it stops changing.
void solve_debt(const Assumptions& a, Projection& p, int y) {
  // The estimate starts from the debt as it came in (in year 1 as typed),
  // before the opening debt is rounded to the cent.
  Amount estimate = p.debt[y];
  p.debt[y] = round_cents(p.debt[y]);
  for (int pass = 1; pass <= most_passes; ++pass) {
    const Amount remaining = work_out_pass(a, p, y, estimate);
    if (std::fabs(Extended{remaining} - estimate) < tolerance) {
      p.debt[y] = round_cents(remaining);
      return;
    }
    estimate = remaining;
  }
  // Diverging passes: the opening debt stays, with the figures of the last pass.
}

void carry_over(const Assumptions& a, Projection& p, int y) {
  // Rounded to the cent when the next year starts, not here.
  p.sales[y + 1] = store(Extended{p.sales[y]} * a.growth);
  p.depreciation[y + 1] = p.depreciation[y];
  p.debt[y + 1] = p.debt[y];
}

void work_out_year(const Assumptions& a, Projection& p, int y) {
  p.sales[y] = round_cents(p.sales[y]);
  work_out_operating_lines(a, p, y);
  solve_debt(a, p, y);
  carry_over(a, p, y);
}

}  // namespace

bool has_cash_ratio(Amount turnover) {
  if (turnover == 0) return false;
  // store's own rule: in range once rounded to single precision.
  return std::isfinite(static_cast<Amount>(Extended{1} / turnover));
}

Amount cash_ratio_for(Amount turnover) {
  assert(has_cash_ratio(turnover) && "a turnover without a cash ratio");
  const Amount ratio = store(divide(1, turnover));
  return round_cents(ratio);
}

// A fault of the model's arithmetic ends the projection and becomes its
// outcome, which the program shows in place of the report; it is no device
// error, so it must not reach the console's trap, which would end the
// program with the fatal report.
std::optional<ProjectionFault> compute_projection(const Assumptions& assumptions,
                                                  Projection& projection) {
  assert(projection.sales.size() > static_cast<std::size_t>(projected_years) + 1 &&
         "the table has no carry-over slot");
  int year = 1;
  const std::optional<int> fault = console::arithmetic_fault([&] {
    for (; year <= projected_years; ++year) work_out_year(assumptions, projection, year);
  });
  if (fault) return ProjectionFault{*fault, year};
  return std::nullopt;
}

}  // namespace castrane
