// The printing steps and the device-error recovery.
#include "frame/printing.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "frame/boxes.h"

namespace frame {

using console::Console;
using console::PrintEnding;
using console::Screen;

namespace {

// The reason stops short of column 80, so that it never leaves the cursor
// waiting to wrap, which on the last row would scroll the screen.
constexpr std::size_t reason_width = Screen::columns - 1;

// The reason on the row below the message that is about to be shown at the
// cursor, and the cursor back where the message starts. What an earlier
// round of the recovery left on the two rows (its reason stands where ENTER
// moved the cursor) is blanked first. A message on row 24 scrolls the screen
// to make the row; row 25 has none below it, and shows no reason.
void show_reason_below(Console& console, std::string_view reason) {
  const Screen& screen = console.screen();
  // From the pending wrap the message would start on the next row.
  if (screen.cursor_column() > Screen::columns) console.end_line();
  if (screen.cursor_row() == Screen::rows) return;
  const int column = screen.cursor_column();
  if (static_cast<std::size_t>(column) <= reason_width)
    console.print_text(std::string(reason_width - static_cast<std::size_t>(column) + 1, ' '));
  console.end_line();
  std::string shown(reason.substr(0, reason_width));
  shown.resize(reason_width, ' ');
  console.print_text(shown);
  console.move_cursor(screen.cursor_row() - 1, column);
}

}  // namespace

void arm_device_recovery(Console& console, std::vector<RecoveryRow> table) {
  console.arm_error_trap([&console, table = std::move(table)](const console::Error& error) {
    const int number = error.number();
    const auto row = std::find_if(table.begin(), table.end(), [number](const RecoveryRow& r) {
      return std::find(r.errors.begin(), r.errors.end(), number) != r.errors.end();
    });
    if (row == table.end()) return console::TrapAnswer::fatal;
    if (!error.reason().empty()) show_reason_below(console, error.reason());
    // The message stands where the cursor is, in the colours in force.
    console.read_text(row->message, row->question_mark);
    return console::TrapAnswer::retry;
  });
}

void prepare_printer(Console& console) {
  console.clear_screen();
  console.move_cursor(11, 23);
  console.print_text(box_top(33), PrintEnding::new_line);
  console.move_cursor(12, 23);
  console.print_text(Console::char_text(186));
  console.tab_to(57);
  console.print_text(Console::char_text(186), PrintEnding::new_line);
  console.move_cursor(13, 23);
  console.print_text(box_bottom(33), PrintEnding::new_line);
  console.move_cursor(12, 25);
  constexpr std::string_view question = "Turn on printer and press ENTER";
  console.print_text(question, PrintEnding::new_line);
  console.mark_question(12, 25, question);
  while (console.wait_key() != console::Key::character(console::chr::enter)) {
  }
  console.clear_screen();
  console.move_cursor(12, 28);
  console.print_text("Please wait......Printing", PrintEnding::new_line);
}

void open_printer(Console& console, console::StatementNumber line) {
  console.statement(line, [&console] { console.open_channel(1, "LPT1:"); });
}

void finish_printing(ReportWriter& report, console::StatementNumber line) {
  report.line({{line, {ReportItem::page_end()}}});
  // A statement of its own: a spooler takes the report at the close, and a
  // retry hands it the whole report again without a second form feed.
  report.close(line);
}

}  // namespace frame
