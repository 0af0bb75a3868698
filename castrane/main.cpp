// castrane: a five-year business projection in the terminal, shown on the
// screen or printed.
#include "castrane.h"
#include "console/program_main.h"

int main() {
  return console::program_main("castrane", console::Prints::yes, [](console::Console& console) {
    castrane::Castrane(console).run();
  });
}
