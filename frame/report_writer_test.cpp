// A report line as steps on the printer: a failed step run again alone from
// its first item, and a worked-out amount whose fault names its own step;
// the listeners' fields, also of a report written for them alone.
#include "frame/report_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/printing.h"
#include "testing/memory_backend.h"
#include "testing/memory_printer.h"
#include "testing/test_support.h"

namespace frame {
namespace {

namespace error = console::error;
using console::PrintEnding;

// The fixture's report writer prints on channel 1, the one open_printer opens, so each test must
// call open_printer before report_.line. The writer works through console_ and is therefore
// declared after it.
class ReportWriterTest : public ::testing::Test {
 protected:
  ReportWriterTest() { console_.attach_printer(printer_); }

  console::MemoryBackend backend_;
  console::MemoryPrinter printer_;
  console::Console console_{backend_, "hollimer"};
  ReportWriter report_{console_, 1};
};

TEST_F(ReportWriterTest, AFailedStepIsRunAgainFromItsFirstItemAndTheLineGoesOn) {
  arm_device_recovery(console_, {{{error::out_of_paper}, "OUT OF PAPER", false}});
  open_printer(console_, 1);
  // The printer takes three bytes before it fails, so "Sal" is already on the paper when the step
  // is run again.
  printer_.fail_next_write(error::out_of_paper, 3);
  backend_.type_line("");
  report_.line({
      {2, {ReportItem::text("Sales:")}},
      {3, {ReportItem::tab(19)}},
      {4, {ReportItem::money("$####.##", 12.5f, PrintEnding::new_line)}},
  });
  // The stranded "Sal" still counts towards the column: with "Sales:" it makes 9 characters, so
  // the tab to column 19 writes 9 blanks. The picture then gives 12.5 as "$  12.50".
  EXPECT_EQ(printer_.bytes(),
            "Sal"
            "Sales:" +
                std::string(9, ' ') + "$  12.50\r\n");
  EXPECT_EQ(printer_.writes(), 4) << "one write for each step, and one for the retry";
  EXPECT_EQ(test_support::trimmed_row(backend_.screen(), 1), "OUT OF PAPER");
}

// No recovery is armed here, so the overflow thrown while step 8 works out its amount ends the
// program with step 8's number, after step 7 has already printed.
TEST_F(ReportWriterTest, AFaultInAWorkedOutAmountNamesItsOwnStep) {
  open_printer(console_, 1);
  backend_.type("k");
  console::run_program(console_, [&] {
    report_.line({
        {7, {ReportItem::text("Total:")}},
        {8,
         {ReportItem::money("$####.##",
                            []() -> console::Amount { throw console::Error(error::overflow); })}},
    });
  });
  EXPECT_EQ(printer_.bytes(), "Total:") << "the step before it was printed";
  EXPECT_EQ(backend_.screen().row_text(2).substr(0, 35), "Overflow in line 8 of module hollim");
}

// What a listener hears: each line's first statement number, its fields,
// their amounts with their pictures, and the report's end.
struct Heard final : ReportListener {
  std::vector<int> numbers;
  std::vector<std::vector<std::pair<ReportField::Kind, std::string>>> lines;
  std::vector<std::vector<std::pair<console::Amount, std::string>>> amounts;
  int ends = 0;
  void report_line(console::StatementNumber line, std::span<const ReportField> fields) override {
    numbers.push_back(line.value());
    lines.emplace_back();
    amounts.emplace_back();
    for (const ReportField& field : fields) {
      lines.back().emplace_back(field.kind, std::string(field.text));
      if (field.kind != ReportField::Kind::text && field.kind != ReportField::Kind::layout)
        amounts.back().emplace_back(field.value, std::string(field.picture));
    }
  }
  void report_end() override { ++ends; }
};

// What a spreadsheet file would be fed: each line once, as it was printed,
// however often its steps were retried, and the end at the close.
TEST_F(ReportWriterTest, AListenerHearsEachLineOnceAsItsFieldsAndTheEnd) {
  Heard heard;
  using Kind = ReportField::Kind;
  arm_device_recovery(console_, {{{error::out_of_paper}, "OUT OF PAPER", false}});
  open_printer(console_, 1);
  report_.listen(heard);
  printer_.fail_next_write(error::out_of_paper, 0);
  backend_.type_line("");
  report_.line({
      {2, {ReportItem::text("Sales:"), ReportItem::tab(19)}},
      {3, {ReportItem::money("$####.##", [] { return console::Amount{12.5f}; })}},
      {4, {ReportItem::figure(3), ReportItem::line_end()}},
  });
  finish_printing(report_, 5);
  ASSERT_EQ(heard.lines.size(), 2u);
  EXPECT_EQ(heard.numbers, (std::vector<int>{2, 5})) << "each line by its first statement";
  EXPECT_EQ(heard.lines[0], (std::vector<std::pair<Kind, std::string>>{{Kind::text, "Sales:"},
                                                                       {Kind::layout, ""},
                                                                       {Kind::money, ""},
                                                                       {Kind::figure, ""},
                                                                       {Kind::layout, ""}}));
  EXPECT_EQ(heard.amounts[0],
            (std::vector<std::pair<console::Amount, std::string>>{{12.5f, "$####.##"}, {3, ""}}));
  EXPECT_EQ(heard.lines[1], (std::vector<std::pair<Kind, std::string>>{{Kind::layout, ""}}))
      << "the form feed is layout";
  EXPECT_EQ(heard.ends, 1);
  EXPECT_EQ(printer_.bytes(), "Sales:" + std::string(12, ' ') + "$  12.50 3 \r\n\f\r\n")
      << "the first step failed with nothing sent, went out on its retry, and was heard once";
  report_.stop_listening(heard);
}

// A report kept for a spreadsheet but not asked for: the listeners hear what
// the printer would have had, and neither the printer nor the screen gets a
// byte; the channel, never opened, is not closed.
TEST_F(ReportWriterTest, AReportForTheListenersAlonePrintsNothing) {
  Heard heard;
  report_.listen(heard);
  report_.write_to(ReportWriter::Output::listeners);
  int worked_out = 0;
  report_.line({
      {20, {ReportItem::text("Total:"), ReportItem::tab(35)}},
      {21,
       {ReportItem::money(
           "$####.##", [&] { return console::Amount(++worked_out * 2.5f); },
           PrintEnding::new_line)}},
  });
  report_.close(30);
  console_.present();
  EXPECT_EQ(printer_.bytes(), "");
  EXPECT_EQ(backend_.picture(), std::string(25, '\n')) << "nothing on the screen either";
  EXPECT_EQ(worked_out, 1);
  EXPECT_EQ(heard.numbers, (std::vector<int>{20}));
  EXPECT_EQ(heard.amounts[0],
            (std::vector<std::pair<console::Amount, std::string>>{{2.5f, "$####.##"}}));
  EXPECT_EQ(heard.ends, 1);

  // A fault in an amount names its step, as it would on paper.
  backend_.type("k");
  console::run_program(console_, [&] {
    report_.line({{40, {ReportItem::money("$####.##", []() -> console::Amount {
                     throw console::Error(error::overflow);
                   })}}});
  });
  EXPECT_EQ(backend_.screen().row_text(2).substr(0, 35), "Overflow in line 40 of module holli");
  report_.stop_listening(heard);
}

}  // namespace
}  // namespace frame
