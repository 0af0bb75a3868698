// The program entry point. The terminal is given back before a failure is
// reported, so the message stays on the user's screen (written while the
// program's screen is up, it would vanish with it), and the report itself
// allocates nothing, since it may be the lack of memory that it reports.
#include "console/program_main.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "answers/answer_file.h"
#include "console/ncurses_backend.h"
#include "printer/system_printer.h"
#include "process/start_up_memory.h"
#include "process/waits.h"
#include "terminal/plain_backend.h"

namespace console {
namespace {

// The one place where a program's printer device is made: the printer that
// LPT1 names, its spooler jobs titled with the program's name.
std::unique_ptr<PrinterDevice> make_printer_device(std::string_view program_name) {
  return std::make_unique<SystemPrinter>(std::string(program_name), signal_waits());
}

// One line of a fixed size: a message that is too long is cut, and control
// characters in it (a foreign exception's text may hold anything) are shown
// as blanks, so that it can neither break the line nor send the terminal a
// sequence.
class FailureLine {
 public:
  void add(std::string_view text) {
    for (const char c : text) {
      if (size_ == capacity) return;
      const auto code = static_cast<unsigned char>(c);
      text_[size_++] = code < 32 || code == 127 ? ' ' : c;
    }
  }

  void write_to_stderr() {
    text_[size_++] = '\n';
    std::size_t written = 0;
    while (written < size_) {
      const ssize_t n = ::write(STDERR_FILENO, text_ + written, size_ - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      written += static_cast<std::size_t>(n);
    }
  }

 private:
  static constexpr std::size_t capacity = 300;  // the newline has a place beyond it
  char text_[capacity + 1];
  std::size_t size_ = 0;
};

// A file of answers that cannot be used: one line, before the terminal is
// touched. The status is that of a command line the program cannot run
// with, as ls gives for an argument it cannot reach: nothing has run, and
// the file is left as it is, since a run that could not read it must not
// write over it.
int refuse_answer_file(const ProgramInfo& info, const std::string& file, const AnswerText& read) {
  std::cerr << info.name << ": " << file << ':';
  if (read.fault_line != 0) std::cerr << read.fault_line << ':';
  std::cerr << ' ' << *read.fault << '\n';
  std::cerr.flush();
  return 2;
}

// A write to a printer, a pipe, or a file past the size limit then fails
// with an error number that the device, or the save of the answers, turns
// into a message and a retry, never ends the program by a signal; and the
// spooler's library never finds SIGPIPE still set to end it. Not before
// the options are answered: --help into a closed pipe ends as any filter
// does.
void ignore_write_signals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

// Lines of text when asked for, or where the terminal shows nothing else;
// the full screen otherwise.
std::unique_ptr<Backend> make_backend(const RunOptions& options) {
  if (options.plain || terminal_shows_lines_only()) return std::make_unique<PlainBackend>();
  return std::make_unique<NcursesBackend>();
}

std::optional<termios> terminal_modes() {
  termios modes{};
  if (::tcgetattr(STDIN_FILENO, &modes) != 0) return std::nullopt;
  return modes;
}

}  // namespace

int program_main(const ProgramInfo& info,
                 int argc,
                 char* const* argv,
                 const std::function<void(Console&)>& program) noexcept {
  RunOptions options;
  AnswerText saved;
  try {
    CommandLine line =
        answer_command_line(info, argc, argv, std::getenv("LPT1"), std::cout, std::cerr);
    if (line.exit_status) return *line.exit_status;
    options = std::move(line.options);
    if (options.answers_file) {
      saved = read_answer_file(*options.answers_file);
      if (saved.fault) return refuse_answer_file(info, *options.answers_file, saved);
    }
  } catch (...) {
    return 1;  // no memory even for a usage line: nothing more can be said
  }
  ignore_write_signals();
  const std::string_view program_name = info.name;
  const Prints prints = info.prints;
  // A backend that fails while it takes the terminal over may leave modes
  // set that it never gets to undo; they are put back before the report.
  const std::optional<termios> modes = terminal_modes();
  FailureLine line;
  line.add(program_name);
  line.add(": ");
  // Asked before the terminal is touched: a start that cannot succeed says
  // so plainly, with the terminal as it was, and without a throw, which so
  // little memory may not allow. (The backend asks again for its own
  // promise of std::bad_alloc to whoever else makes one: a cheap probe.)
  if (!has_room_to_start()) {
    line.add("not enough memory");
    line.write_to_stderr();
    return 0;
  }
  try {
    // Declared in this order so that the console goes before the printer it
    // writes to, and both before the terminal is restored. When anything
    // below throws, all three are gone before a handler runs.
    const std::unique_ptr<Backend> backend = make_backend(options);
    std::unique_ptr<PrinterDevice> printer;
    Console console(*backend, program_name);
    if (options.answers_file)
      console.remember_answers_in(*options.answers_file, std::move(saved.questions));
    if (options.figure_file) console.keep_figures_in(*options.figure_file, options.figure_dialect);
    if (prints == Prints::yes) {
      printer = make_printer_device(program_name);
      console.attach_printer(*printer);
    }
    return run_program(console, [&] { program(console); });
  } catch (const std::bad_alloc&) {
    line.add("not enough memory");
  } catch (const std::exception& failure) {
    line.add(failure.what());
  } catch (...) {
    line.add("stopped by a failure that has no description");
  }
  if (modes) ::tcsetattr(STDIN_FILENO, TCSANOW, &*modes);
  line.write_to_stderr();
  return 0;
}

}  // namespace console
