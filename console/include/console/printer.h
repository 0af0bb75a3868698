// The printer as a print target: the printer's column count, the CR LF after
// the 80th printable character and CR LF line ends. The bytes of one output
// statement are gathered and sent in one go by send_statement, so a printer
// gets one write per statement, not one per character. The column count
// belongs to the printer and outlives the channels opened on it.
#pragma once

#include "console/export.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/print_items.h"
#include "console/printer_device.h"

namespace console {

class CONSOLE_EXPORT Printer final : public PrintTarget {
 public:
  explicit Printer(PrinterDevice& device) : device_(device) {}

  void open() { device_.open(); }
  // Hands over what the device holds back, then closes it. Errors 24 and 57
  // leave it open with all it holds, for the finish to be tried again.
  void finish_and_close();
  // Closes at once; nothing more is sent.
  void close();

  int column() const override { return column_; }
  void write_char(std::uint8_t code) override;
  void end_line() override;

  bool statement_pending() const { return !statement_.empty(); }
  // Sends the statement's bytes. Device errors 24, 25, 27 and 57 reach the
  // caller; what went out before the failure stays sent, and the column
  // count is that of the bytes that went out.
  void send_statement();

 private:
  void add(std::string_view bytes) { statement_ += bytes; }

  PrinterDevice& device_;
  int column_ = 0;
  std::string statement_;
  int column_before_statement_ = 0;
};

}  // namespace console
