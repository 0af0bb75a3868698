// Screen operations with their checks, key waits, line input and program ends.
#include "console/console.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "console/number_format.h"
#include "line_editor.h"

namespace console {
namespace {

int whole_in_range(Amount value, int low, int high) {
  const int whole = to_whole(value);
  if (whole < low || whole > high) throw Error(error::illegal_function_call);
  return whole;
}

constexpr std::string_view redo_message = "Redo from start";
constexpr std::string_view hit_any_key = "Hit any key to return to system";
// Long enough for a user to see the report before a stray key ends it.
constexpr std::chrono::milliseconds fatal_pause{500};

// Where the typed line stands on the screen. The line starts at a fixed cell
// and wraps at column 80; when it would run below the scroll region the
// screen scrolls and the start moves up with it. A line that starts in the
// pending wrap (after a prompt that ends in column 80) has its first
// character on the next row, as printed text would.
class LineView {
 public:
  explicit LineView(Screen& screen) : screen_(screen) {
    // Row 25 never keeps a pending wrap: the first character would end the
    // line there, scrolling, so the line starts on row 24 at once.
    if (screen_.cursor_column() > Screen::columns && screen_.cursor_row() == Screen::rows)
      screen_.end_line();
    row_ = screen_.cursor_row();
    column_ = screen_.cursor_column();
  }

  // Draws the line; cells of a longer earlier text are blanked.
  void draw(const std::string& text) {
    const std::size_t cells = std::max(text.size(), drawn_);
    for (std::size_t i = 0; i < cells; ++i) {
      const auto code = i < text.size() ? static_cast<std::uint8_t>(text[i]) : std::uint8_t{' '};
      if (const auto place = locate(i)) screen_.put(place->row, place->column, code);
    }
    drawn_ = text.size();
  }

  // At the end of a line (or of a prompt) that fills its row to column 80,
  // the cursor stays in that row's pending wrap, as after printed text: it
  // shows on column 80, Enter ends the line from that row, and nothing
  // scrolls before a character needs the next row.
  void place_cursor(std::size_t position, std::size_t length) {
    const std::size_t offset = static_cast<std::size_t>(column_ - 1) + position;
    if (position == length && offset > 0 && offset % Screen::columns == 0) {
      if (position == 0) {
        screen_.move_cursor(row_, Screen::columns + 1);
      } else if (const auto last = locate(position - 1)) {
        screen_.move_cursor(last->row, Screen::columns + 1);
      }
      return;
    }
    if (const auto place = locate(position)) screen_.move_cursor(place->row, place->column);
  }

 private:
  struct Place {
    int row;
    int column;
  };

  // The cell of character i, scrolling when it lies below row 24. A line that
  // starts on row 25 has no room to wrap: what passes column 80 is not shown.
  std::optional<Place> locate(std::size_t i) {
    const std::size_t offset = static_cast<std::size_t>(column_ - 1) + i;
    const int row_offset = static_cast<int>(offset / Screen::columns);
    const int column = static_cast<int>(offset % Screen::columns) + 1;
    if (row_ == Screen::rows) {
      if (row_offset > 0) return std::nullopt;
      return Place{row_, column};
    }
    while (row_ + row_offset > Screen::scroll_rows && row_ > 1) {
      screen_.scroll();
      --row_;
    }
    if (row_ + row_offset > Screen::scroll_rows) return std::nullopt;
    return Place{row_ + row_offset, column};
  }

  Screen& screen_;
  int row_ = 1;
  int column_ = 1;
  std::size_t drawn_ = 0;
};

}  // namespace

Console::Console(Backend& backend, std::string_view program_name)
    : backend_(backend), program_name_(program_name) {}

void Console::select_text_screen() {
  // There is one text screen and it is always in use: nothing visible changes.
}

void Console::set_colors(Amount foreground, Amount background) {
  const int f = whole_in_range(foreground, 0, 31);
  const int b = whole_in_range(background, 0, 15);
  screen_.set_attribute(
      Attribute{static_cast<std::uint8_t>(f % 16), static_cast<std::uint8_t>(b % 8), f >= 16});
}

void Console::clear_screen() {
  screen_.clear();
}

void Console::move_cursor(Amount row, Amount column) {
  const int r = whole_in_range(row, 1, Screen::rows);
  const int c = whole_in_range(column, 1, Screen::columns);
  screen_.move_cursor(r, c);
}

PrintTarget& Console::output() {
  if (selected_ == Device::printer) return *printer_;
  return screen_;
}

void Console::after_item(PrintEnding ending) {
  if (ending == PrintEnding::new_line) end_statement();
}

void Console::print_text(std::string_view text, PrintEnding ending) {
  print_item(output(), text, true, ending);
  after_item(ending);
}

void Console::print_amount(Amount value, PrintEnding ending) {
  print_item(output(), free_format(value) + ' ', true, ending);
  after_item(ending);
}

void Console::print_picture(std::string_view picture, Amount value, PrintEnding ending) {
  print_item(output(), format_picture(picture, value), false, ending);
  after_item(ending);
}

void Console::end_line() {
  output().end_line();
  end_statement();
}

void Console::tab_to(Amount n) {
  console::tab_to(output(), to_whole(n));
}

void Console::print_spaces(Amount n) {
  console::print_spaces(output(), to_whole(n));
}

std::string Console::char_text(Amount code) {
  return std::string(1, static_cast<char>(whole_in_range(code, 0, 255)));
}

std::string Console::repeat_char(int code, int count) {
  return std::string(static_cast<std::size_t>(std::max(count, 0)), static_cast<char>(code));
}

void Console::present() {
  if (screen_.changes() == presented_changes_ && screen_.bells() == presented_bells_) return;
  backend_.present(screen_);
  presented_changes_ = screen_.changes();
  presented_bells_ = screen_.bells();
}

std::string Console::poll_key() {
  present();
  const auto key = backend_.poll_key();
  return key ? key->text() : std::string();
}

Key Console::wait_key() {
  while (true) {
    present();
    if (const auto key = backend_.poll_key()) return *key;
    backend_.wait_for_input();
  }
}

void Console::pause(std::chrono::milliseconds duration) {
  present();
  backend_.pause(duration);
}

std::string Console::edit_line() {
  LineEditor editor;
  LineView view(screen_);
  while (true) {
    screen_.set_cursor_shape(editor.insert_mode() ? CursorShape::block : CursorShape::underline);
    view.place_cursor(editor.position(), editor.text().size());
    const LineEditor::Outcome outcome = editor.handle(wait_key());
    switch (outcome) {
      case LineEditor::Outcome::editing:
        view.draw(editor.text());
        break;
      case LineEditor::Outcome::bell:
        screen_.ring_bell();
        break;
      case LineEditor::Outcome::finished:
        screen_.set_cursor_shape(CursorShape::hidden);
        screen_.end_line();
        return editor.text();
      case LineEditor::Outcome::broken:
        screen_.set_cursor_shape(CursorShape::hidden);
        fatal_break();
    }
  }
}

std::vector<Item> Console::read_items(std::string_view prompt,
                                      bool question_mark,
                                      std::initializer_list<ItemKind> kinds) {
  const std::vector<ItemKind> expected(kinds);
  while (true) {
    for (const char c : prompt) screen_.write_char(static_cast<std::uint8_t>(c));
    if (question_mark) {
      screen_.write_char('?');
      screen_.write_char(' ');
    }
    const SplitLine line = split_line(edit_line(), expected);
    switch (line.status) {
      case SplitLine::Status::accepted:
        return line.items;
      case SplitLine::Status::overflow:
        screen_.end_line();
        for (const char c : message_text(error::overflow))
          screen_.write_char(static_cast<std::uint8_t>(c));
        break;
      case SplitLine::Status::refused:
        break;
    }
    screen_.end_line();
    for (const char c : redo_message) screen_.write_char(static_cast<std::uint8_t>(c));
    screen_.end_line();
  }
}

Amount Console::read_amount(std::string_view prompt, bool question_mark) {
  return std::get<Amount>(read_items(prompt, question_mark, {ItemKind::amount_item}).front());
}

std::string Console::read_text(std::string_view prompt, bool question_mark) {
  return std::get<std::string>(read_items(prompt, question_mark, {ItemKind::text_item}).front());
}

void Console::attach_printer(PrinterDevice& device) {
  printer_.emplace(device);
}

void Console::open_channel(Amount channel, std::string_view device) {
  const int number = to_whole(channel);
  if (number < 1 || number > 255) throw Error(error::bad_file_name_or_number);
  if (channels_.contains(number)) throw Error(error::file_already_open);
  if (device == "SCRN:") {
    channels_.emplace(number, Device::screen);
    return;
  }
  if (device != "LPT1:" || !printer_) throw Error(error::device_unavailable);
  // Opening may wait on the printer: what the user sees meanwhile is the
  // screen as it stands now.
  present();
  printer_->open();
  channels_.emplace(number, Device::printer);
}

void Console::select_channel(Amount channel) {
  send_printer_statement();
  const int number = to_whole(channel);
  const auto open = channels_.find(number);
  if (open == channels_.end()) throw Error(error::bad_file_name_or_number);
  selected_ = open->second;
}

void Console::end_statement() {
  selected_.reset();
  send_printer_statement();
}

void Console::send_printer_statement() {
  if (!printer_ || !printer_->statement_pending()) return;
  // A printer write may wait for a slow or stuck printer; the screen is
  // shown first, so the user sees the printing notice rather than the step
  // before it.
  present();
  printer_->send_statement();
}

void Console::close_channel(Amount channel) {
  const auto open = channels_.find(to_whole(channel));
  if (open == channels_.end()) return;
  const bool last_on_printer =
      open->second == Device::printer &&
      std::count_if(channels_.begin(), channels_.end(),
                    [](const auto& entry) { return entry.second == Device::printer; }) == 1;
  if (last_on_printer) {
    send_printer_statement();
    present();
    // A spooler gets the report here; when that fails, the channel stays
    // open with the whole report, for the close to be run again.
    printer_->finish_and_close();
  }
  channels_.erase(open);
}

void Console::close_all_channels() {
  selected_.reset();
  const bool printer_open = std::any_of(channels_.begin(), channels_.end(), [](const auto& entry) {
    return entry.second == Device::printer;
  });
  channels_.clear();
  if (printer_open) printer_->close();
}

void Console::arm_error_trap(ErrorHandler handler) {
  trap_ = std::move(handler);
}

void Console::disarm_error_trap() {
  trap_ = nullptr;
}

void Console::statement(int line, const std::function<void()>& body) {
  while (true) {
    try {
      try {
        body();
      } catch (const Error&) {
        // What the statement printed before its fault is sent, as it would
        // have been had each item gone out at once. A printer failure there
        // is the error that counts: it would have come first.
        end_statement();
        throw;
      }
      end_statement();
      return;
    } catch (const Error& error) {
      selected_.reset();
      if (!trap_ || handling_error_) fatal_report(error, line);
      handling_error_ = true;
      const TrapAnswer answer = trap_(error.number());
      handling_error_ = false;
      if (answer == TrapAnswer::fatal) {
        disarm_error_trap();
        fatal_report(error, line);
      }
    }
  }
}

void Console::end_program() {
  close_all_channels();
  for (int column = 1; column <= Screen::columns; ++column) screen_.put(Screen::rows, column, ' ');
  screen_.set_cursor_shape(CursorShape::underline);
  present();
  throw ProgramEnd();
}

void Console::show_fatal_message(std::string_view text) {
  for (const char c : text) screen_.write_char(static_cast<std::uint8_t>(c));
}

void Console::finish_fatal_report(bool empty_row) {
  if (backend_.interactive()) {
    if (empty_row) screen_.end_line();
    for (const char c : hit_any_key) screen_.write_char(static_cast<std::uint8_t>(c));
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
  selected_.reset();
  screen_.end_line();
  show_fatal_message(message_text(error.number()));
  std::string name = program_name_;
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
    try {
      body();
      console.end_program();
    } catch (const Error& error) {
      console.fatal_report(error);
    }
  } catch (const ProgramEnd&) {
  } catch (const Shutdown&) {
  }
  return 0;
}

}  // namespace console
