/*
 * Collects a report in memory and has the file rewritten from finished_ plus report_ at its end;
 * close drops only report_, so finished_ lasts across opens.
 */
#include "text_file_printer.h"

#include <utility>

#include "files/whole_file.h"

namespace console {

TextFilePrinter::TextFilePrinter(std::string path) : path_(std::move(path)) {}

void TextFilePrinter::open() {
  if (open_) return;
  check_report_file(path_);
  open_ = true;
}

void TextFilePrinter::write(std::string_view bytes, std::size_t& sent) {
  sent = 0;
  if (!open_) open();
  report_ += bytes;
  sent = bytes.size();
}

void TextFilePrinter::finish() {
  if (!open_) return;
  write_report_file(path_, finished_ + report_);
  // Reached only when the rewrite did not throw, so a failed one leaves report_ whole.
  finished_ += report_;
  report_.clear();
}

void TextFilePrinter::close() {
  report_.clear();
  open_ = false;
}

}  // namespace console
