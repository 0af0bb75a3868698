// The two question screens: each prompt at its row and column with the
// answer right after it, the answers kept where the model reads them, the
// cash ratio, the refusal of a turnover or a growth of 0, and the notice.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "castrane.h"
#include "testing/memory_backend.h"
#include "testing/test_support.h"

namespace castrane {
namespace {

// Holds one program wired to a memory backend. The tests type keys ahead, run enter_assumptions
// directly, and read the screen and the stored record afterwards.
class EntryTest : public ::testing::Test {
 protected:
  // Each answer goes in as a finished line. A test that must stop in the middle of a question adds
  // its last answer with type instead, so the prompt and the typed text stay on the screen.
  void type_answers(const std::vector<std::string_view>& answers) {
    for (const std::string_view answer : answers) backend_.type_line(answer);
  }

  // The screen as the user saw it when the typed keys ran out.
  void enter_until_keys_run_out() { EXPECT_THROW(program_.enter_assumptions(), console::Shutdown); }

  std::string row(int r) const { return test_support::trimmed_row(backend_.screen(), r); }

  // Columns count from 1, so nine spaces put the text at column 10.
  static std::string at_column_10(std::string_view text) {
    return std::string(9, ' ') + std::string(text);
  }

  // The order of these three members matters: the console is built on the backend and the program
  // on the console, so each must exist before the next is made.
  console::MemoryBackend backend_;
  console::Console console_{backend_, "castrane"};
  Castrane program_{console_};
};

// The picture has one line end for each of the 25 rows. Row 5 therefore follows four of them, and
// row 19 is followed by seven, its own and those of rows 20 to 25.
TEST_F(EntryTest, AsksTheFirstScreenAtItsRows) {
  type_answers({"100000", "3", "5000", "50000", "1.10", ".48"});
  backend_.type(".33");  // not ended: the first screen is still up
  enter_until_keys_run_out();
  EXPECT_EQ(backend_.picture(),
            std::string(4, '\n') + at_column_10("Estimated starting sales: $100000") + "\n\n" +
                at_column_10("Number of times Sales turns over Cash Ex: 3: 3") + "\n\n" +
                at_column_10("Estimated average yearly depreciation: $5000") + "\n\n" +
                at_column_10("Estimated last year's debt: $50000") + "\n\n" +
                at_column_10("Estimated sales growth (Ex: 1.10 = 10%): 1.10") + "\n\n" +
                at_column_10("Per cent of sales attributed to cost of goods & services") + "\n" +
                at_column_10("sold (Ex: .48 = 48%): .48") + "\n\n" +
                at_column_10("Per cent of sales attributed to Selling, General") + "\n" +
                at_column_10("& Administrative costs (Ex: .33 = 33%): .33") + std::string(7, '\n'));
  // The prompt is 22 characters long and starts at column 10, so the answer starts at column 32,
  // which is index 31 of the row text.
  EXPECT_EQ(backend_.screen().row_text(16).substr(31, 3), ".48") << "answer from column 32";
  EXPECT_EQ(backend_.screen().row_text(19).substr(49, 3), ".33") << "answer from column 50";
  EXPECT_EQ(backend_.screen().cell(5, 10).attribute, (console::Attribute{14, 0, false}));
}

// The first seven answers belong to the first screen. None of their prompts may remain in the
// picture, which shows that the screen is cleared between the two.
TEST_F(EntryTest, AsksTheSecondScreenOnAClearedScreen) {
  type_answers({"100000", "3", "5000", "50000", "1.10", ".48", ".33", ".14", ".28", "1.06"});
  // Left without its line end, or the notice would replace the questions before they could be
  // compared.
  backend_.type("1990");
  enter_until_keys_run_out();
  EXPECT_EQ(backend_.picture(),
            std::string(4, '\n') + at_column_10("Interest on debt (Ex: .14 = 14%): .14") + "\n\n" +
                at_column_10("Tax on profit (Ex: .28 = 28%): .28") + "\n\n" +
                at_column_10("Inflation rate (Ex: 1.06 = 6%): 1.06") + "\n\n" +
                at_column_10("First year that you want analysis to cover (Ex: 1990): 1990") +
                std::string(15, '\n'));
}

TEST_F(EntryTest, KeepsTheAnswersAndShowsTheBlinkingNotice) {
  type_answers(
      {"100000", "3", "5000", "50000", "1.10", ".48", ".33", ".14", ".28", "1.06", "1990"});
  program_.enter_assumptions();
  Assumptions expected;
  // The turnover typed as 3 is not kept itself: 1 / 3 is stored and rounded to the cent, giving
  // 0.33.
  expected.cash_ratio = 0.33f;
  expected.growth = 1.10f;
  expected.cost_of_goods_share = .48f;
  expected.admin_share = .33f;
  expected.interest_rate = .14f;
  expected.tax_rate = .28f;
  expected.inflation = 1.06f;
  expected.first_year = 1990;
  EXPECT_EQ(program_.analysis().assumptions, expected);

  // Slot 6 is the carry-over slot, still 0 here because the model has not run.
  Projection table(6);
  table.sales[1] = 100000;
  table.depreciation[1] = 5000;
  table.debt[1] = 50000;
  EXPECT_EQ(program_.analysis().projection, table) << "year 1 of three series, all else 0";
  EXPECT_EQ(program_.analysis().last_year, 6);

  // The notice is printed after the last answer is read, with no further question to wait at, so
  // the screen is presented here before the backend is looked at.
  console_.present();
  EXPECT_EQ(backend_.picture(), std::string(11, '\n') + std::string(24, ' ') +
                                    "ANALYZING DATA.....PLEASE WAIT" + std::string(14, '\n'));
  EXPECT_EQ(backend_.screen().cell(12, 25).attribute, (console::Attribute{14, 0, true}));
  // Blinking is for the notice alone; the colours left in force must not make later text blink.
  EXPECT_EQ(console_.screen().attribute(), (console::Attribute{14, 0, false}));
}

// A turnover of 1E-40 is not 0, but its reciprocal 1E+40 exceeds the largest single-precision
// number, about 3.4E+38. The last case refuses growth twice running, since -0 compares equal to 0.
TEST_F(EntryTest, ATurnoverOrGrowthOfZeroIsRefusedAndAskedAgainInPlace) {
  const struct {
    const char* name;
    std::vector<std::string_view> answers;  // up to and with the refused one
    int row;
    std::string_view prompt;
    std::string_view refusal;
  } cases[] = {
      {"turnover 0",
       {"100000", "0"},
       7,
       "Number of times Sales turns over Cash Ex: 3: ",
       "A turnover of 0 is not possible; type another number."},
      {"turnover whose reciprocal is beyond an amount",
       {"100000", "1E-40"},
       7,
       "Number of times Sales turns over Cash Ex: 3: ",
       "A turnover this close to 0 is not possible; type another number."},
      {"growth 0",
       {"100000", "3", "5000", "50000", "0"},
       13,
       "Estimated sales growth (Ex: 1.10 = 10%): ",
       "A growth of 0 is not possible; type 1 for sales that stay the same."},
      {"growth 0 after a refused turnover and a second try",
       {"100000", "0", "4", "5000", "50000", "-0", "0"},
       13,
       "Estimated sales growth (Ex: 1.10 = 10%): ",
       "A growth of 0 is not possible; type 1 for sales that stay the same."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A backend of its own for each case, so that no keys or screen text carry over from the case
    // before.
    console::MemoryBackend backend;
    console::Console console(backend, "castrane");
    Castrane program(console);
    for (const std::string_view answer : c.answers) backend.type_line(answer);
    backend.type("7");  // typed at the question asked again
    EXPECT_THROW(program.enter_assumptions(), console::Shutdown);
    const console::Screen& screen = backend.screen();
    // Only trailing blanks are cut, so any character left over from the refused answer would still
    // make the comparison fail.
    std::string asked = screen.row_text(c.row);
    asked.erase(asked.find_last_not_of(' ') + 1);
    EXPECT_EQ(asked, at_column_10(c.prompt) + "7") << "the refused answer is gone";
    std::string message = screen.row_text(c.row + 1);
    message.erase(message.find_last_not_of(' ') + 1);
    EXPECT_EQ(message, at_column_10(c.refusal));
    // The refusal is printed on the row below, so the cursor has to be moved back up for the next
    // answer.
    EXPECT_EQ(screen.cursor_row(), c.row);
  }
}

// Both refusable questions get a wrong answer and then a good one. Their message rows, 8 and 14,
// hold no prompt of the first screen, so they must be blank again once the answer is accepted.
TEST_F(EntryTest, AnAcceptedAnswerAfterARefusalClearsTheMessage) {
  type_answers({"100000", "0", "3", "5000", "50000", "0", "1.10", ".48"});
  backend_.type(".33");  // the first screen is still up
  enter_until_keys_run_out();
  // The ratio comes from the second answer, 3; the refused 0 never reaches the division.
  EXPECT_EQ(program_.analysis().assumptions.cash_ratio, 0.33f);
  EXPECT_EQ(program_.analysis().assumptions.growth, 1.10f);
  EXPECT_EQ(row(7), at_column_10("Number of times Sales turns over Cash Ex: 3: 3"));
  EXPECT_EQ(row(8), "");
  EXPECT_EQ(row(13), at_column_10("Estimated sales growth (Ex: 1.10 = 10%): 1.10"));
  EXPECT_EQ(row(14), "");
}

}  // namespace
}  // namespace castrane
