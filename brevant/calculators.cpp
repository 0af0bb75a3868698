// The table of calculators, and the menu's layout worked out from it: the
// places, the numbers and the exit entry. Each calculator's function stands
// in the file of its group; nothing else in the program lists them.
#include "calculators.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <iterator>

namespace brevant {

// Each in the file of its group: break_even.cpp, liquidity.cpp, turnover.cpp
// and labor_turnover.cpp.
void break_even_point(Worksheet& sheet);
void sales_analysis(Worksheet& sheet);
void margin_of_safety(Worksheet& sheet);
void profit_volume_ratio(Worksheet& sheet);
void current_ratio(Worksheet& sheet);
void acid_test_ratio(Worksheet& sheet);
void days_sales_in_receivables(Worksheet& sheet);
void assets_to_liabilities_ratio(Worksheet& sheet);
void equity_ratio(Worksheet& sheet);
void sales_to_assets_ratio(Worksheet& sheet);
void return_on_assets(Worksheet& sheet);
void average_rate_of_return(Worksheet& sheet);
void inventory_turnover(Worksheet& sheet);
void equity_to_liabilities_ratio(Worksheet& sheet);
void rate_earned_on_total_assets(Worksheet& sheet);
void labor_turnover_rate(Worksheet& sheet);

namespace {

// The title, whether the money picture is set before the calculator starts,
// and the calculator. The title is also the name its saved answers are kept
// under: a changed title leaves a user's saved answers behind.
constexpr Calculator table[] = {
    {"Break-Even Point", true, break_even_point},
    {"Sales Analysis", false, sales_analysis},
    {"Margin of Safety", false, margin_of_safety},
    {"Profit Volume Ratio", false, profit_volume_ratio},
    {"Current Ratio", true, current_ratio},
    {"Acid Test Ratio", true, acid_test_ratio},
    {"Days Sales in Receivables", true, days_sales_in_receivables},
    {"Ratio of Assets/Liabilities", false, assets_to_liabilities_ratio},
    {"Equity Ratio", false, equity_ratio},
    {"Ratio of Sales to Assets", true, sales_to_assets_ratio},
    {"Rate of Return on Assets", true, return_on_assets},
    {"Average Rate of Return", true, average_rate_of_return},
    {"Inventory Turnover", true, inventory_turnover},
    {"Stockholder Equity to Liab.", true, equity_to_liabilities_ratio},
    {"Rate Earned on Total Assets", true, rate_earned_on_total_assets},
    {"Labor Turnover Rate", true, labor_turnover_rate},
};
constexpr int count = static_cast<int>(std::size(table));

// The calculators stand in two columns from row 7, the left one taking the
// odd one out. In each column the dashes after the numbers line up, so a
// number of two digits starts one column further left than one of one digit.
constexpr int first_row = 7;
constexpr int dash_columns[] = {9, 46};
// Rows 7 to 16: the exit entry stands on row 17, the prompt on row 20.
constexpr int most_in_a_column = 10;
constexpr int exit_row = 17;
constexpr int exit_column = 32;
static_assert(count >= 1 && count <= 2 * most_in_a_column, "the menu holds 1 to 20 calculators");

constexpr std::string_view numbers_in_words[] = {
    "One",     "Two",     "Three",     "Four",     "Five",     "Six",      "Seven",
    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",   "Thirteen", "Fourteen",
    "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty"};
static_assert(count <= static_cast<int>(std::size(numbers_in_words)));

// The sentence is made when the program is built: main hands it on before
// anything can report a lack of memory, so it must not need any.
constexpr std::string_view count_word = numbers_in_words[count - 1];
constexpr std::string_view purpose_rest =
    " business-ratio calculators, from break-even point to labor turnover.";
constexpr auto purpose_text = [] {
  std::array<char, count_word.size() + purpose_rest.size()> text{};
  std::copy(count_word.begin(), count_word.end(), text.begin());
  std::copy(purpose_rest.begin(), purpose_rest.end(), text.begin() + count_word.size());
  return text;
}();

std::string numbered(int entry, std::string_view title) {
  return std::to_string(entry) + "- " + std::string(title);
}

}  // namespace

std::span<const Calculator> calculators() {
  return table;
}

int exit_entry() {
  return count + 1;
}

MenuEntry menu_entry(int entry) {
  assert(entry >= 1 && entry <= exit_entry() && "a menu entry is 1 to the exit entry");
  if (entry == exit_entry()) return {numbered(entry, "Exit Program"), exit_row, exit_column};
  const int place = entry - 1;
  const int in_a_column = (count + 1) / 2;
  const int digits = static_cast<int>(std::to_string(entry).size());
  return {numbered(entry, table[place].title), first_row + place % in_a_column,
          dash_columns[place / in_a_column] - digits};
}

std::string_view count_in_words() {
  return numbers_in_words[count - 1];
}

std::string_view purpose() {
  return {purpose_text.data(), purpose_text.size()};
}

}  // namespace brevant
