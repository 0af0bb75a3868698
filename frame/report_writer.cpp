// Report items and the statements of a report's lines.
#include "frame/report_writer.h"

#include <utility>

namespace frame {

using console::Amount;
using console::Console;
using console::PrintEnding;

// An item is a stored print action, not printed text: the factories below capture their arguments,
// and nothing reaches the console until print_items calls the action. The same item can thus be
// printed again when its step is retried.
ReportItem::ReportItem(std::function<void(Console&)> print) : print_(std::move(print)) {}

// The text is held as a view, so its characters must outlive the item.
ReportItem ReportItem::text(std::string_view text, PrintEnding ending) {
  return ReportItem([text, ending](Console& console) { console.print_text(text, ending); });
}

ReportItem ReportItem::tab(int column) {
  return ReportItem([column](Console& console) { console.tab_to(static_cast<Amount>(column)); });
}

ReportItem ReportItem::spaces(int count) {
  return ReportItem(
      [count](Console& console) { console.print_spaces(static_cast<Amount>(count)); });
}

ReportItem ReportItem::figure(Amount value) {
  return ReportItem([value](Console& console) { console.print_amount(value); });
}

ReportItem ReportItem::money(std::string_view picture, Amount value, PrintEnding ending) {
  return ReportItem([picture, value, ending](Console& console) {
    console.print_picture(picture, value, ending);
  });
}

ReportItem ReportItem::money(std::string_view picture,
                             std::function<Amount()> worked_out,
                             PrintEnding ending) {
  // The amount is worked out at each printing, inside the step's statement. An error thrown by
  // worked_out thus carries that step's number, and a retry works the amount out anew.
  return ReportItem([picture, worked_out = std::move(worked_out), ending](Console& console) {
    console.print_picture(picture, worked_out(), ending);
  });
}

ReportItem ReportItem::line_end() {
  return ReportItem([](Console& console) { console.end_line(); });
}

void print_items(Console& console, std::span<const ReportItem> items) {
  for (const ReportItem& item : items) item.print(console);
}

void ReportWriter::line(std::span<const ReportStep> steps) {
  for (const ReportStep& step : steps) {
    console_.statement(step.number, [&] {
      // Selected within the statement, so that a retry selects the channel again before it prints
      // the step from its first item.
      console_.select_channel(static_cast<Amount>(channel_));
      print_items(console_, step.items);
    });
  }
}

void ReportWriter::line(std::initializer_list<ReportStep> steps) {
  line(std::span<const ReportStep>(steps.begin(), steps.size()));
}

}  // namespace frame
