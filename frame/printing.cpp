// The printing steps and the device-error recovery.
#include "frame/printing.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "frame/boxes.h"

namespace frame {

using console::Console;
using console::PrintEnding;

void arm_device_recovery(Console& console, std::vector<RecoveryRow> table) {
  console.arm_error_trap([&console, table = std::move(table)](int number) {
    const auto row = std::find_if(table.begin(), table.end(), [number](const RecoveryRow& r) {
      return std::find(r.errors.begin(), r.errors.end(), number) != r.errors.end();
    });
    if (row == table.end()) return console::TrapAnswer::fatal;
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
