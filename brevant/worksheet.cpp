// The colours, the money picture and the lines that every calculator asks
// and shows, over the console and the program's values, and the row of
// figures each answer and result makes.
#include "worksheet.h"

#include <utility>

#include "console/colors.h"
#include "console/number_format.h"
#include "frame/screen_lines.h"
#include "ratio_formulas.h"

namespace brevant {

using console::FigureCell;
using console::PrintEnding;
namespace color = console::color;

namespace {

// Strips blanks only, not tabs or line ends. The result is a view into the caller's characters, so
// it lasts no longer than they do. For "  Total: " first is 2 and the last non-blank is 7, giving
// six characters, "Total:".
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // An empty or all-blank text has no first character to keep; without this return, substr would
  // throw on npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Two texts as one, each trimmed, a blank between them.
std::string joined(std::string_view first, std::string_view second) {
  const std::string_view head = trimmed(first);
  const std::string_view tail = trimmed(second);
  // With one side empty the other is returned alone, with no stray blank; with both empty the
  // result is empty.
  if (head.empty() || tail.empty()) return std::string(head.empty() ? tail : head);
  return std::string(head) + ' ' + std::string(tail);
}

}  // namespace

void Worksheet::begin_entry_screen() {
  console_.set_colors(color::yellow, color::black);
}

// The picture lives in the program's shared values, and every money line reads it from there, so
// it has to be set before the first amount is shown.
void Worksheet::set_money_picture() {
  values_.money_picture = "$########.##";
}

void Worksheet::begin_result_screen() {
  console_.set_colors(color::green, color::black);
  // A heading shown among the questions is still in words_ at this point; left there, it would
  // become part of the first unlabelled result's name.
  words_.clear();
}

Amount Worksheet::ask(int row, int column, std::string_view prompt) {
  return ask_under({}, row, column, prompt);
}

// The row is kept only after read_amount returns, named by heading and prompt together; an empty
// heading leaves the prompt alone.
Amount Worksheet::ask_under(std::string_view heading,
                            int row,
                            int column,
                            std::string_view prompt) {
  console_.move_cursor(row, column);
  const Amount answer = console_.read_amount(prompt);
  keep_figure(joined(heading, prompt), FigureCell::figure(answer));
  return answer;
}

std::string Worksheet::ask_text(int row, int column, std::string_view prompt) {
  console_.move_cursor(row, column);
  std::string answer = console_.read_text(prompt);
  keep_figure(trimmed(prompt), FigureCell::text(answer));
  return answer;
}

// Does nothing unless the console is keeping figures. Otherwise it adds one row of three cells:
// the calculator's title, the quantity's name and the value.
void Worksheet::keep_figure(std::string_view quantity, FigureCell value) {
  if (!console_.keeps_figures()) return;
  console_.add_figures(
      {FigureCell::text(calculator_), FigureCell::text(quantity), std::move(value)});
}

void Worksheet::add_words(std::string_view words) {
  // joined builds a new string while it still reads the old words_, and only then is words_
  // replaced.
  words_ = joined(words_, words);
}

bool Worksheet::begin_results(const std::optional<FormulaFault>& fault,
                              int row,
                              int column,
                              ResultScreen screen) {
  begin_result_screen();
  // The clear comes after the colours are set, so the empty screen takes the result colours and
  // not those of the questions.
  if (screen == ResultScreen::cleared) console_.clear_screen();
  if (!fault) return true;
  show_fault(row, column, *fault);
  return false;
}

void Worksheet::show_text(int row, int column, std::string_view text) {
  console_.move_cursor(row, column);
  console_.print_text(text, PrintEnding::new_line);
  // Replaces the words instead of adding to them, so only the latest line of text can name a
  // result that follows.
  words_ = trimmed(text);
}

void Worksheet::show_money(int row, int column, std::string_view label, Amount money) {
  console_.move_cursor(row, column);
  console_.print_text(label);
  console_.print_picture(values_.money_picture, money, PrintEnding::new_line);
  keep_figure(trimmed(label), FigureCell::money(values_.money_picture, money));
  // This result had its own label, so earlier words must not run on into the name of a later one.
  words_.clear();
}

void Worksheet::show_money_at(int row,
                              int column,
                              std::string_view label,
                              int value_column,
                              Amount money) {
  frame::show_money_at(console_, row, column, label, value_column, values_.money_picture, money);
  keep_figure(trimmed(label), FigureCell::money(values_.money_picture, money));
  words_.clear();
}

void Worksheet::show_figure(int row,
                            int column,
                            std::string_view label,
                            PrintEnding after_label,
                            Amount figure,
                            std::string_view unit) {
  console_.move_cursor(row, column);
  console_.print_text(label, after_label);
  console_.print_amount(figure);
  console_.print_text(unit, PrintEnding::new_line);
  // The name is the label alone; the unit is left out of the kept row.
  keep_figure(trimmed(label), FigureCell::figure(figure));
  words_.clear();
}

void Worksheet::show_figure_at(int row,
                               int column,
                               std::string_view label,
                               int value_column,
                               Amount figure,
                               std::string_view unit) {
  console_.move_cursor(row, column);
  console_.print_text(label);
  console_.tab_to(value_column);
  console_.print_amount(figure);
  console_.print_text(unit, PrintEnding::new_line);
  keep_figure(trimmed(label), FigureCell::figure(figure));
  words_.clear();
}

// A fault is printed but not kept as a figure, so a faulted calculator leaves only the rows of its
// answers.
void Worksheet::show_fault(int row, int column, const FormulaFault& fault) {
  console_.move_cursor(row, column);
  console_.print_text(fault.text(), PrintEnding::new_line);
}

void Worksheet::move_to(int row, int column) {
  console_.move_cursor(row, column);
}

void Worksheet::say(std::string_view words, PrintEnding ending) {
  console_.print_text(words, ending);
  add_words(words);
}

void Worksheet::say_money(Amount money, PrintEnding ending) {
  console_.print_picture(values_.money_picture, money, ending);
  // The row must be kept before the amount joins the words, or the result would appear in its own
  // name. After say("You pay") the amount is kept as "You pay"; the next result's name then
  // includes that amount too.
  keep_figure(words_, FigureCell::money(values_.money_picture, money));
  add_words(console::format_picture(values_.money_picture, money));
}

// Unlike show_figure, this leaves words_ standing, so a sentence with several results gives each a
// longer name than the one before.
void Worksheet::say_figure(Amount figure, PrintEnding ending) {
  console_.print_amount(figure, ending);
  keep_figure(words_, FigureCell::figure(figure));
  add_words(console::free_format(figure));
}

}  // namespace brevant
