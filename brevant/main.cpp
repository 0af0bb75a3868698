// brevant: a menu of business-ratio calculators in the terminal.
#include "brevant.h"
#include "calculators.h"
#include "console/program_main.h"

int main(int argc, char** argv) {
  return console::program_main({"brevant", "1.0", brevant::purpose(), console::Prints::no}, argc,
                               argv,
                               [](console::Console& console) { brevant::Brevant(console).run(); });
}
