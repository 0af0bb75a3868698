// A printer device for tests: it records the bytes it was sent and can be
// told to fail its next writes with a given error number.
#pragma once

#include <deque>
#include <string>

#include "console/printer_device.h"

namespace console {

class MemoryPrinter final : public PrinterDevice {
 public:
  const std::string& bytes() const { return bytes_; }
  // The next write fails with the number; each call queues one failure.
  void fail_next_write(int error_number) { failures_.push_back(error_number); }
  // Opening fails with error 68 while the printer is missing.
  void set_missing(bool missing) { missing_ = missing; }
  int opens() const { return opens_; }

  void open() override;
  void write(std::string_view bytes) override;
  void close() override { open_ = false; }
  bool is_open() const override { return open_; }

 private:
  std::string bytes_;
  std::deque<int> failures_;
  bool missing_ = false;
  bool open_ = false;
  int opens_ = 0;
};

}  // namespace console
