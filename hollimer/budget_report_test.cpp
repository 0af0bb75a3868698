// The printed budget, byte for byte on the memory printer, and the recovery
// from a printer that fails in the middle of it.
#include <gtest/gtest.h>

#include "budget_script.h"
#include "console/error.h"
#include "hollimer.h"
#include "testing/memory_backend.h"
#include "testing/memory_printer.h"
#include "testing/test_support.h"

namespace hollimer {
namespace {

namespace error = console::error;

// The count must not be negative: the cast would turn -1 into a huge length, which std::string
// refuses with an exception.
std::string spaces(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// One printed line: a text from column 1 and the rest from a column further
// on, the text being shorter than that.
std::string line(const std::string& text, int column, const std::string& rest) {
  // A text may have at most column - 2 characters to leave a blank before the rest; one of column
  // - 1 leaves none, and a longer one makes the count negative. "Food: " with column 35 gets 34 -
  // 6 = 28 blanks.
  return text + spaces(column - 1 - static_cast<int>(text.size())) + rest + "\r\n";
}
std::string line(const std::string& text) {
  return text + "\r\n";
}

// Defined ahead of pay_and_rent_report, which uses it: strings at this level are built in the
// order they stand in the file.
const std::string rule = line("", 60, "-------------");

// A printer that fails once, with the error, when it gets to the byte at the
// offset; the bytes before it in the same write went out.
class PrinterFailingAt final : public console::PrinterDevice {
 public:
  // The offset counts bytes from the start of the paper, not of a report, so it can also point
  // into a second report.
  PrinterFailingAt(std::size_t offset, int error) : offset_(offset), error_(error) {}

  const std::string& bytes() const { return paper_.bytes(); }

  void open() override { paper_.open(); }
  void write(std::string_view bytes, std::size_t& sent) override {
    // True for the write that contains the byte at the offset. With offset 5 and 3 bytes on paper,
    // a write of 2 passes and a write of 4 fails after 2 bytes. Until the failure the paper never
    // holds more than offset_ bytes, so the subtraction below cannot wrap.
    if (!failed_ && paper_.bytes().size() + bytes.size() > offset_) {
      // Set before the write is passed on, so that the repeated write goes through.
      failed_ = true;
      paper_.fail_next_write(error_, offset_ - paper_.bytes().size());
    }
    paper_.write(bytes, sent);
  }
  void close() override { paper_.close(); }
  bool is_open() const override { return paper_.is_open(); }

 private:
  console::MemoryPrinter paper_;
  std::size_t offset_;
  int error_;
  bool failed_ = false;
};

// Each member is built from the one before it: the console takes the backend, and the program
// takes the console. Their order must stay. The printer is attached by reference, so a test
// declares it before the session.
struct Session {
  explicit Session(console::PrinterDevice& printer) { console.attach_printer(printer); }

  // The whole analysis and its printed report: y at the print question and
  // ENTER at the printer box.
  void print(const BudgetScript& script) {
    // All keys are queued before the program starts, because the analysis runs to its end inside
    // start_analysis.
    script.type_into(backend);
    backend.type("y\r");
    program.start_analysis();
    // No keys left over means that the dialogue read everything the script typed.
    EXPECT_EQ(backend.keys_left(), 0u);
  }
  // Presents first, so that the screen holds what was drawn last. Leading blanks are kept, which
  // lets a test check where a text starts in its row.
  std::string row(int r) {
    console.present();
    return test_support::trimmed_row(backend.screen(), r);
  }

  console::MemoryBackend backend;
  console::Console console{backend, "hollimer"};
  Hollimer program{console};
};

// The smallest budget with a surplus: no weekly or semi-weekly check, one monthly check of 2000,
// no other income, and a rent of 1500 as label 22. There are no loans.
BudgetScript pay_and_rent() {
  BudgetScript script;
  script.income = {"0", "0", "1", "N"};
  script.check_amounts = {"2000"};
  script.fixed_expenses = {{22, "1500"}};
  return script;
}

// 2000 - 1500 leaves 500, and (100 / 2000) x 500 is 25. The percentage has a blank where a
// negative one has its minus sign, hence the two blanks before 25.
const std::string pay_and_rent_report =
    line("", 33, "Hollimer") + line("") + line("", 36, "INCOME") + line("") +
    line("Total Monthly Pay Checks:", 35, "$   2000.00") + rule +
    line("Total monthly income:", 60, "$   2000.00") + line("") + line("") +
    line("", 36, "EXPENSES") + line("") + line("Rent/mortgage: ", 35, "$   1500.00") + rule +
    line("Total monthly expenses:", 60, "$   1500.00") + line("") + line("") + rule +
    line("Monthly Surplus:", 60, "$    500.00") + rule + line("") +
    line("Surplus is approximately:  25 % of take home income. 10% is reasonable.") + line("\f");

TEST(BudgetReport, PrintsTheIncomeTheExpensesAndTheSurplus) {
  console::MemoryPrinter printer;
  Session session(printer);
  session.print(pay_and_rent());
  EXPECT_EQ(printer.bytes(), pay_and_rent_report);
  EXPECT_FALSE(printer.is_open());
  EXPECT_EQ(session.row(12), spaces(27) + "Please wait......Printing") << "left for the run loop";
}

TEST(BudgetReport, ListsEveryKindOfIncomeExpenseAndLoan) {
  BudgetScript script;
  script.income = {"2", "1", "0", "Y"};
  script.check_amounts = {"300", "250", "800"};
  script.other_income = {"Pension,400", "Rent,250", "E,0"};
  script.fixed_expenses = {{11, "80.5"}, {15, "600"}, {22, "4000"}, {23, "-20"}};
  script.other_expenses = {"Subscriptions and club memberships,10", "Piano lessons,60", "E,0"};
  script.loan_counts = {"2", "3", "1"};
  // The entries follow the loan counts: two weekly loans, three monthly ones, then the other loans
  // as a single amount without a name. A name that contains a comma is typed in quotes.
  script.loans = {"Car,25",
                  "Second car loan from the local bank,40",
                  "Student loan,100",
                  "Paid off,0",
                  "\"Sofa, Furniture Inc.\",30",
                  "75"};
  console::MemoryPrinter printer;
  Session session(printer);
  session.print(script);

  EXPECT_EQ(printer.bytes(),
            line("", 33, "Hollimer") + line("") + line("", 36, "INCOME") + line("") +
                line("Total Weekly Pay Checks:", 35, "$   2200.00") +
                line("Total Semi-weekly Pay Checks:", 35, "$   1600.00") +
                line("Pension", 35, "$    400.00") + line("Rent", 35, "$    250.00") + rule +
                line("Total monthly income:", 60, "$   4450.00") + line("") + line("") +
                line("", 36, "EXPENSES") + line("") + line("Electricity: ", 35, "$     80.50") +
                line("Food: ", 35, "$    600.00") + line("Rent/mortgage: ", 35, "$   4000.00") +
                line("Taxes: ", 35, "$    -20.00") +
                // 34 characters reach column 34: the amount follows at once.
                line("Subscriptions and club memberships$     10.00") +
                line("Piano lessons", 35, "$     60.00") + line("Car", 35, "$    100.00") +
                // 35 characters pass column 34: the amount goes to the next line.
                line("Second car loan from the local bank") + line("", 35, "$    160.00") +
                // A loan of 0 ends the list; the one after it still counts in the total.
                line("Student loan", 35, "$    100.00") +
                line("Other Loan Payments:", 35, "$     75.00") + rule +
                line("Total monthly expenses:", 60, "$   5195.50") + line("") + line("") + rule +
                line("Monthly Deficit:", 60, "$   -745.50") + rule + line("") +
                line("Surplus is approximately: -17 % of take home income. 10% is reasonable.") +
                line("\f"));
}

// The total of the expenses is the sum of the lines above it, also when the
// loans cancel in a plain sum: 500 + 200 - 50.
TEST(BudgetReport, TheExpenseTotalAddsUpTheLinesItFollows) {
  BudgetScript script;
  script.income = {"0", "0", "1", "N"};
  script.check_amounts = {"1000"};
  script.fixed_expenses = {{22, "500"}};
  script.loan_counts = {"1", "0", "1"};
  // The weekly 50 counts four times and the other -50 once, so the loans come to 150 although the
  // typed amounts add up to 0.
  script.loans = {"Car,50", "-50"};
  console::MemoryPrinter printer;
  Session session(printer);
  session.print(script);
  // Searched for as one block, so an extra or missing line between the heading and the total makes
  // the test fail.
  const std::string expenses =
      line("", 36, "EXPENSES") + line("") + line("Rent/mortgage: ", 35, "$    500.00") +
      line("Car", 35, "$    200.00") + line("Other Loan Payments:", 35, "$    -50.00") + rule +
      line("Total monthly expenses:", 60, "$    650.00");
  EXPECT_NE(printer.bytes().find(expenses), std::string::npos) << printer.bytes();
  EXPECT_NE(printer.bytes().find(line("Monthly Surplus:", 60, "$    350.00")), std::string::npos);
  EXPECT_NE(printer.bytes().find(
                line("Surplus is approximately:  35 % of take home income. 10% is reasonable.")),
            std::string::npos);
}

// Twelve weekly loans of 10 come to 480 a month, and with the rent the total is 1980. The ten
// printed lines account for only 400 of that.
TEST(BudgetReport, ListsTenLoansOfAListAndCountsThemAll) {
  BudgetScript script = pay_and_rent();
  script.loan_counts = {"12", "0", "0"};
  for (int i = 1; i <= 12; ++i) script.loans.push_back("Loan " + std::to_string(i) + ",10");
  console::MemoryPrinter printer;
  Session session(printer);
  session.print(script);
  std::string loans;
  for (int i = 1; i <= 10; ++i) loans += line("Loan " + std::to_string(i), 35, "$     40.00");
  const std::string& bytes = printer.bytes();
  // The blank after the 1 is the start of the tab's filling, and it keeps "Loan 10" from matching.
  const std::size_t first = bytes.find("Loan 1 ");
  // Stops the test here, since substr would throw on npos.
  ASSERT_NE(first, std::string::npos);
  // The rule is part of the comparison, to show that it follows the tenth loan directly.
  EXPECT_EQ(bytes.substr(first, loans.size() + rule.size()), loans + rule);
  EXPECT_EQ(bytes.find("Loan 11"), std::string::npos);
  EXPECT_NE(bytes.find(line("Total monthly expenses:", 60, "$   1980.00")), std::string::npos);
}

// The record's percentage is empty in this case, and the last line must say so in words instead of
// showing a number.
TEST(BudgetReport, WithoutTakeHomeIncomeSaysThatThereIsNoPercentage) {
  BudgetScript script;
  script.other_expenses = {"Piano,40", "E,0"};
  console::MemoryPrinter printer;
  Session session(printer);
  session.print(script);
  const std::string ending = line("Monthly Deficit:", 60, "$    -40.00") + rule + line("") +
                             line("No surplus percentage can be given without take home income.") +
                             line("\f");
  // Without this check a shorter output would make the subtraction below wrap around.
  ASSERT_GE(printer.bytes().size(), ending.size());
  EXPECT_EQ(printer.bytes().substr(printer.bytes().size() - ending.size()), ending);
  EXPECT_NE(printer.bytes().find(line("Total monthly income:", 60, "$      0.00")),
            std::string::npos);
}

TEST(BudgetReport, AFailedStepIsShownAndRepeatedFromItsStart) {
  // The same picture stands again in the expense total; find returns the first one, in the rent
  // line.
  const std::size_t rent_picture = pay_and_rent_report.find("$   1500.00");
  // Where offset and step_start are equal, nothing is printed twice. Three bytes into the amount,
  // the step starts over and these three bytes stand on the paper twice. The label has 15
  // characters, so offset 20 lies 5 blanks into the tab.
  const struct {
    const char* name;
    std::size_t offset;      // of the byte whose write fails
    std::size_t step_start;  // of the step it belongs to
    int error_number;
    const char* message;
  } cases[] = {
      {"the first step", 0, 0, error::device_timeout, "DEVICE NOT READY. FIX AND PRESS ENTER."},
      {"a label", pay_and_rent_report.find("Rent/mortgage"),
       pay_and_rent_report.find("Rent/mortgage"), error::out_of_paper,
       "DEVICE NOT READY. FIX AND PRESS ENTER."},
      {"inside an amount", rent_picture + 3, rent_picture, error::device_fault,
       "DEVICE NOT READY. FIX AND PRESS ENTER."},
      // A repeated tab only fills up to its column: nothing is doubled.
      {"inside a tab", pay_and_rent_report.find("Rent/mortgage: ") + 20,
       pay_and_rent_report.find("Rent/mortgage: ") + 20, error::device_io_error,
       "BAD DISK. REPLACE AND PRESS ENTER."},
      {"the form feed", pay_and_rent_report.find('\f'), pay_and_rent_report.find('\f'),
       error::out_of_paper, "DEVICE NOT READY. FIX AND PRESS ENTER."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own printer and session, because the printer fails only once and its
    // offset counts from an empty paper.
    PrinterFailingAt printer(c.offset, c.error_number);
    Session session(printer);
    session.backend.type(" ");  // leaves the title screen
    pay_and_rent().type_into(session.backend);
    session.backend.type("y\r");
    // Typed at the recovery message, where ENTER repeats the step. The text is echoed behind the
    // message, as the check of row 13 shows.
    session.backend.type_line("fixed");
    EXPECT_THROW(session.program.run(), console::Shutdown);  // at the another-analysis question
    EXPECT_EQ(session.backend.keys_left(), 0u);
    EXPECT_EQ(session.row(13), std::string(c.message) + "fixed");
    std::string expected = pay_and_rent_report;
    // The paper holds the report up to the offset, then the step again from its start. For the
    // amount this inserts the first three characters of the picture, "$" and two blanks.
    expected.insert(c.offset, pay_and_rent_report.substr(c.step_start, c.offset - c.step_start));
    EXPECT_EQ(printer.bytes(), expected) << "what was sent of the step is sent again";
  }
}

TEST(BudgetReport, APrinterThatStaysOffIsAskedForAgainOneRowLower) {
  console::MemoryPrinter printer;
  Session session(printer);
  session.backend.type(" ");
  pay_and_rent().type_into(session.backend);
  // After the y, the first ENTER answers the printer box and the other two answer the two
  // failures.
  session.backend.type("y\r\r\r");
  // Both failures are queued before the run and neither lets a byte out, so the third attempt
  // leaves a report without repeated text.
  printer.fail_next_write(error::device_timeout);
  printer.fail_next_write(error::device_timeout);
  EXPECT_THROW(session.program.run(), console::Shutdown);
  EXPECT_EQ(session.row(13), "DEVICE NOT READY. FIX AND PRESS ENTER.");
  EXPECT_EQ(session.row(14), "DEVICE NOT READY. FIX AND PRESS ENTER.");
  EXPECT_EQ(printer.bytes(), pay_and_rent_report);
}

TEST(BudgetReport, TheRecoveryHoldsInALaterAnalysis) {
  // The second report fails at its first byte.
  PrinterFailingAt printer(pay_and_rent_report.size(), error::out_of_paper);
  Session session(printer);
  session.backend.type(" ");
  pay_and_rent().type_into(session.backend);
  session.backend.type("y\r");
  // Answers the another-analysis question. The second analysis starts without the title screen, so
  // no key is typed for it.
  session.backend.type("Y");
  pay_and_rent().type_into(session.backend);
  // The second ENTER answers the recovery message of the second report.
  session.backend.type("y\r\r");
  EXPECT_THROW(session.program.run(), console::Shutdown);
  EXPECT_EQ(session.backend.keys_left(), 0u);
  EXPECT_EQ(session.row(13), "DEVICE NOT READY. FIX AND PRESS ENTER.");
  // The failing write sent nothing before its first byte, so the two reports follow each other
  // with nothing doubled.
  EXPECT_EQ(printer.bytes(), pay_and_rent_report + pay_and_rent_report);
}

}  // namespace
}  // namespace hollimer
