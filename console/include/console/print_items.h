// The print items shared by the screen and the printer: the fit rule, the
// 14-column print zones, tabs and runs of spaces. A target only knows how to
// write one character, end a line and tell its column; these rules do the rest.
#pragma once

#include "console/export.h"

#include <cstdint>
#include <string_view>

namespace console {

enum class PrintEnding {
  stay,       // the cursor stays right after the item
  next_zone,  // move to the next 14-column print zone
  new_line,   // the item ends the line
};

class CONSOLE_EXPORT PrintTarget {
 public:
  static constexpr int width = 80;

  virtual ~PrintTarget() = default;
  // Characters written since the start of the line: 0 to 80 (80 is the pending wrap).
  virtual int column() const = 0;
  virtual void write_char(std::uint8_t code) = 0;
  virtual void end_line() = 0;
};

// Writes one item. With fit set (texts and free-format amounts), an item that
// does not fit the rest of a started line goes to the next line first.
CONSOLE_EXPORT void print_item(PrintTarget& target,
                               std::string_view text,
                               bool fit,
                               PrintEnding ending);

CONSOLE_EXPORT void zone_step(PrintTarget& target);

// n is any whole number; see tab_column for the target column.
CONSOLE_EXPORT void tab_to(PrintTarget& target, int n);

// Writes n mod 80 spaces; nothing for a negative n.
CONSOLE_EXPORT void print_spaces(PrintTarget& target, int n);

}  // namespace console
