// A printer device for tests: it records the bytes it was sent, counts its
// writes and finishes, and can be told to fail its next writes or finishes
// with a given error.
#pragma once

#include <deque>
#include <string>
#include <utility>

#include "console/error.h"
#include "console/printer_device.h"

namespace console {

class MemoryPrinter final : public PrinterDevice {
 public:
  const std::string& bytes() const { return bytes_; }
  // The next write fails with the number after taking the first accepted
  // bytes; each call queues one failure.
  void fail_next_write(int error_number, std::size_t accepted = 0) {
    fail_next_write(Error(error_number), accepted);
  }
  // The same with an error that may carry a reason.
  void fail_next_write(Error error, std::size_t accepted = 0) {
    write_failures_.push_back({std::move(error), accepted});
  }
  // The next finish fails with the number; each call queues one failure.
  void fail_next_finish(int error_number) { finish_failures_.push_back(error_number); }
  // Opening fails with error 68 while the printer is missing.
  void set_missing(bool missing) { missing_ = missing; }
  int opens() const { return opens_; }
  int writes() const { return writes_; }
  int finishes() const { return finishes_; }

  void open() override;
  void write(std::string_view bytes, std::size_t& sent) override;
  void finish() override;
  void close() override { open_ = false; }
  bool is_open() const override { return open_; }

 private:
  struct WriteFailure {
    Error error;
    std::size_t accepted;
  };

  std::string bytes_;
  std::deque<WriteFailure> write_failures_;
  std::deque<int> finish_failures_;
  bool missing_ = false;
  bool open_ = false;
  int opens_ = 0;
  int writes_ = 0;
  int finishes_ = 0;
};

}  // namespace console
