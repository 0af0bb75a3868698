// For the end-to-end tests: the menu's entries as the table of calculators
// lays them out, one line each, "entry<TAB>row<TAB>column<TAB>text", the exit
// entry last, so that a script need not write the exit entry's number by
// hand. Never installed; the program itself has no such output.
#include <iostream>

#include "calculators.h"

int main() {
  for (int entry = 1; entry <= brevant::exit_entry(); ++entry) {
    const brevant::MenuEntry shown = brevant::menu_entry(entry);
    std::cout << entry << '\t' << shown.row << '\t' << shown.column << '\t' << shown.text << '\n';
  }
}
