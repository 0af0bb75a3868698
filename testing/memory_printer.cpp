// Recorded printer output and scripted printer failures.
#include "testing/memory_printer.h"

#include "console/error.h"

namespace console {

void MemoryPrinter::open() {
  if (missing_) throw Error(error::device_unavailable);
  open_ = true;
  ++opens_;
}

void MemoryPrinter::write(std::string_view bytes) {
  if (!open_) {
    if (missing_) throw Error(error::device_timeout);
    open();
  }
  if (!failures_.empty()) {
    const int number = failures_.front();
    failures_.pop_front();
    open_ = false;
    throw Error(number);
  }
  bytes_ += bytes;
}

}  // namespace console
