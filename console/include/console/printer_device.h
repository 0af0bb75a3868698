// Where printed bytes go: the interface every kind of printer implements.
// A device opens, writes, finishes and closes one printer and turns its
// failures into the numbered device errors; the printer's column rules live
// in Printer, and the choice of a kind in SystemPrinter, not here.
#pragma once

#include "console/export.h"

#include <cstddef>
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

}  // namespace console
