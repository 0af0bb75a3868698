// brevant: a menu of business-ratio calculators in the terminal.
#include <string>

#include "brevant.h"
#include "calculators.h"
#include "console/program_main.h"

int main(int argc, char** argv) {
  const std::string purpose = brevant::purpose();
  return console::program_main({"brevant", "1.0", purpose, console::Prints::no}, argc, argv,
                               [](console::Console& console) { brevant::Brevant(console).run(); });
}
