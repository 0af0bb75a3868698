// Lines that the programs show at fixed places on the screen: a label with an
// amount of money tabbed to a column after it. The program passes its own
// money picture; the colours are those in force.
#pragma once

#include <string_view>

#include "console/console.h"

namespace frame {

// The label at the row and column, a tab to value_column (blanks written
// over the cells it passes), then the money through the picture; the line
// ends after it.
void show_money_at(console::Console& console,
                   int row,
                   int column,
                   std::string_view label,
                   int value_column,
                   std::string_view picture,
                   console::Amount money);

}  // namespace frame
