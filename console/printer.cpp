// The printer's column rules.
#include "console/printer.h"

namespace console {

namespace {
constexpr std::string_view line_end = "\r\n";
}

void Printer::write_char(std::uint8_t code) {
  const char c = static_cast<char>(code);
  send(std::string_view(&c, 1));
  if (code >= 32) {
    // Filling the last column ends the line at once, so a carriage return right after it feeds a
    // second line.
    if (++column_ == width) end_line();
  } else if (code == '\r') {
    // The carriage return has already gone out above.
    column_ = 0;
    send("\n");
  } else if (code == 8 && column_ > 0) {
    --column_;
  }
}

void Printer::end_line() {
  send(line_end);
  column_ = 0;
}

}  // namespace console
