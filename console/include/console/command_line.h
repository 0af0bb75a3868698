// The programs' options, read before the terminal is touched: --help and
// --version (printed on standard output, status 0) and a usage error for
// anything else (on standard error, status 2), as the GNU coding standards
// describe them. With no arguments the program simply runs. Not for
// settings from the environment (LPT1, TERM, NO_COLOR): those are read where
// they are used.
#pragma once

#include "console/export.h"

#include <optional>
#include <ostream>
#include <string_view>

namespace console {

// Whether the program prints: only then is a printer attached as "LPT1:".
enum class Prints : bool { no, yes };

// What a program is, for the entry point and for --help and --version.
struct ProgramInfo {
  std::string_view name;     // "castrane"
  std::string_view version;  // "1.2", as its title screen shows it
  std::string_view purpose;  // one sentence for --help
  Prints prints = Prints::no;
};

// The exit status when the command line ends the program at once (0 after
// --help or --version, 2 after a usage error), or nothing when it is to run.
CONSOLE_EXPORT std::optional<int> answer_command_line(const ProgramInfo& program,
                                                      int argc,
                                                      char* const* argv,
                                                      std::ostream& out,
                                                      std::ostream& err);

}  // namespace console
