// The projection report on the screen and on the printer: its rows and
// columns, the four red-on-white rows, the printed bytes with the one form
// feed, printer faults recovered or fatal, the output choice, and the fault
// screen shown when the model could not finish.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "castrane.h"
#include "frame/printing.h"
#include "testing/memory_backend.h"
#include "testing/memory_printer.h"
#include "testing/test_support.h"

namespace castrane {
namespace {

using console::Attribute;
using console::Key;
namespace error = console::error;

// One answer per question, in the order asked. The results below show the roles of several: 110000
// is 100000 times 1.10, 48000 is .48 of the sales, and the first capital expense of 5300 is 5000
// times 1.06. The last answer is the first year.
const std::vector<std::string_view> worked_answers = {
    "100000", "3", "5000", "50000", "1.10", ".48", ".33", ".14", ".28", "1.06", "1990"};

// The worked example as it reads on the screen, trailing blanks removed.
const std::vector<std::string_view> report_lines = {
    "                      1990        1991        1992        1993        1994",
    "",
    "Sales:            $ 100000.00 $ 110000.00 $ 121000.00 $ 133100.00 $ 146410.00",
    "Cost of Goods:    $  48000.00 $  52800.00 $  58080.00 $  63888.00 $  70276.80",
    "Gross Profit:     $  52000.00 $  57200.00 $  62920.00 $  69212.00 $  76133.20",
    "Depreciation:     $   5000.00 $   5000.00 $   5000.00 $   5000.00 $   5000.00",
    "Gen/Admin. Cost:  $  33000.00 $  36300.00 $  39930.00 $  43923.00 $  48315.30",
    "Fixed Costs:      $  38000.00 $  41300.00 $  44930.00 $  48923.00 $  53315.30",
    "",
    "Interest on Debt: $   6729.09 $   6311.05 $   5715.71 $   4908.06 $   3847.53",
    "Before Tax Profit:$   7270.91 $   9588.95 $  12274.29 $  15380.94 $  18970.37",
    "Taxes:            $   2035.85 $   2684.91 $   3436.80 $   4306.66 $   5311.70",
    "Net Profit:       $   5235.06 $   6904.04 $   8837.49 $  11074.28 $  13658.67",
    "",
    "Operating Cash:   $  10235.06 $  11904.04 $  13837.49 $  16074.28 $  18658.67",
    "Change in Capital:$   3000.00 $   3300.00 $   3630.00 $   3993.00 $   4392.30",
    "Capital Expense:  $   5300.00 $   5618.00 $   5955.08 $   6312.38 $   6691.13",
    "Debt Reduction:   $   1935.06 $   2986.04 $   4252.41 $   5768.90 $   7575.24",
    "Remaining Debt:   $  48064.94 $  45078.90 $  40826.49 $  35057.59 $  27482.35",
};

// The same report on paper. The heading runs to column 80, where the printer
// ends the line itself, and its sixth space after 1994 makes a line of one
// blank. Every row ends with the blank after its fifth value, in column 78;
// the form feed follows that blank, since one character still fits there.
std::string printed_report() {
  // A year takes twelve columns, a blank on each side of its four digits and then six spaces. Five
  // of them from column 22 need 60 columns but only 59 remain, so 1994 ends in column 74, six
  // blanks reach column 80 and one blank is left over.
  std::string bytes = std::string(report_lines[0]) + std::string(6, ' ') + "\r\n" + " \r\n";
  // Starts at index 2, because the blank heading line at index 1 is already covered by the
  // one-blank line above.
  for (std::size_t i = 2; i < report_lines.size(); ++i) {
    if (report_lines[i].empty()) {
      bytes += "\r\n";
      continue;
    }
    // The label and its tab take 18 columns and each value 11 plus its blank, so 18 + 5 * 12 gives
    // 78.
    bytes += std::string(report_lines[i]) + " ";
    bytes += i + 1 == report_lines.size() ? "\f\r\n" : "\r\n";
  }
  return bytes;
}

// A printer that runs out of paper once, when it gets to a given byte of its
// output; the bytes before it in the same write went out.
class PaperRunsOutAt final : public console::PrinterDevice {
 public:
  // The offset counts from 0 over the whole output, not within one write.
  explicit PaperRunsOutAt(std::size_t offset) : offset_(offset) {}
  const std::string& bytes() const { return bytes_; }

  void open() override { open_ = true; }
  void write(std::string_view bytes, std::size_t& sent) override {
    open_ = true;
    sent = bytes.size();
    // After the failure the bytes kept number exactly the offset, so this range test would match
    // the retry as well. The flag is what lets the retry through.
    if (!failed_ && offset_ >= bytes_.size() && offset_ < bytes_.size() + bytes.size()) {
      failed_ = true;
      open_ = false;
      // Reports how much went out before throwing, and keeps those bytes, as paper would.
      sent = offset_ - bytes_.size();
      bytes_ += bytes.substr(0, sent);
      throw console::Error(error::out_of_paper);
    }
    bytes_ += bytes;
  }
  void close() override { open_ = false; }
  bool is_open() const override { return open_; }

 private:
  std::size_t offset_;
  std::string bytes_;
  bool failed_ = false;
  bool open_ = false;
};

// Foreground and background as numbers: yellow on black, red on white for the highlighted rows,
// and yellow on red for the continue box.
constexpr Attribute plain{14, 0, false};
constexpr Attribute highlighted{4, 7, false};
constexpr Attribute box{14, 4, false};

// Gives each test a console with keys queued in advance, an in-memory screen and an in-memory
// printer. Nothing waits for a person, so a test must queue every key before the step that reads
// it, and a count of zero keys left shows that each was consumed.
class ReportTest : public ::testing::Test {
 protected:
  ReportTest() {
    console_.attach_printer(printer_);
    frame::arm_device_recovery(console_, recovery_table());
  }

  // Only queues the lines; they are read when enter_assumptions runs.
  void type_answers(const std::vector<std::string_view>& answers) {
    for (const std::string_view answer : answers) backend_.type_line(answer);
  }

  // One analysis from the questions to the continue box, as the run loop has it.
  void run_analysis() {
    program_.enter_assumptions();
    program_.compute_projection();
    // The fault screen dereferences the fault, so it may run only on this branch. This branch also
    // asks for no output device, so a test that takes it queues no S or P.
    if (program_.analysis().fault) {
      program_.show_projection_fault();
    } else {
      program_.choose_output();
      program_.write_projection_report();
    }
    program_.continue_to_run_loop();
  }

  // Presents first, so that the backend's screen holds what the console has written so far.
  std::string row(int r) {
    console_.present();
    return test_support::trimmed_row(backend_.screen(), r);
  }

  // Does not present by itself, so the tests call row() before they look at colours.
  Attribute colours(int r, int c) const { return backend_.screen().cell(r, c).attribute; }

  void expect_continue_box() {
    // The box starts at row 21, column 28. Its text is 25 characters long, so the borders stand in
    // columns 28 and 54 with 27 blanks before them.
    EXPECT_EQ(row(21), std::string(27, ' ') + "\xc9" + std::string(25, '\xcd') + "\xbb");
    EXPECT_EQ(row(22), std::string(27, ' ') + "\xba Press ENTER to continue \xba");
    EXPECT_EQ(row(23), std::string(27, ' ') + "\xc8" + std::string(25, '\xcd') + "\xbc");
    EXPECT_EQ(colours(22, 28), box);
    EXPECT_EQ(colours(22, 54), box);
  }

  // The order of these members matters: the console is built on the backend and the program on the
  // console, and they are destroyed in reverse.
  console::MemoryBackend backend_;
  console::MemoryPrinter printer_;
  console::Console console_{backend_, "castrane"};
  Castrane program_{console_};
};

TEST_F(ReportTest, ShowsTheWorkedExampleOnTheScreen) {
  type_answers(worked_answers);
  // S answers the output choice and ENTER the continue box.
  backend_.type("S\r");
  run_analysis();
  EXPECT_EQ(backend_.keys_left(), 0u);
  for (std::size_t i = 0; i < report_lines.size(); ++i) {
    EXPECT_EQ(row(static_cast<int>(i) + 1), report_lines[i]) << "line " << i + 1;
  }
  EXPECT_EQ(row(20), "");
  expect_continue_box();

  // Gross Profit, Before Tax Profit, Net Profit and Remaining Debt. The colour begins with the
  // label and stops after the blank in column 78.
  for (const int r : {5, 11, 13, 19}) {
    SCOPED_TRACE(r);
    EXPECT_EQ(colours(r, 1), highlighted);
    EXPECT_EQ(colours(r, 18), highlighted) << "the tab is written in the colours in force";
    EXPECT_EQ(colours(r, 78), highlighted);
    EXPECT_EQ(colours(r, 79), plain);
  }
  // Rows 6 and 12 come directly after a highlighted row, so they show that the colours were set
  // back.
  for (const int r : {3, 4, 6, 10, 12, 18}) EXPECT_EQ(colours(r, 20), plain) << "row " << r;
  EXPECT_EQ(printer_.bytes(), "") << "the screen gets no form feed, the printer nothing";
  EXPECT_THROW(console_.select_channel(1), console::Error) << "channel 1 is closed";
}

TEST_F(ReportTest, PrintsTheWorkedExampleByteForByte) {
  type_answers(worked_answers);
  backend_.type("P\r\r");  // the printer, ENTER at the printer box, ENTER to continue
  run_analysis();
  EXPECT_EQ(backend_.keys_left(), 0u);
  EXPECT_EQ(printer_.bytes(), printed_report());
  EXPECT_FALSE(printer_.is_open());
  for (int r = 1; r <= 20; ++r) EXPECT_EQ(row(r), "") << "the screen stays empty, row " << r;
  expect_continue_box();
}

TEST_F(ReportTest, OnlySAndPChooseTheDevice) {
  const struct {
    const char* name;
    std::vector<Key> keys;
    bool printed;
  } cases[] = {
      {"lower-case s", {Key::character('s')}, false},
      {"lower-case p", {Key::character('p'), Key::character('\r')}, true},
      {"ENTER, space, Q and F1 first",
       {Key::character('\r'), Key::character(' '), Key::character('Q'),
        Key::scan(console::scan::f1), Key::character('S')},
       false},
  };
  // A console of its own for each case, so that no key, choice or printed byte carries over to the
  // next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    console::MemoryBackend backend;
    console::MemoryPrinter printer;
    console::Console console(backend, "castrane");
    console.attach_printer(printer);
    Castrane program(console);
    for (const std::string_view answer : worked_answers) backend.type_line(answer);
    for (const Key key : c.keys) backend.press(key);
    program.enter_assumptions();
    program.compute_projection();
    program.choose_output();
    // Checked before the report is written: the choice must have passed over the other keys, and
    // for the printer the box must have taken its ENTER.
    EXPECT_EQ(backend.keys_left(), 0u);
    program.write_projection_report();
    EXPECT_EQ(printer.bytes().empty(), !c.printed);
  }
}

TEST_F(ReportTest, APrinterThatIsNotReadyIsAskedForThenPrintsTheWholeReport) {
  type_answers(worked_answers);
  backend_.type("P\r");
  // Both failures meet the first heading step, before a byte is out. The empty line answers the
  // first message and "ok" the second, and the third attempt prints, so the paper shows no trace.
  printer_.fail_next_write(error::device_timeout);
  printer_.fail_next_write(error::out_of_paper);
  backend_.type_line("");
  backend_.type_line("ok");
  backend_.type("\r");
  run_analysis();
  EXPECT_EQ(backend_.keys_left(), 0u);
  EXPECT_EQ(row(1), "DEVICE NOT READY. FIX AND PRESS ENTER.") << "the report cleared the screen";
  EXPECT_EQ(row(2), "DEVICE NOT READY. FIX AND PRESS ENTER.ok")
      << "a second failure, one row lower";
  EXPECT_EQ(printer_.bytes(), printed_report());
  expect_continue_box();
}

// Each label, value and blank is a step of its own, so a retry sends again
// only the step that failed, from its first item; what was sent stays sent.
TEST_F(ReportTest, ARetrySendsOnlyTheFailedStepAgain) {
  const std::string report = printed_report();
  const std::size_t sales = report.find("Sales:");
  const std::size_t second_value = report.find("$ 110000.00");
  const std::size_t last_line = report.find("Remaining Debt:");
  // At offset 80 the line is full, so the line end comes first and then the repeated year step,
  // twelve characters in place of the one blank; the expected text resumes at 85, after 80
  // columns, a line end, a blank and a line end. In the tab case "Sales:" and two blanks are out,
  // so the label repeats from column 9 and four blanks reach column 19.
  const struct {
    const char* name;
    std::size_t offset;
    std::string printed;
  } cases[] = {
      {"at a value", second_value, report},
      {"at the printer's own line end after column 80: the last year again, on a line of its own",
       80, report.substr(0, 82) + " 1994       \r\n" + report.substr(85)},
      {"inside the tab after a label: the label again, the tab to column 19", sales + 8,
       report.substr(0, sales + 8) + "Sales:    " + report.substr(sales + 18)},
      {"at the form feed", report.size() - 3, report},
      {"at the first label of the last line", last_line, report},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    console::MemoryBackend backend;
    PaperRunsOutAt printer(c.offset);
    console::Console console(backend, "castrane");
    console.attach_printer(printer);
    frame::arm_device_recovery(console, recovery_table());
    Castrane program(console);
    for (const std::string_view typed : worked_answers) backend.type_line(typed);
    // The second ENTER here answers the out-of-paper message, since these cases never reach the
    // continue box.
    backend.type("P\r\r");
    program.enter_assumptions();
    program.compute_projection();
    program.choose_output();
    program.write_projection_report();
    EXPECT_EQ(backend.keys_left(), 0u) << "one message answered";
    EXPECT_EQ(printer.bytes(), c.printed);
  }
}

TEST_F(ReportTest, ADeviceIOErrorEndsTheProgramWithTheFatalReport) {
  type_answers(worked_answers);
  backend_.type("P\r");
  printer_.fail_next_write(error::device_io_error);
  backend_.type("k");  // the key that the fatal report waits for
  EXPECT_EQ(console::run_program(console_, [&] { run_analysis(); }), 0);
  EXPECT_EQ(row(2), "Device I/O error in line 200 of module castrane at address 0000:00C8");
  EXPECT_EQ(row(3), "");
  EXPECT_EQ(row(4), "Hit any key to return to system");
  EXPECT_EQ(backend_.keys_left(), 0u);
  EXPECT_EQ(printer_.bytes(), "");
  EXPECT_FALSE(printer_.is_open());
}

// Adding 1 to 1E+08 leaves the amount unchanged; the heading still ends
// after five years and the report follows it.
TEST_F(ReportTest, AFirstYearTooLargeToCountOnStillGivesFiveYears) {
  type_answers({"100000", "3", "5000", "50000", "1.10", ".48", ".33", ".14", ".28", "1.06", "1E8"});
  backend_.type("S");
  program_.enter_assumptions();
  program_.compute_projection();
  program_.choose_output();
  program_.write_projection_report();
  const std::string heading = row(1);
  std::size_t years = 0;
  // Each year takes 13 columns here, so the fifth stands in columns 75 to 79 and all five can be
  // counted in row 1.
  for (std::size_t at = heading.find("1E+08"); at != std::string::npos;
       at = heading.find("1E+08", at + 1))
    ++years;
  EXPECT_EQ(years, 5u) << heading;
  // The last row in its usual place shows that the wider heading still took two lines.
  EXPECT_EQ(row(19), report_lines.back());
}

TEST_F(ReportTest, AFaultOfTheModelIsShownInPlaceOfTheReport) {
  const struct {
    const char* name;
    std::vector<std::string_view> answers;
    std::string_view fault;
  } cases[] = {
      {"interest typed as 14 instead of .14",
       {"100000", "3", "5000", "50000", "1.10", ".48", ".33", "14", ".28", "1.06", "1990"},
       "Overflow in year 1990 of the projection."},
      {"an inflation factor whose fourth power is out of range",
       {"100000", "3", "5000", "50000", "1.10", ".48", ".33", ".14", ".28", "1E10", "2001"},
       "Overflow in year 2004 of the projection."},
  };
  // The year shown is the first year plus the fault's year minus 1: a fault in the fourth year
  // from 2001 reads 2004.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    console::MemoryBackend backend;
    console::Console console(backend, "castrane");
    Castrane program(console);
    for (const std::string_view answer : c.answers) backend.type_line(answer);
    backend.type("\r");  // only the continue box: no output choice is offered
    program.enter_assumptions();
    program.compute_projection();
    // Must stop the test when there is no fault, because the next call dereferences it.
    ASSERT_TRUE(program.analysis().fault);
    program.show_projection_fault();
    program.continue_to_run_loop();
    EXPECT_EQ(backend.keys_left(), 0u);
    console.present();
    const console::Screen& screen = backend.screen();
    const auto shown = [&screen](int r) {
      std::string text = screen.row_text(r);
      // For a blank row the search finds nothing, and adding 1 to that result wraps to 0, so the
      // whole text is erased.
      return text.erase(text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(shown(10), std::string(9, ' ') + std::string(c.fault));
    EXPECT_EQ(screen.cell(10, 10).attribute, highlighted);
    // Both cases overflow, so the cause is the one about size, not the one about division by 0.
    EXPECT_EQ(shown(12), "         Its figures grow past the largest amount the program can hold.");
    EXPECT_EQ(screen.cell(12, 10).attribute, plain);
    EXPECT_EQ(shown(14),
              "         Check the answers: rates and shares are fractions (.14 for 14%),");
    EXPECT_EQ(shown(15), "         growth and inflation are factors (1.10 for 10%).");
    EXPECT_EQ(screen.row_text(22).substr(27, 27), "\xba Press ENTER to continue \xba");
  }
}

}  // namespace
}  // namespace castrane
