// The ratio calculator: a menu of sixteen business-ratio calculators and an
// exit. Each calculator is a member step that asks, computes and shows; the
// frame steps here give them their colours, the money picture and the
// continue box that resets every value.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "console/console.h"
#include "ratio_values.h"

namespace brevant {

struct FormulaFault;

// One line of a calculator's questions: the prompt at its row and column,
// read into the value of the calculator's record that it names. A line that
// names no value is a text, shown with its line ended, and reads nothing.
template <typename Values>
struct Question {
  int row;
  int column;
  std::string_view prompt;
  Amount Values::*value = nullptr;
};

class Brevant {
 public:
  explicit Brevant(console::Console& console) : console_(console) {}

  // The title screen, then the menu loop until the exit entry.
  [[noreturn]] void run();

  // The menu: draws it and reads selections until one lies in 1 to 17.
  int show_menu();
  // Runs one entry of 1 to 16: its calculator, then the continue box.
  void run_entry(int entry);

  const RatioValues& values() const { return values_; }

 private:
  void draw_menu();
  void begin_entry_screen();
  void set_money_picture();
  void begin_result_screen();
  void finish_calculator();

  // The lines the calculators ask and show, each ended after its last item.
  // A value "at" a column is tabbed to: the cells up to it are written with
  // blanks in the current colours. Money goes through the money picture,
  // figures in free format followed by their unit ("%", ":1" or none).
  Amount ask(int row, int column, std::string_view prompt);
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

  // The calculators, one per menu entry.
  void break_even_point();
  void sales_analysis();
  void margin_of_safety();
  void profit_volume_ratio();
  void current_ratio();
  void acid_test_ratio();
  void days_sales_in_receivables();
  void assets_to_liabilities_ratio();
  void equity_ratio();
  void sales_to_assets_ratio();
  void return_on_assets();
  void average_rate_of_return();
  void inventory_turnover();
  void equity_to_liabilities_ratio();
  void rate_earned_on_total_assets();
  void labor_turnover_rate();
  // The two branches of the labor turnover option screen.
  void monthly_turnover();
  void annual_turnover();

  struct MenuEntry;
  static const MenuEntry menu_entries[];

  console::Console& console_;
  RatioValues values_;
};

template <typename Values, std::size_t count>
void Brevant::ask_questions(Values& values, const Question<Values> (&questions)[count]) {
  for (const Question<Values>& question : questions) {
    if (question.value == nullptr) {
      show_text(question.row, question.column, question.prompt);
    } else {
      values.*question.value = ask(question.row, question.column, question.prompt);
    }
  }
}

}  // namespace brevant
