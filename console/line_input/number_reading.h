// Reading a typed number: optional sign, digits with one point, optional
// exponent (E or D), blanks anywhere ignored, rounded to the nearest amount.
// Used by the line input to split typed lines into items.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/amount.h"

namespace console {

struct NumberReading {
  enum class Status {
    none,      // nothing that can begin a number stands at the start: value 0, nothing read
    number,    // a number was read; length tells how many characters it took
    overflow,  // the number lies beyond the range of an amount (error 6)
  };
  Status status = Status::none;
  Amount value = 0;
  std::size_t length = 0;  // characters consumed, blanks inside the number included
};

// Reads the number that starts at text[start]. Blanks (space, tab, CR, LF)
// before and inside the number are consumed; blanks after its last character
// are not. When no number follows the blanks, nothing is consumed.
NumberReading read_number(std::string_view text, std::size_t start = 0);

}  // namespace console
