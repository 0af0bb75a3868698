// Screen operations with their checks, key waits, and the ends of a
// program; line input, channels and statements are handed to their rooms.
#include "console/console.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "console/number_format.h"
#include "figures/figure_file.h"
#include "line_input/line_reader.h"

namespace console {
namespace {

// Carries out a program's screen, key, input and printing operations, checking numeric arguments
// before anything changes. Printed items go to the output the channels have selected, and a line
// end closes the statement. Changes to the screen stay in memory until present() hands them to the
// backend, which key waits and pauses do first. Statement bodies run under the error trap. An
// error it does not settle leads to the fatal report, whose last step throws ProgramEnd for
// run_program to catch.
int whole_in_range(Amount value, int low, int high) {
  const int whole = to_whole(value);
  if (whole < low || whole > high) throw Error(error::illegal_function_call);
  return whole;
}

constexpr std::string_view hit_any_key = "Hit any key to return to system";
// Long enough for a user to see the report before a stray key ends it.
constexpr std::chrono::milliseconds fatal_pause{500};

}  // namespace

Console::Console(Backend& backend, std::string_view program_name)
    : backend_(backend), program_name_(program_name) {}

void Console::select_text_screen() {
  // There is one text screen and it is always in use: nothing visible changes.
}

// Foregrounds 16 to 31 are colors 0 to 15 with the attribute's flag set, so 20 gives color 4 with
// the flag. Backgrounds wrap at 8, so 9 gives 1. Both values are checked before the attribute is
// touched.
void Console::set_colors(Amount foreground, Amount background) {
  const int f = whole_in_range(foreground, 0, 31);
  const int b = whole_in_range(background, 0, 15);
  screen_.set_attribute(
      Attribute{static_cast<std::uint8_t>(f % 16), static_cast<std::uint8_t>(b % 8), f >= 16});
}

void Console::clear_screen() {
  screen_.clear();
}

// Both numbers are checked first, so a bad column leaves the cursor where it was.
void Console::move_cursor(Amount row, Amount column) {
  const int r = whole_in_range(row, 1, Screen::rows);
  const int c = whole_in_range(column, 1, Screen::columns);
  screen_.move_cursor(r, c);
}

// The true lets an item that does not fit on the line start a new one. With a new_line ending,
// after_item also sends the printer statement and returns later output to the screen.
void Console::print_text(std::string_view text, PrintEnding ending) {
  print_item(channels_.output(), text, true, ending);
  channels_.after_item(ending);
}

// The blank after the number is part of the item, so it counts when the fit on the line is
// decided.
void Console::print_amount(Amount value, PrintEnding ending) {
  print_item(channels_.output(), free_format(value) + ' ', true, ending);
  channels_.after_item(ending);
}

// Passing false keeps a picture in place even when it runs over the end of the line.
void Console::print_picture(std::string_view picture, Amount value, PrintEnding ending) {
  print_item(channels_.output(), format_picture(picture, value), false, ending);
  channels_.after_item(ending);
}

void Console::end_line() {
  channels_.output().end_line();
  channels_.end_statement();
}

// The qualified name is needed: inside the class a plain tab_to would find this member and not the
// free function.
void Console::tab_to(Amount n) {
  console::tab_to(channels_.output(), to_whole(n));
}

void Console::print_spaces(Amount n) {
  console::print_spaces(channels_.output(), to_whole(n));
}

std::string Console::char_text(Amount code) {
  return std::string(1, static_cast<char>(whole_in_range(code, 0, 255)));
}

// A negative count gives an empty string.
std::string Console::repeat_char(int code, int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), static_cast<char>(code));
}

// Does nothing unless a change or a bell was counted since the last call. The counters are stored
// after the backend returns, so a present that throws is repeated next time.
void Console::present() {
  if (screen_.changes() == presented_changes_ && screen_.bells() == presented_bells_) return;
  backend_.present(screen_);
  presented_changes_ = screen_.changes();
  presented_bells_ = screen_.bells();
}

// Does not wait: the result is empty when no key is ready.
std::string Console::poll_key() {
  present();
  const auto key = backend_.poll_key();
  return key ? key->text() : std::string();
}

// The screen is shown before each poll, so the user never waits on an old picture. Waking without
// a key simply goes round again.
Key Console::wait_key() {
  while (true) {
    present();
    if (const auto key = backend_.poll_key()) return *key;
    backend_.wait_for_input();
  }
}

// Rests the hidden cursor just after the last nonblank character, but not past the last column.
// "Sure?  " at column 10 has length 5 and gives column 15; a blank question gives its own column.
void Console::mark_question(int row, int column, std::string_view question) {
  const std::size_t last = question.find_last_not_of(' ');
  const int length = last == std::string_view::npos ? 0 : static_cast<int>(last) + 1;
  screen_.rest_hidden_cursor(row, std::min(column + length, Screen::columns));
}

void Console::pause(std::chrono::milliseconds duration) {
  present();
  backend_.pause(duration);
}

std::vector<Item> Console::read_items(std::string_view prompt,
                                      bool question_mark,
                                      std::initializer_list<ItemKind> kinds) {
  const std::vector<ItemKind> expected(kinds);
  // While an error is being handled, answers are neither offered nor kept.
  const bool remembered = answers_ && !trap_.handling_error();
  // The question as the user sees it, "? " included.
  const std::string shown = std::string(prompt) + (question_mark ? "? " : "");
  const std::string_view offered = remembered ? answers_->offer(shown) : std::string_view();
  backend_.begin_line_input(offered);
  std::optional<AcceptedLine> line = read_line_items(
      screen_, [this] { return wait_key(); }, prompt, question_mark, expected, offered);
  // This call ends in a throw, so line holds a value in the code below.
  if (!line) fatal_break();
  if (remembered) answers_->keep(shown, std::move(line->typed));
  return std::move(line->items);
}

Amount Console::read_amount(std::string_view prompt, bool question_mark) {
  return std::get<Amount>(read_items(prompt, question_mark, {ItemKind::amount_item}).front());
}

std::string Console::read_text(std::string_view prompt, bool question_mark) {
  return std::get<std::string>(read_items(prompt, question_mark, {ItemKind::text_item}).front());
}

// The stored callback captures this console, so the console must stay at its address while
// answers_ is in use.
void Console::remember_answers_in(std::string file, std::vector<SavedQuestion> saved) {
  // While another window saves to the same file, the save waits as any
  // pause does: the screen shown, keys kept, a termination heard.
  answers_.emplace(std::move(file), program_name_, std::move(saved),
                   [this](std::chrono::milliseconds duration) { pause(duration); });
}

void Console::begin_step(std::string_view name) {
  if (answers_) answers_->begin_step(name);
}

std::optional<std::string> Console::end_analysis() {
  if (!answers_) return std::nullopt;
  return answers_->end_analysis();
}

// Calling this again starts an empty set of figures and drops those collected so far. Until the
// first call the other figure functions do nothing.
void Console::keep_figures_in(std::string file, CsvDialect dialect) {
  figure_file_ = std::move(file);
  figure_dialect_ = dialect;
  figures_.emplace();
}

void Console::set_figure_columns(std::vector<std::string> columns) {
  if (figures_) figures_->set_columns(std::move(columns));
}

void Console::add_figures(std::vector<FigureCell> cells) {
  if (figures_) figures_->add_row(std::move(cells));
}

void Console::end_figures_analysis() {
  if (figures_) figures_->end_analysis();
}

std::optional<std::string> Console::save_figures() {
  if (!figures_) return std::nullopt;
  return write_figure_file(figure_file_, figure_file_text(*figures_, figure_dialect_));
}

void Console::attach_printer(PrinterDevice& device) {
  channels_.attach_printer(device);
}

void Console::open_channel(Amount channel, std::string_view device) {
  channels_.open(channel, device);
}

void Console::select_channel(Amount channel) {
  channels_.select(channel);
}

void Console::end_statement() {
  channels_.end_statement();
}

void Console::close_channel(Amount channel) {
  channels_.close(channel);
}

void Console::close_all_channels() {
  channels_.close_all();
}

void Console::arm_error_trap(ErrorHandler handler) {
  trap_.arm(std::move(handler));
}

void Console::disarm_error_trap() {
  trap_.disarm();
}

// The second callback ends the printer statement, so items printed before a fault still go out. A
// fatal error does not return to the caller, because the report throws.
void Console::statement(StatementNumber line, const std::function<void()>& body) {
  const std::optional<Error> fatal = trap_.run(body, [this] { channels_.end_statement(); });
  if (fatal) fatal_report(*fatal, line.value());
}

// Never returns. The last screen is presented before the throw, since nothing after it would show
// the blanked bottom row.
void Console::end_program() {
  close_all_channels();
  for (int column = 1; column <= Screen::columns; ++column) screen_.put(Screen::rows, column, ' ');
  screen_.set_cursor_shape(CursorShape::underline);
  present();
  throw ProgramEnd();
}

// Writes straight to the screen, so a selected printer channel cannot take the message.
void Console::show_fatal_message(std::string_view text) {
  for (const char c : text) screen_.write_char(static_cast<std::uint8_t>(c));
}

void Console::finish_fatal_report(bool empty_row) {
  if (backend_.interactive()) {
    if (empty_row) screen_.end_line();
    for (const char c : hit_any_key) screen_.write_char(static_cast<std::uint8_t>(c));
    // The order matters: keys typed during the pause are discarded before the wait, so only a
    // later key ends the report.
    pause(fatal_pause);
    backend_.discard_keys();
    wait_key();
  }
  screen_.end_line();
  end_program();
}

void Console::fatal_break() {
  show_fatal_message("*Break*");
  screen_.end_line();
  finish_fatal_report(false);
}

void Console::fatal_report(const Error& error, int line) {
  // Drops the selection without sending what the printer still holds; a send here could fail again
  // in the middle of the report.
  channels_.deselect();
  screen_.end_line();
  show_fatal_message(message_text(error.number()));
  std::string name = program_name_;
  // Shorter names are padded to eight characters and longer ones cut.
  name.resize(8, ' ');
  // The address names the statement too: its line number as a segment and
  // offset, so that two reports of one statement read the same.
  char address[16];
  std::snprintf(address, sizeof address, "%04X:%04X", (line >> 16) & 0xFFFF, line & 0xFFFF);
  show_fatal_message(" in line " + std::to_string(line) + " of module " + name + " at address " +
                     address);
  screen_.end_line();
  finish_fatal_report(true);
}

int run_program(Console& console, const std::function<void()>& body) {
  try {
    // Two levels are needed because fatal_report throws ProgramEnd from inside the inner handler,
    // where a catch beside it would not see it.
    try {
      body();
      console.end_program();
    } catch (const Error& error) {
      console.fatal_report(error);
    }
  } catch (const ProgramEnd&) {
  } catch (const Shutdown&) {
  }
  // A normal end, a fatal error and a shutdown all return 0.
  return 0;
}

}  // namespace console
