// brevant: a menu of sixteen business-ratio calculators in the terminal.
#include "brevant.h"
#include "console/console.h"
#include "console/ncurses_backend.h"

int main() {
  console::NcursesBackend backend;
  console::Console console(backend, "brevant");
  return console::run_program(console, [&] { brevant::Brevant(console).run(); });
}
