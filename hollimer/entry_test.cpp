// The income, expense and loan screens, driven through the memory backend:
// where each question stands, how counts and list endings are taken, and what
// ends up in the record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "budget_script.h"
#include "hollimer.h"
#include "testing/memory_backend.h"
#include "testing/test_support.h"

namespace hollimer {
namespace {

// One program on a memory backend of its own.
struct Session {
  // Runs the analysis until the typed keys run out, in the middle of a
  // question or at the print question of the summary.
  void run_until_keys_run_out(const BudgetScript& script) {
    // The lines end before the analysis does, so the next wait for a key throws Shutdown and the
    // screen stays as the open question left it, ready for row and cursor.
    script.type_into(backend);
    EXPECT_THROW(program.start_analysis(), console::Shutdown);
  }
  void run_until_keys_run_out(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) backend.type_line(line);
    EXPECT_THROW(program.start_analysis(), console::Shutdown);
  }
  // The whole analysis, declining the printed report.
  const BudgetRecord& run_analysis(const BudgetScript& script) {
    // The n is a single key for the print question. With a line too few in the script an earlier
    // question would take it and the analysis would throw; with a line too many, keys would be
    // left over.
    script.type_into(backend);
    backend.type("n");
    program.start_analysis();
    EXPECT_EQ(backend.keys_left(), 0u) << "every answer was asked for";
    return program.record();
  }
  std::string row(int r) const { return test_support::trimmed_row(backend.screen(), r); }
  std::pair<int, int> cursor() const {
    return {backend.screen().cursor_row(), backend.screen().cursor_column()};
  }

  console::MemoryBackend backend;
  console::Console console{backend, "hollimer"};
  Hollimer program{console};
};

std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

TEST(IncomeEntry, TheQuestionsStandInPlaceWithTheAnswersRightAfterThem) {
  Session session;
  // Three answers for four questions leave the last one open, so its place can be read from the
  // cursor: 19 blanks and 32 characters put it at column 52.
  session.run_until_keys_run_out({"1", "0", "2"});
  EXPECT_EQ(session.row(1), blanks(35) + "INCOME");
  EXPECT_EQ(session.row(9), blanks(19) + "Number of weekly pay checks:1");
  EXPECT_EQ(session.row(11), blanks(19) + "Number of semi-weekly pay checks:0");
  EXPECT_EQ(session.row(13), blanks(19) + "Number of monthly pay checks:2");
  EXPECT_EQ(session.row(15), blanks(19) + "Any other sources of income Y/N:");
  EXPECT_EQ(session.cursor(), std::pair(15, 52));
  EXPECT_EQ(session.backend.screen().cell(9, 20).attribute, (console::Attribute{14, 0, false}));
}

TEST(IncomeEntry, OnlyYOrNAnswersTheOtherIncomeQuestion) {
  const struct {
    const char* typed;
    const char* left_visible;  // from column 55 on
  } refused[] = {
      {"yes", ""}, {"", ""},        {"no", ""},
      {"Yn", ""},  {"maybe", "be"},  // only three cells of the answer are blanked
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.typed);
    Session session;
    // A refused answer is wiped and the question asked again in place, with no line left to answer
    // it, so the cursor is back at column 52.
    session.run_until_keys_run_out({"0", "0", "0", c.typed});
    // The wipe covers columns 52 to 54, so the last two letters of "maybe" stay at 55 and 56. For
    // shorter answers the blanks are trimmed with the row and nothing follows the prompt.
    const std::string tail = *c.left_visible ? blanks(3) + c.left_visible : "";
    EXPECT_EQ(session.row(15), blanks(19) + "Any other sources of income Y/N:" + tail);
    EXPECT_EQ(session.row(16), "") << "no message";
    EXPECT_EQ(session.cursor(), std::pair(15, 52));
  }

  const struct {
    const char* typed;
    int row;
    const char* next_screen;
  } accepted[] = {
      {"Y", 5, "List other income on a monthly basis:"},
      {"y", 5, "List other income on a monthly basis:"},
      {"N", 1, "Fixed Monthly Expenses"},
      {"  n  ", 1, "Fixed Monthly Expenses"},
  };
  // Acceptance shows in the screen that follows: Y leads to the other-income list, while N with no
  // checks to enter goes straight to the fixed expenses.
  for (const auto& c : accepted) {
    SCOPED_TRACE(c.typed);
    Session session;
    session.run_until_keys_run_out({"0", "0", "0", c.typed});
    EXPECT_NE(session.row(c.row).find(c.next_screen), std::string::npos);
  }
}

TEST(IncomeEntry, EachCheckIsAskedInOnePlaceUnderTheHeadingOfItsKind) {
  const struct {
    std::vector<std::string> typed;
    const char* heading_end;
    const char* prompt;  // at row 12, column 25
  } cases[] = {
      {{"1", "0", "0", "N"}, "weekly take home check:", "Amount # 1 ? "},
      {{"0", "3", "0", "N", "800", "810"}, "semi-weekly check:", "Amount # 3 ? "},
      {{"0", "0", "1", "N"}, "monthly check:", "Amount # 1 ? "},
      {{"12", "0", "0", "N", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
       "weekly take home check:",
       "Amount # 12 ? "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    Session session;
    // Each case types one amount fewer than its count asks for, which leaves the last prompt open:
    // a count of 12 with 11 amounts stops at # 12.
    session.run_until_keys_run_out(c.typed);
    EXPECT_EQ(session.row(9), blanks(14) + "Enter the usual amount for each " + c.heading_end);
    const std::string prompt = c.prompt;
    // The prompt ends in a blank that trimming removed from the row, so one is added back. An
    // earlier answer left behind would follow it and break the match.
    EXPECT_EQ(session.row(12) + ' ', blanks(24) + prompt) << "the earlier answers are wiped";
    EXPECT_EQ(session.cursor(), std::pair(12, 25 + static_cast<int>(prompt.size())));
  }
}

TEST(IncomeEntry, CountsAreUsedAsTyped) {
  const struct {
    std::vector<std::string> income;
    std::vector<std::string> amounts;
    Amount weekly, semi_weekly, monthly;
  } cases[] = {
      {{"2.5", "0", "0", "N"}, {"300", "250"}, 550, 0, 0},
      {{"0", "-1", "0", "N"}, {}, 0, 0, 0},  // the heading is drawn, no amount asked
      {{"0", "0", "0.5", "N"}, {}, 0, 0, 0},
      {{"1", "1", "1", "N"}, {"100", "200", "300"}, 100, 200, 300},
      {{"12", "0", "0", "N"},
       {"10", "10", "10", "10", "10", "10", "10", "10", "10", "10", "10", "10"},
       120,
       0,
       0},
      {{"0", "0", "2", "N"}, {"-100", "1000.5"}, 0, 0, 900.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.income[0] + " " + c.income[1] + " " + c.income[2]);
    Session session;
    BudgetScript script;
    script.income = c.income;
    script.check_amounts = c.amounts;
    const BudgetRecord& record = session.run_analysis(script);
    EXPECT_EQ(record.weekly_check_total, c.weekly);
    EXPECT_EQ(record.semi_weekly_check_total, c.semi_weekly);
    EXPECT_EQ(record.monthly_check_total, c.monthly);
  }
}

// The entry that ends the list is stored too, with its name and an amount of 0: Pension, Rent and
// E use three slots for a total of 650. Nine entries end the list without a zero, so that case
// types none.
TEST(IncomeEntry, TheOtherIncomeListEndsAtAZeroAmountOrAfterNineEntries) {
  const struct {
    std::vector<std::string> typed;
    Amount total;
    std::size_t slots_used;
    const char* last_source;
  } cases[] = {
      {{"Rent,0"}, 0, 1, "Rent"},
      {{"Pension,400", "Rent,250", "E,0"}, 650, 3, "E"},
      {{"Refund,-50", "Pension, 400", "done,0"}, 350, 3, "done"},  // a negative amount goes on
      {{"a,1", "b,2", "c,3", "d,4", "e,5", "f,6", "g,7", "h,8", "i,9"}, 45, 9, "i"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.front());
    Session session;
    BudgetScript script;
    script.income = {"0", "0", "0", "y"};
    script.other_income = c.typed;
    const BudgetRecord& record = session.run_analysis(script);
    EXPECT_EQ(record.other_income_total, c.total);
    EXPECT_EQ(record.other_income[c.slots_used - 1].name, c.last_source);
    EXPECT_EQ(record.other_income[c.slots_used].name, "") << "nothing after the last entry";
  }
}

TEST(IncomeEntry, OtherIncomeEntriesFillRowsTwelveToTwenty) {
  Session session;
  session.run_until_keys_run_out(
      {"0", "0", "0", "Y", "a,1", "b,2", "c,3", "d,4", "e,5", "f,6", "g,7", "h,8"});
  EXPECT_EQ(session.row(5), blanks(21) + "List other income on a monthly basis:");
  EXPECT_EQ(session.row(7), blanks(17) + "Enter Source (COMMA) Amount. To end type E,0");
  EXPECT_EQ(session.row(12), blanks(24) + "Source,Amount: a,1");
  EXPECT_EQ(session.row(19), blanks(24) + "Source,Amount: h,8");
  EXPECT_EQ(session.row(20), blanks(24) + "Source,Amount:");
  EXPECT_EQ(session.cursor(), std::pair(20, 40));
}

// The 25 labels fall on three screens of 9, 9 and 7, each starting at row 5. After 15 answers
// label 16 is open, the seventh on the second screen, so it stands on row 5 + 6 = 11.
TEST(ExpenseEntry, FixedExpensesAreAskedOnThreeScreensByTheirLabels) {
  const struct {
    int answered;  // categories answered before the keys run out
    int row;
    std::string label;
  } cases[] = {
      {0, 5, "Alimony: "},
      {6, 11, "Cigarettes,Tobacco,Etc: "},
      {8, 13, "Contributions/gifts: "},
      {9, 5, "Dues: "},
      {15, 11, "Health insurance/Medical costs: "},
      {18, 5, "Life insurance: "},
      {24, 11, "Water/Sewer/Garbage: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Session session;
    std::vector<std::string> typed = {"0", "0", "0", "N"};
    // Each category is answered with its own number, so a value on the screen tells which label it
    // was typed for.
    for (int i = 1; i <= c.answered; ++i) typed.push_back(std::to_string(i));
    session.run_until_keys_run_out(typed);
    EXPECT_EQ(session.row(1), blanks(28) + "Fixed Monthly Expenses");
    EXPECT_EQ(session.row(3), blanks(26) + "List the usual amounts for:");
    EXPECT_EQ(session.row(c.row), blanks(24) + c.label + "$");
    EXPECT_EQ(session.cursor(), std::pair(c.row, 25 + static_cast<int>(c.label.size()) + 1));
    // Row 5 has no category above it; there an empty row 6 shows that the previous screen was
    // cleared.
    if (c.row == 5) {
      EXPECT_EQ(session.row(6), "") << "a new screen";
    } else {
      const std::string above = session.row(c.row - 1);
      // The row above ends in the answer typed last, after its $. If there were no $, npos + 1
      // would wrap to 0 and the whole row would be compared, which fails.
      EXPECT_EQ(above.substr(above.rfind('$') + 1), std::to_string(c.answered));
    }
  }
}

TEST(ExpenseEntry, FixedExpensesGoToTheirCategories) {
  Session session;
  BudgetScript script;
  // The script is keyed by label number from 1 and the record is indexed from 0, so label 22 lands
  // in slot 21. The total is 5 - 20 + 60.5 + 1500 + 30 = 1575.5, exact in binary, so EXPECT_EQ can
  // compare it.
  script.fixed_expenses = {{1, "5"}, {7, "-20"}, {14, "60.5"}, {22, "1500"}, {25, "30"}};
  const BudgetRecord& record = session.run_analysis(script);
  EXPECT_EQ(record.fixed_expense[0], 5);
  EXPECT_EQ(record.fixed_expense[6], -20);
  EXPECT_EQ(record.fixed_expense[13], 60.5f);
  EXPECT_EQ(record.fixed_expense[21], 1500);
  EXPECT_EQ(record.fixed_expense[24], 30);
  EXPECT_EQ(record.expense_total, 1575.5f);
}

// Only a zero amount ends the list early; -25 is added like the rest: 1000 - 25 + 60 = 1035. Ten
// entries from 1 to 10 add 55 and need no ending line.
TEST(ExpenseEntry, OtherExpensesEndAtAZeroAmountOrAfterTenEntries) {
  const struct {
    std::vector<std::string> typed;
    Amount expense_total;  // with a rent of 1000
  } cases[] = {
      {{"E,0"}, 1000},
      {{"Piano,40", "Gym,60", "E,0"}, 1100},
      {{"Rebate,-25", "Gym,60", "end,0"}, 1035},
      {{"a,1", "b,2", "c,3", "d,4", "e,5", "f,6", "g,7", "h,8", "i,9", "j,10"}, 1055},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.front());
    Session session;
    BudgetScript script;
    script.fixed_expenses = {{22, "1000"}};
    script.other_expenses = c.typed;
    EXPECT_EQ(session.run_analysis(script).expense_total, c.expense_total);
  }
}

TEST(ExpenseEntry, OtherExpenseEntriesFillRowsTwelveToTwentyOne) {
  Session session;
  BudgetScript script;
  script.other_expenses = {"a,1", "b,2", "c,3", "d,4", "e,5", "f,6", "g,7", "h,8", "i,9"};
  // The default counts would otherwise be typed into the tenth prompt, which the test needs open
  // on row 21.
  script.loan_counts = {};
  session.run_until_keys_run_out(script);
  EXPECT_EQ(session.row(5), blanks(16) + "Other Regular Monthly Expenses (except loans)");
  EXPECT_EQ(session.row(7), blanks(17) + "List Expense (COMMA) Amount. To end type E,0");
  EXPECT_EQ(session.row(12), blanks(25) + "Expense,Amount: a,1");
  EXPECT_EQ(session.row(21), blanks(25) + "Expense,Amount:");
  EXPECT_EQ(session.cursor(), std::pair(21, 42));
}

TEST(LoanEntry, TheCountsStandInPlace) {
  Session session;
  BudgetScript script;
  // With two counts typed, the third question stays open; a blank follows its colon, which puts
  // the cursor at 9 + 40 + 2 = 51.
  script.loan_counts = {"1", "0"};
  session.run_until_keys_run_out(script);
  EXPECT_EQ(session.row(3), blanks(33) + "Loan Payments");
  EXPECT_EQ(session.row(7), blanks(9) + "Number of weekly loan payments (Max. 10): 1");
  EXPECT_EQ(session.row(9), blanks(9) + "Number of monthly loan payments (Max. 10): 0");
  EXPECT_EQ(session.row(11), blanks(9) + "Number of other loan payments (Max. 10):");
  EXPECT_EQ(session.cursor(), std::pair(11, 51));
}

TEST(LoanEntry, EntriesAreAskedInOnePlaceUnderTheirHeading) {
  std::vector<std::string> ten;
  // Ten entries, a,1 to j,1, for the count of 12. The eleventh prompt shows that a count above the
  // 10 named in the question is taken as typed.
  for (char name = 'a'; name < 'a' + 10; ++name) ten.push_back(std::string(1, name) + ",1");
  const struct {
    std::vector<std::string> counts;
    std::vector<std::string> loans;
    std::string heading;
    std::string prompt;  // at row 12, column 25
  } cases[] = {
      {{"1", "0", "0"}, {}, "List weekly loan payments: ITEM <COMMA> AMOUNT", "# 1 Source,Amount:"},
      {{"0", "2", "0"},
       {"Car,100"},
       "List monthly loan payments: ITEM <COMMA> AMOUNT",
       "# 2 Source,Amount:"},
      {{"12", "0", "0"},
       ten,
       "List weekly loan payments: ITEM <COMMA> AMOUNT",
       "# 11 Source,Amount:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    Session session;
    BudgetScript script;
    script.loan_counts = c.counts;
    script.loans = c.loans;
    session.run_until_keys_run_out(script);
    EXPECT_EQ(session.row(5), blanks(15) + c.heading);
    EXPECT_EQ(session.row(12), blanks(24) + c.prompt) << "the earlier answers are wiped";
    EXPECT_EQ(session.cursor(), std::pair(12, 26 + static_cast<int>(c.prompt.size())));
  }
}

TEST(LoanEntry, ListsAskAsManyEntriesAsTheirCountsSay) {
  // Twelve weekly entries of 25 and then the 60 for the other loans. Weekly loans count four
  // times: 4 x 300 + 60 = 1260.
  std::vector<std::string> twelve_then_other;
  for (char name = 'a'; name < 'a' + 12; ++name)
    twelve_then_other.push_back(std::string(1, name) + ",25");
  twelve_then_other.push_back("60");
  const struct {
    const char* name;
    std::vector<std::string> counts;
    std::vector<std::string> loans;
    Amount weekly, monthly, other, payments;
  } cases[] = {
      {"weekly 25 and 40", {"2", "0", "0"}, {"Car,25", "Boat,40"}, 65, 0, 0, 260},
      {"none", {"0", "0", "0"}, {}, 0, 0, 0, 0},
      {"a zero does not end a loan list",
       {"0", "3", "0"},
       {"A,100", "B,0", "C,30"},
       0,
       130,
       0,
       130},
      {"twelve weekly", {"12", "0", "1"}, twelve_then_other, 300, 0, 60, 1260},
      {"2.5 asks two", {"0", "2.5", "0"}, {"A,1", "B,2"}, 0, 3, 0, 3},
      {"negative counts ask none", {"-1", "-3", "0"}, {}, 0, 0, 0, 0},
      {"a negative other count asks the total", {"0", "0", "-1"}, {"75"}, 0, 0, 75, 75},
      {"the plain sum is 0", {"1", "0", "1"}, {"Car,50", "-50"}, 50, 0, -50, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    BudgetScript script;
    script.loan_counts = c.counts;
    script.loans = c.loans;
    // Loan payments are 4 x weekly + monthly + other. Other loans have no entries, just one total,
    // asked for a count of 1 and of -1 alike but not for 0. With Car,50 and -50 the payments are 4
    // x 50 - 50 = 150.
    const BudgetRecord& record = session.run_analysis(script);
    EXPECT_EQ(record.weekly_loan_total, c.weekly);
    EXPECT_EQ(record.monthly_loan_total, c.monthly);
    EXPECT_EQ(record.other_loan_total, c.other);
    EXPECT_EQ(record.loan_payments, c.payments);
  }
}

TEST(LoanEntry, AnEntryOfZeroIsKeptInItsSlot) {
  Session session;
  BudgetScript script;
  script.loan_counts = {"0", "3", "0"};
  script.loans = {"Car,100", "Paid off,0", "Sofa,30"};
  // Unlike the income and expense lists, a loan list runs by its count alone, so Sofa is still
  // asked for and keeps index 2.
  const BudgetRecord& record = session.run_analysis(script);
  EXPECT_EQ(record.monthly_loan[1].name, "Paid off");
  EXPECT_EQ(record.monthly_loan[2].name, "Sofa");
  EXPECT_EQ(record.monthly_loan[2].amount, 30);
}

// The limit is checked against the count as typed, so 50.5 is refused too. The cursor back on the
// row of the question, with the reason one row below, shows that it is being asked again; 99 and
// then 1e6 are refused in turn.
TEST(LoanEntry, ACountAboveFiftyIsWipedAndAskedAgainInPlace) {
  const std::string reason = "Up to 50 loan payments of each kind can be listed.";
  const struct {
    std::vector<std::string> counts;
    int row;
    std::string prompt;
  } cases[] = {
      {{"60"}, 7, "Number of weekly loan payments (Max. 10):"},
      {{"50.5"}, 7, "Number of weekly loan payments (Max. 10):"},
      {{"99", "1e6"}, 7, "Number of weekly loan payments (Max. 10):"},
      {{"0", "51"}, 9, "Number of monthly loan payments (Max. 10):"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counts.back());
    Session session;
    BudgetScript script;
    script.loan_counts = c.counts;
    session.run_until_keys_run_out(script);
    EXPECT_EQ(session.row(c.row), blanks(9) + c.prompt);
    EXPECT_EQ(session.row(c.row + 1), blanks(9) + reason);
    EXPECT_EQ(session.cursor(), std::pair(c.row, 11 + static_cast<int>(c.prompt.size())));
  }
}

TEST(LoanEntry, ACountThatFitsAfterARefusalClearsTheReason) {
  Session paused;
  BudgetScript script;
  // A count of 50 itself is allowed. The keys run out in the monthly question, so the weekly row
  // can be seen with the accepted count and the reason gone from row 8.
  script.loan_counts = {"60", "50"};
  paused.run_until_keys_run_out(script);
  EXPECT_EQ(paused.row(7), blanks(9) + "Number of weekly loan payments (Max. 10): 50");
  EXPECT_EQ(paused.row(8), "");

  Session session;
  script.loan_counts = {"60", "50", "0", "0"};
  for (int i = 1; i <= 50; ++i) script.loans.push_back("Loan " + std::to_string(i) + ",1");
  const BudgetRecord& record = session.run_analysis(script);
  EXPECT_EQ(record.weekly_loan_count, 50);
  EXPECT_EQ(record.weekly_loan_total, 50);
  EXPECT_EQ(record.weekly_loan[49].name, "Loan 50");
}

// With saved answers: an analysis answered with ENTER alone repeats the last
// one, and the weekly and monthly loan lists, whose prompts read the same,
// keep their own entries when one of them grows.
TEST(SavedAnswers, EachQuestionIsOfferedItsOwnAnswerAndAListThatGrowsStillLinesUp) {
  // mkdtemp needs the six X at the end and writes the chosen name over them, so the string cannot
  // be const.
  std::string folder = (std::filesystem::temp_directory_path() / "hollimer.XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  Session session;
  session.console.remember_answers_in(folder + "/budget.txt", {});
  BudgetScript script;
  script.income = {"0", "0", "1", "N"};
  script.check_amounts = {"2000"};
  script.fixed_expenses = {{22, "1500"}};
  script.loan_counts = {"1", "1", "0"};
  script.loans = {"Car,50", "House,900"};
  session.run_analysis(script);
  ASSERT_EQ(session.console.end_analysis(), std::nullopt);
  // A copy, because record() refers to the record that the next analysis overwrites.
  const BudgetRecord first = session.program.record();

  // Four income answers, one check, 25 categories, the E,0, three loan counts and two loans: 36
  // presses of Enter. The print question takes its own key and still needs the n.
  constexpr int questions = 4 + 1 + 25 + 1 + 3 + 2;
  for (int i = 0; i < questions; ++i) session.backend.type("\r");
  session.backend.type("n");
  session.program.start_analysis();
  EXPECT_EQ(session.backend.keys_left(), 0u);
  const BudgetRecord& again = session.program.record();
  EXPECT_EQ(again.monthly_check_total, 2000);
  EXPECT_EQ(again.fixed_expense, first.fixed_expense);
  EXPECT_EQ(again.weekly_loan[0].name, "Car");
  EXPECT_EQ(again.monthly_loan[0].name, "House");
  EXPECT_EQ(again.surplus, first.surplus);
  ASSERT_EQ(session.console.end_analysis(), std::nullopt);

  // One weekly loan more: the count edited, the first loan kept, the new one typed.
  for (int i = 0; i < 4 + 1 + 25 + 1; ++i) session.backend.type("\r");
  // With Escape first, the typed 2 replaces the offered 1; read as 12, the count would ask for
  // more loans than are queued here.
  session.backend.press(console::Key::character(console::chr::escape));
  session.backend.type("2\r\r\r");  // the weekly count, then the monthly and other ones kept
  // The first Enter keeps Car,50; the second weekly loan is new and typed in full; the last Enter
  // keeps House,900.
  session.backend.type("\rBoat,20\r\r");
  session.backend.type("n");
  session.program.start_analysis();
  EXPECT_EQ(session.backend.keys_left(), 0u);
  const BudgetRecord& grown = session.program.record();
  EXPECT_EQ(grown.weekly_loan[0].name, "Car");
  EXPECT_EQ(grown.weekly_loan[1].name, "Boat");
  EXPECT_EQ(grown.weekly_loan_total, 70);
  // Matched by position alone, House would have been offered as the second weekly loan.
  EXPECT_EQ(grown.monthly_loan[0].name, "House") << "the monthly list kept its own entry";
  EXPECT_EQ(grown.monthly_loan_total, 900);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace hollimer
