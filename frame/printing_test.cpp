// The printer preparation screen and the device-error recovery with its retry.
#include "frame/printing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/memory_backend.h"
#include "testing/memory_printer.h"
#include "testing/recovery_check.h"
#include "testing/test_support.h"

namespace frame {
namespace {

using console::Key;
namespace error = console::error;

// A table of the shape the programs give: a printer that is not ready, and a
// message that asks for a name with "? ".
const std::vector<RecoveryRow> test_table = {
    {{error::device_timeout, error::device_fault, error::out_of_paper},
     "DEVICE NOT READY. FIX AND PRESS ENTER.",
     false},
    {{error::file_not_found}, "FILE NOT FOUND. NEW FILE NAME", true},
    {{error::device_io_error}, "BAD DISK. REPLACE AND PRESS ENTER.", false},
};

// Fixture that plays both sides of a print job: backend_ holds the scripted keys and the screen,
// printer_ holds the scripted faults and the bytes that got through. A test queues its faults and
// the answers to them first, then prints, because nothing can be typed once the console waits; a
// script that runs out ends the wait with console::Shutdown.
class PrintingTest : public ::testing::Test {
 protected:
  PrintingTest() {
    console_.attach_printer(printer_);
    console_.set_colors(14, 0);
  }
  // Presents first, since the row is read from the backend's screen and not from the console.
  std::string row(int r) {
    console_.present();
    return test_support::trimmed_row(backend_.screen(), r);
  }
  // A three-line report, each line one statement.
  void print_report() {
    // Opens as statement 10, prints as 11 to 13 and finishes as 20. A fault is retried by
    // statement, so a failed line goes out again without the lines before it.
    open_printer(console_, 10);
    for (int line = 1; line <= 3; ++line) {
      // The channel is selected inside the statement, so a retry selects it again before it
      // prints.
      console_.statement(10 + line, [&] {
        console_.select_channel(1);
        console_.print_text("Line", console::PrintEnding::next_zone);
        // "Line" fills columns 1 to 4, the next zone starts at column 15, and the amount brings a
        // blank on each side: 11 blanks stand before the digit.
        console_.print_amount(static_cast<console::Amount>(line), console::PrintEnding::new_line);
      });
    }
    // The lines above went to channel 1 directly; the writer is made on the same channel only to
    // finish the report.
    ReportWriter report(console_, 1);
    finish_printing(report, 20);
  }

  // console_ is built from backend_, so backend_ has to stay declared above it: members are built
  // in this order and destroyed in reverse.
  console::MemoryBackend backend_;
  console::MemoryPrinter printer_;
  console::Console console_{backend_, "hollimer"};
};

TEST_F(PrintingTest, PreparationWaitsForEnterOnlyThenAnnouncesThePrinting) {
  backend_.type(" x");
  backend_.press(Key::scan(console::scan::f1));
  backend_.type("\r");
  prepare_printer(console_);
  // All four keys are used up: the blank, the x and F1 were passed over, and only ENTER ended the
  // wait.
  EXPECT_EQ(backend_.keys_left(), 0u);
  // 27 blanks put the message at column 28.
  EXPECT_EQ(row(12), std::string(27, ' ') + "Please wait......Printing");
  EXPECT_EQ(console_.screen().cursor_row(), 13);
  EXPECT_EQ(console_.screen().cursor_column(), 1);

  backend_.type("\r");
  // A console of its own, stopped while it still waits, shows the box that the finished call above
  // no longer does.
  console::MemoryBackend look;
  console::Console shown(look, "hollimer");
  look.type("q");  // not ENTER: the box stays, then the script runs out
  EXPECT_THROW(prepare_printer(shown), console::Shutdown);
  // The frame is 35 wide, two corners and 33 between them, as wide as the text with its blanks;
  // offset 22 is column 23.
  EXPECT_EQ(look.screen().row_text(11).substr(22, 35), "\xc9" + std::string(33, '\xcd') + "\xbb");
  EXPECT_EQ(look.screen().row_text(12).substr(22, 35), "\xba Turn on printer and press ENTER \xba");
  EXPECT_EQ(look.screen().row_text(13).substr(22, 35), "\xc8" + std::string(33, '\xcd') + "\xbc");
}

TEST_F(PrintingTest, APrinterThatIsOffIsAskedForUntilItPrints) {
  arm_device_recovery(console_, test_table);
  console_.move_cursor(13, 1);
  // Both faults hit the first line of the report, which goes out on its third try. Both codes
  // stand in one row of the table, so the message is the same.
  printer_.fail_next_write(error::device_timeout);
  printer_.fail_next_write(error::out_of_paper);
  backend_.type_line("");
  // The row takes no name, so what is typed before ENTER does not matter; it is only echoed after
  // the message.
  backend_.type_line("fixed");
  print_report();
  EXPECT_EQ(row(13), "DEVICE NOT READY. FIX AND PRESS ENTER.");
  EXPECT_EQ(row(14), "DEVICE NOT READY. FIX AND PRESS ENTER.fixed");
  // Each line is there once: the failed writes left no bytes behind.
  EXPECT_EQ(printer_.bytes(),
            "Line           1 \r\nLine           2 \r\nLine           3 \r\n\f\r\n");
  EXPECT_FALSE(printer_.is_open());
}

// An answer that ends in column 80 leaves no empty row: the message comes
// again on the very next row.
TEST_F(PrintingTest, AnAnswerToColumn80IsFollowedByTheMessageOnTheNextRow) {
  arm_device_recovery(console_, test_table);
  console_.move_cursor(13, 1);
  printer_.fail_next_write(error::device_timeout);
  printer_.fail_next_write(error::device_timeout);
  // 38 + 42 = 80, so the echo fills the row exactly.
  const std::string answer(42, 'x');  // after the 38-character message, up to column 80
  backend_.type_line(answer);
  backend_.type_line("");
  print_report();
  EXPECT_EQ(row(13), "DEVICE NOT READY. FIX AND PRESS ENTER." + answer);
  // If the full row and the ENTER each moved the cursor down, this message would stand on row 15.
  EXPECT_EQ(row(14), "DEVICE NOT READY. FIX AND PRESS ENTER.");
}

// A report file that names a device: ENTER cannot mend that, so the reason
// stands on the row below the message, and moves down with it, the row it
// leaves blanked for the message that comes there next.
TEST_F(PrintingTest, AFaultThatEnterCannotMendShowsItsReasonBelowTheMessage) {
  arm_device_recovery(console_, test_table);
  // The reason has 56 characters and the message 38: without the blanking, the last 18 of the
  // reason would still show on row 14 behind the second message.
  const std::string reason = "not a regular file, and a longer reason than the message";
  console_.move_cursor(13, 1);
  printer_.fail_next_write(console::Error(error::device_fault, reason));
  printer_.fail_next_write(console::Error(error::device_fault, reason));
  backend_.type_line("ok");
  backend_.type_line("");
  print_report();
  EXPECT_EQ(row(13), "DEVICE NOT READY. FIX AND PRESS ENTER.ok");
  EXPECT_EQ(row(14), "DEVICE NOT READY. FIX AND PRESS ENTER.");
  EXPECT_EQ(row(15), reason);
  EXPECT_EQ(printer_.bytes(),
            "Line           1 \r\nLine           2 \r\nLine           3 \r\n\f\r\n");

  // On the last row of the scroll region the screen scrolls to make the row.
  console::MemoryBackend backend;
  console::MemoryPrinter printer;
  console::Console console(backend, "castrane");
  console.attach_printer(printer);
  arm_device_recovery(console, test_table);
  // "above" on row 23 marks how far the screen moves: the message starts on row 24, and the one
  // row needed for the reason lifts both by one.
  console.move_cursor(23, 1);
  console.print_text("above");
  console.move_cursor(24, 1);
  open_printer(console, 1);
  // 100 characters are more than a row holds, so the reason has to be cut.
  printer.fail_next_write(console::Error(error::out_of_paper, std::string(100, 'r')));
  backend.type_line("");
  console.statement(2, [&] {
    console.select_channel(1);
    console.print_text("x", console::PrintEnding::new_line);
  });
  console.present();
  EXPECT_EQ(test_support::trimmed_row(backend.screen(), 22), "above");
  EXPECT_EQ(test_support::trimmed_row(backend.screen(), 23),
            "DEVICE NOT READY. FIX AND PRESS ENTER.");
  EXPECT_EQ(test_support::trimmed_row(backend.screen(), 24), std::string(79, 'r'))
      << "cut short of column 80";
  EXPECT_EQ(printer.bytes(), "x\r\n");
}

TEST_F(PrintingTest, AReportTheSpoolerDidNotTakeIsHandedOverAgainWithOneFormFeed) {
  arm_device_recovery(console_, test_table);
  console_.move_cursor(13, 1);
  // The lines and the form feed are written without a fault; only the handing over at the end
  // fails.
  printer_.fail_next_finish(error::device_timeout);
  backend_.type_line("");
  print_report();
  EXPECT_EQ(row(13), "DEVICE NOT READY. FIX AND PRESS ENTER.");
  // One finish failed and one succeeded. Had the retry started at the form feed, the bytes below
  // would end in two of them.
  EXPECT_EQ(printer_.finishes(), 2);
  EXPECT_EQ(printer_.bytes(),
            "Line           1 \r\nLine           2 \r\nLine           3 \r\n\f\r\n");
  EXPECT_FALSE(printer_.is_open());
}

TEST_F(PrintingTest, TheTableGivesTheMessageAndTheQuestionMark) {
  // Only the row marked true gets "? " after its text; the others are shown as they stand in the
  // table.
  const test_support::RecoveryMessage messages[] = {
      {error::device_fault, "DEVICE NOT READY. FIX AND PRESS ENTER."},
      {error::out_of_paper, "DEVICE NOT READY. FIX AND PRESS ENTER."},
      {error::file_not_found, "FILE NOT FOUND. NEW FILE NAME? "},
      {error::device_io_error, "BAD DISK. REPLACE AND PRESS ENTER."},
  };
  test_support::expect_recovery_messages(test_table, "hollimer", messages);
}

// The recovery holds its own table: the program's copy may go away.
TEST_F(PrintingTest, TheRecoveryKeepsItsOwnCopyOfTheTable) {
  {
    std::vector<RecoveryRow> table = test_table;
    arm_device_recovery(console_, table);
    // Emptied and then gone before the fault comes: a recovery that only pointed at the table
    // would have no message left to show.
    table.clear();
  }
  console_.move_cursor(13, 1);
  printer_.fail_next_write(error::device_timeout);
  backend_.type_line("ok");
  print_report();
  EXPECT_EQ(row(13), "DEVICE NOT READY. FIX AND PRESS ENTER.ok");
}

TEST_F(PrintingTest, AnErrorNotInTheTableEndsTheProgram) {
  console::MemoryBackend backend;
  console::MemoryPrinter printer;
  console::Console console(backend, "castrane");
  console.attach_printer(printer);
  // Only the first row is armed, so device_io_error, which the whole table would recover, finds no
  // entry.
  arm_device_recovery(console, {test_table.front()});
  printer.fail_next_write(error::device_io_error);
  // Answers the prompt to hit a key that follows the error message.
  backend.type("k");
  console::run_program(console, [&] {
    open_printer(console, 1);
    console.statement(7, [&] {
      console.select_channel(1);
      console.print_text("Sales:", console::PrintEnding::new_line);
    });
    // Reached only if the statement returned; the error has to leave the whole program body.
    FAIL() << "the program went on";
  });
  EXPECT_EQ(backend.screen().row_text(2).substr(0, 28), "Device I/O error in line 7 o");
  EXPECT_EQ(backend.screen().row_text(4).substr(0, 31), "Hit any key to return to system");
}

TEST_F(PrintingTest, AMissingPrinterIsNotRecovered) {
  arm_device_recovery(console_, test_table);
  printer_.set_missing(true);
  backend_.type("k");
  // The fault comes from the opening itself, so the message carries the number given to
  // open_printer, 3.
  console::run_program(console_, [&] { open_printer(console_, 3); });
  EXPECT_EQ(row(2).substr(0, 31), "Device unavailable in line 3 of");
}

}  // namespace
}  // namespace frame
