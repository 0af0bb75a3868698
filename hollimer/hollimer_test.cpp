// The whole run: the title screen, another analysis on a fresh record, the
// printer recovery that stays armed through every analysis, and the exit.
#include "hollimer.h"

#include <gtest/gtest.h>

#include "budget_script.h"
#include "frame/printing.h"
#include "testing/memory_backend.h"
#include "testing/memory_printer.h"
#include "testing/test_support.h"

namespace hollimer {
namespace {

struct Session {
  Session() { console.attach_printer(printer); }
  std::string row(int r) const { return test_support::trimmed_row(backend.screen(), r); }

  console::MemoryBackend backend;
  console::MemoryPrinter printer;
  console::Console console{backend, "hollimer"};
  Hollimer program{console};
};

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

TEST(Run, OpensWithTheTitleScreen) {
  Session session;
  session.backend.type("x\r");
  EXPECT_THROW(session.program.run(), console::Shutdown);
  EXPECT_EQ(session.backend.screen().row_text(11).substr(30, 18), "     HOLLIMER     ");
  EXPECT_EQ(session.backend.screen().row_text(13).substr(31, 16), "   Version 1.2  ");
  EXPECT_EQ(session.backend.screen().cell(11, 36).attribute, (console::Attribute{14, 4, false}));

  session.backend.type(" ");
  EXPECT_THROW(session.program.run(), console::Shutdown);
  EXPECT_EQ(session.row(1), std::string(35, ' ') + "INCOME");
}

TEST(Run, AnotherAnalysisStartsAfreshAtTheIncomeQuestions) {
  Session session;
  session.backend.type(" ");
  pay_and_rent("2000").type_into(session.backend);
  session.backend.type("y\r");
  session.backend.type("y");  // another analysis
  session.backend.type_line("0");
  session.backend.type_line("0");
  session.backend.type_line("0");
  session.backend.type_line("N");
  EXPECT_THROW(session.program.run(), console::Shutdown);
  EXPECT_EQ(session.row(1), std::string(28, ' ') + "Fixed Monthly Expenses");
  EXPECT_EQ(session.row(5), std::string(24, ' ') + "Alimony: $") << "the labels start again";

  const BudgetRecord& record = session.program.record();
  EXPECT_EQ(record.monthly_check_total, 0);
  EXPECT_EQ(record.other_income_total, 0);
  EXPECT_EQ(record.other_income[0].name, "");
  EXPECT_EQ(record.other_income_answer, "N");
  EXPECT_EQ(record.weekly_loan_total, 0);
  EXPECT_EQ(record.surplus_percent, std::nullopt);
  EXPECT_EQ(record.money_picture, "$#######.##");
}

TEST(Run, TheSecondAnalysisAsksItsFirstQuestionOnACleanedScreen) {
  Session session;
  session.backend.type(" ");
  pay_and_rent("2000").type_into(session.backend);
  session.backend.type("nY");
  EXPECT_THROW(session.program.run(), console::Shutdown);
  std::vector<std::string> rows(25);
  rows[0] = std::string(35, ' ') + "INCOME";
  rows[8] = std::string(19, ' ') + "Number of weekly pay checks:";
  std::string expected;
  for (const std::string& r : rows) expected += r + '\n';
  EXPECT_EQ(session.backend.picture(), expected);
  EXPECT_EQ(session.backend.screen().cell(25, 80).attribute, (console::Attribute{14, 0, false}));
}

TEST(Run, AnyKeyButYEndsTheProgramOnAClearedWhiteOnBlackScreen) {
  for (const char* key : {"N", "n", "\r", " "}) {
    SCOPED_TRACE(static_cast<int>(key[0]));
    Session session;
    session.backend.type(" ");
    pay_and_rent("2000").type_into(session.backend);
    session.backend.type("n");
    session.backend.type(key);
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
  const struct {
    int error_number;
    const char* shown;
  } cases[] = {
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    console::MemoryBackend backend;
    console::MemoryPrinter printer;
    console::Console console(backend, "hollimer");
    console.attach_printer(printer);
    std::string answer;
    frame::arm_device_recovery(console, recovery_table(),
                               [&answer](std::string typed) { answer = typed; });
    frame::open_printer(console, 1);
    printer.fail_next_write(c.error_number);
    backend.type_line("B:REPORT");
    console.statement(2, [&] {
      console.select_channel(1);
      console.print_text("x", console::PrintEnding::new_line);
    });
    EXPECT_EQ(backend.screen().row_text(1).substr(0, std::string_view(c.shown).size() + 8),
              std::string(c.shown) + "B:REPORT");
    EXPECT_EQ(answer, "B:REPORT");
    EXPECT_EQ(printer.bytes(), "x\r\n") << "the answer renames nothing";
  }
}

}  // namespace
}  // namespace hollimer
