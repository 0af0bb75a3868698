// The two texts of an amount: the free format (sign place, shortest digits of
// seven, scientific beyond that) and picture formatting for the money pictures
// "$", k "#", ".", d "#". Formatting never fails: any amount gets a text, at
// worst with "%" in front or in exponent form.
#pragma once

#include "console/export.h"

#include <string>
#include <string_view>

#include "console/amount.h"

namespace console {

// Sign place ("-" or a blank) and the number; no trailing blank.
CONSOLE_EXPORT std::string free_format(Amount value);

// The literal "$", then the filled numeric field of the picture. A picture
// not of the form "$#...#.#...#" is written through literally, with the free
// format of the value in place of its field.
CONSOLE_EXPORT std::string format_picture(std::string_view picture, Amount value);

}  // namespace console
