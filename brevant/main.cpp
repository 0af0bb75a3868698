// brevant: a menu of sixteen business-ratio calculators in the terminal.
#include "brevant.h"
#include "console/program_main.h"

int main(int argc, char** argv) {
  return console::program_main(
      {"brevant", "1.0",
       "Sixteen business-ratio calculators, from break-even point to labor turnover.",
       console::Prints::no},
      argc, argv, [](console::Console& console) { brevant::Brevant(console).run(); });
}
