// brevant's calculators, one row each in menu order. The menu numbers them
// from 1 and lays them out from the table, the exit entry follows the last
// one, and the purpose line of --help counts them. A new calculator is a row
// in calculators.cpp and its function (declared above the table), over its
// own record in ratio_values.h and its formulas in ratio_formulas.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace brevant {

class Worksheet;

struct Calculator {
  std::string_view title;  // as the menu shows it after its number: "Break-Even Point"
  bool sets_money_picture;
  // Asks, computes and shows, on the screen cleared in the question colours.
  void (*run)(Worksheet& sheet);
};

std::span<const Calculator> calculators();

// The entry that ends the program: the one after the last calculator.
int exit_entry();

// An entry as the menu shows it, "16- Labor Turnover Rate", and where. Its
// text is also the step that a calculator's saved answers are kept under.
struct MenuEntry {
  std::string text;
  int row;
  int column;
};
// entry: 1 to exit_entry().
MenuEntry menu_entry(int entry);

// How many calculators there are, as a word that starts a sentence ("Sixteen").
std::string_view count_in_words();
// The one sentence of --help; it needs no memory, as main has none to spare.
std::string_view purpose();

}  // namespace brevant
