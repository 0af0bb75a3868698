// The console a program talks to, and the one thing it holds: the screen
// operations with their argument checks, the key poll and key waits, and the
// ends of a program (normal end, break, fatal report). Behind this face,
// line input, the channels, the statement trap, the saved answers and the
// figures each have a room of their own (line_reader.h, channels.h,
// statement_trap.h, saved_answers.h, figures.h). It owns the screen model
// and draws through a Backend; it never touches a terminal itself.
#pragma once

#include "console/export.h"

#include <chrono>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "console/amount.h"
#include "console/backend.h"
#include "console/channels.h"
#include "console/error.h"
#include "console/figures.h"
#include "console/line_input.h"
#include "console/print_items.h"
#include "console/printer_device.h"
#include "console/saved_answers.h"
#include "console/screen.h"
#include "console/statement_trap.h"

namespace console {

// Thrown by end_program so that the program unwinds to run_program, which
// returns the exit status 0.
class CONSOLE_EXPORT ProgramEnd : public std::exception {
 public:
  const char* what() const noexcept override { return "program ended"; }
};

// The number by which the fatal report names a statement: its line, and as
// segment and offset its address. A program names its statements as the
// values of an enumeration of its own, so that each number is written once,
// in one table; a plain number serves the console's own tests.
class StatementNumber {
 public:
  constexpr StatementNumber(int number) : number_(number) {}
  template <typename Named>
  requires std::is_enum_v<Named>
  constexpr StatementNumber(Named named) : number_(static_cast<int>(named)) {}

  constexpr int value() const { return number_; }

 private:
  int number_;
};

class CONSOLE_EXPORT Console {
 public:
  using ErrorHandler = StatementTrap::Handler;

  // program_name is the module name of the fatal report (at most 8 characters).
  Console(Backend& backend, std::string_view program_name);
  // The rooms behind it hold on to this console's screen.
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Screen. Whole-number arguments arrive as amounts and are taken to the
  // nearest whole number; out of range they raise error 5 (error 6 when they
  // are beyond -32768 ... 32767) and the call has no effect.
  void select_text_screen();
  void set_colors(Amount foreground, Amount background);  // 0-31 (16-31 blink), 0-15
  void clear_screen();
  void move_cursor(Amount row, Amount column);  // 1-25, 1-80
  void print_text(std::string_view text, PrintEnding ending = PrintEnding::stay);
  void print_amount(Amount value, PrintEnding ending = PrintEnding::stay);
  void print_picture(std::string_view picture,
                     Amount value,
                     PrintEnding ending = PrintEnding::stay);
  void end_line();
  void tab_to(Amount n);
  void print_spaces(Amount n);
  static std::string char_text(Amount code);  // 0-255
  // A text of count copies of one character code.
  static std::string repeat_char(int code, int count);

  // Keys. poll_key never waits: the empty text, one character, or code 0 and a
  // scan code. wait_key sleeps until a key comes and gives it.
  std::string poll_key();
  Key wait_key();
  // Shows the screen and sleeps; keys typed meanwhile stay waiting.
  void pause(std::chrono::milliseconds duration);
  // The one-key question that the next key wait answers was printed at row
  // and column: the hidden cursor rests right after its last character that
  // is not a blank, on its row, until the screen next changes. Drawn last,
  // after any box around it. No cell and not the cursor itself moves.
  void mark_question(int row, int column, std::string_view question);

  // Line input: the prompt, "? " when question_mark is set, one edited line,
  // split into the expected items. A refused line is asked again.
  std::vector<Item> read_items(std::string_view prompt,
                               bool question_mark,
                               std::initializer_list<ItemKind> kinds);
  Amount read_amount(std::string_view prompt, bool question_mark = false);
  std::string read_text(std::string_view prompt, bool question_mark = false);

  // Saved answers. With a file of them (--answers), each line input starts
  // with the answer saved for that question, selected: kept with ENTER,
  // replaced by typing, or edited after a move into it; a line read while
  // the trap recovers from a fault is a go-ahead, not an answer, and is
  // neither offered one nor kept. Without a file these do nothing. saved
  // holds what the file held when the program started.
  void remember_answers_in(std::string file, std::vector<SavedQuestion> saved);
  // The questions from here on belong to this step (a screen, a list, a
  // calculator): a question is known by its step and its prompt.
  void begin_step(std::string_view name);
  // The analysis is over: its answers are saved to the file, merged into
  // what it holds by then (another window's answers to the questions not
  // asked here are kept); the next analysis counts its questions afresh.
  // Gives the reason when they could not be saved; the answers are still
  // held, and calling it again tries again.
  std::optional<std::string> end_analysis();

  // The run's figures for a spreadsheet (--csv FILE). With a file, the rows
  // the programs give are kept, each under the number of its analysis;
  // without one these do nothing and keeps_figures is false, so that a
  // program need not work out rows that nobody keeps. The file is given at
  // the start, before the program names its columns.
  void keep_figures_in(std::string file, CsvDialect dialect);
  bool keeps_figures() const { return figures_.has_value(); }
  // The columns after "analysis", the first; a later call replaces them.
  void set_figure_columns(std::vector<std::string> columns);
  // A row of the analysis under way, its number put before it.
  void add_figures(std::vector<FigureCell> cells);
  // The analysis is over: the rows given from here on are the next one's.
  void end_figures_analysis();
  // Writes the file whole with every analysis so far. Gives the reason when
  // it could not be written; the figures are still held, and calling it
  // again tries again.
  std::optional<std::string> save_figures();

  // Output channels 1-255, on the devices "LPT1:" (the printer attached with
  // attach_printer) and "SCRN:" (this screen). Errors 52, 55 and 68.
  void attach_printer(PrinterDevice& device);
  void open_channel(Amount channel, std::string_view device);
  // The print items that follow go to the channel, until end_statement, an
  // end_line or an item with the ending new_line. Error 52 if it is not open.
  void select_channel(Amount channel);
  // Ends the statement; on the printer its bytes go out in one write (the
  // screen is shown first). Device errors 24, 25, 27 and 57.
  void end_statement();
  // A channel that is not open is passed over. Closing the printer's last
  // channel hands a spooler its job: device errors 24 and 57, after which
  // the channel is still open.
  void close_channel(Amount channel);
  // At the program's end: every channel closed at once, without sending
  // what a spooler holds (a report that was not finished is not printed).
  void close_all_channels();

  // The error trap. While it is armed, a numbered error raised inside a
  // statement goes to the handler, which may have it run again from its start.
  void arm_error_trap(ErrorHandler handler);
  void disarm_error_trap();
  // Runs one statement, numbered line for the fatal report, as the unit that
  // the trap retries. Without an armed trap an error ends the program.
  void statement(StatementNumber line, const std::function<void()>& body);

  // Ends the program normally: channels closed, row 25 blanked, cursor
  // shown, status 0.
  [[noreturn]] void end_program();
  // The fatal report of an error the program does not handle, naming the
  // failing statement's line, then the end.
  [[noreturn]] void fatal_report(const Error& error, int line = 0);

  const Screen& screen() const { return screen_; }
  std::string_view program_name() const { return program_name_; }
  // Hands the screen to the backend when it changed since it was last shown.
  void present();

 private:
  [[noreturn]] void fatal_break();
  [[noreturn]] void finish_fatal_report(bool empty_row);
  void show_fatal_message(std::string_view text);

  Backend& backend_;
  std::string program_name_;
  Screen screen_;
  unsigned long presented_changes_ = ~0UL;
  unsigned long presented_bells_ = 0;
  Channels channels_{screen_, [this] { present(); }};
  StatementTrap trap_;
  std::optional<SavedAnswers> answers_;  // only with a file of saved answers
  std::optional<FigureTable> figures_;   // only with a file of figures
  std::string figure_file_;
  CsvDialect figure_dialect_ = CsvDialect::commas;
};

// Runs a program's body on the console and gives its exit status, always 0:
// end_program, a lost terminal or a termination signal end it quietly; a
// numbered error that nothing handled ends it with the fatal report.
CONSOLE_EXPORT int run_program(Console& console, const std::function<void()>& body);

}  // namespace console
