// The animated title screen every program opens with: a yellow-on-red double
// frame, the title and version lines revealed from the middle outwards, and
// a prompt that waits for the space bar.
#pragma once

#include <string_view>

#include "console/console.h"

namespace frame {

// Both lines must have an even number of characters. Returns when the space
// bar has been read; the colours stay yellow on red.
void show_title_screen(console::Console& console, std::string_view title, std::string_view version);

}  // namespace frame
