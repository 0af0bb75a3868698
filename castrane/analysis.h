// Every value one projection analysis keeps: the assumptions typed, the
// five-year table with its carry-over slot, and the few texts the report
// uses. The program assigns a fresh record at each
// restart, so nothing of an earlier analysis survives. Money is in dollars.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/amount.h"

namespace castrane {

using console::Amount;

// The years the projection works out and reports, 1 to 5.
inline constexpr int projected_years = 5;

struct Assumptions {
  Amount cash_ratio = 0;           // cash per dollar of sales: 1 / turnover, to the cent
  Amount growth = 0;               // yearly sales factor, 1.10 for 10%
  Amount cost_of_goods_share = 0;  // fraction of sales, .48 for 48%
  Amount admin_share = 0;          // selling, general and administrative, fraction of sales
  Amount interest_rate = 0;        // yearly, on the debt, .14 for 14%
  Amount tax_rate = 0;             // on the before-tax profit, .28 for 28%
  Amount inflation = 0;            // yearly price factor, 1.06 for 6%
  Amount first_year = 0;           // calendar year of projected year 1

  friend bool operator==(const Assumptions&, const Assumptions&) = default;
};

// Fifteen series indexed by year number. Slot 0 stays 0; slots 1 to 5 are
// the projected years; slot 6 takes the carry-over of sales, depreciation
// and debt from year 5. A default Projection has no slots at all.
struct Projection {
  using Series = std::vector<Amount>;

  Projection() = default;
  // Every series with slots 0 to last_year, all 0.
  explicit Projection(int last_year)
      : sales(slots(last_year)),
        cost_of_goods(slots(last_year)),
        gross_profit(slots(last_year)),
        depreciation(slots(last_year)),
        admin_cost(slots(last_year)),
        fixed_costs(slots(last_year)),
        interest(slots(last_year)),
        before_tax_profit(slots(last_year)),
        taxes(slots(last_year)),
        net_profit(slots(last_year)),
        operating_cash(slots(last_year)),
        change_in_capital(slots(last_year)),
        capital_expense(slots(last_year)),
        debt_reduction(slots(last_year)),
        debt(slots(last_year)) {}

  Series sales;
  Series cost_of_goods;
  Series gross_profit;
  Series depreciation;
  Series admin_cost;   // selling, general and administrative cost
  Series fixed_costs;  // admin cost plus depreciation
  Series interest;     // on the debt that remains at the end of the year
  Series before_tax_profit;
  Series taxes;
  Series net_profit;
  Series operating_cash;     // net profit plus depreciation
  Series change_in_capital;  // cash tied up by the growth in sales
  Series capital_expense;    // depreciated assets replaced at inflated prices
  Series debt_reduction;     // cash left over to pay the debt
  // On entry to a year, the debt at its start; once the year is worked out,
  // the debt that remains at its end.
  Series debt;

  friend bool operator==(const Projection&, const Projection&) = default;

 private:
  static Series slots(int last_year) { return Series(static_cast<std::size_t>(last_year + 1), 0); }
};

// Why the projection has no table: an amount out of range (error 6) or a
// division by zero (error 11) while year number `year` (1 to 5) was worked out.
struct ProjectionFault {
  int error = 0;
  int year = 0;

  friend bool operator==(const ProjectionFault&, const ProjectionFault&) = default;
};

struct Analysis {
  Assumptions assumptions;
  int last_year = 0;  // the table's last slot, set when the table is created
  Projection projection;
  std::optional<ProjectionFault> fault;
  std::string output_choice;  // the key that chose the device: "S", "s", "P" or "p"
  std::string money_picture;
};

}  // namespace castrane
