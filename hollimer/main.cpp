// hollimer: a household's monthly budget in the terminal, printed on request.
#include "console/program_main.h"
#include "hollimer.h"

int main() {
  return console::program_main("hollimer", console::Prints::yes, [](console::Console& console) {
    hollimer::Hollimer(console).run();
  });
}
