// castrane: a five-year business projection in the terminal, shown on the
// screen or printed.
#include "castrane.h"
#include "console/console.h"
#include "console/ncurses_backend.h"
#include "console/printer_device.h"

int main() {
  console::NcursesBackend backend;
  console::LinePrinterDevice printer;
  console::Console console(backend, "castrane");
  console.attach_printer(printer);
  return console::run_program(console, [&] { castrane::Castrane(console).run(); });
}
