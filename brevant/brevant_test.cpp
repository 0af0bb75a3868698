// Every calculator on the screen: questions and answers at their rows
// and columns, the colours, a formula fault shown in place of the results,
// and the option screen of the labor turnover rate.
#include "brevant.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "testing/memory_backend.h"
#include "testing/test_support.h"

namespace brevant {
namespace {

// Literal colour numbers, compared with the attributes stored in the screen's cells. They do not
// come from console/colors.h, so a changed colour there cannot silently change what these tests
// expect.
constexpr int yellow = 14;
constexpr int green = 2;

// The column counts from 1, as on the screen; compose turns it into a string offset by taking 1
// away.
struct Part {
  int column;
  std::string_view text;
};

// One row as it should read: each text at its column, blanks between, and
// nothing after the last text.
struct Line {
  int row;
  std::vector<Part> parts;  // none: the row is blank
};

// Pads with blanks up to each column, then appends the text. "Assets:" at 15 and an amount at 50
// give 14 blanks, the 7 letters, 28 blanks and the amount. No parts give an empty string, which is
// what a trimmed blank row reads as. Parts must come in column order, and the last must not end in
// a blank, since the screen row it is compared with is trimmed.
std::string compose(const std::vector<Part>& parts) {
  std::string row;
  for (const Part& part : parts) {
    const auto start = static_cast<std::size_t>(part.column - 1);
    // Without this check the resize below would cut the end off the earlier text and hide a
    // mistake in the expected row. Parts that merely touch are allowed, as the size then equals
    // the start.
    if (row.size() > start) ADD_FAILURE() << "parts overlap at column " << part.column;
    row.resize(start, ' ');
    row += part.text;
  }
  return row;
}

// Runs one menu entry at a time through run_entry, without the title screen or the menu. The
// fixture is built afresh for each test, but the cases looped over inside one test share the same
// program, keyboard and screen, so a case that leaves something behind can upset the next.
class CalculatorScreen : public ::testing::Test {
 protected:
  // Types each answer with its Enter, then the Enter of the continue box.
  void run(int entry, const std::vector<std::string_view>& answers) {
    // The whole keyboard script is queued before the calculator starts, because run_entry does not
    // return until the continue box has been passed. If a calculator asks more than the script
    // answers, the keys run out and console::Shutdown is thrown.
    for (const std::string_view answer : answers) backend_.type_line(answer);
    backend_.type("\r");
    program_.run_entry(entry);
    // Catches a calculator that asks too few questions: the continue box skips other keys and
    // takes the first Enter it meets, which would be that of an unused answer, and the keys after
    // it would remain.
    EXPECT_EQ(backend_.keys_left(), 0u) << "the continue box took the last Enter";
  }

  // The row as the user sees it, trailing blanks removed.
  std::string row(int r) const { return test_support::trimmed_row(backend_.screen(), r); }

  // Checks the listed rows and no others, so a row that has to be blank must be listed with no
  // parts. A mismatch does not stop the loop, and the remaining rows are still reported.
  void expect_lines(const std::vector<Line>& lines) const {
    for (const Line& line : lines)
      EXPECT_EQ(row(line.row), compose(line.parts)) << "row " << line.row;
  }

  int foreground(int r, int c) const { return backend_.screen().cell(r, c).attribute.foreground; }

  // Declaration order matters: the console is built on the backend and the program on the console,
  // so each must exist before the next is constructed and must outlive it.
  console::MemoryBackend backend_;
  console::Console console_{backend_, "brevant"};
  Brevant program_{console_};
};

// One run of a menu entry: the answers in the order they are asked, and the rows to check
// afterwards.
struct CalculatorCase {
  const char* name;
  int entry;
  std::vector<std::string_view> answers;
  std::vector<Line> lines;
};

// Compares the final screen, after the continue box has been drawn over it and passed. A plain
// figure has a place for its sign before it, hence " 20 %" beside "-25 %", while an amount in the
// money picture is padded to a fixed width.
TEST_F(CalculatorScreen, ShowsEachCalculatorsAnswersAtTheirPlaces) {
  // Some expected values depend on when rounding happens. Daily sales of 100000 / 365 show as
  // 273.97, and 20000 / 273.97 shows as 73 days. Six separations among an average of 105 employees
  // are 5.71%, shown as 6; the annual rate starts from the unrounded figure, so 30 days give 5.714
  // * 365 / 30 = 69.5, shown as 70, and 31 days give 67.3, shown as 67. Starting from 6 would give
  // 73.
  const std::vector<CalculatorCase> cases = {
      {"break-even point",
       1,
       {"10000", ".45"},
       {{5, {{10, "Enter estimated fixed costs & expenses $ 10000"}}},
        {7, {{10, "Enter estimated variable cost & expenses"}}},
        {8, {{10, "as a percent of sales (Ex: .45) .45"}}},
        {12, {{10, "The break-even point is"}}},
        {13, {{10, "$   18181.82 of sales revenue."}}}}},
      {"break-even point, rate typed as a percent",
       1,
       {"10000", "45"},
       {{13, {{10, "$    -227.27 of sales revenue."}}}}},
      {"sales analysis",
       2,
       {"10000", ".60", "5000"},
       {{5, {{10, "Enter estimated fixed costs & expenses: $ 10000"}}},
        {7, {{10, "Enter estimated variable costs & expenses as a per cent of sales"}}},
        {8, {{10, "(Ex: .60). .60"}}},
        {10, {{10, "Enter desired net income: $ 5000"}}},
        {12, {{10, "Sales volume required to yeild net"}}},
        {13, {{10, "income of $ 5000  would be: $ 37500"}}}}},
      {"margin of safety",
       3,
       {"100000", "80000"},
       {{10, {{16, "Enter sales in dollars: $ 100000"}}},
        {12, {{16, "Enter sales at breakeven point: $ 80000"}}},
        {14, {{10, "The margin of safety is: 20 % or $ 20000"}}}}},
      {"margin of safety, below break-even",
       3,
       {"80000", "100000"},
       {{14, {{10, "The margin of safety is:-25 % or $-20000"}}}}},
      {"profit volume ratio",
       4,
       {"100000", "60000"},
       {{10, {{16, "Enter sales: $100000"}}},
        {12, {{16, "Enter variable expense: $60000"}}},
        {14, {{16, "Profit volume ratio is: 40 %"}}}}},
      {"current ratio",
       5,
       {"50000", "20000"},
       {{5, {{10, "Enter current assets: $50000"}}},
        {7, {{10, "Enter current liabilities: $20000"}}},
        {10, {{15, "Assets:"}, {50, "$   50000.00"}}},
        {12, {{15, "Liabilities:"}, {50, "$   20000.00"}}},
        {13, {{50, "------------"}}},
        {15, {{15, "Working capital:"}, {50, "$   30000.00"}}},
        {17, {{31, "Current ratio:  2.5 :1"}}}}},
      {"acid-test ratio",
       6,
       {"10000", "5000", "15000", "20000", "25000"},
       {{3, {{16, "Enter cash: $10000"}}},
        {9, {{16, "Enter inventories: $20000"}}},
        {11, {{16, "Enter current liabilities: $25000"}}},
        {13, {{16, "Total Current Assets: $   50000.00"}}},
        {15, {{16, "Working Capital: $   25000.00"}}},
        {17, {{16, "Current liabilities: $   25000.00"}}},
        {19, {{16, "Acid-Test Ratio"}, {43, " 2 :1"}}}}},
      {"days sales in receivables",
       7,
       {"20000", "100000"},
       {{5, {{16, "Enter accounts receivable at end of year: $20000"}}},
        {7, {{16, "Enter net sales on account: $100000"}}},
        {9, {{16, "Accounts receivable:"}, {50, "$   20000.00"}}},
        {10, {{16, "Net sales on account:"}, {50, "$  100000.00"}}},
        {12, {{16, "Average daily sales:"}, {50, "$     273.97"}}},
        {14, {{16, "Average days sales in receivables:"}, {57, " 73"}}}}},
      {"assets to liabilities",
       8,
       {"300000", "120000"},
       {{5, {{16, "Enter net plant assets: $300000"}}},
        {7, {{16, "Enter long-term liabilities: $120000"}}},
        {13, {{10, "Ratio of plant assets to long-term liabilities:  2.5 :1"}}}}},
      {"equity ratio",
       9,
       {"400000", "1000000"},
       {{5, {{16, "Enter stockholders equity: $400000"}}},
        {7, {{16, "Enter total assets: $1000000"}}},
        {13, {{16, "Equity ratio:..."}, {43, " 40 %"}}}}},
      {"sales to assets",
       10,
       {"500000", "180000", "220000"},
       {{5, {{16, "Enter net sales: $500000"}}},
        {7, {{16, "Total assets excluding long-term investments at:"}}},
        {9, {{16, "start of year: $180000"}}},
        {11, {{16, "end of year: $220000"}}},
        {14, {{16, "Average yearly assets: $  200000.00"}}},
        {17, {{10, "Ratio of net sales to assets:"}, {43, " 2.5 :1"}}}}},
      {"return on assets",
       11,
       {"200000", "170000", "150000"},
       {{3, {{26, "Enter sales: $200000"}}},
        {5, {{26, "Enter operating expenses: $170000"}}},
        {7, {{26, "Enter assets employed: $150000"}}},
        {10, {{10, "Sales:"}, {40, "$  200000.00"}}},
        {11, {{10, "Operating expense:"}, {40, "$  170000.00"}}},
        {12, {{40, "------------"}}},
        {13, {{10, "Net income:"}, {40, "$   30000.00"}}},
        {16, {{10, "Ratio of net income to sales:"}, {40, " 15 %"}}},
        {18, {{10, "Assets employed:"}, {40, "$  150000.00"}}},
        {20, {{10, "Return on assets:"}, {40, " 20 %"}}}}},
      {"average rate of return",
       12,
       {"10000", "5", "4000"},
       {{3, {{16, "Enter cost of asset: $10000"}}},
        {5, {{16, "Enter life of asset: 5"}}},
        {7, {{16, "Enter net income asset is expected to yield: $4000"}}},
        {9, {{16, "Asset cost:$   10000.00"}}},
        {11, {{16, "Asset life:"}, {29, " 5 years"}}},
        {13, {{16, "Net income:$    4000.00"}}},
        {15, {{16, "Average net income:$     800.00"}}},
        {17, {{16, "Average investment:$    4000.00"}}},
        {19, {{16, "Average rate of return:"}, {43, " 20 %"}}}}},
      {"inventory turnover, on a cleared screen",
       13,
       {"120000", "25000", "35000"},
       {{3, {}},
        {5, {{10, "Merchandise sold: $  120000.00"}}},
        {6, {}},
        {7, {{10, "Inventory at start of year:"}, {50, "$   25000.00"}}},
        {8, {{10, "Inventory at end of year:"}, {50, "$   35000.00"}}},
        {9, {{50, "============"}}},
        {10, {{10, "Total:"}, {50, "$   60000.00"}}},
        {12, {{10, "Average:"}, {50, "$   30000.00"}}},
        {14, {{10, "Merchandise inventory turnover:"}, {50, " 4"}}}}},
      {"equity to liabilities",
       14,
       {"300000", "200000"},
       {{5, {{16, "Enter total stockholders equity: $300000"}}},
        {7, {{16, "Enter total liabilities: $200000"}}},
        {10, {{16, "Stockholders equity: $  300000.00"}}},
        {12, {{16, "Total liabilities: $  200000.00"}}},
        {15, {{10, "Ratio of stockholder's equity to liabilities: 1.5 :1"}}}}},
      {"rate earned on total assets, on a cleared screen",
       15,
       {"40000", "10000", "450000", "550000"},
       {{5, {{16, "Net income:"}, {50, "$   40000.00"}}},
        {7, {{16, "Interest expense:"}, {50, "$   10000.00"}}},
        {8, {{50, "============"}}},
        {9, {{16, "Total:"}, {50, "$   50000.00"}}},
        {11, {}},
        {12, {{16, "Total assets at start of year:"}, {50, "$  450000.00"}}},
        {14, {{16, "Total assets at end of year:"}, {50, "$  550000.00"}}},
        {15, {{50, "============"}}},
        {16, {{16, "Total:"}, {50, "$ 1000000.00"}}},
        {18, {{16, "Average:"}, {50, "$  500000.00"}}},
        {20, {{16, "Rate earned on total assets:  10 %"}}}}},
      {"monthly labor turnover",
       16,
       {"m", "100", "110", "6"},
       {{5, {{16, "Enter number of employees at start of month:100"}}},
        {7, {{16, "Enter number of employees at end of month:110"}}},
        {9, {{16, "Enter total seperations:6"}}},
        {12, {{16, "Average number of employees:"}, {50, " 105"}}},
        {14, {{16, "Total employee seperations:"}, {50, " 6"}}},
        {15, {}},
        {16, {{16, "Monthly labor turnover rate:  6 %"}}}}},
      {"annual labor turnover",
       16,
       {"a", "100", "110", "6", "30"},
       {{9, {{16, "Enter total seperations:6"}}},
        {11, {{16, "Enter number of days in month:30"}}},
        {12, {}},
        {14, {{16, "Average number of employees: 105"}}},
        {16, {{16, "Annual labor turnover rate:  70 %"}}}}},
      {"annual labor turnover, 31 days",
       16,
       {"a", "100", "110", "6", "31"},
       {{16, {{16, "Annual labor turnover rate:  67 %"}}}}},
  };
  for (const CalculatorCase& c : cases) {
    // The checks below are the same source lines for all cases, so the name is what tells a
    // failure's case.
    SCOPED_TRACE(c.name);
    run(c.entry, c.answers);
    expect_lines(c.lines);
    // The next case runs on the same program, so an answer or result that survived the continue
    // box would leak into it.
    EXPECT_EQ(program_.values(), RatioValues{}) << "every value is reset at the continue box";
  }
}

// Days sales in receivables keeps its questions on the screen above the results, so both colours
// can be checked in one run.
TEST_F(CalculatorScreen, QuestionsStayYellowAndResultsAreGreen) {
  run(7, {"20000", "100000"});
  EXPECT_EQ(foreground(5, 16), yellow);
  // The prompt starts at column 16 and its dollar sign falls on column 58, so column 60 is the
  // second digit of the typed 20000.
  EXPECT_EQ(foreground(5, 60), yellow) << "the typed answer";
  EXPECT_EQ(foreground(9, 16), green);
  EXPECT_EQ(foreground(14, 57), green);
  // The value column is tabbed to: the cells on the way are blanks written
  // in the result colours, not cells left from the cleared screen.
  EXPECT_EQ(backend_.screen().cell(9, 40).code, ' ');
  EXPECT_EQ(foreground(9, 40), green);
  // Compares the whole attribute, so a wrong background fails here even when the foreground is
  // right.
  EXPECT_EQ(backend_.screen().cell(9, 50).attribute, (console::Attribute{green, 0, false}));
}

// Rate earned on total assets clears its questions away before showing results. Cell (1, 1) holds
// no result text, so its attribute comes from the clearing itself and shows that the result
// colours were set before the screen was cleared, not after.
TEST_F(CalculatorScreen, ClearedResultScreensAreBlackWithGreenResults) {
  run(15, {"40000", "10000", "450000", "550000"});
  EXPECT_EQ(foreground(5, 16), green);
  EXPECT_EQ(backend_.screen().cell(1, 1).attribute, (console::Attribute{green, 0, false}))
      << "cleared in the result colours";
}

// Like CalculatorCase, but with the place where the fault message must stand, which differs with
// how far the calculator had got.
struct FaultCase {
  const char* name;
  int entry;
  std::vector<std::string_view> answers;
  Line message;
  std::vector<Line> kept;  // earlier result lines, and rows that must be blank
};

// A fault ends the results at the point where it arises: lines already shown stay, the message
// takes the place of the next one, and later rows remain blank.
TEST_F(CalculatorScreen, AFormulaFaultIsShownInPlaceOfTheResults) {
  // The inputs sit on the edges of the arithmetic. A variable rate of 1 leaves 1 - 1 = 0 to divide
  // by. Sales of 1.82 give 1.82 / 365 = 0.00499, which rounds to 0.00, and an inventory total of
  // .01 averages to .005, which also counts as 0. 3e38 less -3e38 is 6e38, and 1e37 as a
  // percentage is 1e39; both exceed the single-precision limit of about 3.4e38. Zero over zero is
  // reported as an overflow, while 50000 over zero is a division by zero.
  const std::vector<FaultCase> cases = {
      {"variable costs of all of sales",
       1,
       {"10000", "1"},
       {12, {{10, "Division by zero - variable costs are 100% of sales"}}},
       {{8, {{10, "as a percent of sales (Ex: .45) 1"}}}, {13, {}}}},
      {"current ratio after its first lines",
       5,
       {"50000", "0"},
       {17, {{31, "Division by zero - current liabilities are 0"}}},
       {{10, {{15, "Assets:"}, {50, "$   50000.00"}}},
        {12, {{15, "Liabilities:"}, {50, "$       0.00"}}},
        {13, {{50, "------------"}}},
        {15, {{15, "Working capital:"}, {50, "$   50000.00"}}}}},
      {"current ratio of 0 over 0",
       5,
       {"0", "0"},
       {17, {{31, "Overflow - current liabilities are 0"}}},
       {{15, {{15, "Working capital:"}, {50, "$       0.00"}}}}},
      {"working capital too large",
       5,
       {"3e38", "-3e38"},
       {15, {{15, "Overflow - the result is too large to show"}}},
       {{13, {{50, "------------"}}}, {17, {}}}},
      {"daily sales rounding to 0",
       7,
       {"1000", "1.82"},
       {9, {{16, "Division by zero - average daily sales are 0"}}},
       {{10, {}}, {12, {}}, {14, {}}}},
      {"equity ratio too large a percent",
       9,
       {"1e37", "1"},
       {13, {{16, "Overflow - the result is too large to show"}}},
       {}},
      {"inventory total of 0.01, on the cleared screen",
       13,
       {"120000", ".01", "0"},
       {5, {{10, "Division by zero - average inventory is 0"}}},
       {{3, {}}, {6, {}}, {7, {}}}},
      {"rate earned with no total assets, on the cleared screen",
       15,
       {"40000", "10000", "500", "-500"},
       {5, {{16, "Division by zero - total assets are 0"}}},
       {{7, {}}, {9, {}}, {11, {}}}},
      {"annual turnover with no days",
       16,
       {"A", "100", "110", "6", "0"},
       {14, {{16, "Division by zero - days in the month are 0"}}},
       {{11, {{16, "Enter number of days in month:0"}}}, {16, {}}}},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    run(c.entry, c.answers);
    expect_lines({c.message});
    expect_lines(c.kept);
    // The message appears in the result colour, since it stands where a result would.
    EXPECT_EQ(foreground(c.message.row, c.message.parts.front().column), green);
    // The box's top edge is on row 21, so its text is on row 22; offset 27 is column 28, its left
    // side. \xba is the double vertical line of code page 437, and the blank after it ends the hex
    // escape.
    EXPECT_EQ(row(22).substr(27), "\xba Press ENTER to continue \xba")
        << "the continue box follows";
    // The calculator returns early on a fault, yet run_entry goes on to the continue box, so the
    // reset must happen here as well.
    EXPECT_EQ(program_.values(), RatioValues{});
  }
}

// Runs the same entry twice, first with a divisor of 0 and then with 300000 / 120000 = 2.5. The
// message and the ratio both belong on row 13, so that row shows whether the second run replaced
// the first one's outcome.
TEST_F(CalculatorScreen, AfterAFaultTheNextCalculatorRunsAsUsual) {
  // The fault is an answer like any other: nothing is left over from it.
  run(8, {"300000", "0"});
  EXPECT_EQ(row(13), compose({{10, "Division by zero - long-term liabilities are 0"}}));
  run(8, {"300000", "120000"});
  EXPECT_EQ(row(13), compose({{10, "Ratio of plant assets to long-term liabilities:  2.5 :1"}}));
}

TEST_F(CalculatorScreen, TheLaborOptionScreenAsksInYellow) {
  backend_.type("m");  // typed but not ended: the program waits at the option prompt
  // With no Enter queued, the read at the prompt runs out of keys and throws console::Shutdown.
  // That leaves run_entry before the continue box, so the option screen stays as it was and can be
  // examined.
  EXPECT_THROW(program_.run_entry(16), console::Shutdown);
  expect_lines({{7, {{36, "OPTIONS"}}},
                {8, {{36, "-------"}}},
                {10, {{28, "(M)onthly turnover rate"}}},
                {12, {{28, "(A)nnual turnover rate"}}},
                {15, {{31, "Enter selection:m"}}}});
  EXPECT_EQ(foreground(7, 36), yellow);
  // "Enter selection:" is 16 characters from column 31, so it ends at column 46.
  EXPECT_EQ(foreground(15, 47), yellow) << "the answer is typed from column 47";
  // Visible here because the exception skipped the reset; after a completed run the values would
  // be back at their defaults. The picture itself was set by run_entry before the calculator
  // began.
  EXPECT_EQ(program_.values().money_picture, "$########.##");
}

// The answer must be the single letter: "Monthly" is refused although it begins with a valid one,
// and so is a bare Enter.
TEST_F(CalculatorScreen, AWrongOptionRedrawsTheOptionScreen) {
  for (const char* wrong : {"x", "Monthly", "1", ""}) {
    SCOPED_TRACE(wrong);
    backend_.type_line(wrong);
    // The wrong answer uses up the queued keys, so the exception comes from the second prompt. Had
    // the answer been accepted, the screen would show the employee questions instead, and the rows
    // below would not match.
    EXPECT_THROW(program_.run_entry(16), console::Shutdown) << "waits at the option prompt again";
    expect_lines({{7, {{36, "OPTIONS"}}},
                  {12, {{28, "(A)nnual turnover rate"}}},
                  {15, {{31, "Enter selection:"}}},  // drawn afresh: the wrong answer is gone
                  {16, {}},
                  {17, {}}});
  }
}

TEST_F(CalculatorScreen, EitherCaseOfTheLetterPicksTheBranch) {
  // The options are tried in order within one run: "Annual" and "x" each bring the option screen
  // back, then "M" goes on to the monthly questions.
  const struct {
    std::vector<std::string_view> options;  // wrong answers first, then the one taken
    std::string_view rate_line;
  } cases[] = {
      {{"m"}, "Monthly labor turnover rate:  6 %"},
      {{"M"}, "Monthly labor turnover rate:  6 %"},
      {{"a"}, "Annual labor turnover rate:  70 %"},
      {{"A"}, "Annual labor turnover rate:  70 %"},
      {{"Annual", "x", "M"}, "Monthly labor turnover rate:  6 %"},
  };
  for (const auto& c : cases) {
    // The last option is the one accepted, so it names the case; earlier ones are refused on the
    // way.
    SCOPED_TRACE(c.options.back());
    std::vector<std::string_view> answers = c.options;
    // Both branches ask for these three counts, at the start, at the end and the separations,
    // after the option has been accepted.
    answers.insert(answers.end(), {"100", "110", "6"});
    // The annual branch also asks for the days in the month. The test goes by the expected line,
    // not the typed options, because a refused "Annual" can precede an accepted "M"; an extra 30
    // there would be left for the continue box and fail the check in run.
    if (c.rate_line.starts_with("Annual")) answers.push_back("30");
    run(16, answers);
    // Both branches put their rate at row 16, column 16, so one comparison serves either.
    EXPECT_EQ(row(16), compose({{16, c.rate_line}}));
    EXPECT_TRUE(program_.values().option.empty()) << "the option answer is reset too";
  }
}

}  // namespace
}  // namespace brevant
