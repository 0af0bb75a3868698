// The budget's figures as the file holds them: every income, expense, loan
// and summary line of the report, the same whether it was printed or not,
// and nothing printed when it was not asked for.
#include "budget_figures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "budget_script.h"
#include "hollimer.h"
#include "testing/memory_backend.h"
#include "testing/memory_printer.h"
#include "testing/test_support.h"

namespace hollimer {
namespace {

namespace fs = std::filesystem;

class BudgetFiguresTest : public ::testing::Test {
 protected:
  BudgetFiguresTest() { console_.attach_printer(printer_); }

  // The whole analysis, y or n at the print question (and ENTER at the
  // printer box), then its end.
  void run(const BudgetScript& script, bool printed) {
    script.type_into(backend_);
    backend_.type(printed ? "y\r" : "n");
    program_.start_analysis();
    EXPECT_EQ(backend_.keys_left(), 0u);
    EXPECT_EQ(console_.save_figures(), std::nullopt);
    console_.end_figures_analysis();
  }

  std::string file() const { return test_support::file_bytes(folder_ / "budget.csv"); }

  // The console is given its file before the program starts, as at a real start.
  static console::Console& keeping_figures(console::Console& console, const fs::path& file) {
    console.keep_figures_in(file, console::CsvDialect::commas);
    return console;
  }

  test_support::TemporaryFolder folder_{"budget_figures"};
  console::MemoryBackend backend_;
  console::MemoryPrinter printer_;
  console::Console console_{backend_, "hollimer"};
  Hollimer program_{keeping_figures(console_, folder_ / "budget.csv")};
};

BudgetScript every_kind() {
  BudgetScript script;
  script.income = {"2", "1", "0", "Y"};
  script.check_amounts = {"300", "250", "800"};
  script.other_income = {"Pension,400", "\"Rent, garage\",250", "E,0"};
  script.fixed_expenses = {{11, "80.5"}, {22, "4000"}, {23, "-20"}};
  script.other_expenses = {"=cmd,10", "E,0"};
  script.loan_counts = {"2", "3", "1"};
  script.loans = {"Car,25",           "Second car loan from the local bank,40",
                  "Student loan,100", "Paid off,0",
                  "Sofa,30",          "75"};
  return script;
}

// The lines of the printed report (budget_report_test.cpp has its bytes),
// each as a row: the loan lists up to their first 0 (the total counts the
// sofa after it), the weekly ones as monthly amounts, a text that could pass
// for a formula written as text.
const std::string every_kind_rows =
    "income,Total Weekly Pay Checks:,2200.00\r\n"
    "income,Total Semi-weekly Pay Checks:,1600.00\r\n"
    "income,Pension,400.00\r\n"
    "income,\"Rent, garage\",250.00\r\n"
    "summary,Total monthly income:,4450.00\r\n"
    "expenses,Electricity:,80.50\r\n"
    "expenses,Rent/mortgage:,4000.00\r\n"
    "expenses,Taxes:,-20.00\r\n"
    "expenses,'=cmd,10.00\r\n"
    "loans,Car,100.00\r\n"
    "loans,Second car loan from the local bank,160.00\r\n"
    "loans,Student loan,100.00\r\n"
    "loans,Other Loan Payments:,75.00\r\n"
    "summary,Total monthly expenses:,4535.50\r\n"
    "summary,Monthly Deficit:,-85.50\r\n"
    "summary,Surplus is approximately: % of take home income. 10% is reasonable.,-2\r\n";

std::string numbered(int analysis, const std::string& rows) {
  std::string text;
  for (std::size_t at = 0; at < rows.size();) {
    const std::size_t end = rows.find("\r\n", at) + 2;
    text += std::to_string(analysis) + "," + rows.substr(at, end - at);
    at = end;
  }
  return text;
}

TEST_F(BudgetFiguresTest, EveryLineOfTheReportWhetherPrintedOrNot) {
  run(every_kind(), true);
  const std::size_t printed = printer_.bytes().size();
  ASSERT_NE(printer_.bytes().find("Monthly Deficit:"), std::string::npos);
  const std::string header = "analysis,section,item,monthly\r\n";
  EXPECT_EQ(file(), header + numbered(1, every_kind_rows));

  run(every_kind(), false);
  EXPECT_EQ(file(), header + numbered(1, every_kind_rows) + numbered(2, every_kind_rows));
  EXPECT_EQ(printer_.bytes().size(), printed) << "the second report was not printed";
  console_.present();
  for (int r = 1; r <= 25; ++r)
    EXPECT_EQ(test_support::trimmed_row(backend_.screen(), r), "")
        << "the screen is cleared, row " << r;
}

TEST_F(BudgetFiguresTest, TheLineWithoutAPercentageHasNoValue) {
  BudgetScript script;
  script.other_expenses = {"Piano,40", "E,0"};
  run(script, false);
  EXPECT_EQ(file(),
            "analysis,section,item,monthly\r\n"
            "1,summary,Total monthly income:,0.00\r\n"
            "1,expenses,Piano,40.00\r\n"
            "1,summary,Total monthly expenses:,40.00\r\n"
            "1,summary,Monthly Deficit:,-40.00\r\n"
            "1,summary,No surplus percentage can be given without take home income.,\r\n");
}

}  // namespace
}  // namespace hollimer
