// The whole program over the memory backend: the title screen, the question
// box after the continue box, a restart with a fresh record and an empty
// first screen, the exit, a model fault followed by another analysis, and
// the printer recovery in a later analysis.
#include "castrane.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "frame/printing.h"
#include "testing/memory_backend.h"
#include "testing/memory_printer.h"
#include "testing/recovery_check.h"
#include "testing/test_support.h"

namespace castrane {
namespace {

// Eleven answers in the order they are asked: seven for the first screen, four for the second.
// They are the model's worked example, so the debt after year five is 27482.35.
constexpr std::string_view worked_answers[] = {"100000", "3",   "5000", "50000", "1.10", ".48",
                                               ".33",    ".14", ".28",  "1.06",  "1990"};

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() { console_.attach_printer(printer_); }

  // The device keys are typed as they stand, without an ENTER added, so a caller writes each \r
  // itself.
  void type_analysis(std::string_view device_keys) {
    for (const std::string_view answer : worked_answers) backend_.type_line(answer);
    backend_.type(device_keys);
  }

  // The program's own run never returns. Both ways out, the exit after a declined question and the
  // typed keys running out, are expected to give 0 here, so a test can stop the program at a
  // screen simply by typing no more.
  int run() {
    return console::run_program(console_, [&] { program_.run(); });
  }

  std::string row(int r) const { return test_support::trimmed_row(backend_.screen(), r); }

  console::MemoryBackend backend_;
  console::MemoryPrinter printer_;
  console::Console console_{backend_, "castrane"};
  Castrane program_{console_};
};

// No keys are typed, so the program is still at its title screen. The text starts at column 26
// with ten blanks, which puts the first letter of the name at column 36, the cell whose colours
// are checked.
TEST_F(ProgramTest, OpensWithTheTitleScreen) {
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(backend_.screen().row_text(11).substr(25, 28), "          CASTRANE          ");
  EXPECT_EQ(backend_.screen().row_text(13).substr(31, 16), "   Version 1.2  ");
  EXPECT_EQ(backend_.screen().cell(11, 36).attribute, (console::Attribute{14, 4, false}));
}

// The keys end at the question, which leaves its box on the screen: 25 columns wide from column
// 28, rows 11 to 13.
TEST_F(ProgramTest, AsksForAnotherAnalysisOnARedScreen) {
  backend_.type(" ");
  type_analysis("S\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(backend_.picture(), std::string(10, '\n') + std::string(27, ' ') + "\xc9" +
                                    std::string(23, '\xcd') + "\xbb\n" + std::string(27, ' ') +
                                    "\xba Another Analysis Y/N: \xba\n" + std::string(27, ' ') +
                                    "\xc8" + std::string(23, '\xcd') + "\xbc" +
                                    std::string(13, '\n'));
  // Two opposite corners, far from the box, show that the whole screen was cleared in the colours
  // left by the continue box.
  EXPECT_EQ(backend_.screen().cell(1, 1).attribute, (console::Attribute{14, 4, false}));
  EXPECT_EQ(backend_.screen().cell(25, 80).attribute, (console::Attribute{14, 4, false}));
}

// The keys run out at the first question of the second analysis. By then the record has been
// replaced and the table sized again, but no answer has been stored, so values left from the first
// analysis would show.
TEST_F(ProgramTest, YesStartsAgainWithAFreshRecordAtAnEmptyFirstScreen) {
  backend_.type(" ");
  type_analysis("S\rY");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(backend_.picture(),
            std::string(4, '\n') + "         Estimated starting sales: $" + std::string(21, '\n'));
  EXPECT_EQ(backend_.screen().cell(5, 10).attribute, (console::Attribute{14, 0, false}));
  const Analysis& fresh = program_.analysis();
  EXPECT_EQ(fresh.assumptions, Assumptions{});
  // Compared with a table of slots 0 to 6, not an empty one, because enter_assumptions makes the
  // table before it asks anything.
  EXPECT_EQ(fresh.projection, Projection(6)) << "every series back to 0";
  EXPECT_EQ(fresh.fault, std::nullopt);
  EXPECT_EQ(fresh.output_choice, "");
  EXPECT_EQ(fresh.money_picture, "");
}

TEST_F(ProgramTest, AnyOtherKeyEndsTheProgramOnAWhiteOnBlackScreen) {
  for (const char* key : {"N", "n", "\r", " "}) {
    SCOPED_TRACE(static_cast<int>(key[0]));
    console::MemoryBackend backend;
    console::Console console(backend, "castrane");
    Castrane program(console);
    backend.type(" ");
    for (const std::string_view answer : worked_answers) backend.type_line(answer);
    backend.type("S\r");
    backend.type(key);
    backend.type("Y");  // never read: the program has ended
    EXPECT_EQ(console::run_program(console, [&] { program.run(); }), 0);
    // The one key left is the Y typed after the declining key.
    EXPECT_EQ(backend.keys_left(), 1u);
    EXPECT_EQ(backend.picture(), std::string(25, '\n'));
    EXPECT_EQ(backend.screen().cell(12, 40).attribute, (console::Attribute{7, 0, false}));
  }
}

// The recovery is armed once, before the loop, and has to outlast the first analysis. That one
// goes to the screen, so the failure set up here waits for the first printer write of the second.
TEST_F(ProgramTest, ThePrinterRecoveryHoldsInALaterAnalysis) {
  backend_.type(" ");
  type_analysis("S\ry");
  type_analysis("p\r");
  printer_.fail_next_write(console::error::device_fault);
  // The text typed at the recovery message; its content does not matter, only that the line is
  // ended.
  backend_.type_line("fixed");
  backend_.type("\rN");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(backend_.keys_left(), 0u);
  // The report still starts with its heading, so the failed write was made good rather than
  // skipped.
  EXPECT_EQ(printer_.bytes().substr(0, 26), std::string(22, ' ') + "1990");
  EXPECT_EQ(printer_.bytes().substr(printer_.bytes().size() - 15), "$  27482.35 \f\r\n");
}

// Interest typed as 14 instead of .14 makes the model fault. No output is chosen then, so no
// device key follows the eleven answers.
TEST_F(ProgramTest, AModelFaultLeadsToTheQuestionAndARestart) {
  backend_.type(" ");
  for (const std::string_view answer :
       {"100000", "3", "5000", "50000", "1.10", ".48", ".33", "14", ".28", "1.06", "1990"})
    backend_.type_line(answer);
  backend_.type("\rY");  // the continue box under the fault, then another analysis
  type_analysis("S\rN");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(backend_.keys_left(), 0u);
  EXPECT_EQ(program_.analysis().fault, std::nullopt) << "the second analysis has its report";
  // The debt of the worked example shows that nothing from the faulted table reached the second
  // analysis.
  EXPECT_EQ(program_.analysis().projection.debt[5], 27482.35f);
}

// The recovery's messages for the printer errors castrane handles, each at the
// cursor with "? " where the message asks for a name; the answer renames nothing.
TEST(Recovery, TheRecoveryShowsCastranesMessages) {
  namespace error = console::error;
  // The device errors are listed one by one although they share a single row of the table, so
  // dropping one from that row is noticed.
  const test_support::RecoveryMessage messages[] = {
      {error::device_timeout, "DEVICE NOT READY. FIX AND PRESS ENTER."},
      {error::device_fault, "DEVICE NOT READY. FIX AND PRESS ENTER."},
      {error::out_of_paper, "DEVICE NOT READY. FIX AND PRESS ENTER."},
  };
  test_support::expect_recovery_messages(recovery_table(), "castrane", messages);
}

}  // namespace
}  // namespace castrane
