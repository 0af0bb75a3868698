// The ratio calculator: the menu of the table's calculators and its exit
// entry, the run of the one chosen, and the continue box that resets every
// value. The calculators themselves are rows of calculators.cpp, each run on
// a worksheet.
#pragma once

#include "console/console.h"
#include "ratio_values.h"

namespace brevant {

class Brevant {
 public:
  // Each calculator's answers and results are rows of the run's figures (--csv).
  explicit Brevant(console::Console& console) : console_(console) {
    console_.set_figure_columns({"calculator", "quantity", "value"});
  }

  // The title screen, then the menu loop until the exit entry.
  [[noreturn]] void run();

  // The menu: draws it and reads selections until one lies in 1 to the exit
  // entry, and gives that entry.
  int show_menu();
  // Runs one calculator's entry (1 to the exit entry less one): the
  // calculator, then the continue box.
  void run_entry(int entry);

  const RatioValues& values() const { return values_; }

 private:
  void draw_menu();
  void finish_calculator();

  console::Console& console_;
  RatioValues values_;
};

}  // namespace brevant
