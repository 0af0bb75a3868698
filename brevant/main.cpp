// brevant: a menu of sixteen business-ratio calculators in the terminal.
#include "brevant.h"
#include "console/program_main.h"

int main() {
  return console::program_main("brevant", console::Prints::no,
                               [](console::Console& console) { brevant::Brevant(console).run(); });
}
