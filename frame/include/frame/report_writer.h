// A report written as its layout reads: one call writes one line of the
// layout on a channel. A line is a list of steps, and each step is one output
// statement: the channel is selected at its start and its items follow, so
// the statement stays the unit that the printer recovery runs again from its
// first item. Whoever listens (a spreadsheet file, say) is handed each line
// as its fields once every step of it is out, and told when the report ends;
// a report that is not to be printed at all can be written for the listeners
// alone. It knows no program's layout, and it does not open the channel.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace frame {

// What one item of a line holds, as it was printed: a listener takes the
// text and the amounts themselves, never the bytes they became.
struct ReportField {
  enum class Kind {
    text,
    figure,  // a number in free format
    money,   // an amount through a picture
    layout,  // a tab, blanks, a line or page end: place, not content
  };
  Kind kind = Kind::layout;
  std::string_view text;      // a text's own characters (code page 437)
  console::Amount value = 0;  // a figure's or an amount's value
  std::string_view picture;   // an amount's picture
};

// One print item, as the console prints it on the selected channel. Texts
// and pictures are not copied: they must outlive the line that prints them.
class ReportItem {
 public:
  static ReportItem text(std::string_view text,
                         console::PrintEnding ending = console::PrintEnding::stay);
  static ReportItem tab(int column);
  static ReportItem spaces(int count);
  // A number in free format, a blank on each side.
  static ReportItem figure(console::Amount value);
  static ReportItem money(std::string_view picture,
                          console::Amount value,
                          console::PrintEnding ending = console::PrintEnding::stay);
  // An amount worked out as its step runs, so that a fault in the working
  // names that step in the fatal report.
  static ReportItem money(std::string_view picture,
                          std::function<console::Amount()> worked_out,
                          console::PrintEnding ending = console::PrintEnding::stay);
  // The line end, with nothing before it.
  static ReportItem line_end();
  // A form feed and its line end: the page ends.
  static ReportItem page_end();

  // Prints the item and gives what it printed.
  ReportField print(console::Console& console) const;
  // What the item would print, without printing it (an amount is worked out).
  ReportField field() const;

 private:
  enum class Action { text, tab, spaces, figure, money, line_end, page_end };

  ReportItem(Action action, std::string_view text, console::PrintEnding ending)
      : action_(action), text_(text), ending_(ending) {}

  Action action_;
  std::string_view text_;  // a text, or a money picture
  console::PrintEnding ending_;
  int count_ = 0;  // a tab's column, a count of blanks
  console::Amount value_ = 0;
  std::function<console::Amount()> worked_out_;
};

// Prints the items wherever print items go now (the screen, outside a
// statement): for a line that a program shows as well as prints.
void print_items(console::Console& console, std::span<const ReportItem> items);

// One output statement of a line: the number that names it in the fatal
// report, and its items.
struct ReportStep {
  console::StatementNumber number;
  std::vector<ReportItem> items;
};

// Hears a report as it is written. The fields' texts live only as long as
// the call: a listener that keeps them copies them.
class ReportListener {
 public:
  virtual ~ReportListener() = default;
  // A line of which every step is out, its fields in order; line is the
  // number of its first step, which tells the line's place in the layout.
  virtual void report_line(console::StatementNumber line, std::span<const ReportField> fields) = 0;
  // The report's channel was closed (or, for the listeners alone, its last
  // line written): the report is whole.
  virtual void report_end() = 0;
};

class ReportWriter {
 public:
  ReportWriter(console::Console& console, int channel) : console_(console), channel_(channel) {}

  // Where the lines go: on the channel, or to the listeners alone, for a
  // report that was not asked for on the screen or on paper. For the
  // listeners alone each step still runs as its statement and works out its
  // amounts, so that a fault names the same step as when it prints, but
  // nothing is printed, the channel is never touched, and a close only
  // tells the listeners.
  enum class Output { channel, listeners };
  void write_to(Output output) { output_ = output; }

  // One line of the layout: its steps in order, each one statement on the
  // channel. Device errors go to the console's trap, which runs the failed
  // step again; the steps before it are not sent again. The listeners hear
  // the line once it is all out.
  void line(std::span<const ReportStep> steps);
  void line(std::initializer_list<ReportStep> steps);
  // The report's end: its channel closed, by a statement of its own (a
  // spooler takes the job at the close), and the listeners told.
  void close(console::StatementNumber number);

  // The listener must outlive the writer, or be taken off first.
  void listen(ReportListener& listener) { listeners_.push_back(&listener); }
  void stop_listening(ReportListener& listener);

 private:
  console::Console& console_;
  int channel_;
  Output output_ = Output::channel;
  std::vector<ReportListener*> listeners_;
};

}  // namespace frame
