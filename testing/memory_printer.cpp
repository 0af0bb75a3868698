// Recorded printer output and scripted printer failures.
#include "testing/memory_printer.h"

#include <algorithm>

#include "console/error.h"

namespace console {

void MemoryPrinter::open() {
  if (missing_) throw Error(error::device_unavailable);
  open_ = true;
  ++opens_;
}

void MemoryPrinter::write(std::string_view bytes, std::size_t& sent) {
  // Cleared first, so a throw before any output still reports zero bytes.
  sent = 0;
  if (!open_) {
    // Raised here because open() would report device_unavailable instead.
    if (missing_) throw Error(error::device_timeout);
    open();
  }
  ++writes_;
  if (!write_failures_.empty()) {
    const WriteFailure failure = write_failures_.front();
    write_failures_.pop_front();
    // Accepting 10 of 4 bytes gives 4, so sent never exceeds the input.
    sent = std::min(failure.accepted, bytes.size());
    bytes_ += bytes.substr(0, sent);
    // Without a reopening in between, the next write calls open() itself.
    open_ = false;
    throw failure.error;
  }
  bytes_ += bytes;
  sent = bytes.size();
}

void MemoryPrinter::finish() {
  // Counted even when a queued failure follows.
  ++finishes_;
  if (finish_failures_.empty()) return;
  const int number = finish_failures_.front();
  finish_failures_.pop_front();
  throw Error(number);
}

}  // namespace console
