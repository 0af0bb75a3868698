// A report line as steps on the printer: a failed step run again alone from
// its first item, and a worked-out amount whose fault names its own step.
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
  printer_.fail_next_write(error::out_of_paper, 3);
  backend_.type_line("");
  report_.line({
      {2, {ReportItem::text("Sales:")}},
      {3, {ReportItem::tab(19)}},
      {4, {ReportItem::money("$####.##", 12.5f, PrintEnding::new_line)}},
  });
  EXPECT_EQ(printer_.bytes(),
            "Sal"
            "Sales:" +
                std::string(9, ' ') + "$  12.50\r\n");
  EXPECT_EQ(printer_.writes(), 4) << "one write for each step, and one for the retry";
  EXPECT_EQ(test_support::trimmed_row(backend_.screen(), 1), "OUT OF PAPER");
}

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

// What a spreadsheet file would be fed: each line once, as it was printed,
// however often its steps were retried, and the end at the close.
TEST_F(ReportWriterTest, AListenerHearsEachLineOnceAsItsFieldsAndTheEnd) {
  struct Heard final : ReportListener {
    std::vector<std::vector<std::pair<ReportField::Kind, std::string>>> lines;
    std::vector<std::vector<console::Amount>> amounts;
    int ends = 0;
    void report_line(std::span<const ReportField> fields) override {
      lines.emplace_back();
      amounts.emplace_back();
      for (const ReportField& field : fields) {
        lines.back().emplace_back(field.kind, std::string(field.text));
        if (field.kind != ReportField::Kind::text && field.kind != ReportField::Kind::layout)
          amounts.back().push_back(field.value);
      }
    }
    void report_end() override { ++ends; }
  } heard;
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
  EXPECT_EQ(heard.lines[0], (std::vector<std::pair<Kind, std::string>>{{Kind::text, "Sales:"},
                                                                       {Kind::layout, ""},
                                                                       {Kind::money, ""},
                                                                       {Kind::figure, ""},
                                                                       {Kind::layout, ""}}));
  EXPECT_EQ(heard.amounts[0], (std::vector<console::Amount>{12.5f, 3}));
  EXPECT_EQ(heard.lines[1], (std::vector<std::pair<Kind, std::string>>{{Kind::layout, ""}}))
      << "the form feed is layout";
  EXPECT_EQ(heard.ends, 1);
  EXPECT_EQ(printer_.bytes(), "Sales:" + std::string(12, ' ') + "$  12.50 3 \r\n\f\r\n")
      << "the first step failed with nothing sent, went out on its retry, and was heard once";
  report_.stop_listening(heard);
}

}  // namespace
}  // namespace frame
