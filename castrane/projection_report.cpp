// The projection report and the boxes around it: the output choice, the
// report itself on channel 1 (the same text on the screen and the printer),
// the fault screen shown instead when the model could not finish, and the
// continue box. Every printed step is one console statement, the unit that
// the printer recovery runs again, so a retry sends again only the step that
// failed.
#include "castrane.h"

#include <string>
#include <string_view>
#include <vector>

#include "console/colors.h"
#include "frame/boxes.h"
#include "frame/printing.h"

namespace castrane {

using console::Console;
using console::Extended;
using console::PrintEnding;
using frame::ReportItem;
using frame::ReportStep;
namespace color = console::color;

namespace {

// The numbers that name the report's statements in the fatal report. Each
// names one kind of output statement, the same in every row and year.
enum class Line {
  open_screen = 100,
  open_printer = 110,
  heading_start = 200,
  heading_year = 210,
  heading_end = 220,
  row_label = 300,
  row_value = 310,
  row_space = 320,
  row_end = 330,
  form_feed = 400,
  close_screen = 410,
};

}  // namespace

struct ReportRow {
  std::string_view label;
  Projection::Series Projection::*series;
  bool highlighted;  // red on white from its label on
  bool plain_after;  // back to yellow on black after its fifth value
  int line_ends;     // after the fifth value; a row with none is ended by the next label
};

namespace {

// A row fills columns 1 to 78 and leaves the channel at column 79, so the
// next label does not fit and starts a new line by itself.
const ReportRow report_rows[] = {
    {"Sales:", &Projection::sales, false, false, 0},
    {"Cost of Goods:", &Projection::cost_of_goods, false, false, 0},
    {"Gross Profit:", &Projection::gross_profit, true, true, 1},
    {"Depreciation:", &Projection::depreciation, false, false, 0},
    {"Gen/Admin. Cost:", &Projection::admin_cost, false, false, 0},
    {"Fixed Costs:", &Projection::fixed_costs, false, false, 2},
    {"Interest on Debt:", &Projection::interest, false, false, 0},
    {"Before Tax Profit:", &Projection::before_tax_profit, true, true, 0},
    {"Taxes:", &Projection::taxes, false, false, 0},
    {"Net Profit:", &Projection::net_profit, true, true, 2},
    {"Operating Cash:", &Projection::operating_cash, false, false, 0},
    {"Change in Capital:", &Projection::change_in_capital, false, false, 0},
    {"Capital Expense:", &Projection::capital_expense, false, false, 0},
    {"Debt Reduction:", &Projection::debt_reduction, false, false, 0},
    // The last row stays red on white: the continue box sets its own colours.
    {"Remaining Debt:", &Projection::debt, true, false, 0},
};

}  // namespace

void Castrane::choose_output() {
  frame::draw_text_box(console_, 17, 20, " Send output to [S]creen or [P]rinter ");
  while (true) {
    const console::Key key = console_.wait_key();
    if (key.is_letter('S')) {
      analysis_.output_choice = key.text();
      console_.statement(Line::open_screen, [this] { console_.open_channel(1, "SCRN:"); });
      return;
    }
    if (key.is_letter('P')) {
      analysis_.output_choice = key.text();
      frame::prepare_printer(console_);
      frame::open_printer(console_, Line::open_printer);
      return;
    }
  }
}

bool Castrane::printer_chosen() const {
  return analysis_.output_choice == "P" || analysis_.output_choice == "p";
}

void Castrane::end_report_line(console::StatementNumber statement_line) {
  report_.line({{statement_line, {ReportItem::text("", PrintEnding::new_line)}}});
}

void Castrane::write_heading() {
  std::vector<ReportStep> heading = {
      {Line::heading_start, {ReportItem::tab(22), ReportItem::text("")}}};
  // Counted by position, not by adding 1 to the year: for a first year so
  // large that adding 1 leaves the amount unchanged, a count by the year
  // itself would never reach its end.
  for (int i = 0; i < projected_years; ++i) {
    const Amount year = console::store(Extended{analysis_.assumptions.first_year} + i);
    heading.push_back({Line::heading_year,
                       {ReportItem::figure(year), ReportItem::spaces(6), ReportItem::text("")}});
  }
  report_.line(heading);
  // The sixth space after the last year begins a second line; this ends it.
  end_report_line(Line::heading_end);
}

void Castrane::write_row(const ReportRow& row) {
  if (row.highlighted) console_.set_colors(color::red, color::white);
  std::vector<ReportStep> steps = {
      {Line::row_label, {ReportItem::text(row.label), ReportItem::tab(19), ReportItem::text("")}}};
  const Projection::Series& series = analysis_.projection.*row.series;
  for (int y = 1; y <= projected_years; ++y) {
    const Amount value = series[static_cast<std::size_t>(y)];
    steps.push_back({Line::row_value, {ReportItem::money(analysis_.money_picture, value)}});
    steps.push_back({Line::row_space, {ReportItem::spaces(1), ReportItem::text("")}});
  }
  report_.line(steps);
  if (row.plain_after) console_.set_colors(color::yellow, color::black);
  for (int i = 0; i < row.line_ends; ++i) end_report_line(Line::row_end);
}

void Castrane::write_projection_report() {
  analysis_.money_picture = "$#######.##";
  // Also removes the printing notice: the screen stays empty while it prints.
  console_.clear_screen();
  write_heading();
  for (const ReportRow& row : report_rows) write_row(row);
  if (printer_chosen()) {
    // The form feed follows the last value at column 79, where a one-character
    // text still fits, so the page ends right after the last line.
    frame::finish_printing(report_, Line::form_feed);
  } else {
    report_.close(Line::close_screen);
  }
}

void Castrane::show_projection_fault() {
  const ProjectionFault& fault = *analysis_.fault;
  console_.clear_screen();
  console_.set_colors(color::red, color::white);
  console_.move_cursor(10, 10);
  console_.print_text(console::message_text(fault.error));
  console_.print_text(" in year");
  // The free format puts a blank on each side of the year.
  console_.print_amount(
      console::store(Extended{analysis_.assumptions.first_year} + (fault.year - 1)));
  console_.print_text("of the projection.");
  console_.set_colors(color::yellow, color::black);
  const std::string_view cause =
      fault.error == console::error::division_by_zero
          ? "One of its figures is divided by 0."
          : "Its figures grow past the largest amount the program can hold.";
  show_text(12, 10, cause);
  show_text(14, 10, "Check the answers: rates and shares are fractions (.14 for 14%),");
  show_text(15, 10, "growth and inflation are factors (1.10 for 10%).");
}

void Castrane::continue_to_run_loop() {
  console_.set_colors(color::yellow, color::red);
  frame::draw_text_box(console_, 21, 28, " Press ENTER to continue ");
  while (console_.wait_key() != console::Key::character(console::chr::enter)) {
  }
}

}  // namespace castrane
