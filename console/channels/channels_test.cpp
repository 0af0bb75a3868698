// Output channels, the printer's bytes and writes, the error trap with its
// retry, and the errno values of the printer device.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "console/console.h"
#include "printer/line_printer_device.h"
#include "testing/memory_backend.h"
#include "testing/memory_printer.h"
#include "testing/test_support.h"

namespace console {
namespace {

using test_support::error_of;

// Drives a Console over an in-memory screen and printer, and checks the errors of channel calls,
// the bytes sent to the printer, and what happens when a write or a finish fails. The fixture
// attaches the printer, so a test has only to open a channel, select it, print and end the
// statement. Printed items are held until the statement ends, so the printer's bytes are compared
// after that point. Errors come back through error_of, through an armed trap, or as the fatal
// report read from the screen.
class ChannelsTest : public ::testing::Test {
 protected:
  ChannelsTest() { console_.attach_printer(printer_); }

  // Channel 1 must be open already; otherwise select_channel throws before items runs. Write
  // failures surface from end_statement, where the held bytes go out.
  void print_on_printer(const std::function<void()>& items) {
    console_.select_channel(1);
    items();
    console_.end_statement();
  }
  // The text is read from the backend, which gets the console's screen only through present(), so
  // a row read without that call could be stale.
  std::string row(int r) {
    console_.present();
    return test_support::trimmed_row(backend_.screen(), r);
  }

  // The backend and the printer are declared before the console that refers to them, so they are
  // built first and destroyed last.
  MemoryBackend backend_;
  MemoryPrinter printer_;
  Console console_{backend_, "castrane"};
};

TEST_F(ChannelsTest, OpeningSelectingAndClosingRaiseTheirErrors) {
  EXPECT_EQ(error_of([&] { console_.select_channel(1); }), error::bad_file_name_or_number);
  // 0 and 256 lie just outside the accepted range of 1 to 255. The number is checked before the
  // device name.
  EXPECT_EQ(error_of([&] { console_.open_channel(0, "LPT1:"); }), error::bad_file_name_or_number);
  EXPECT_EQ(error_of([&] { console_.open_channel(256, "LPT1:"); }), error::bad_file_name_or_number);
  // A refused device leaves the number free, which the successful open of channel 1 right after it
  // relies on.
  EXPECT_EQ(error_of([&] { console_.open_channel(1, "COM1:"); }), error::device_unavailable);
  EXPECT_EQ(error_of([&] { console_.open_channel(1, "LPT1:"); }), std::nullopt);
  EXPECT_EQ(error_of([&] { console_.open_channel(1, "SCRN:"); }), error::file_already_open);
  console_.close_channel(1);
  // Closing a number that is not open returns quietly, whether it was closed before or never
  // opened.
  console_.close_channel(1);
  console_.close_channel(7);
  EXPECT_FALSE(printer_.is_open());
  printer_.set_missing(true);
  EXPECT_EQ(error_of([&] { console_.open_channel(1, "LPT1:"); }), error::device_unavailable);

  // With no printer attached, LPT1: is refused with the same error as a printer that is missing.
  MemoryBackend other_backend;
  Console without_printer(other_backend, "brevant");
  EXPECT_EQ(error_of([&] { without_printer.open_channel(1, "LPT1:"); }), error::device_unavailable);
}

TEST_F(ChannelsTest, PrinterBytesFollowTheColumnRules) {
  struct Case {
    const char* name;
    std::function<void(Console&)> items;
    std::string bytes;
  };
  // Columns are counted from 0 on a line of 80. Eighty characters fill the line and already cause
  // one CR LF, so the line end after them adds a second and leaves an empty line.
  const Case cases[] = {
      {"a letter and a line end", [](Console& c) { c.print_text("A", PrintEnding::new_line); },
       "A\r\n"},
      {"form feed keeps the column at 0",
       [](Console& c) {
         c.print_text("\f", PrintEnding::new_line);
         // The new_line above ended the statement and dropped the selection; without selecting
         // again the three spaces would go to the screen.
         c.select_channel(1);
         c.print_spaces(3);
       },
       "\f\r\n   "},
      {"eighty characters and a line end give an empty line",
       [](Console& c) { c.print_text(std::string(80, 'x'), PrintEnding::new_line); },
       std::string(80, 'x') + "\r\n\r\n"},
      {"ten characters after seventy-five start a new line",
       [](Console& c) {
         // 75 + 10 is more than 80, so the second item moves to a new line as a whole.
         c.print_text(std::string(75, 'a'));
         c.print_text("0123456789");
       },
       std::string(75, 'a') + "\r\n0123456789"},
      {"a picture is not moved by the fit rule",
       [](Console& c) {
         // The formatted picture is 11 characters wide. Five of them fill columns 76 to 80, the
         // line breaks inside the number, and the other six follow.
         c.print_text(std::string(75, 'a'));
         c.print_picture("$#######.##", 5);
       },
       std::string(75, 'a') + "$    \r\n  5.00"},
      {"zones and tabs count printer columns",
       [](Console& c) {
         // The six characters of the label are padded to 14, where the next zone begins. The x
         // then makes 15, and four spaces bring the y to column 20.
         c.print_text("Sales:", PrintEnding::next_zone);
         c.print_text("x");
         c.tab_to(20);
         c.print_text("y");
       },
       "Sales:        x    y"},
      {"a carriage return is followed by a line feed",
       [](Console& c) {
         // The added line feed starts a new line, so c stands in column 1 and one space is enough
         // to reach column 3.
         c.print_text("ab\rc");
         c.tab_to(3);
       },
       "ab\r\nc "},
      {"backspace takes one off the column",
       [](Console& c) {
         // Two letters less one backspace leave the count at 1, so two spaces lead to column 4.
         c.print_text("ab\b");
         c.tab_to(4);
       },
       "ab\b  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own printer and console, because a column left over from one case would
    // shift the next.
    MemoryPrinter printer;
    MemoryBackend backend;
    Console console(backend, "hollimer");
    console.attach_printer(printer);
    console.open_channel(1, "LPT1:");
    console.select_channel(1);
    c.items(console);
    console.end_statement();
    EXPECT_EQ(printer.bytes(), c.bytes);
  }
}

TEST_F(ChannelsTest, AStatementEndsWithItsLineAndTheColumnOutlivesTheChannel) {
  console_.open_channel(1, "LPT1:");
  console_.select_channel(1);
  console_.print_text("Total:", PrintEnding::new_line);
  // The line end before this ended the printer statement, so this text goes to the screen, as the
  // row check at the end confirms.
  console_.print_text("on screen");
  console_.select_channel(1);
  console_.print_text("half");
  console_.end_statement();
  console_.close_channel(1);
  console_.open_channel(1, "LPT1:");
  console_.select_channel(1);
  // The column is still 4 after closing and reopening. 4 + 80 does not fit in 80, so a CR LF goes
  // out before the first z, and the full line brings another after the last.
  console_.print_text(std::string(80, 'z'));
  EXPECT_EQ(printer_.bytes(), "Total:\r\nhalf") << "a statement goes out at its end";
  console_.end_statement();
  EXPECT_EQ(printer_.bytes(), "Total:\r\nhalf\r\n" + std::string(80, 'z') + "\r\n");
  EXPECT_EQ(row(1), "on screen");
}

TEST_F(ChannelsTest, ScreenChannelPrintsOnTheScreen) {
  console_.open_channel(1, "SCRN:");
  console_.move_cursor(3, 1);
  console_.statement(10, [&] {
    console_.select_channel(1);
    console_.print_text("Sales:", PrintEnding::next_zone);
    console_.print_picture("$#######.##", 1500, PrintEnding::new_line);
  });
  // The label and its padding take 14 columns, and the picture fills the next 11 with the amount
  // set to the right.
  EXPECT_EQ(row(3), "Sales:        $   1500.00");
  EXPECT_TRUE(printer_.bytes().empty());
}

TEST_F(ChannelsTest, TheTrapRetriesTheWholeStatement) {
  // Out of paper during the third item: the first two items go out again
  // with every retry; a second failure sends the program to its handler again.
  console_.open_channel(1, "LPT1:");
  std::vector<int> handled;
  console_.arm_error_trap([&](const Error& failure) {
    handled.push_back(failure.number());
    // Armed in the first handling only: the second run fails with nothing sent, and the third goes
    // through.
    if (handled.size() == 1) printer_.fail_next_write(error::device_timeout);
    return TrapAnswer::retry;
  });
  int runs = 0;
  console_.statement(40, [&] {
    ++runs;
    console_.select_channel(1);
    console_.print_text("A");
    console_.print_text("B");
    // The failure lets two bytes out first, so the paper holds AB from the first run and ABC with
    // its line end from the third.
    if (runs == 1) printer_.fail_next_write(error::out_of_paper, 2);  // "AB" went out
    console_.print_text("C", PrintEnding::new_line);
  });
  EXPECT_EQ(handled, (std::vector<int>{error::out_of_paper, error::device_timeout}));
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(printer_.bytes(), "ABABC\r\n");
}

TEST_F(ChannelsTest, AnErrorTheHandlerRefusesEndsWithTheFatalReport) {
  console_.open_channel(1, "LPT1:");
  console_.arm_error_trap([](const Error& failure) {
    return failure.number() == error::out_of_paper ? TrapAnswer::retry : TrapAnswer::fatal;
  });
  printer_.fail_next_write(error::device_io_error);
  // The fatal report waits for a key before the program ends, so one is typed in advance.
  backend_.type("k");
  console_.move_cursor(1, 1);
  const int status = run_program(console_, [&] {
    console_.statement(230, [&] {
      console_.select_channel(1);
      console_.print_text("Sales:", PrintEnding::new_line);
    });
  });
  EXPECT_EQ(status, 0);
  // 230 is 00E6 in hexadecimal. The report starts on row 2 because it first ends the line on which
  // the cursor stood.
  EXPECT_EQ(row(2), "Device I/O error in line 230 of module castrane at address 0000:00E6");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), "Hit any key to return to system");
  EXPECT_FALSE(printer_.is_open()) << "the end closes every channel";
}

TEST_F(ChannelsTest, WithoutATrapAnErrorIsFatalAtOnce) {
  backend_.type("k");
  run_program(console_, [&] { console_.statement(5, [&] { console_.select_channel(1); }); });
  // The 31 characters compared stop just before the line number.
  EXPECT_EQ(row(2).substr(0, 31), "Bad file name or number in line");
}

TEST(PrinterErrors, ErrnoValuesMapToDeviceErrors) {
  // The defaults of fine{} must differ from the all-false off_line, since the two give different
  // numbers for EIO.
  const PrinterStatus paper_out{true, true, false}, off_line{false, false, false},
      faulty{false, true, true}, fine{};
  const struct {
    int errno_value;
    std::optional<PrinterStatus> status;
    int error_number;
  } cases[] = {
      {ENOSPC, std::nullopt, 27}, {ENODEV, std::nullopt, 24},
      {ENXIO, std::nullopt, 24},  {ETIMEDOUT, std::nullopt, 24},
      {EAGAIN, std::nullopt, 24}, {EBUSY, std::nullopt, 24},
      {EIO, paper_out, 27},       {EIO, off_line, 24},
      {EIO, faulty, 25},          {EIO, fine, 57},
      {EIO, std::nullopt, 57},    {EFBIG, std::nullopt, 57},
      {EPIPE, std::nullopt, 24},
  };
  // In this table EIO is the one value tried with a status; with none it gives 57, as it does with
  // a fine printer.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errno_value);
    EXPECT_EQ(printer_error_for(c.errno_value, c.status), c.error_number);
  }
}

TEST_F(ChannelsTest, OneStatementIsOneWriteSentAfterTheScreenIsShown) {
  // Records what the screen showed at each open and write.
  class WatchedPrinter final : public PrinterDevice {
   public:
    explicit WatchedPrinter(const MemoryBackend& backend) : backend_(backend) {}
    void open() override {
      seen.push_back("open: " + shown());
      open_ = true;
    }
    void write(std::string_view bytes, std::size_t& sent) override {
      seen.push_back(std::string(bytes) + "| " + shown());
      sent = bytes.size();
    }
    void close() override { open_ = false; }
    bool is_open() const override { return open_; }
    std::vector<std::string> seen;

   private:
    // Reads what was last presented to the backend, not the console's current screen. For a blank
    // row find_last_not_of gives npos, and adding 1 wraps to 0, so the result is empty.
    std::string shown() const {
      std::string text = backend_.screen().row_text(12);
      return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    const MemoryBackend& backend_;
    bool open_ = false;
  };
  WatchedPrinter printer(backend_);
  // Attaching again replaces the fixture's printer, so LPT1: now leads to the watched one.
  console_.attach_printer(printer);
  console_.move_cursor(12, 1);
  console_.print_text("Printing");
  console_.statement(1, [&] { console_.open_channel(1, "LPT1:"); });
  console_.move_cursor(12, 1);
  // Both notices are eight characters long, so this one covers the first completely.
  console_.print_text("Line two");
  console_.statement(2, [&] {
    console_.select_channel(1);
    console_.print_text("Sales:", PrintEnding::next_zone);
    console_.print_picture("$#######.##", 1500);
    console_.tab_to(40);
    console_.print_text("end", PrintEnding::new_line);
    // The line end closed the first printer statement, so more printing needs a new selection and
    // gives a second write.
    console_.select_channel(1);
    console_.print_text("next");
  });
  EXPECT_EQ(printer.seen, (std::vector<std::string>{
                              "open: Printing",
                              "Sales:        $   1500.00              end\r\n| Line two",
                              "next| Line two",
                          }));
}

TEST_F(ChannelsTest, WhatAStatementPrintedBeforeAFaultIsSent) {
  console_.open_channel(1, "LPT1:");
  console_.arm_error_trap([](const Error&) { return TrapAnswer::retry; });
  int runs = 0;
  console_.statement(3, [&] {
    console_.select_channel(1);
    console_.print_text("AB");
    // The check on the row throws before C is printed. AB is still sent as the statement ends, and
    // the retry, which skips this call, sends ABC.
    if (++runs == 1) console_.move_cursor(26, 1);  // error 5, after the printed item
    console_.print_text("C", PrintEnding::new_line);
  });
  EXPECT_EQ(printer_.bytes(), "ABABC\r\n");
  EXPECT_EQ(printer_.writes(), 2);
}

TEST_F(ChannelsTest, AfterAWriteFailedPartWayTheColumnIsThatOfWhatWentOut) {
  console_.open_channel(1, "LPT1:");
  // Three of the seven bytes go out, and DEFG is not sent later. The column is therefore 3, and
  // six spaces lead to column 10.
  printer_.fail_next_write(error::device_timeout, 3);
  EXPECT_EQ(error_of([&] { print_on_printer([&] { console_.print_text("ABCDEFG"); }); }),
            error::device_timeout);
  print_on_printer([&] {
    console_.tab_to(10);
    console_.print_text("x");
  });
  EXPECT_EQ(printer_.bytes(), "ABC      x");
}

TEST_F(ChannelsTest, AFailedFinishKeepsThePrinterChannelOpenForAnotherClose) {
  console_.open_channel(1, "LPT1:");
  console_.open_channel(2, "LPT1:");
  // Two channels share the printer, so this close only removes its number. Finishing is left to
  // the last printer channel.
  console_.close_channel(2);
  EXPECT_EQ(printer_.finishes(), 0) << "channel 1 is still on the printer";
  printer_.fail_next_finish(error::device_timeout);
  // The finish throws before the channel is erased, so number 1 stays taken and can be closed
  // again.
  EXPECT_EQ(error_of([&] { console_.close_channel(1); }), error::device_timeout);
  EXPECT_TRUE(printer_.is_open());
  EXPECT_EQ(error_of([&] { console_.open_channel(1, "SCRN:"); }), error::file_already_open);
  console_.close_channel(1);
  // The failed attempt counts as well as the one that succeeded.
  EXPECT_EQ(printer_.finishes(), 2);
  EXPECT_FALSE(printer_.is_open());

  console_.open_channel(1, "LPT1:");
  console_.select_channel(1);
  console_.print_text("half a line");
  // Closing all channels closes the printer without finishing it or sending the held statement, so
  // the count stays at 2 and no bytes appear.
  console_.close_all_channels();
  EXPECT_EQ(printer_.finishes(), 2) << "the program's end does not send an unfinished report";
  EXPECT_FALSE(printer_.is_open());
  EXPECT_EQ(printer_.bytes(), "");
}

}  // namespace
}  // namespace console
