// Output channels, the printer's bytes, the error trap with its retry, and
// the real printer device on files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "testing/memory_backend.h"
#include "testing/memory_printer.h"
#include "testing/test_support.h"

namespace console {
namespace {

using test_support::error_of;

// Checks channel handling through a Console on in-memory devices, and then the line printer device
// on real files, links and environment settings. The channel tests share a fixture that attaches a
// memory printer and reads rows back after presenting them. The device tests use a second fixture
// that gives them a scratch folder and removes it afterwards. Between the two, a table ties errno
// values to the error numbers a program sees.
class ChannelsTest : public ::testing::Test {
 protected:
  ChannelsTest() { console_.attach_printer(printer_); }

  // The caller opens channel 1 first. Ending the statement also drops the selection, so later
  // printing goes to the screen.
  void print_on_printer(const std::function<void()>& items) {
    console_.select_channel(1);
    items();
    console_.end_statement();
  }
  // Presents first, because the backend holds only the last screen handed to it.
  std::string row(int r) {
    console_.present();
    return test_support::trimmed_row(backend_.screen(), r);
  }

  MemoryBackend backend_;
  MemoryPrinter printer_;
  // Declared last because it is built on backend_; members are destroyed in reverse order, so the
  // console goes before the devices it uses.
  Console console_{backend_, "castrane"};
};

TEST_F(ChannelsTest, OpeningSelectingAndClosingRaiseTheirErrors) {
  EXPECT_EQ(error_of([&] { console_.select_channel(1); }), error::bad_file_name_or_number);
  // The numbers on either side of the range 1 to 255 are refused before the device name is looked
  // at.
  EXPECT_EQ(error_of([&] { console_.open_channel(0, "LPT1:"); }), error::bad_file_name_or_number);
  EXPECT_EQ(error_of([&] { console_.open_channel(256, "LPT1:"); }), error::bad_file_name_or_number);
  EXPECT_EQ(error_of([&] { console_.open_channel(1, "COM1:"); }), error::device_unavailable);
  EXPECT_EQ(error_of([&] { console_.open_channel(1, "LPT1:"); }), std::nullopt);
  // A number in use is refused for whatever device is asked, here even for the screen.
  EXPECT_EQ(error_of([&] { console_.open_channel(1, "SCRN:"); }), error::file_already_open);
  console_.close_channel(1);
  // A second close, like the close of a number never opened, does nothing and raises no error.
  console_.close_channel(1);
  console_.close_channel(7);
  EXPECT_FALSE(printer_.is_open());
  // The channel is recorded only after the printer has opened, so a printer that fails to open
  // leaves number 1 free.
  printer_.set_missing(true);
  EXPECT_EQ(error_of([&] { console_.open_channel(1, "LPT1:"); }), error::device_unavailable);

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
  const Case cases[] = {
      {"a letter and a line end", [](Console& c) { c.print_text("A", PrintEnding::new_line); },
       "A\r\n"},
      {"form feed keeps the column at 0",
       [](Console& c) {
         c.print_text("\f", PrintEnding::new_line);
         // Ending the line gave up the printer, so it has to be selected again for the spaces to
         // reach it.
         c.select_channel(1);
         c.print_spaces(3);
       },
       "\f\r\n   "},
      {"eighty characters and a line end give an empty line",
       [](Console& c) { c.print_text(std::string(80, 'x'), PrintEnding::new_line); },
       std::string(80, 'x') + "\r\n\r\n"},
      {"ten characters after seventy-five start a new line",
       [](Console& c) {
         c.print_text(std::string(75, 'a'));
         // These ten characters would end at column 85, so the fit rule starts a new line before
         // them.
         c.print_text("0123456789");
       },
       std::string(75, 'a') + "\r\n0123456789"},
      {"a picture is not moved by the fit rule",
       [](Console& c) {
         c.print_text(std::string(75, 'a'));
         // Pictures skip the fit rule: the 11 characters start at column 76 and are split 5 and 6
         // by the end of the line.
         c.print_picture("$#######.##", 5);
       },
       std::string(75, 'a') + "$    \r\n  5.00"},
      {"zones and tabs count printer columns",
       [](Console& c) {
         c.print_text("Sales:", PrintEnding::next_zone);
         c.print_text("x");
         // The x stands in column 15, after a zone of 14. Tabbing to 20 adds four spaces.
         c.tab_to(20);
         c.print_text("y");
       },
       "Sales:        x    y"},
      {"a carriage return is followed by a line feed",
       [](Console& c) {
         c.print_text("ab\rc");
         // The column restarts after the carriage return, so c is in column 1 and a single space
         // follows it.
         c.tab_to(3);
       },
       "ab\r\nc "},
      {"backspace takes one off the column",
       [](Console& c) {
         c.print_text("ab\b");
         // The backspace takes the count from 2 to 1, and two spaces then reach column 4.
         c.tab_to(4);
       },
       "ab\b  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPrinter printer;
    MemoryBackend backend;
    Console console(backend, "hollimer");
    console.attach_printer(printer);
    console.open_channel(1, "LPT1:");
    console.select_channel(1);
    c.items(console);
    // Sends what a case left without a line end. After a case that ended its line nothing is
    // pending, and the call sends nothing.
    console.end_statement();
    EXPECT_EQ(printer.bytes(), c.bytes);
  }
}

TEST_F(ChannelsTest, AStatementEndsWithItsLineAndTheColumnOutlivesTheChannel) {
  console_.open_channel(1, "LPT1:");
  console_.select_channel(1);
  console_.print_text("Total:", PrintEnding::new_line);
  // No channel is selected after the line end, so this goes to the screen.
  console_.print_text("on screen");
  console_.select_channel(1);
  console_.print_text("half");
  console_.end_statement();
  console_.close_channel(1);
  console_.open_channel(1, "LPT1:");
  console_.select_channel(1);
  // The four columns of the half line still count after the reopening. Eighty more do not fit, so
  // a CR LF comes first, and the full line is followed by its own.
  console_.print_text(std::string(80, 'z'));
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
  EXPECT_EQ(row(3), "Sales:        $   1500.00");
  EXPECT_TRUE(printer_.bytes().empty());
}

TEST_F(ChannelsTest, TheTrapRetriesTheWholeStatement) {
  // Out of paper during the third item: the first two items go out again
  // with every retry; a second failure sends the program to its handler again.
  console_.open_channel(1, "LPT1:");
  std::vector<int> handled;
  console_.arm_error_trap([&](int number) {
    handled.push_back(number);
    // The size is tested after the push, so the timeout is set up in the first handling and not
    // again.
    if (handled.size() == 1) printer_.fail_next_write(error::device_timeout);
    return TrapAnswer::retry;
  });
  int runs = 0;
  console_.statement(40, [&] {
    ++runs;
    console_.select_channel(1);
    console_.print_text("A");
    console_.print_text("B");
    if (runs == 1) printer_.fail_next_write(error::out_of_paper);
    console_.print_text("C", PrintEnding::new_line);
  });
  EXPECT_EQ(handled, (std::vector<int>{error::out_of_paper, error::device_timeout}));
  // Two runs fail and the third completes.
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(printer_.bytes(), "ABABC\r\n");
}

TEST_F(ChannelsTest, AnErrorTheHandlerRefusesEndsWithTheFatalReport) {
  console_.open_channel(1, "LPT1:");
  console_.arm_error_trap([](int number) {
    return number == error::out_of_paper ? TrapAnswer::retry : TrapAnswer::fatal;
  });
  printer_.fail_next_write(error::device_io_error);
  backend_.type("k");
  // The report begins by ending the current line, so starting on row 1 puts its text on row 2.
  console_.move_cursor(1, 1);
  const int status = run_program(console_, [&] {
    console_.statement(230, [&] {
      console_.select_channel(1);
      console_.print_text("Sales:", PrintEnding::new_line);
    });
  });
  EXPECT_EQ(status, 0);
  // The address repeats the line number in hexadecimal: 230 is E6.
  EXPECT_EQ(row(2), "Device I/O error in line 230 of module castrane at address 0000:00E6");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), "Hit any key to return to system");
  EXPECT_FALSE(printer_.is_open()) << "the end closes every channel";
}

TEST_F(ChannelsTest, WithoutATrapAnErrorIsFatalAtOnce) {
  backend_.type("k");
  run_program(console_, [&] { console_.statement(5, [&] { console_.select_channel(1); }); });
  EXPECT_EQ(row(2).substr(0, 31), "Bad file name or number in line");
}

TEST(PrinterErrors, ErrnoValuesMapToDeviceErrors) {
  const PrinterStatus paper_out{true, true, false}, off_line{false, false, false},
      faulty{false, true, true}, fine{};
  // For EIO the printer's status decides between 27, 24 and 25; with a fine status or none the
  // result is 57.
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
      {EPIPE, std::nullopt, 57},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errno_value);
    EXPECT_EQ(printer_error_for(c.errno_value, c.status), c.error_number);
  }
}

class LinePrinterDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run at the same time out of each
    // other's folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("printer-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  // Removing the tree deletes links themselves and not their targets, so a link to a device is
  // harmless here.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  // Binary mode keeps CR LF as written. A file that cannot be opened reads as an empty string.
  std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path folder_;
};

TEST_F(LinePrinterDeviceTest, AppendsToAnExistingFileAndNeverCreatesOne) {
  const auto missing = folder_ / "missing";
  LinePrinterDevice absent(missing.string());
  // Opening must fail without leaving a file behind, or a wrong path would swallow reports
  // unnoticed.
  EXPECT_EQ(error_of([&] { absent.open(); }), error::device_unavailable);
  EXPECT_FALSE(std::filesystem::exists(missing));

  const auto file = folder_ / "paper";
  // The temporary stream closes at the end of this line, so its text is in the file before the
  // device opens it.
  std::ofstream(file) << "before|";
  LinePrinterDevice device(file.string());
  device.open();
  // The byte C9 and the control characters must arrive unchanged, after the text already there.
  device.write("\xc9 report\r\n\f");
  device.close();
  EXPECT_EQ(contents(file), "before|\xc9 report\r\n\f");
}

TEST_F(LinePrinterDeviceTest, AFullDeviceIsOutOfPaperAndTheNextWriteReopens) {
  const auto link = folder_ / "lpt";
  // On Linux /dev/full opens normally but fails each write with ENOSPC. The link lets the same
  // path lead to another target later.
  std::filesystem::create_symlink("/dev/full", link);
  LinePrinterDevice device(link.string());
  device.open();
  EXPECT_EQ(error_of([&] { device.write("x"); }), error::out_of_paper);
  // A failed write leaves the device closed, so the next write has to open the path again.
  EXPECT_FALSE(device.is_open());
  const auto file = folder_ / "paper";
  std::ofstream(file).close();
  std::filesystem::remove(link);
  std::filesystem::create_symlink(file, link);
  // Reopening follows the link to the plain file. The x that failed is not sent again.
  device.write("after");
  EXPECT_EQ(contents(file), "after");
  std::filesystem::remove(link);
  device.close();
  // With the link gone the write cannot reopen. It reports a timeout, where a failed open()
  // reports an unavailable device.
  EXPECT_EQ(error_of([&] { device.write("again"); }), error::device_timeout)
      << "a reopen that fails";
}

TEST_F(LinePrinterDeviceTest, AFileSizeLimitIsADeviceIOError) {
  const auto file = folder_ / "paper";
  std::ofstream(file).close();
  LinePrinterDevice device(file.string());  // ignores SIGXFSZ from here on
  rlimit old_limit{};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  // Only the soft limit is lowered, so the process may raise it again without privileges.
  small.rlim_cur = 4;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  device.open();
  // Four bytes fit under the limit and the rest fails with EFBIG. The result is kept in a variable
  // so that the limit, which holds for the whole process, is restored before any check reports.
  const int number = error_of([&] { device.write("0123456789"); }).value_or(0);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  EXPECT_EQ(number, error::device_io_error);
  EXPECT_EQ(contents(file), "0123");
}

TEST_F(LinePrinterDeviceTest, TheEnvironmentNamesThePrinter) {
  ::setenv("LPT1", "/tmp/some-printer", 1);
  EXPECT_EQ(LinePrinterDevice::default_path(), "/tmp/some-printer");
  ::unsetenv("LPT1");
  // The path is looked up at each call: once the variable is removed, the default device returns.
  EXPECT_EQ(LinePrinterDevice::default_path(), "/dev/lp0");
}

}  // namespace
}  // namespace console
