// Where printed bytes go. A PrinterDevice opens, writes, finishes and closes
// one printer and turns its failures into the numbered device errors; the
// printer's column rules live in Printer, not here. The kinds: a path (a
// printer device, a print pipe, a file) and the system's print spooler.
#pragma once

#include "console/export.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace console {

class CONSOLE_EXPORT PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;
  // Errors 24 (not there or not answering: the user can fix it), 68 (there is
  // no printer) and 70 (not allowed to write it).
  virtual void open() = 0;
  // Sends the bytes unchanged; sent counts those that went out, also when it
  // fails part-way. Errors 24, 25, 27 or 57; after a failure the device is
  // closed, and the next write opens it again (with the errors of open).
  virtual void write(std::string_view bytes, std::size_t& sent) = 0;
  // Hands over what the device holds back: a spooler's job. Errors 24 and 57;
  // after a failure it still holds everything, and finish may be tried again.
  virtual void finish() {}
  // Never fails. What is held back and not finished is dropped.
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

// The device error for a failed open of a printer path with this errno.
CONSOLE_EXPORT int printer_open_error_for(int errno_value);

// A printer reached by a path: a character device, a FIFO or a file that
// already exists. It is opened write-only for appending and never created.
// A write waits for a slow printer as long as it makes progress, and gives
// error 24 after stall_limit without any; a termination signal ends the wait
// at once (Shutdown).
class CONSOLE_EXPORT LinePrinterDevice final : public PrinterDevice {
 public:
  static constexpr std::chrono::milliseconds default_stall_limit{30'000};

  // Ignores SIGPIPE and SIGXFSZ for the whole program, so that a failing
  // write is an error number and never a death by signal.
  explicit LinePrinterDevice(std::string path,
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

  std::string path_;
  std::chrono::milliseconds stall_limit_;
  int fd_ = -1;
};

struct CupsLibrary;

// The printer that the environment variable LPT1 names, as the programs
// reach it:
//   a path         that printer device, pipe or file;
//   cups:[NAME[/INSTANCE]]   a spooler queue (the spooler's default without a
//                  name), sent as text: one job per report;
//   cups-raw:[NAME[/INSTANCE]]   the same, the bytes sent unchanged;
//   unset or empty the spooler's default queue when there is one, else
//                  /dev/lp0 (error 68 when that is not there either).
// The spooler's library is loaded at the first open, not before.
class CONSOLE_EXPORT SystemPrinter final : public PrinterDevice {
 public:
  // job_title names the spooler's jobs: the program's name.
  explicit SystemPrinter(std::string job_title);
  ~SystemPrinter() override;
  SystemPrinter(const SystemPrinter&) = delete;
  SystemPrinter& operator=(const SystemPrinter&) = delete;

  void open() override;
  void write(std::string_view bytes, std::size_t& sent) override;
  void finish() override;
  void close() override;
  bool is_open() const override;

 private:
  const CupsLibrary* cups();
  void open_spooler(std::string queue, std::string instance, bool raw);

  std::string job_title_;
  std::optional<std::string> setting_;
  std::unique_ptr<CupsLibrary> cups_;
  bool cups_tried_ = false;
  std::unique_ptr<PrinterDevice> device_;
};

}  // namespace console
