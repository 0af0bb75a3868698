// How a program ends or repeats its run: the end of an analysis, where its
// answers and its figures are saved; the one-key question that offers
// another analysis; and the exit that clears the screen to white on black
// and ends the program with no message.
#pragma once

#include "console/console.h"

namespace frame {

// The analysis is over: with a file of saved answers (--answers) they are
// written again, and then with a file of figures (--csv) the figures of
// every analysis so far. When a write fails, its reason ("Answers not
// saved: ..." or "Figures not saved: ...") stands at column 1 of
// message_row, in the colours in force, until ENTER (write again) or Esc (go
// on: what was not written is still held, and the next analysis's end
// writes it too); other keys are passed over. Then the row is blanked.
void end_analysis(console::Console& console, int message_row);

// The end of the analysis (its message on the row below the box), then the
// question box at rows first_row to first_row + 2, column 28, and one key
// read: true for "Y" or "y", false for any other key.
bool ask_another_analysis(console::Console& console, int first_row);

[[noreturn]] void exit_program(console::Console& console);

}  // namespace frame
