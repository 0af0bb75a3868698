// A program for the end-to-end tests of the entry point, never installed: it
// shows one line, waits for a key, and then fails in the way its argument
// names (a std::runtime_error when it names none), so that a test can see
// what the user is left with.
#include <new>
#include <stdexcept>
#include <string_view>

#include "console/program_main.h"

int main(int argc, char** argv) {
  const std::string_view failure = argc > 1 ? argv[1] : "runtime_error";
  // Its argument is its own, not an option: the entry point sees none.
  return console::program_main({"failing_program", "0", "Fails on purpose.", console::Prints::no},
                               1, argv, [failure](console::Console& console) {
                                 console.clear_screen();
                                 console.print_text("Press a key to fail",
                                                    console::PrintEnding::new_line);
                                 console.wait_key();
                                 if (failure == "bad_alloc") throw std::bad_alloc();
                                 if (failure == "foreign") throw 42;
                                 if (failure == "control_codes")
                                   throw std::runtime_error("two\nlines and \x1b[31m a colour");
                                 throw std::runtime_error("the program body threw this");
                               });
}
