// The summary screen after whole analyses typed through the memory backend:
// the totals, the surplus or deficit, the percentage line, and the print
// question that waits for y or n.
#include <gtest/gtest.h>

#include "budget_script.h"
#include "hollimer.h"
#include "testing/memory_backend.h"
#include "testing/test_support.h"

namespace hollimer {
namespace {

using console::Attribute;
using console::Key;

// The count must not be negative: the cast to an unsigned size would turn -1 into an enormous
// length.
std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// "label" at column 16 and the money at column 56, as the summary shows them.
std::string summary_line(const std::string& label, const std::string& money) {
  // The label starts after 15 blanks and is padded to 40 cells, which puts the money at column 15
  // + 40 + 1 = 56. A label longer than 40 would ask for a negative number of blanks.
  return blanks(15) + label + blanks(40 - static_cast<int>(label.size())) + money;
}

struct Session {
  // Runs the analysis as far as the print question, which gets no key.
  void run_to_summary(const BudgetScript& script) {
    // The script ends where the summary waits for y or n, so that wait finds no key and throws
    // Shutdown. A script that is too short throws as well, in an earlier question, so the callers
    // must still check the rows.
    script.type_into(backend);
    EXPECT_THROW(program.start_analysis(), console::Shutdown);
    EXPECT_EQ(backend.keys_left(), 0u);
  }
  std::string row(int r) const { return test_support::trimmed_row(backend.screen(), r); }

  // Members are built in the order they are declared: the console needs the backend and the
  // program needs the console.
  console::MemoryBackend backend;
  console::Console console{backend, "hollimer"};
  Hollimer program{console};
};

// One monthly check and one expense, under label 22; the rest keeps the answers of a default
// BudgetScript, so the surplus is simply pay less rent.
BudgetScript monthly_pay_and_rent(const std::string& pay, const std::string& rent) {
  BudgetScript script;
  script.income = {"0", "0", "1", "N"};
  script.check_amounts = {pay};
  script.fixed_expenses = {{22, rent}};
  return script;
}

TEST(Summary, ShowsTheMonthlyTotalsTheSurplusOrDeficitAndItsPercentage) {
  // Weekly checks count four times a month and semi-weekly ones twice: 4 x (300 + 300) + 2 x 800 =
  // 4000.
  BudgetScript weekly_and_semi_weekly;
  weekly_and_semi_weekly.income = {"2", "1", "0", "N"};
  weekly_and_semi_weekly.check_amounts = {"300", "300", "800"};
  BudgetScript other_expenses = monthly_pay_and_rent("3000", "1500");
  other_expenses.other_expenses = {"Piano,40", "Gym,60", "E,0"};
  BudgetScript everything;
  everything.income = {"1", "0", "0", "Y"};
  everything.check_amounts = {"500"};
  everything.other_income = {"Pension,400", "E,0"};
  everything.fixed_expenses = {{15, "600"}};
  everything.loan_counts = {"1", "1", "1"};
  everything.loans = {"Car,25", "Sofa,30", "70"};
  BudgetScript cancelling_loans = monthly_pay_and_rent("1000", "500");
  cancelling_loans.loan_counts = {"1", "0", "1"};
  cancelling_loans.loans = {"Car,50", "-50"};

  // The percentage is cut, not rounded: 99.99 of 1000 is 9.999 and shows as 9, and 1400 of 3000
  // shows as 46. An excess of 0.004 over the income must still read as a surplus of $0.00, not as
  // a deficit.
  const struct {
    const char* name;
    BudgetScript script;
    const char* income;
    const char* expenses;
    const char* result_label;
    const char* result;
    const char* percent;
  } cases[] = {
      {"rent", monthly_pay_and_rent("2000", "1500"), "$   2000.00", "$   1500.00",
       "Surplus:", "$    500.00", " 25 "},
      {"4000", weekly_and_semi_weekly, "$   4000.00", "$      0.00", "Surplus:", "$   4000.00",
       " 100 "},
      {"deficit", monthly_pay_and_rent("1000", "1050"), "$   1000.00", "$   1050.00",
       "Deficit:", "$    -50.00", "-5 "},
      {"four tenths of a cent", monthly_pay_and_rent("1000", "1000.004"), "$   1000.00",
       "$   1000.00", "Surplus:", "$      0.00", " 0 "},
      {"99.99", monthly_pay_and_rent("1000", "900.01"), "$   1000.00", "$    900.01",
       "Surplus:", "$     99.99", " 9 "},
      {"other expenses", other_expenses, "$   3000.00", "$   1600.00", "Surplus:", "$   1400.00",
       " 46 "},
      // 4 x 500 + 400 in; 600 + (4 x 25 + 30 + 70) out
      {"every kind", everything, "$   2400.00", "$    800.00", "Surplus:", "$   1600.00", " 66 "},
      // 500 + 4 x 50 - 50: loans whose plain sum is 0 still count.
      {"cancelling loans", cancelling_loans, "$   1000.00", "$    650.00",
       "Surplus:", "$    350.00", " 35 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    session.run_to_summary(c.script);
    EXPECT_EQ(session.row(5), blanks(32) + "BUDGET SUMMARY");
    EXPECT_EQ(session.row(6), blanks(32) + std::string(14, '_'));
    EXPECT_EQ(session.row(8), summary_line("Total Income:", c.income));
    EXPECT_EQ(session.row(10), summary_line("Total Expenses:", c.expenses));
    EXPECT_EQ(session.row(13), summary_line(c.result_label, c.result));
    // A figure brings its own blanks: one behind it, and one in front that a minus sign replaces,
    // as in " 25 " and "-5 ".
    EXPECT_EQ(session.row(16), std::string("Surplus is approximately: ") + c.percent +
                                   "% of take home income. 10% is reasonable.");
    for (const int r : {7, 9, 11, 12, 14, 15, 17, 18, 19}) EXPECT_EQ(session.row(r), "") << r;
  }
}

TEST(Summary, WithoutTakeHomeIncomeSaysThatThereIsNoPercentage) {
  Session session;
  BudgetScript script;
  script.fixed_expenses = {{22, "500"}};
  session.run_to_summary(script);
  EXPECT_EQ(session.row(8), summary_line("Total Income:", "$      0.00"));
  EXPECT_EQ(session.row(13), summary_line("Deficit:", "$   -500.00"));
  EXPECT_EQ(session.row(16), "No surplus percentage can be given without take home income.");
  EXPECT_EQ(session.row(21), blanks(22) + "\xba Do you want a printed analysis Y/N \xba");
  // The empty optional, not a percentage of 0, is what makes percentage_items choose the line
  // without a figure.
  EXPECT_EQ(session.program.record().surplus_percent, std::nullopt);
}

TEST(Summary, IsGreenOnBlackWithTheQuestionInARedBox) {
  Session session;
  session.run_to_summary(monthly_pay_and_rent("2000", "1500"));
  EXPECT_EQ(session.row(20), blanks(22) + "\xc9" + std::string(36, '\xcd') + "\xbb");
  EXPECT_EQ(session.row(21), blanks(22) + "\xba Do you want a printed analysis Y/N \xba");
  EXPECT_EQ(session.row(22), blanks(22) + "\xc8" + std::string(36, '\xcd') + "\xbc");
  const console::Screen& screen = session.backend.screen();
  EXPECT_EQ(screen.cell(5, 33).attribute, (Attribute{2, 0, false}));
  EXPECT_EQ(screen.cell(16, 1).attribute, (Attribute{2, 0, false}));
  EXPECT_EQ(screen.cell(8, 60).attribute, (Attribute{2, 0, false}));
  // Columns 24 and 59 lie between the sides of the box and the question, which fills 25 to 58, so
  // they get their red from the tab alone.
  EXPECT_EQ(screen.cell(21, 24).attribute, (Attribute{14, 4, false})) << "the inside is red too";
  EXPECT_EQ(screen.cell(21, 59).attribute, (Attribute{14, 4, false}));
  // The red must stop at the box: column 61 is just right of it and row 23 just below.
  EXPECT_EQ(screen.cell(21, 61).attribute.background, 0);
  EXPECT_EQ(screen.cell(23, 30).attribute.background, 0);
}

TEST(Summary, ThePrintQuestionWaitsForYOrN) {
  Session session;
  monthly_pay_and_rent("2000", "1500").type_into(session.backend);
  // The loop in ask_for_printed_analysis drops each of these six keys and waits again, until the
  // empty queue throws.
  session.backend.type(" x\rq");
  session.backend.press(Key::scan(console::scan::f1));
  session.backend.press(Key::scan(console::scan::down));
  EXPECT_THROW(session.program.start_analysis(), console::Shutdown);
  EXPECT_EQ(session.backend.keys_left(), 0u);
  EXPECT_EQ(session.row(13), summary_line("Surplus:", "$    500.00"));
  EXPECT_EQ(session.row(23), "") << "nothing echoed";

  for (const char* no : {"n", "N"}) {
    SCOPED_TRACE(no);
    Session declining;
    monthly_pay_and_rent("2000", "1500").type_into(declining.backend);
    declining.backend.type(no);
    declining.program.start_analysis();
    // After the clear no further key is waited for, so the test presents the screen itself before
    // it looks at the backend.
    declining.console.present();
    EXPECT_EQ(declining.backend.picture(), std::string(25, '\n')) << "cleared for the run loop";
    EXPECT_EQ(declining.console.screen().attribute(), (Attribute{14, 0, false}));
  }
}

}  // namespace
}  // namespace hollimer
