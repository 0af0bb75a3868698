// How a program ends or repeats its run: the one-key question that offers
// another analysis, and the exit that clears the screen to white on black
// and ends the program with no message.
#pragma once

#include "console/console.h"

namespace frame {

// Draws the question box at rows first_row to first_row + 2, column 28, and
// reads one key: true for "Y" or "y", false for any other key.
bool ask_another_analysis(console::Console& console, int first_row);

[[noreturn]] void exit_program(console::Console& console);

}  // namespace frame
