// The monthly figures against worked budgets, on records filled in by hand.
// No console: the formulas are plain functions of the record.
#include "budget_formulas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "console/error.h"
#include "console/number_format.h"
#include "testing/test_support.h"

namespace hollimer {
namespace {

std::string shown(Amount money) {
  return console::format_picture("$#######.##", money);
}

TEST(PayIncome, CountsAMonthAsFourWeeksAndTwoSemiWeeklyPeriods) {
  const struct {
    Amount weekly, semi_weekly, monthly, pay;
  } cases[] = {
      {600, 800, 0, 4000},  // two weekly checks of 300, one semi-weekly of 800
      {550, 0, 0, 2200},
      {0, 0, 2000, 2000},
      {100.25f, 0.5f, 10, 412},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pay);
    BudgetRecord record;
    record.weekly_check_total = c.weekly;
    record.semi_weekly_check_total = c.semi_weekly;
    record.monthly_check_total = c.monthly;
    EXPECT_EQ(pay_income(record), c.pay);
  }
}

TEST(ExpenseTotal, AddsOtherExpensesOnlyUpToTheEndingEntry) {
  BudgetRecord record;
  record.fixed_expense[21] = 1500;
  record.fixed_expense[0] = -20;
  record.other_expense[0] = {"Piano", 40};
  record.other_expense[1] = {"Gym", 60};
  record.other_expense[2] = {"E", 0};
  record.other_expense[3] = {"never typed", 1000};  // cannot happen; proves where reading stops
  EXPECT_EQ(expense_total(record), 1580);
}

TEST(ExpenseTotal, RoundsEveryPartialSumToAnAmount) {
  // The exact sum is 73750.19; kept as an amount addition by addition, the
  // total comes to the amount that shows 73750.20.
  BudgetRecord record;
  record.fixed_expense[0] = 27721.07f;
  record.fixed_expense[1] = 23816.38f;
  record.fixed_expense[2] = 22212.74f;
  EXPECT_EQ(shown(expense_total(record)), "$  73750.20");
}

// Four weekly payments a month, whatever the other totals are: loans that
// cancel in a plain sum still add up to what the report lists.
TEST(LoanPayments, AreFourTimesWeeklyPlusMonthlyPlusOther) {
  const struct {
    Amount weekly, monthly, other;
    Amount payments;
  } cases[] = {
      {65, 0, 0, 260},    // weekly loans of 25 and 40
      {0, 130, 0, 130},   // monthly loans of 100, 0 and 30
      {50, 0, -200, 0},   // plain sum -150, and it comes to 0
      {50, 0, -50, 150},  // plain sum 0: still 4 x 50 - 50
      {25, -75, -25, 0},  // plain sum -75, and it comes to 0
      {0, 0, 0, 0},      {10, 20, 30, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weekly << " " << c.monthly << " " << c.other);
    BudgetRecord record;
    record.weekly_loan_total = c.weekly;
    record.monthly_loan_total = c.monthly;
    record.other_loan_total = c.other;
    EXPECT_EQ(loan_payments(record), c.payments);
  }
}

struct Totals {
  Amount pay_income, other_income_total, expense_total, loan_payments;
};

BudgetRecord record_with(const Totals& totals) {
  BudgetRecord record;
  record.pay_income = totals.pay_income;
  record.other_income_total = totals.other_income_total;
  record.expense_total = totals.expense_total;
  record.loan_payments = totals.loan_payments;
  return record;
}

TEST(Surplus, IsTheDifferenceRoundedToCentsWithHalvesUp) {
  const struct {
    Totals totals;
    const char* shown;
  } cases[] = {
      {{2000, 0, 1500, 0}, "$    500.00"},
      {{1000, 0, 1050, 0}, "$    -50.00"},
      {{1000, 0, 1000.004f, 0}, "$      0.00"},  // minus four tenths of a cent
      {{1000, 0, 900.01f, 0}, "$     99.99"},
      {{100.125f, 0, 100, 0}, "$      0.13"},
      {{100, 0, 100.125f, 0}, "$     -0.12"},  // floor(-12.5 + 0.5) is -12
      {{1200, 300, 1000, 260}, "$    240.00"},
      // Income and expenses are added in extended precision inside the
      // formula; storing either sum first would give -11519.12.
      {{21547.79f, 20652.69f, 24041.63f, 29677.96f}, "$ -11519.11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(shown(surplus(record_with(c.totals))), c.shown);
  }
}

TEST(Surplus, MinusFourTenthsOfACentIsNotADeficit) {
  const Amount rounded = surplus(record_with({1000, 0, 1000.004f, 0}));
  EXPECT_EQ(rounded, 0);
  EXPECT_FALSE(std::signbit(rounded));
}

TEST(SurplusPercent, IsFlooredAfterTheDivision) {
  const struct {
    Amount pay_income, other_income_total, surplus;
    Amount percent;
  } cases[] = {
      {2000, 0, 500, 25},
      {1000, 0, -50, -5},  // 100 / 1000 stored as an amount first would give -6
      {1000, 0, 99.99f, 9},
      {1000, 0, 0, 0},
      {100, 0, -2.5f, -3},
      {4000, 0, 4000, 100},
      {3, 0, 1, 33},
      {-1000, 0, -50, 5},
      // -40 to the cent, but a little below it in extended precision; the
      // product stored as an amount first would give -40.
      {2175.14f, 545.46f, -1088.24f, -41},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.surplus << " of " << c.pay_income << " + " << c.other_income_total);
    BudgetRecord record = record_with({c.pay_income, c.other_income_total, 0, 0});
    record.surplus = c.surplus;
    EXPECT_EQ(surplus_percent(record), c.percent);
  }
}

TEST(SurplusPercent, HasNoValueWithoutTakeHomeIncome) {
  BudgetRecord record = record_with({600, -600, 300, 0});
  record.surplus = -300;
  EXPECT_EQ(surplus_percent(record), std::nullopt);
}

TEST(SurplusPercent, APercentageBeyondTheRangeOfAnAmountIsStillAnOverflow) {
  BudgetRecord record = record_with({1e-30f, 0, 0, 0});
  record.surplus = 1e10f;
  EXPECT_EQ(test_support::error_of([&] { surplus_percent(record); }), console::error::overflow);
}

TEST(EntriesAsked, AreTheWholeNumbersNotAboveTheCount) {
  const struct {
    Amount count;
    long long entries;
  } cases[] = {{0, 0},    {-1, 0},  {0.5f, 0},   {1, 1},
               {2.5f, 2}, {12, 12}, {50.9f, 50}, {1e30f, 1'000'000'000'000'000'000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(entries_asked(c.count), c.entries);
  }
}

TEST(EntriesBeforeEnd, StopAtTheFirstZeroAmountOrAfterTheLastSlotRead) {
  NamedAmounts list;
  for (std::size_t i = 0; i < 12; ++i) list[i] = {"entry", static_cast<Amount>(i + 1)};
  EXPECT_EQ(entries_before_end(list, 10).size(), 10u);
  list[3].amount = 0;
  list[1].amount = -5;  // a negative amount does not end a list
  EXPECT_EQ(entries_before_end(list, 10).size(), 3u);
  EXPECT_EQ(entries_before_end(NamedAmounts{}, 9).size(), 0u);
}

}  // namespace
}  // namespace hollimer
