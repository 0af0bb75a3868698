// The printer as a print target: every character goes out unchanged as it is
// printed, with the printer's column count, the CR LF after the 80th
// printable character and CR LF line ends. The column count belongs to the
// printer and outlives the channels opened on it.
#pragma once

#include "console/export.h"

#include <cstdint>
#include <string_view>

#include "print_items.h"
#include "printer_device.h"

namespace console {

class CONSOLE_EXPORT Printer final : public PrintTarget {
 public:
  explicit Printer(PrinterDevice& device) : device_(device) {}

  void open() { device_.open(); }
  void close() { device_.close(); }

  int column() const override { return column_; }
  // Device errors 24, 25, 27 and 57 reach the caller; what was sent before stays sent.
  void write_char(std::uint8_t code) override;
  void end_line() override;

 private:
  void send(std::string_view bytes) { device_.write(bytes); }

  PrinterDevice& device_;
  int column_ = 0;
};

}  // namespace console
