// The printer's column rules and the sending of one statement.
#include "console/printer.h"

namespace console {

namespace {
constexpr std::string_view line_end = "\r\n";

// The column count after the bytes, from a column count before them. The
// printer's own line ends are among the bytes, so they count too.
int column_after(int column, std::string_view bytes) {
  for (const char c : bytes) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code >= 32) {
      ++column;
    } else if (code == '\r') {
      column = 0;
    } else if (code == 8 && column > 0) {
      --column;
    }
  }
  return column;
}
}  // namespace

void Printer::write_char(std::uint8_t code) {
  if (statement_.empty()) column_before_statement_ = column_;
  const char c = static_cast<char>(code);
  add(std::string_view(&c, 1));
  if (code >= 32) {
    if (++column_ == width) end_line();
  } else if (code == '\r') {
    column_ = 0;
    add("\n");
  } else if (code == 8 && column_ > 0) {
    --column_;
  }
}

void Printer::end_line() {
  if (statement_.empty()) column_before_statement_ = column_;
  add(line_end);
  column_ = 0;
}

void Printer::send_statement() {
  if (statement_.empty()) return;
  const std::string bytes = std::move(statement_);
  statement_.clear();
  std::size_t sent = 0;
  try {
    device_.write(bytes, sent);
  } catch (...) {
    column_ = column_after(column_before_statement_, std::string_view(bytes).substr(0, sent));
    throw;
  }
}

void Printer::finish_and_close() {
  device_.finish();
  device_.close();
}

void Printer::close() {
  statement_.clear();
  device_.close();
}

}  // namespace console
