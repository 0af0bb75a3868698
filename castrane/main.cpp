// castrane: a five-year business projection in the terminal, shown on the
// screen or printed.
#include "castrane.h"
#include "console/program_main.h"

int main(int argc, char** argv) {
  return console::program_main(
      {"castrane", "1.2", "A five-year business projection, shown on the screen or printed.",
       console::Prints::yes},
      argc, argv, [](console::Console& console) { castrane::Castrane(console).run(); });
}
