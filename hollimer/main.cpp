// hollimer: a household's monthly budget in the terminal, printed on request.
#include "console/program_main.h"
#include "hollimer.h"

int main(int argc, char** argv) {
  return console::program_main(
      {"hollimer", "1.2", "A household's monthly budget in the terminal, with a printed report.",
       console::Prints::yes},
      argc, argv, [](console::Console& console) { hollimer::Hollimer(console).run(); });
}
