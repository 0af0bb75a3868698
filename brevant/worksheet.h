// What a calculator is handed while it runs: the console, the program's
// values, the steps that give its questions and results their colours and
// the money picture, and the lines it asks and shows. Each answer typed and
// each result shown is also a row of the run's figures (--csv), named by
// the calculator's title and by the prompt or label shown with it. It is
// made afresh for each calculator and holds only the words shown since the
// last result; the values it reaches stay the program's, reset by the
// continue box.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "ratio_values.h"

namespace brevant {

struct FormulaFault;

// One line of a calculator's questions: the prompt at its row and column,
// read into the value of the calculator's record that it names. A line that
// names no value is a text, shown with its line ended, and reads nothing.
// In the names of the figures a text runs on into the next question's
// prompt, as its sentence does; one that ends in a colon heads every
// question after it ("...inventory at:", then "Start of year: $" and "End of
// year: $").
template <typename Values>
struct Question {
  int row;
  int column;
  std::string_view prompt;
  Amount Values::*value = nullptr;
};

class Worksheet {
 public:
  // calculator: its title, which names its rows of figures.
  Worksheet(console::Console& console, RatioValues& values, std::string_view calculator)
      : console_(console), values_(values), calculator_(calculator) {}

  console::Console& console() { return console_; }
  RatioValues& values() { return values_; }

  void begin_entry_screen();
  void set_money_picture();
  void begin_result_screen();

  // The lines the calculators ask and show, each ended after its last item.
  // A value "at" a column is tabbed to: the cells up to it are written with
  // blanks in the current colours. Money goes through the money picture,
  // figures in free format followed by their unit ("%", ":1" or none).
  Amount ask(int row, int column, std::string_view prompt);
  std::string ask_text(int row, int column, std::string_view prompt);
  // The questions in order, each answer stored as soon as it is accepted.
  template <typename Values, std::size_t count>
  void ask_questions(Values& values, const Question<Values> (&questions)[count]);
  // Where a calculator's results go: under its questions, or alone on a
  // screen cleared for them.
  enum class ResultScreen { under_questions, cleared };
  // The result colours (and the cleared screen); when the formula faulted,
  // its fault at row, column in place of the results, and false.
  bool begin_results(const std::optional<FormulaFault>& fault,
                     int row,
                     int column,
                     ResultScreen screen = ResultScreen::under_questions);
  void show_text(int row, int column, std::string_view text);
  void show_money(int row, int column, std::string_view label, Amount money);
  void show_money_at(int row, int column, std::string_view label, int value_column, Amount money);
  void show_figure(int row,
                   int column,
                   std::string_view label,
                   console::PrintEnding after_label,
                   Amount figure,
                   std::string_view unit);
  void show_figure_at(int row,
                      int column,
                      std::string_view label,
                      int value_column,
                      Amount figure,
                      std::string_view unit);
  // A formula's fault in place of the results that start at row, column.
  void show_fault(int row, int column, const FormulaFault& fault);

  // A sentence with its results inside it, from row, column on: its words
  // and results in the order shown, the last ending the line. A result that
  // has no label of its own is named by the words shown before it since the
  // results began (a line of text above it included), its figures as shown.
  void move_to(int row, int column);
  void say(std::string_view words, console::PrintEnding ending = console::PrintEnding::stay);
  void say_money(Amount money, console::PrintEnding ending = console::PrintEnding::stay);
  void say_figure(Amount figure, console::PrintEnding ending = console::PrintEnding::stay);

 private:
  Amount ask_under(std::string_view heading, int row, int column, std::string_view prompt);
  void keep_figure(std::string_view quantity, console::FigureCell value);
  // Words shown: they name the next result that has no label.
  void add_words(std::string_view words);

  console::Console& console_;
  RatioValues& values_;
  std::string_view calculator_;
  std::string words_;
};

template <typename Values, std::size_t count>
void Worksheet::ask_questions(Values& values, const Question<Values> (&questions)[count]) {
  std::string_view heading;
  bool heads_all = false;
  for (const Question<Values>& question : questions) {
    if (question.value == nullptr) {
      show_text(question.row, question.column, question.prompt);
      heading = question.prompt;
      heads_all = question.prompt.ends_with(':');
    } else {
      values.*question.value = ask_under(heading, question.row, question.column, question.prompt);
      if (!heads_all) heading = {};
    }
  }
}

}  // namespace brevant
