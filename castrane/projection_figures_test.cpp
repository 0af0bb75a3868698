// The projection's figures as the file holds them: the rows of the report on
// the screen and on paper, to the cent as printed, and the years of a later
// analysis that are not the header's.
#include "projection_figures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "castrane.h"
#include "frame/printing.h"
#include "testing/memory_backend.h"
#include "testing/test_support.h"
#include "testing/memory_printer.h"

namespace castrane {
namespace {

namespace fs = std::filesystem;

std::vector<std::string_view> answers_from(std::string_view first_year) {
  return {"100000", "3", "5000", "50000", "1.10", ".48", ".33", ".14", ".28", "1.06", first_year};
}

// The report's rows as the screen shows them: the label in columns 1 to 18,
// then five amounts of 12 columns.
const std::vector<std::string_view> screen_rows = {
    "Sales:            $ 100000.00 $ 110000.00 $ 121000.00 $ 133100.00 $ 146410.00",
    "Cost of Goods:    $  48000.00 $  52800.00 $  58080.00 $  63888.00 $  70276.80",
    "Gross Profit:     $  52000.00 $  57200.00 $  62920.00 $  69212.00 $  76133.20",
    "Depreciation:     $   5000.00 $   5000.00 $   5000.00 $   5000.00 $   5000.00",
    "Gen/Admin. Cost:  $  33000.00 $  36300.00 $  39930.00 $  43923.00 $  48315.30",
    "Fixed Costs:      $  38000.00 $  41300.00 $  44930.00 $  48923.00 $  53315.30",
    "Interest on Debt: $   6729.09 $   6311.05 $   5715.71 $   4908.06 $   3847.53",
    "Before Tax Profit:$   7270.91 $   9588.95 $  12274.29 $  15380.94 $  18970.37",
    "Taxes:            $   2035.85 $   2684.91 $   3436.80 $   4306.66 $   5311.70",
    "Net Profit:       $   5235.06 $   6904.04 $   8837.49 $  11074.28 $  13658.67",
    "Operating Cash:   $  10235.06 $  11904.04 $  13837.49 $  16074.28 $  18658.67",
    "Change in Capital:$   3000.00 $   3300.00 $   3630.00 $   3993.00 $   4392.30",
    "Capital Expense:  $   5300.00 $   5618.00 $   5955.08 $   6312.38 $   6691.13",
    "Debt Reduction:   $   1935.06 $   2986.04 $   4252.41 $   5768.90 $   7575.24",
    "Remaining Debt:   $  48064.94 $  45078.90 $  40826.49 $  35057.59 $  27482.35",
};

// A row of the file, "n,Label:,100000.00,...", made from the screen's row.
std::string file_row(int analysis, std::string_view shown) {
  std::string label(shown.substr(0, 18));
  label.erase(label.find_last_not_of(' ') + 1);
  std::string row = std::to_string(analysis);
  row += ',';
  row += label;
  for (std::size_t at = 18; at < shown.size(); at += 12) {
    const std::string_view amount = shown.substr(at + 1, 10);
    row += ',';
    row += amount.substr(amount.find_first_not_of(' '));
  }
  row += "\r\n";
  return row;
}

std::string file_rows(int analysis) {
  std::string rows;
  for (const std::string_view shown : screen_rows) rows += file_row(analysis, shown);
  return rows;
}

class ProjectionFiguresTest : public ::testing::Test {
 protected:
  ProjectionFiguresTest() { console_.attach_printer(printer_); }

  // One analysis to its end, its output chosen with keys ("S", or "P\r").
  void run_analysis(std::string_view first_year, std::string_view keys) {
    for (const std::string_view answer : answers_from(first_year)) backend_.type_line(answer);
    backend_.type(keys);
    program_.enter_assumptions();
    program_.compute_projection();
    if (program_.analysis().fault) {
      program_.show_projection_fault();
    } else {
      program_.choose_output();
      program_.write_projection_report();
    }
    EXPECT_EQ(console_.save_figures(), std::nullopt);
    console_.end_figures_analysis();
  }

  std::string file() const { return test_support::file_bytes(folder_ / "figures.csv"); }

  // The console is given its file before the program starts, as at a real start.
  static console::Console& keeping_figures(console::Console& console, const fs::path& file) {
    console.keep_figures_in(file, console::CsvDialect::commas);
    return console;
  }

  test_support::TemporaryFolder folder_{"projection_figures"};
  console::MemoryBackend backend_;
  console::MemoryPrinter printer_;
  console::Console console_{backend_, "castrane"};
  Castrane program_{keeping_figures(console_, folder_ / "figures.csv")};
};

TEST_F(ProjectionFiguresTest, TheScreenAndThePaperGiveTheReportsRowsToTheCent) {
  run_analysis("1990", "S");
  const std::string header = "analysis,item,1990,1991,1992,1993,1994\r\n";
  EXPECT_EQ(file(), header + file_rows(1));
  run_analysis("1990", "P\r");
  ASSERT_FALSE(printer_.bytes().empty());
  EXPECT_EQ(file(), header + file_rows(1) + file_rows(2)) << "the same years: no row of years";
}

TEST_F(ProjectionFiguresTest, ALaterReportOfOtherYearsStartsWithItsOwnYears) {
  frame::arm_device_recovery(console_, recovery_table());
  run_analysis("1990", "S");
  run_analysis("2001", "S");
  // Interest typed as 14: the model faults and there is no report.
  for (const std::string_view answer :
       {"100000", "3", "5000", "50000", "1.10", ".48", ".33", "14", ".28", "1.06", "1990"})
    backend_.type_line(answer);
  program_.enter_assumptions();
  program_.compute_projection();
  ASSERT_TRUE(program_.analysis().fault);
  EXPECT_EQ(console_.save_figures(), std::nullopt);
  console_.end_figures_analysis();
  run_analysis("1990", "S");
  EXPECT_EQ(file(), "analysis,item,1990,1991,1992,1993,1994\r\n" + file_rows(1) +
                        "2,Years,2001,2002,2003,2004,2005\r\n" + file_rows(2) + file_rows(4));
}

// With no report yet, the header cannot name years.
TEST_F(ProjectionFiguresTest, BeforeAnyReportTheHeaderHasNoYears) {
  EXPECT_EQ(console_.save_figures(), std::nullopt);
  EXPECT_EQ(file(), "analysis,item\r\n");
}

}  // namespace
}  // namespace castrane
