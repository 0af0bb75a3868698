// Printing as the two reporting programs share it: the printer preparation
// screen, channel 1 on the printer, the closing form feed, and the device-
// error recovery that shows a message, reads a line and retries the failed
// output step. Each printing step here is one statement of the console.
#pragma once

#include <string_view>
#include <vector>

#include "console/console.h"
#include "frame/report_writer.h"

namespace frame {

// One row of a program's recovery table: the errors it handles, the message
// shown as the prompt of a one-text line input, and whether "? " follows it.
// The message is a text that lives as long as the program.
struct RecoveryRow {
  std::vector<int> errors;
  std::string_view message;
  bool question_mark = false;
};

// Arms the recovery on the console's trap for the whole run, with the
// program's table, tried row by row. The line typed after a message is the
// user's go-ahead and is not kept: there is no file to rename, so nothing
// would read it. The recovery keeps its own copy of the table and no
// reference into the program's values, which a restart may replace. An
// error whose number is not in the table disarms the trap and ends the
// program with the fatal report.
void arm_device_recovery(console::Console& console, std::vector<RecoveryRow> table);

// The box asking to turn the printer on, the wait for ENTER, then the
// printing notice at row 12.
void prepare_printer(console::Console& console);

// Channel 1 on the printer "LPT1:".
void open_printer(console::Console& console, console::StatementNumber line);

// A form feed as a line of its own on the report's channel, then the
// report closed. Two statements, both numbered line: the form feed, then the
// close.
void finish_printing(ReportWriter& report, console::StatementNumber line);

}  // namespace frame
