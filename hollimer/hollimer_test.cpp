// The whole run: the title screen, another analysis on a fresh record, the
// printer recovery that stays armed through every analysis, and the exit.
#include "hollimer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "budget_script.h"
#include "frame/printing.h"
#include "statement_lines.h"
#include "testing/memory_backend.h"
#include "testing/memory_printer.h"
#include "testing/recovery_check.h"
#include "testing/test_support.h"

namespace hollimer {
namespace {

// One program run on an in-memory screen, keyboard and printer. Members are built in the order
// declared, and console and program hold on to what stands above them, so that order must stay.
// The printer is attached in the constructor body, once the console exists.
struct Session {
  Session() { console.attach_printer(printer); }
  std::string row(int r) const { return test_support::trimmed_row(backend.screen(), r); }

  console::MemoryBackend backend;
  console::MemoryPrinter printer;
  console::Console console{backend, "hollimer"};
  Hollimer program{console};
};

// Answers for one whole analysis: one monthly check of the given pay, a pension, two fixed
// expenses, one other expense and one weekly loan. Each kind of entry gets a value, so anything
// that survived into a second analysis would show. "E,0" ends a list because its amount is 0.
BudgetScript pay_and_rent(const std::string& pay) {
  BudgetScript script;
  script.income = {"0", "0", "1", "Y"};
  script.check_amounts = {pay};
  script.other_income = {"Pension,400", "E,0"};
  script.fixed_expenses = {{1, "10"}, {22, "1500"}};
  script.other_expenses = {"Piano,40", "E,0"};
  script.loan_counts = {"1", "0", "0"};
  script.loans = {"Car,25"};
  return script;
}

// Neither "x" nor Enter leaves the title screen, so the keys run out there, Shutdown is thrown,
// and the title is still on the screen to be checked.
TEST(Run, OpensWithTheTitleScreen) {
  Session session;
  session.backend.type("x\r");
  EXPECT_THROW(session.program.run(), console::Shutdown);
  EXPECT_EQ(session.backend.screen().row_text(11).substr(30, 18), "     HOLLIMER     ");
  EXPECT_EQ(session.backend.screen().row_text(13).substr(31, 16), "   Version 1.2  ");
  // The title text starts at column 31 with five blanks, so column 36 holds its H.
  EXPECT_EQ(session.backend.screen().cell(11, 36).attribute, (console::Attribute{14, 4, false}));

  // Calling run again begins at the title screen once more. The space passes it, and the keys run
  // out at the first income question, under the heading.
  session.backend.type(" ");
  EXPECT_THROW(session.program.run(), console::Shutdown);
  EXPECT_EQ(session.row(1), std::string(35, ' ') + "INCOME");
}

// Prints a first analysis with real figures, asks for another and stops in the middle of it. The
// record stays readable afterwards because the exception leaves the session's program in place.
TEST(Run, AnotherAnalysisStartsAfreshAtTheIncomeQuestions) {
  Session session;
  session.backend.type(" ");
  pay_and_rent("2000").type_into(session.backend);
  session.backend.type("y\r");
  session.backend.type("y");  // another analysis
  // Three counts of 0 and an "N" get through enter_income without any amount being asked, so the
  // second analysis halts at the first fixed expense.
  session.backend.type_line("0");
  session.backend.type_line("0");
  session.backend.type_line("0");
  session.backend.type_line("N");
  EXPECT_THROW(session.program.run(), console::Shutdown);
  EXPECT_EQ(session.row(1), std::string(28, ' ') + "Fixed Monthly Expenses");
  EXPECT_EQ(session.row(5), std::string(24, ' ') + "Alimony: $") << "the labels start again";

  // The first analysis had put 2000, 400 and 25 into these totals; zeros here can only come from
  // the reset in start_analysis.
  const BudgetRecord& record = session.program.record();
  EXPECT_EQ(record.monthly_check_total, 0);
  EXPECT_EQ(record.other_income_total, 0);
  EXPECT_EQ(record.other_income[0].name, "");
  EXPECT_EQ(record.other_income_answer, "N");
  EXPECT_EQ(record.weekly_loan_total, 0);
  EXPECT_EQ(record.surplus_percent, std::nullopt);
  EXPECT_EQ(record.money_picture, "$#######.##");
}

// Compares the whole picture, not just single rows, so any remnant of the first summary would fail
// the test.
TEST(Run, TheSecondAnalysisAsksItsFirstQuestionOnACleanedScreen) {
  Session session;
  session.backend.type(" ");
  pay_and_rent("2000").type_into(session.backend);
  // "n" declines the printed report and "Y" asks for another analysis, which shows that a capital
  // is accepted too.
  session.backend.type("nY");
  EXPECT_THROW(session.program.run(), console::Shutdown);
  // Index 0 is screen row 1, so index 8 is row 9, where the first count is asked; 19 blanks put
  // its prompt at column 20. The picture drops trailing blanks, so the other rows are empty.
  std::vector<std::string> rows(25);
  rows[0] = std::string(35, ' ') + "INCOME";
  rows[8] = std::string(19, ' ') + "Number of weekly pay checks:";
  std::string expected;
  for (const std::string& r : rows) expected += r + '\n';
  EXPECT_EQ(session.backend.picture(), expected);
  // The far corner was never written to, so its yellow on black shows that the colors were set
  // before the screen was cleared.
  EXPECT_EQ(session.backend.screen().cell(25, 80).attribute, (console::Attribute{14, 0, false}));
}

TEST(Run, AnyKeyButYEndsTheProgramOnAClearedWhiteOnBlackScreen) {
  // The key is traced as a number because Enter and the space would be unreadable in a failure
  // message.
  for (const char* key : {"N", "n", "\r", " "}) {
    SCOPED_TRACE(static_cast<int>(key[0]));
    Session session;
    session.backend.type(" ");
    pay_and_rent("2000").type_into(session.backend);
    session.backend.type("n");
    session.backend.type(key);
    // A result of 0 means that the exit counts as a normal end, although run itself never returns.
    EXPECT_EQ(console::run_program(session.console, [&] { session.program.run(); }), 0);
    EXPECT_EQ(session.backend.keys_left(), 0u);
    EXPECT_EQ(session.backend.picture(), std::string(25, '\n'));
    EXPECT_EQ(session.backend.screen().cell(12, 40).attribute, (console::Attribute{7, 0, false}));
  }
}

// The recovery's messages for the printer errors hollimer handles, each at the
// cursor with "? " where the message asks for a name; the answer renames nothing.
TEST(Run, TheRecoveryShowsHollimersMessages) {
  namespace error = console::error;
  // Errors that share a row of the recovery table are listed one by one, so dropping a number from
  // a row is noticed.
  const test_support::RecoveryMessage messages[] = {
      {error::device_timeout, "DEVICE NOT READY. FIX AND PRESS ENTER."},
      {error::device_fault, "DEVICE NOT READY. FIX AND PRESS ENTER."},
      {error::out_of_paper, "DEVICE NOT READY. FIX AND PRESS ENTER."},
      {error::device_io_error, "BAD DISK. REPLACE AND PRESS ENTER."},
      {error::disk_media_error, "BAD DISK. REPLACE AND PRESS ENTER."},
      {error::file_not_found, "FILE NOT FOUND. NEW FILE NAME? "},
      {error::bad_file_name, "BAD FILE NAME. NEW FILE NAME? "},
      {error::disk_full, "DISK FULL. REPLACE AND PRESS ENTER."},
      {error::too_many_files, "DISK FULL. REPLACE AND PRESS ENTER."},
      {error::permission_denied, "DISK WRITE PROTECTED. CHANGE AND PRESS ENTER."},
      {error::disk_not_ready, "DISK NOT READY. FIX AND PRESS ENTER."},
  };
  test_support::expect_recovery_messages(recovery_table(), "hollimer", messages);
}

// Every statement that can overflow names itself in the fatal report, with
// its own line number and address, whichever step of the analysis it is in.
TEST(Run, AnOverflowNamesTheStatementThatRaisedIt) {
  // A printed amount is the third step of its line: its number is the line's + 2.
  const auto number = [](Line line) { return console::StatementNumber(line).value(); };
  // The answers to type, whether the report is printed as well, and the statement number expected
  // in the fatal report.
  struct Case {
    const char* name;
    BudgetScript script;
    bool print;
    int line;
  };
  // Starts from a default script and applies the change, so each case states only the answers that
  // matter to it.
  const auto with = [](auto change) {
    BudgetScript script;
    change(script);
    return script;
  };
  // The cases rest on the range of an amount: 3E38 can still be held, while 4E38 and 6E38
  // overflow. Each script keeps every earlier statement within range, so that only the one named
  // can fail.
  const Case cases[] = {
      {"two weekly checks of 3E38", with([](BudgetScript& s) {
         // The first check brings the total to 3E38; adding the second would make 6E38, so the
         // running total fails during entry.
         s.income = {"2", "0", "0", "N"};
         s.check_amounts = {"3E38", "3E38"};
       }),
       false, number(Line::weekly_check_total)},
      {"two semi-weekly checks of 3E38", with([](BudgetScript& s) {
         s.income = {"0", "2", "0", "N"};
         s.check_amounts = {"3E38", "3E38"};
       }),
       false, number(Line::semi_weekly_check_total)},
      {"two monthly checks of 3E38", with([](BudgetScript& s) {
         s.income = {"0", "0", "2", "N"};
         s.check_amounts = {"3E38", "3E38"};
       }),
       false, number(Line::monthly_check_total)},
      {"two other incomes of 3E38", with([](BudgetScript& s) {
         s.income = {"0", "0", "0", "Y"};
         s.other_income = {"A,3E38", "B,3E38"};
       }),
       false, number(Line::other_income_total)},
      {"two weekly loans of 3E38", with([](BudgetScript& s) {
         s.loan_counts = {"2", "0", "0"};
         s.loans = {"A,3E38", "B,3E38"};
       }),
       false, number(Line::weekly_loan_total)},
      {"two monthly loans of 3E38", with([](BudgetScript& s) {
         s.loan_counts = {"0", "2", "0"};
         s.loans = {"A,3E38", "B,3E38"};
       }),
       false, number(Line::monthly_loan_total)},
      {"a weekly check of 1E38, four times a month", with([](BudgetScript& s) {
         // The typed total of 1E38 fits. Only taking it four times, 4E38, fails, when the monthly
         // pay is worked out after all entries.
         s.income = {"1", "0", "0", "N"};
         s.check_amounts = {"1E38"};
       }),
       false, number(Line::pay_income)},
      {"two fixed expenses of 3E38", with([](BudgetScript& s) {
         s.fixed_expenses = {{1, "3E38"}, {2, "3E38"}};
       }),
       false, number(Line::expense_total)},
      {"a weekly loan of 1E38, four times a month", with([](BudgetScript& s) {
         s.loan_counts = {"1", "0", "0"};
         s.loans = {"A,1E38"};
       }),
       false, number(Line::loan_payments)},
      {"pay and other income of 3E38 each", with([](BudgetScript& s) {
         // Pay and other income each fit in their own totals; their sum of 6E38 is first formed
         // for the summary.
         s.income = {"0", "0", "1", "Y"};
         s.check_amounts = {"3E38"};
         s.other_income = {"A,3E38", "E,0"};
       }),
       false, number(Line::summary_income)},
      {"expenses and loans of 3E38 each", with([](BudgetScript& s) {
         // With no weekly or monthly loans, the single loan answer goes to the question for the
         // total of other loans, which takes an amount without a name.
         s.fixed_expenses = {{1, "3E38"}};
         s.loan_counts = {"0", "0", "1"};
         s.loans = {"3E38"};
       }),
       false, number(Line::summary_expenses)},
      {"income of 3E38 and expenses of -3E38", with([](BudgetScript& s) {
         // Subtracting a negative expense adds it: 3E38 less -3E38 is 6E38.
         s.income = {"0", "0", "1", "N"};
         s.check_amounts = {"3E38"};
         s.fixed_expenses = {{1, "-3E38"}};
       }),
       false, number(Line::surplus)},
      {"a surplus of 1E10 on an income of 1E-30", with([](BudgetScript& s) {
         // The surplus itself is about 1E10 and fits; divided by the income of 1E-30 it becomes
         // about 1E40, which does not.
         s.income = {"0", "0", "1", "N"};
         s.check_amounts = {"1E-30"};
         s.fixed_expenses = {{1, "-1E10"}};
       }),
       false, number(Line::surplus_percent)},
      {"weekly pay of 4E38 a month, printed", with([](BudgetScript& s) {
         // The monthly check of -3E38 brings the pay total down to 1E38, so the summary passes.
         // The printed weekly line stands alone at 4E38 and fails in its amount step, number 50 +
         // 2 = 52.
         s.income = {"1", "0", "1", "N"};
         s.check_amounts = {"1E38", "-3E38"};
       }),
       true, number(Line::report_weekly_pay) + 2},
      {"a weekly loan of 4E38 a month, printed", with([](BudgetScript& s) {
         // Works like the pay case above: the other loans of -3E38 offset the weekly 4E38 in the
         // total, and only the printed weekly line, step 172, overflows.
         s.loan_counts = {"1", "0", "1"};
         s.loans = {"A,1E38", "-3E38"};
       }),
       true, number(Line::report_weekly_loan) + 2},
  };
  // Collects the numbers seen so far; a second case with the same number fails, since the report
  // could then not tell the two statements apart.
  std::set<int> named;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    session.backend.type(" ");
    c.script.type_into(session.backend);
    if (c.print) session.backend.type("y\r");
    session.backend.type("k");  // the key that the fatal report waits for
    EXPECT_EQ(console::run_program(session.console, [&] { session.program.run(); }), 0);
    char address[10];
    // The offset is the line number in four hexadecimal digits: 1010 gives 0000:03F2. That is nine
    // characters, and the tenth holds the terminator.
    std::snprintf(address, sizeof address, "0000:%04X", static_cast<unsigned>(c.line));
    const std::string report =
        "Overflow in line " + std::to_string(c.line) + " of module hollimer at address " + address;
    // Searches all 25 rows, as the row of the report is not fixed here, and requires it to appear
    // exactly once.
    int shown = 0;
    for (int r = 1; r <= 25; ++r) shown += session.row(r) == report ? 1 : 0;
    EXPECT_EQ(shown, 1) << report << "\n" << session.backend.picture();
    EXPECT_EQ(session.backend.keys_left(), 0u);
    EXPECT_NE(c.line, 0);
    EXPECT_TRUE(named.insert(c.line).second) << "another statement has line " << c.line;
  }
}

}  // namespace
}  // namespace hollimer
