// The calculators' figures as the file holds them: a row for each answer
// typed and each result shown, named by the calculator's title and by the
// prompt or label shown with it, one analysis for each calculator run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "brevant.h"
#include "testing/memory_backend.h"
#include "testing/test_support.h"

namespace brevant {
namespace {

namespace fs = std::filesystem;

// Drives whole calculators with scripted keys on an in-memory terminal and compares the CSV file
// they leave behind byte for byte. A calculator is started by its entry number, so the menu itself
// is never answered here. The order of calls matters: the console gets its file before the program
// is built, and all keys are queued before the calculator runs, as nothing can type while it does.
// One test uses the fixture's program for two runs in a row to see the analysis number rise; the
// other builds a fresh console for each case, so that each of its rows belongs to analysis 1.
class CalculatorFigures : public ::testing::Test {
 protected:

  // Types each answer with its Enter, then the Enter of the continue box,
  // at whose end the file is written.
  void run(int entry, const std::vector<std::string_view>& answers) {
    // The answers must be waiting before run_entry is called, because it returns only after the
    // continue box has had its Enter.
    for (const std::string_view answer : answers) backend_.type_line(answer);
    backend_.type("\r");
    program_.run_entry(entry);
    // A key left over means that the calculator asked fewer questions than there were answers, so
    // the later answers went to the wrong prompts or to none.
    EXPECT_EQ(backend_.keys_left(), 0u);
  }

  std::string file() const { return test_support::file_bytes(folder_ / "ratios.csv"); }

  // The console is given its file before the program starts, as at a real start.
  static console::Console& keeping_figures(console::Console& console, const fs::path& file) {
    // Hands the same console back so that the call fits inside the initializer of program_, the
    // one place between the building of console_ and that of Brevant.
    console.keep_figures_in(file, console::CsvDialect::commas);
    return console;
  }

  // The members are built from top to bottom and each uses ones above it, so their order must
  // stay. Destruction runs the other way, which keeps the folder and the backend alive for as long
  // as the console may use them.
  test_support::TemporaryFolder folder_{"calculator_figures"};
  console::MemoryBackend backend_;
  console::Console console_{backend_, "brevant"};
  Brevant program_{keeping_figures(console_, folder_ / "ratios.csv")};
};

// The expected values follow from the formulas. A margin of safety of (80000 - 100000) / 80000 is
// -0.25, and floor(-25 + 0.5) gives -25 percent; 6 separations over an average of 105 employees
// are 5.71 percent, shown as 6.
TEST_F(CalculatorFigures, EachAnswerAndResultIsARowOfItsCalculator) {
  const struct {
    const char* name;
    int entry;
    std::vector<std::string_view> answers;
    // Only the rows after the heading, which is the same for every case. An accepted number is
    // written in plain form, so ".45" becomes 0.45 and ".60" becomes 0.6, while money results such
    // as 120000.00 keep the two decimals of the screen.
    std::string rows;
  } cases[] = {
      {"a question under a text takes the text in its name; a result without a label the text "
       "above it",
       1,
       {"10000", ".45"},
       "1,Break-Even Point,Enter estimated fixed costs & expenses $,10000\r\n"
       "1,Break-Even Point,Enter estimated variable cost & expenses as a percent of sales (Ex: "
       ".45),0.45\r\n"
       "1,Break-Even Point,The break-even point is,18181.82\r\n"},
      {"results inside a sentence, named by the words before them",
       2,
       {"10000", ".60", "5000"},
       "1,Sales Analysis,Enter estimated fixed costs & expenses: $,10000\r\n"
       "1,Sales Analysis,Enter estimated variable costs & expenses as a per cent of sales "
       "(Ex: .60).,0.6\r\n"
       "1,Sales Analysis,Enter desired net income: $,5000\r\n"
       "1,Sales Analysis,Sales volume required to yeild net income of $,5000\r\n"
       "1,Sales Analysis,Sales volume required to yeild net income of $ 5000 would be: "
       "$,37500\r\n"},
      {"a negative result",
       3,
       {"80000", "100000"},
       "1,Margin of Safety,Enter sales in dollars: $,80000\r\n"
       "1,Margin of Safety,Enter sales at breakeven point: $,100000\r\n"
       "1,Margin of Safety,The margin of safety is:,-25\r\n"
       "1,Margin of Safety,The margin of safety is: -25 % or $,-20000\r\n"},
      {"a text that ends in a colon heads every question after it",
       13,
       {"120000", "25000", "35000"},
       "1,Inventory Turnover,Enter cost of merchandise sold: $,120000\r\n"
       "1,Inventory Turnover,Enter merchandise inventory at: Start of year: $,25000\r\n"
       "1,Inventory Turnover,Enter merchandise inventory at: End of year: $,35000\r\n"
       "1,Inventory Turnover,Merchandise sold:,120000.00\r\n"
       "1,Inventory Turnover,Inventory at start of year:,25000.00\r\n"
       "1,Inventory Turnover,Inventory at end of year:,35000.00\r\n"
       "1,Inventory Turnover,Total:,60000.00\r\n"
       "1,Inventory Turnover,Average:,30000.00\r\n"
       "1,Inventory Turnover,Merchandise inventory turnover:,4\r\n"},
      {"labelled money and a figure",
       5,
       {"50000", "20000"},
       "1,Current Ratio,Enter current assets: $,50000\r\n"
       "1,Current Ratio,Enter current liabilities: $,20000\r\n"
       "1,Current Ratio,Assets:,50000.00\r\n"
       "1,Current Ratio,Liabilities:,20000.00\r\n"
       "1,Current Ratio,Working capital:,30000.00\r\n"
       "1,Current Ratio,Current ratio:,2.5\r\n"},
      {"a fault: the results shown before it, then none",
       5,
       {"50000", "0"},
       "1,Current Ratio,Enter current assets: $,50000\r\n"
       "1,Current Ratio,Enter current liabilities: $,0\r\n"
       "1,Current Ratio,Assets:,50000.00\r\n"
       "1,Current Ratio,Liabilities:,0.00\r\n"
       "1,Current Ratio,Working capital:,50000.00\r\n"},
      {"every option typed, a refused one too, as text",
       16,
       {"Monthly", "m", "100", "110", "6"},
       "1,Labor Turnover Rate,Enter selection:,Monthly\r\n"
       "1,Labor Turnover Rate,Enter selection:,m\r\n"
       "1,Labor Turnover Rate,Enter number of employees at start of month:,100\r\n"
       "1,Labor Turnover Rate,Enter number of employees at end of month:,110\r\n"
       "1,Labor Turnover Rate,Enter total seperations:,6\r\n"
       "1,Labor Turnover Rate,Average number of employees:,105\r\n"
       "1,Labor Turnover Rate,Total employee seperations:,6\r\n"
       "1,Labor Turnover Rate,Monthly labor turnover rate:,6\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case writes to this one path and expects nothing but its own rows, so the rows of the
    // case before must not survive in the file.
    const fs::path file = folder_ / "one.csv";
    // A new backend, console and program for each case start the analysis number at 1 again. The
    // fixture's own program stays idle meanwhile, and its file has another name.
    console::MemoryBackend backend;
    console::Console console(backend, "brevant");
    console.keep_figures_in(file, console::CsvDialect::commas);
    Brevant program(console);
    for (const std::string_view answer : c.answers) backend.type_line(answer);
    backend.type("\r");
    program.run_entry(c.entry);
    // Binary mode keeps the carriage returns, which the expected rows spell out as part of each
    // line ending.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "analysis,calculator,quantity,value\r\n" + c.rows);
  }
}

// Both calculators come to 40, from (100000 - 60000) / 100000 and from 400000 / 1000000, so only
// the analysis number and the title tell their results apart.
TEST_F(CalculatorFigures, EachCalculatorRunIsAnAnalysisOfItsOwn) {
  run(4, {"100000", "60000"});
  // Read while the program is still alive: the rows must be in the file once the continue box is
  // passed, not only when the console is destroyed.
  EXPECT_EQ(file(),
            "analysis,calculator,quantity,value\r\n"
            "1,Profit Volume Ratio,Enter sales: $,100000\r\n"
            "1,Profit Volume Ratio,Enter variable expense: $,60000\r\n"
            "1,Profit Volume Ratio,Profit volume ratio is:,40\r\n");
  run(9, {"400000", "1000000"});
  // The second run adds to the first: the heading stands once, the earlier rows are unchanged and
  // the new ones carry the number 2.
  EXPECT_EQ(file(),
            "analysis,calculator,quantity,value\r\n"
            "1,Profit Volume Ratio,Enter sales: $,100000\r\n"
            "1,Profit Volume Ratio,Enter variable expense: $,60000\r\n"
            "1,Profit Volume Ratio,Profit volume ratio is:,40\r\n"
            "2,Equity Ratio,Enter stockholders equity: $,400000\r\n"
            "2,Equity Ratio,Enter total assets: $,1000000\r\n"
            "2,Equity Ratio,Equity ratio:...,40\r\n");
}

}  // namespace
}  // namespace brevant
