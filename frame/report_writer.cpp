// Report items, the statements of a report's lines, and the fields handed to
// whoever listens.
#include "frame/report_writer.h"

#include <algorithm>
#include <utility>

namespace frame {

using console::Amount;
using console::Console;
using console::PrintEnding;

ReportItem ReportItem::text(std::string_view text, PrintEnding ending) {
  return ReportItem(Action::text, text, ending);
}

// count_ holds the column here and the number of blanks in spaces(); action_ tells which.
ReportItem ReportItem::tab(int column) {
  ReportItem item(Action::tab, {}, PrintEnding::stay);
  item.count_ = column;
  return item;
}

ReportItem ReportItem::spaces(int count) {
  ReportItem item(Action::spaces, {}, PrintEnding::stay);
  item.count_ = count;
  return item;
}

ReportItem ReportItem::figure(Amount value) {
  ReportItem item(Action::figure, {}, PrintEnding::stay);
  item.value_ = value;
  return item;
}

// The picture is kept in text_. With worked_out_ left empty, field() takes value_.
ReportItem ReportItem::money(std::string_view picture, Amount value, PrintEnding ending) {
  ReportItem item(Action::money, picture, ending);
  item.value_ = value;
  return item;
}

// The function is only stored here. It runs in field(), within the step's statement, so a fault in
// it carries that step's number, and a retry calls it again.
ReportItem ReportItem::money(std::string_view picture,
                             std::function<Amount()> worked_out,
                             PrintEnding ending) {
  ReportItem item(Action::money, picture, ending);
  item.worked_out_ = std::move(worked_out);
  return item;
}

ReportItem ReportItem::line_end() {
  return ReportItem(Action::line_end, {}, PrintEnding::stay);
}

ReportItem ReportItem::page_end() {
  return ReportItem(Action::page_end, {}, PrintEnding::new_line);
}

// Layout items give a default field, so a listener still gets one field for each item. Money puts
// text_ into the picture and leaves the text empty.
ReportField ReportItem::field() const {
  using Kind = ReportField::Kind;
  switch (action_) {
    case Action::text:
      return {Kind::text, text_, 0, {}};
    case Action::figure:
      return {Kind::figure, {}, value_, {}};
    case Action::money:
      return {Kind::money, {}, worked_out_ ? worked_out_() : value_, text_};
    case Action::tab:
    case Action::spaces:
    case Action::line_end:
    case Action::page_end:
      return {};
  }
  return {};
}

ReportField ReportItem::print(Console& console) const {
  // Taken before anything is printed: the amount is worked out once, the same value is printed and
  // returned, and a fault in it leaves this item unprinted.
  const ReportField printed = field();
  switch (action_) {
    case Action::text:
      console.print_text(text_, ending_);
      break;
    case Action::tab:
      console.tab_to(static_cast<Amount>(count_));
      break;
    case Action::spaces:
      console.print_spaces(static_cast<Amount>(count_));
      break;
    case Action::figure:
      console.print_amount(value_);
      break;
    case Action::money:
      console.print_picture(text_, printed.value, ending_);
      break;
    case Action::line_end:
      console.end_line();
      break;
    case Action::page_end:
      console.print_text(Console::char_text(12), PrintEnding::new_line);
      break;
  }
  return printed;
}

// Selects no channel and opens no statement; both are the caller's to do.
void print_items(Console& console, std::span<const ReportItem> items) {
  for (const ReportItem& item : items) item.print(console);
}

void ReportWriter::line(std::span<const ReportStep> steps) {
  std::vector<ReportField> fields;
  for (const ReportStep& step : steps) {
    // If the first step gave 2 fields and the second fails after adding one, the retry cuts 3 back
    // to 2.
    const std::size_t step_start = fields.size();
    console_.statement(step.number, [&] {
      // A retry runs the step again from its first item: what a failed run
      // printed of it is not the line's.
      fields.resize(step_start);
      // The amounts are still worked out inside the statement, but no channel is selected and
      // nothing is printed.
      if (output_ == Output::listeners) {
        for (const ReportItem& item : step.items) fields.push_back(item.field());
        return;
      }
      console_.select_channel(static_cast<Amount>(channel_));
      for (const ReportItem& item : step.items) fields.push_back(item.print(console_));
    });
  }
  // Listeners know a line by its first step's number; a line without steps goes out as 0.
  const console::StatementNumber first =
      steps.empty() ? console::StatementNumber(0) : steps.front().number;
  // Reached only when every step is done, so a line that ends in an error is not heard. The fields
  // live only for this call: a listener that keeps them must copy.
  for (ReportListener* listener : listeners_) listener->report_line(first, fields);
}

void ReportWriter::line(std::initializer_list<ReportStep> steps) {
  line(std::span<const ReportStep>(steps.begin(), steps.size()));
}

// The channel is closed first; if that throws, no listener hears the end.
void ReportWriter::close(console::StatementNumber number) {
  if (output_ == Output::channel)
    console_.statement(number, [this] { console_.close_channel(static_cast<Amount>(channel_)); });
  for (ReportListener* listener : listeners_) listener->report_end();
}

// Matches by address and drops every entry of the listener. It must not be called from a
// listener's callback, where listeners_ is being walked.
void ReportWriter::stop_listening(ReportListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
}

}  // namespace frame
