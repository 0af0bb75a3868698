// The printer reached by a path: a printer device, a print pipe or a file
// made beforehand, written as it is and never created, with its errno values
// turned into the device errors. Not the spooler (SpoolerPrinter), and not
// the reading of LPT1 (SystemPrinter).
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/printer_device.h"
#include "process/waits.h"

namespace console {

// What a printer's status register says, where the device answers it.
struct PrinterStatus {
  bool out_of_paper = false;
  bool selected = true;  // on line
  bool fault = false;
};

// The device error for a failed write with this errno. EIO is told apart by
// the printer's status when there is one.
int printer_error_for(int errno_value, std::optional<PrinterStatus> status);

// The device error for a failed open of a printer path with this errno.
int printer_open_error_for(int errno_value);

// Opened write-only for appending and never created. A write waits for a
// slow printer as long as it makes progress, and gives error 24 after
// stall_limit without any; a termination signal ends the wait at once
// (Shutdown). SIGPIPE and SIGXFSZ must be ignored, as the program's start
// does for the whole program, so that a failing write is an error number.
class LinePrinterDevice final : public PrinterDevice {
 public:
  static constexpr std::chrono::milliseconds default_stall_limit{30'000};

  // waits: how a wait learns of a termination, and sleeps until a signal.
  LinePrinterDevice(const Waits& waits,
                    std::string path,
                    std::chrono::milliseconds stall_limit = default_stall_limit);
  ~LinePrinterDevice() override;
  LinePrinterDevice(const LinePrinterDevice&) = delete;
  LinePrinterDevice& operator=(const LinePrinterDevice&) = delete;

  void open() override;
  void write(std::string_view bytes, std::size_t& sent) override;
  void close() override;
  bool is_open() const override { return fd_ >= 0; }

 private:
  std::optional<PrinterStatus> status() const;
  // Sleeps until the printer may take more, or the stall limit has passed.
  void wait_until_writable(std::chrono::steady_clock::time_point deadline) const;

  const Waits& waits_;
  std::string path_;
  std::chrono::milliseconds stall_limit_;
  int fd_ = -1;
};

}  // namespace console
