// A figure's digits are taken from the very text the screen or the report
// prints for it, so that the file can never round, or overflow, otherwise.
#include "console/figures.h"

#include "console/number_format.h"

namespace console {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The number inside a printed amount: from its sign, first digit or point to
// its last digit, so the "$", the blanks of the field and the "%" of an
// amount too wide are left out, and an exponent ("E+07") is kept.
std::string number_in(std::string_view printed) {
  const std::size_t first = printed.find_first_of("-.0123456789");
  if (first == std::string_view::npos) return "0";
  std::size_t end = first;
  for (std::size_t at = first; at < printed.size(); ++at) {
    const char c = printed[at];
    if (is_digit(c)) end = at + 1;
    if (!is_digit(c) && c != '.' && c != 'E' && c != '+' && c != '-') break;
  }
  std::string number(printed.substr(first, end - first));
  // A bare point reads as a number to a person, not to every spreadsheet.
  const std::size_t point = number.starts_with('-') ? 1 : 0;
  if (number.size() > point && number[point] == '.') number.insert(point, 1, '0');
  return number;
}

}  // namespace

FigureCell FigureCell::text(std::string_view text) {
  return FigureCell(false, std::string(text));
}

FigureCell FigureCell::money(std::string_view picture, Amount value) {
  return FigureCell(true, number_in(format_picture(picture, value)));
}

FigureCell FigureCell::figure(Amount value) {
  return FigureCell(true, number_in(free_format(value)));
}

}  // namespace console
