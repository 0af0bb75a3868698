// LPT1=file:PATH: the reports of one run as plain text in one file, the
// bytes a printer path would receive. The file is rewritten whole at each
// report's end (write_report_file), so it always holds every report finished so
// far in this run and never a part of one; a file there before the run is
// replaced at its first report. Not the printer path (LinePrinterDevice),
// which must exist and is written as it goes.
#pragma once

#include <string>
#include <string_view>

#include "console/printer_device.h"

namespace console {

class TextFilePrinter final : public PrinterDevice {
 public:
  explicit TextFilePrinter(std::string path);

  // Errors 24 and 25 when the file's folder is not there or may not be
  // written into: found before a report is printed, not after.
  void open() override;
  // Keeps the bytes for the report's end; never fails.
  void write(std::string_view bytes, std::size_t& sent) override;
  // Writes the file: every report of the run, this one last. Errors 24, 25
  // and 27 (a full disk); then the file is as it was, and finish may be
  // tried again.
  void finish() override;
  // Drops a report that was not finished.
  void close() override;
  bool is_open() const override { return open_; }

 private:
  std::string path_;
  std::string finished_;  // the reports of the run so far
  std::string report_;    // the one being printed
  bool open_ = false;
};

}  // namespace console
