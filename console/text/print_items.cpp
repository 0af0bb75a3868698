// Print items over any target that writes characters in 80 columns.
#include "console/print_items.h"

namespace console {

// Lays out text by asking the target for its column, counted from 0, and sending it only
// characters and line ends. No position is kept here, so each decision rests on what the target
// reports at that moment. An item is written first and its ending applied afterwards, which is
// where zone_step comes in.
void print_item(PrintTarget& target, std::string_view text, bool fit, PrintEnding ending) {
  const int c = target.column();
  const auto length = static_cast<long>(text.size());
  // At column 75 a text of 10 exceeds the 5 cells left and moves down; at column 0 a new line
  // would gain nothing.
  if (fit && c > 0 && length > PrintTarget::width - c) target.end_line();
  for (const char ch : text) target.write_char(static_cast<std::uint8_t>(ch));
  switch (ending) {
    case PrintEnding::stay:
      break;
    case PrintEnding::next_zone:
      zone_step(target);
      break;
    case PrintEnding::new_line:
      target.end_line();
      break;
  }
}

void zone_step(PrintTarget& target) {
  constexpr int zone = 14;
  const int c = target.column();
  const int s = zone - c % zone;
  // Moves on only if a whole zone fits after the step: from 55, s is 1 and 15 fits in 25; from 60,
  // s is 10 and 24 exceeds 20, so the line ends.
  if (s + zone > PrintTarget::width - c) {
    if (c > 0) target.end_line();
    return;
  }
  for (int i = 0; i < s; ++i) target.write_char(' ');
}

void tab_to(PrintTarget& target, int n) {
  // Columns here count from 1 and wrap by the width: 80 stays 80, 81 becomes 1, and anything below
  // 1 becomes 1.
  const int t = n >= 1 ? (n - 1) % PrintTarget::width + 1 : 1;
  if (t < target.column() + 1) target.end_line();
  while (target.column() + 1 < t) target.write_char(' ');
}

void print_spaces(PrintTarget& target, int n) {
  if (n < 0) return;
  // Whole widths drop out: 85 writes 5 blanks, 80 writes none.
  for (int i = 0; i < n % PrintTarget::width; ++i) target.write_char(' ');
}

}  // namespace console
