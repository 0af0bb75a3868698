// The programs' options, read before the terminal is touched: --help and
// --version (printed on standard output, status 0, or 1 with a line on
// standard error when that output cannot be written), --answers FILE (the
// file of saved answers the program is to run with), --plain (lines of text
// instead of the full screen), --csv FILE and its dialect (the file of the
// run's figures), and a usage error for
// anything else (on standard error, status 2), as the GNU coding standards
// describe them; an LPT1 that can never name a printer is a usage error too.
// With no arguments the program simply runs. Not for what LPT1 names, nor
// for the other settings from the environment (TERM, NO_COLOR): those are
// read where they are used; nor for reading the answers file itself.
#pragma once

#include "console/export.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "console/figures.h"

namespace console {

// Whether the program prints: only then is a printer attached as "LPT1:".
enum class Prints : bool { no, yes };

// What a program is, for the entry point and for --help and --version.
struct ProgramInfo {
  std::string_view name;     // "castrane"
  std::string_view version;  // "1.2", as its title screen shows it; the package has its own
  std::string_view purpose;  // one sentence for --help
  Prints prints = Prints::no;
};

// What the program is to run with.
struct RunOptions {
  std::optional<std::string> answers_file;         // --answers FILE, never empty
  std::optional<std::string> figure_file;          // --csv FILE, never empty
  CsvDialect figure_dialect = CsvDialect::commas;  // --csv-semicolons: semicolons
  bool plain = false;                              // --plain: the screens as lines of text
};

// What the command line asks for: to end at once with an exit status (0
// after --help or --version, 2 after a usage error), or, when exit_status is
// empty, to run with the options.
struct CommandLine {
  std::optional<int> exit_status;
  RunOptions options;
};

// lpt1: the value of LPT1, null when it is not set; looked at only for a
// program that prints, and only once the options leave it to run.
CONSOLE_EXPORT CommandLine answer_command_line(const ProgramInfo& program,
                                               int argc,
                                               char* const* argv,
                                               const char* lpt1,
                                               std::ostream& out,
                                               std::ostream& err);

}  // namespace console
