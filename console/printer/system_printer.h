// The chooser: the printer the program prints to, as the value of LPT1
// names it. Each kind of printer is a device of its own, made by its row of
// printer_kinds.h; a new kind is a new device and one row there, and nothing
// here changes. The signals a failing write raises are ignored here, once,
// for every kind.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/printer_device.h"
#include "printer_kinds.h"

namespace console {

struct CupsLibrary;

// The printer that the environment variable LPT1 names, as the programs
// reach it:
//   a path         that printer device, pipe or file;
//   cups:[NAME[/INSTANCE]]   a spooler queue (the spooler's default without a
//                  name), sent as text: one job per report;
//   cups-raw:[NAME[/INSTANCE]]   the same, the bytes sent unchanged;
//   file:PATH      a file that holds the run's reports as plain text, made
//                  when it is missing and rewritten whole at each report's
//                  end (an empty PATH is no printer: error 68, though the
//                  programs refuse it at start);
//   pdf:PATH       the same, as a PDF drawn by the program itself;
//   unset or empty the spooler's default queue when there is one, else
//                  /dev/lp0 (error 68 when that is not there either).
// A queue that the spooler does not have is error 68, and so is a default
// that LPDEST or PRINTER names and the spooler does not have: it never falls
// through to /dev/lp0, where a typo would print on another printer. A
// spooler that cannot be reached or does not answer, for a queue that is
// named, is 24: the user can start it and try again. The spooler's library
// is loaded at the first open, not before.
class SystemPrinter final : public PrinterDevice {
 public:
  // job_title names the spooler's jobs: the program's name; waits is handed
  // to the devices that wait. SIGPIPE and SIGXFSZ must be ignored (the
  // program's start does it), so that a write to any printer fails with an
  // error number and never by a signal, and so that the spooler's library
  // never finds SIGPIPE still set to end the program.
  SystemPrinter(std::string job_title, const Waits& waits);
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

  std::string job_title_;
  const Waits& waits_;
  std::optional<std::string> setting_;
  std::unique_ptr<CupsLibrary> cups_;
  bool cups_tried_ = false;
  std::unique_ptr<PrinterDevice> device_;
};

}  // namespace console
