// A report written as its layout reads: one call writes one line of the
// layout on a channel. A line is a list of steps, and each step is one output
// statement: the channel is selected at its start and its items follow, so
// the statement stays the unit that the printer recovery runs again from its
// first item. It knows no program's layout, and it does not open or close
// the channel.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace frame {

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

  void print(console::Console& console) const { print_(console); }

 private:
  explicit ReportItem(std::function<void(console::Console&)> print);

  std::function<void(console::Console&)> print_;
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

class ReportWriter {
 public:
  ReportWriter(console::Console& console, int channel) : console_(console), channel_(channel) {}

  // One line of the layout: its steps in order, each one statement on the
  // channel. Device errors go to the console's trap, which runs the failed
  // step again; the steps before it are not sent again.
  void line(std::span<const ReportStep> steps);
  void line(std::initializer_list<ReportStep> steps);

 private:
  console::Console& console_;
  int channel_;
};

}  // namespace frame
