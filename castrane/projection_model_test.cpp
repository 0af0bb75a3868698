// The projection model against worked figures: the five-year example, its
// debt variants, diverging passes, losses, negative debt and the faults that
// end a projection.
#include "projection_model.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/error.h"

namespace castrane {
namespace {

namespace error = console::error;

// The worked example: turnover 3, growth 10%, cost of goods 48%, admin 33%,
// interest 14%, tax 28%, inflation 6%.
Assumptions worked_assumptions() {
  Assumptions a;
  // Already the reciprocal to the cent of a turnover of 3; the model takes the ratio, not the
  // turnover.
  a.cash_ratio = 0.33f;
  a.growth = 1.10f;
  a.cost_of_goods_share = .48f;
  a.admin_share = .33f;
  a.interest_rate = .14f;
  a.tax_rate = .28f;
  a.inflation = 1.06f;
  a.first_year = 1990;
  return a;
}

// Gives the model its whole input table: slots 0 to 6, with only year 1 of sales, depreciation and
// debt filled in.
Projection entered(Amount starting_sales, Amount depreciation, Amount last_years_debt) {
  Projection p(6);
  p.sales[1] = starting_sales;
  p.depreciation[1] = depreciation;
  p.debt[1] = last_years_debt;
  return p;
}

// Takes the table by value, so a test can pass a fresh one and compare the finished copy. A fault
// fails the test here, before any figures are read.
Projection projected(const Assumptions& a, Projection p) {
  EXPECT_EQ(compute_projection(a, p), std::nullopt);
  return p;
}

struct SeriesRow {
  const char* name;
  // A pointer to member, so one loop can compare whichever series a row names.
  Projection::Series Projection::*series;
  std::array<Amount, 5> years;  // years 1 to 5, as stored
};

void expect_rows(const Projection& p, const std::vector<SeriesRow>& rows) {
  for (const SeriesRow& row : rows) {
    for (int y = 1; y <= 5; ++y) {
      // The comparison is exact, with no tolerance, so a rounding left out or done in another
      // order shows up as soon as it moves a stored figure. The years start at 1 and the array at
      // 0, hence y - 1.
      EXPECT_EQ((p.*row.series)[static_cast<std::size_t>(y)], row.years[y - 1])
          << row.name << ", year " << y;
    }
  }
}

TEST(ProjectionModel, WorksOutTheFiveYearExample) {
  const Projection p = projected(worked_assumptions(), entered(100000, 5000, 50000));
  expect_rows(
      p,
      {
          {"sales",
           &Projection::sales,
           {100000.00f, 110000.00f, 121000.00f, 133100.00f, 146410.00f}},
          {"cost_of_goods",
           &Projection::cost_of_goods,
           {48000.00f, 52800.00f, 58080.00f, 63888.00f, 70276.80f}},
          {"gross_profit",
           &Projection::gross_profit,
           {52000.00f, 57200.00f, 62920.00f, 69212.00f, 76133.20f}},
          {"depreciation",
           &Projection::depreciation,
           {5000.00f, 5000.00f, 5000.00f, 5000.00f, 5000.00f}},
          {"admin_cost",
           &Projection::admin_cost,
           {33000.00f, 36300.00f, 39930.00f, 43923.00f, 48315.30f}},
          {"fixed_costs",
           &Projection::fixed_costs,
           {38000.00f, 41300.00f, 44930.00f, 48923.00f, 53315.30f}},
          {"interest", &Projection::interest, {6729.09f, 6311.05f, 5715.71f, 4908.06f, 3847.53f}},
          {"before_tax_profit",
           &Projection::before_tax_profit,
           {7270.91f, 9588.95f, 12274.29f, 15380.94f, 18970.37f}},
          {"taxes", &Projection::taxes, {2035.85f, 2684.91f, 3436.80f, 4306.66f, 5311.70f}},
          {"net_profit",
           &Projection::net_profit,
           {5235.06f, 6904.04f, 8837.49f, 11074.28f, 13658.67f}},
          {"operating_cash",
           &Projection::operating_cash,
           {10235.06f, 11904.04f, 13837.49f, 16074.28f, 18658.67f}},
          {"change_in_capital",
           &Projection::change_in_capital,
           {3000.00f, 3300.00f, 3630.00f, 3993.00f, 4392.30f}},
          {"capital_expense",
           &Projection::capital_expense,
           {5300.00f, 5618.00f, 5955.08f, 6312.38f, 6691.13f}},
          {"debt_reduction",
           &Projection::debt_reduction,
           {1935.06f, 2986.04f, 4252.41f, 5768.90f, 7575.24f}},
          {"debt", &Projection::debt, {48064.94f, 45078.90f, 40826.49f, 35057.59f, 27482.35f}},
      });
}

TEST(ProjectionModel, CarriesYearFiveIntoTheSixthSlotAndLeavesSlotZero) {
  const Projection p = projected(worked_assumptions(), entered(100000, 5000, 50000));
  // Year 6 sales are grown but not rounded to the cent, since that rounding belongs to the start
  // of a year that is never worked out.
  EXPECT_EQ(p.sales[6], console::store(console::Extended{146410.0f} * 1.10f))
      << "grown, not rounded";
  EXPECT_EQ(p.depreciation[6], 5000.0f);
  EXPECT_EQ(p.debt[6], 27482.35f);
  // Only sales, depreciation and debt are carried over; the other series stay 0 in slot 6.
  EXPECT_EQ(p.interest[6], 0.0f);
  EXPECT_EQ(p.sales[0], 0.0f);
  EXPECT_EQ(p.debt[0], 0.0f);
}

// The first pass charges interest on 3000, finds 6477.60 available and caps the repayment at 3000.
// The second pass therefore charges interest on 0 and settles, which is why even year 1 shows no
// interest.
TEST(ProjectionModel, ADebtPaidOffInYearOneStaysPaidOff) {
  const Projection p = projected(worked_assumptions(), entered(100000, 5000, 3000));
  expect_rows(p, {
                     {"interest", &Projection::interest, {0, 0, 0, 0, 0}},
                     {"before_tax_profit",
                      &Projection::before_tax_profit,
                      {14000.00f, 15900.00f, 17990.00f, 20289.00f, 22817.90f}},
                     {"debt_reduction", &Projection::debt_reduction, {3000.00f, 0, 0, 0, 0}},
                     {"debt", &Projection::debt, {0, 0, 0, 0, 0}},
                 });
}

// Here the branch for an opening debt of 0 matters. The cap applies only to a positive debt, so
// without that branch the 6780 available in year 1 would push the debt to -6780.
TEST(ProjectionModel, NoDebtMeansNoInterestAndNoReduction) {
  const Projection p = projected(worked_assumptions(), entered(100000, 5000, 0));
  expect_rows(p, {
                     {"interest", &Projection::interest, {0, 0, 0, 0, 0}},
                     {"debt_reduction", &Projection::debt_reduction, {0, 0, 0, 0, 0}},
                     {"debt", &Projection::debt, {0, 0, 0, 0, 0}},
                 });
}

TEST(ProjectionModel, DivergingPassesKeepTheOpeningDebtAndTheLastPass) {
  Assumptions a = worked_assumptions();
  // In year 1 each pass gives about 43220 + 1.08 x the estimate, so the gap between passes grows
  // by 8% every time and never falls below the tolerance.
  a.interest_rate = 1.5f;  // interest x (1 - tax) = 1.08: every pass moves further
  const Projection p = projected(a, entered(100000, 5000, 50000));
  for (int y = 1; y <= 5; ++y) {
    SCOPED_TRACE(y);
    // The opening debt is kept each year and carried over, so all five years end at the 50000
    // typed in.
    EXPECT_EQ(p.debt[y], 50000.00f);
    EXPECT_GT(p.interest[y], 1e9f);
    // The lines of pass 100 belong together.
    EXPECT_EQ(p.before_tax_profit[y],
              console::round_cents(console::store(console::Extended{p.gross_profit[y]} -
                                                  p.fixed_costs[y] - p.interest[y])));
  }
}

// With 2000 left before interest and about 8074 of interest, the year loses about 6074. Tax at 28%
// is then about -1701, and subtracting it reduces the loss to about 4373.
TEST(ProjectionModel, ALossGivesNegativeTaxesThatRaiseTheNetProfit) {
  Assumptions a = worked_assumptions();
  a.cost_of_goods_share = .60f;  // gross profit 40000 against fixed costs of 38000 and interest
  const Projection p = projected(a, entered(100000, 5000, 50000));
  EXPECT_LT(p.before_tax_profit[1], 0);
  EXPECT_LT(p.taxes[1], 0);
  EXPECT_GT(p.net_profit[1], p.before_tax_profit[1]);
  EXPECT_LT(p.net_profit[1], 0);
}

// A positive repayment is larger than an opening debt of -10000, so a cap without its sign check
// would replace the repayment with -10000 and wipe the balance out. Uncapped, the balance moves
// further below 0 each year.
TEST(ProjectionModel, ANegativeDebtIsNeverCapped) {
  const Projection p = projected(worked_assumptions(), entered(100000, 5000, -10000));
  EXPECT_LT(p.interest[1], 0) << "interest on money owed to the business";
  EXPECT_GT(p.debt_reduction[1], 0);
  EXPECT_EQ(p.debt[1], console::round_cents(
                           console::store(console::Extended{-10000.0f} - p.debt_reduction[1])));
  EXPECT_LT(p.debt[5], p.debt[1]);
}

// The power is an amount of its own before it multiplies: kept in extended
// precision, these would come out a cent off (7146.09 and 3509.58).
TEST(ProjectionModel, CapitalExpenseMultipliesTheStoredPower) {
  const struct {
    Amount inflation;
    Amount depreciation;
    int year;
    Amount capital_expense;
  } cases[] = {{1.06f, 6000, 3, 7146.10f}, {1.04f, 3000, 4, 3509.57f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inflation);
    Assumptions a = worked_assumptions();
    a.inflation = c.inflation;
    const Projection p = projected(a, entered(100000, c.depreciation, 50000));
    // The debt and the sales do not enter this line; it depends only on inflation, the year and
    // the depreciation, which is carried over unchanged.
    EXPECT_EQ(p.capital_expense[static_cast<std::size_t>(c.year)], c.capital_expense);
  }
}

TEST(ProjectionModel, GrowthOfOneKeepsSalesFlat) {
  Assumptions a = worked_assumptions();
  // The change in capital is scaled by growth - 1, so a growth of exactly 1 makes it 0 in every
  // year.
  a.growth = 1;
  const Projection p = projected(a, entered(100000, 5000, 50000));
  expect_rows(p, {
                     {"sales", &Projection::sales, {100000, 100000, 100000, 100000, 100000}},
                     {"change_in_capital", &Projection::change_in_capital, {0, 0, 0, 0, 0}},
                 });
}

// With interest at 14, each pass multiplies the estimate by about 14 x 0.72 = 10.08, which leaves
// the range of an amount long before pass 100. A growth of 0 fails as the divisor of the change in
// capital. An inflation of 1E+10 gives 1E+30 in year 3, still an amount, but 1E+40 in year 4.
TEST(ProjectionModel, AnArithmeticFaultEndsTheProjectionWithItsYear) {
  const struct {
    const char* name;
    Amount interest_rate;
    Amount growth;
    Amount starting_sales;
    Amount inflation;
    ProjectionFault fault;
  } cases[] = {
      {"interest typed as 14 instead of .14", 14, 1.10f, 100000, 1.06f, {error::overflow, 1}},
      {"growth 0", .14f, 0, 100000, 1.06f, {error::division_by_zero, 1}},
      {"growth 0 and no sales: 0 / 0", .14f, 0, 0, 1.06f, {error::overflow, 1}},
      {"inflation whose fourth power is out of range",
       .14f,
       1.10f,
       100000,
       1e10f,
       {error::overflow, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Assumptions a = worked_assumptions();
    a.interest_rate = c.interest_rate;
    a.growth = c.growth;
    a.inflation = c.inflation;
    Projection p = entered(c.starting_sales, 5000, 50000);
    // The error code and the year are compared together, so a fault reported for the wrong year
    // fails too.
    EXPECT_EQ(compute_projection(a, p), c.fault);
  }
}

// The table is changed in place, so what was finished before the fault can still be read from it.
TEST(ProjectionModel, KeepsTheYearsBeforeAFault) {
  Assumptions a = worked_assumptions();
  a.inflation = 1e10f;
  Projection p = entered(100000, 5000, 50000);
  ASSERT_TRUE(compute_projection(a, p));
  EXPECT_EQ(p.sales[3], 121000.00f);
  // The third power, 1E+30, times a depreciation of 5000 gives about 5E+33, large but still in
  // range.
  EXPECT_GT(p.capital_expense[3], 1e33f);
  EXPECT_EQ(p.capital_expense[4], 0) << "the faulting line is never stored";
}

TEST(CashRatio, IsTheReciprocalOfTheTurnoverToTheCent) {
  const struct {
    Amount turnover;
    Amount ratio;
  } cases[] = {{3, 0.33f}, {4, 0.25f}, {8, 0.13f}, {0.5f, 2}, {-4, -0.25f}};
  // 1 / 8 is 0.125, exactly halfway between two cents, and goes up to 0.13. A negative turnover is
  // accepted and keeps its sign.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.turnover);
    // Checked first because cash_ratio_for asserts that the turnover has a ratio.
    ASSERT_TRUE(has_cash_ratio(c.turnover));
    EXPECT_EQ(cash_ratio_for(c.turnover), c.ratio);
  }
  EXPECT_TRUE(has_cash_ratio(1e-38f)) << "1E+38 is still an amount";
  // The limit works on both sides of 0: the reciprocal of 1E-39 would be 1E+39, past the largest
  // amount, and -0 counts as 0.
  for (const Amount none : {0.0f, -0.0f, 1e-39f, -1e-39f}) {
    SCOPED_TRACE(none);
    EXPECT_FALSE(has_cash_ratio(none));
  }
}

}  // namespace
}  // namespace castrane
