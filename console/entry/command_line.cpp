// Options are read with getopt_long, so that they behave as in every GNU
// program (a unique abbreviation is enough, "--" ends the options); its own
// messages are replaced by ours, which name the program rather than the
// path it was started by.
#include "console/command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "package_info.h"
#include "printer/printer_kinds.h"

namespace console {
namespace {

enum Option : int {
  answers = 'a',
  csv = 'c',
  csv_semicolons = 's',
  help = 'h',
  plain = 'p',
  version = 'v'
};

constexpr option long_options[] = {
    {"answers", required_argument, nullptr, Option::answers},
    {"csv", required_argument, nullptr, Option::csv},
    {"csv-semicolons", no_argument, nullptr, Option::csv_semicolons},
    {"help", no_argument, nullptr, Option::help},
    {"plain", no_argument, nullptr, Option::plain},
    {"version", no_argument, nullptr, Option::version},
    {nullptr, 0, nullptr, 0},
};

// The full name of an option, also when it was given abbreviated.
std::string_view long_name(int value) {
  for (const option& known : long_options)
    if (known.name != nullptr && known.val == value) return known.name;
  return {};
}

// The long options that a word "--..." abbreviates ("--cs": csv, csv-semicolons).
std::vector<std::string_view> options_abbreviated(std::string_view word) {
  std::vector<std::string_view> names;
  const std::string_view name = word.substr(2, word.find('=') - 2);
  for (const option& known : long_options)
    if (known.name != nullptr && std::string_view(known.name).starts_with(name))
      names.push_back(known.name);
  return names;
}

void print_help(const ProgramInfo& program, std::ostream& out) {
  out << "Usage: " << program.name << " [OPTION]...\n"
      << program.purpose << "\n\n"
      << "      --answers=FILE  start each typed answer with the one saved in FILE, and\n"
      << "                        save the answers there at the end of each analysis\n"
      << "      --plain         the same questions and screens as lines of text, the\n"
      << "                        answers read as lines (from a screen reader, a pipe\n"
      << "                        or a file); also when TERM is dumb\n"
      << "      --csv=FILE      write the figures of every analysis to FILE as\n"
      << "                        comma-separated values for a spreadsheet, anew at\n"
      << "                        the end of each analysis\n"
      << "      --csv-semicolons  a semicolon between fields and a decimal comma in that\n"
      << "                        file, as spreadsheets read it in such locales\n"
      << "      --help          display this help and exit\n"
      << "      --version       output version information and exit\n\n"
      << "Without --plain it needs a colour terminal of at least 80 columns by 24 rows.\n"
      << "NO_COLOR, when set, turns colour off.\n";
  if (program.prints == Prints::yes) out << printer_help(75);
  out << "\nThe manual page " << program.name << "(1) tells the whole.\n";
}

// The form GNU gives a program of a larger package whose version is not the
// package's: "castrane (ledgerworks 1.0) 1.2".
void print_version(const ProgramInfo& program, std::ostream& out) {
  out << program.name << " (" << package_name << ' ' << package_version << ") " << program.version
      << "\n"
      << "Copyright (C) 2026 the " << package_name << " developers.\n"
      << "No licence has been published; all rights are reserved.\n";
}

int usage_error(const ProgramInfo& program, const std::string& problem, std::ostream& err) {
  err << program.name << ": " << problem << "\n"
      << "Try '" << program.name << " --help' for more information.\n";
  return 2;
}

// --help or --version: the text, and the status. Output that could not be
// written (a full disk, a closed standard output) is an error that the user
// is told of, as GNU programs do, with the reason the failed write left.
int print_and_end(void (*print)(const ProgramInfo&, std::ostream&),
                  const ProgramInfo& program,
                  std::ostream& out,
                  std::ostream& err) {
  errno = 0;
  print(program, out);
  if (out.flush()) return 0;
  const int reason = errno;
  err << program.name << ": write error";
  if (reason != 0) err << ": " << std::strerror(reason);
  err << '\n';
  err.flush();
  return 1;
}

CommandLine answer_options(const ProgramInfo& program,
                           int argc,
                           char* const* argv,
                           std::ostream& out,
                           std::ostream& err) {
  CommandLine line;
  if (argc <= 1) return line;
  const auto end_with = [&line](int status) {
    line.exit_status = status;
    return line;
  };
  opterr = 0;  // our own messages
  optind = 0;  // a fresh scan, also when asked again (tests)
  // "+": stop at the first operand rather than move it to the end; ":": a
  // missing argument is told apart from an unknown option.
  while (true) {
    const int found = getopt_long(argc, argv, "+:", long_options, nullptr);
    switch (found) {
      case -1:
        if (optind < argc)
          return end_with(
              usage_error(program, std::string("extra operand '") + argv[optind] + "'", err));
        // A dialect without a file would keep nothing, and the user would
        // find no figures where they meant to.
        if (line.options.figure_dialect != CsvDialect::commas && !line.options.figure_file)
          return end_with(
              usage_error(program, "option '--csv-semicolons' requires '--csv FILE'", err));
        return line;
      case Option::answers:
        // An empty name (--answers=) names no file that could be kept.
        if (*optarg == '\0')
          return end_with(usage_error(program, "option '--answers' requires an argument", err));
        line.options.answers_file = optarg;  // a later --answers wins, as in GNU programs
        break;
      case Option::csv:
        if (*optarg == '\0')
          return end_with(usage_error(program, "option '--csv' requires an argument", err));
        line.options.figure_file = optarg;
        break;
      case Option::csv_semicolons:
        line.options.figure_dialect = CsvDialect::semicolons;
        break;
      case Option::plain:
        line.options.plain = true;
        break;
      case Option::help:
        return end_with(print_and_end(print_help, program, out, err));
      case Option::version:
        return end_with(print_and_end(print_version, program, out, err));
      case ':':
        return end_with(usage_error(
            program, "option '--" + std::string(long_name(optopt)) + "' requires an argument",
            err));
      default: {
        const std::string given = argv[optind - 1];
        if (optopt != 0 && given.starts_with("--"))
          return end_with(usage_error(
              program,
              "option '" + given.substr(0, given.find('=')) + "' doesn't allow an argument", err));
        if (optopt != 0)
          return end_with(usage_error(
              program, std::string("invalid option -- '") + static_cast<char>(optopt) + "'", err));
        const std::vector<std::string_view> names =
            given.starts_with("--") ? options_abbreviated(given) : std::vector<std::string_view>{};
        if (names.size() > 1) {
          std::string problem =
              "option '" + given.substr(0, given.find('=')) + "' is ambiguous; possibilities:";
          for (const std::string_view name : names) problem += " '--" + std::string(name) + "'";
          return end_with(usage_error(program, problem, err));
        }
        return end_with(usage_error(program, "unrecognized option '" + given + "'", err));
      }
    }
  }
}

}  // namespace

CommandLine answer_command_line(const ProgramInfo& program,
                                int argc,
                                char* const* argv,
                                const char* lpt1,
                                std::ostream& out,
                                std::ostream& err) {
  CommandLine line = answer_options(program, argc, argv, out, err);
  if (line.exit_status || program.prints == Prints::no) return line;
  // Found here rather than at the first report: nothing the user could do
  // while the program runs would let it print, and every answer typed by
  // then would have been typed for nothing.
  if (const auto fault = printer_setting_fault(lpt1))
    line.exit_status = usage_error(program, *fault, err);
  return line;
}

}  // namespace console
