// Where printed bytes go. A PrinterDevice opens, writes and closes one
// printer and turns its failures into the numbered device errors; the
// printer's column rules live in Printer, not here.
#pragma once

#include "console/export.h"

#include <optional>
#include <string>
#include <string_view>

namespace console {

class CONSOLE_EXPORT PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // Error 68 when there is no printer to open.
  virtual void open() = 0;
  // Sends the bytes unchanged. Errors 24, 25, 27 or 57; after a failure the
  // device is closed, and the next write opens it again (error 24 when that fails).
  virtual void write(std::string_view bytes) = 0;
  virtual void close() = 0;
  virtual bool is_open() const = 0;
};

// What a printer's status register says, where the device answers it.
struct PrinterStatus {
  bool out_of_paper = false;
  bool selected = true;  // on line
  bool fault = false;
};

// The device error for a failed write with this errno. EIO is told apart by
// the printer's status when there is one.
CONSOLE_EXPORT int printer_error_for(int errno_value, std::optional<PrinterStatus> status);

// The printer as a character device (or any file that already exists). The
// path is the value of the environment variable LPT1, or /dev/lp0. It is
// opened write-only for appending and never created.
class CONSOLE_EXPORT LinePrinterDevice final : public PrinterDevice {
 public:
  // Ignores SIGPIPE and SIGXFSZ for the whole program, so that a failing
  // write is an error number and never a death by signal.
  explicit LinePrinterDevice(std::string path = default_path());
  ~LinePrinterDevice() override;
  LinePrinterDevice(const LinePrinterDevice&) = delete;
  LinePrinterDevice& operator=(const LinePrinterDevice&) = delete;

  static std::string default_path();

  void open() override;
  void write(std::string_view bytes) override;
  void close() override;
  bool is_open() const override { return fd_ >= 0; }

 private:
  std::optional<PrinterStatus> status() const;

  std::string path_;
  int fd_ = -1;
};

}  // namespace console
