// hollimer: a household's monthly budget in the terminal, printed on request.
#include "console/console.h"
#include "console/ncurses_backend.h"
#include "console/printer_device.h"
#include "hollimer.h"

int main() {
  console::NcursesBackend backend;
  console::LinePrinterDevice printer;
  console::Console console(backend, "hollimer");
  console.attach_printer(printer);
  return console::run_program(console, [&] { hollimer::Hollimer(console).run(); });
}
