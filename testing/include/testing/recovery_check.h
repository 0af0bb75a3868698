// For the tests of a program that prints: one printer failure handed to a
// recovery table, what came of it, and a table of messages checked that way.
// Header only, since it needs the frame and GoogleTest, which the console's
// own tests and the fuzzers do not link.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "frame/printing.h"
#include "testing/memory_backend.h"
#include "testing/memory_printer.h"

namespace test_support {

struct RecoveryOutcome {
  std::string first_row;  // row 1, where the message and the typed answer stand
  std::string printed;    // what reached the printer in the end
};

// A one-item statement on the printer fails once with the error; the user
// types `typed` and Enter at the recovery's message, and the statement is
// run again.
inline RecoveryOutcome fail_once(const std::vector<frame::RecoveryRow>& table,
                                 std::string_view program_name,
                                 int error_number,
                                 std::string_view typed) {
  console::MemoryBackend backend;
  console::MemoryPrinter printer;
  console::Console console(backend, program_name);
  console.attach_printer(printer);
  RecoveryOutcome outcome;
  frame::arm_device_recovery(console, table);
  frame::open_printer(console, 1);
  printer.fail_next_write(error_number);
  backend.type_line(typed);
  console.statement(2, [&] {
    console.select_channel(1);
    console.print_text("x", console::PrintEnding::new_line);
  });
  outcome.first_row = backend.screen().row_text(1);
  outcome.printed = printer.bytes();
  return outcome;
}

// An error number and the message its recovery row shows, "? " included
// where the row asks for one.
struct RecoveryMessage {
  int error_number;
  std::string_view shown;
};

// Each error fails one statement once: its message stands at the cursor
// (row 1) with the typed answer straight after it, and the statement is
// then printed once, the answer renaming nothing.
inline void expect_recovery_messages(const std::vector<frame::RecoveryRow>& table,
                                     std::string_view program_name,
                                     std::span<const RecoveryMessage> messages) {
  for (const RecoveryMessage& message : messages) {
    SCOPED_TRACE(message.shown);
    const RecoveryOutcome outcome =
        fail_once(table, program_name, message.error_number, "B:REPORT");
    EXPECT_EQ(outcome.first_row.substr(0, message.shown.size() + 8),
              std::string(message.shown) + "B:REPORT");
    EXPECT_EQ(outcome.printed, "x\r\n") << "the answer renames nothing";
  }
}

}  // namespace test_support
