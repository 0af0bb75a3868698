// Fuzzes the splitting of typed lines and the number reading under it. The
// first byte picks the items the question expects; the rest is the typed line,
// left in libFuzzer's own buffer so that a read past its end is caught. Each
// number read is also compared with the C library's reading of the same
// characters, so a wrong value or a wrong length shows, not only a crash.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/line_input.h"
#include "fuzz_support.h"
#include "line_input/number_reading.h"

namespace {

using console::Amount;
using console::ItemKind;
using console::NumberReading;
using console::SplitLine;
using fuzz::require;

constexpr ItemKind amount = ItemKind::amount_item;
constexpr ItemKind text = ItemKind::text_item;

// The forms the programs ask for, and a few longer ones.
const std::vector<ItemKind> item_lists[] = {
    {amount},
    {text},
    {text, amount},
    {amount, amount},
    {amount, text, amount},
    {amount, amount, amount, amount},
    {text, text},
};

bool is_number_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool is_split_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_sign(char c) {
  return c == '+' || c == '-';
}
bool is_exponent_letter(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// The number at text[start] as a plain reading would take it: blanks passed
// over, the longest run of sign, digits with one point, and an exponent
// (letter only after a digit). Gives the characters taken, blanks included,
// and those characters without the blanks and with D as E, for strtod.
struct ReferenceNumber {
  std::size_t length = 0;
  std::string plain;
};

ReferenceNumber reference_number(std::string_view line, std::size_t start) {
  ReferenceNumber number;
  std::size_t at = start;
  const auto peek = [&] {
    while (at < line.size() && is_number_blank(line[at])) ++at;
    return at < line.size() ? line[at] : '\0';
  };
  const auto take = [&](char c) {
    number.plain += c;
    ++at;
    number.length = at - start;
  };
  if (is_sign(peek())) take(peek());
  bool point = false;
  bool digit = false;
  while (is_digit(peek()) || (peek() == '.' && !point)) {
    if (peek() == '.')
      point = true;
    else
      digit = true;
    take(peek());
  }
  if (!digit || !is_exponent_letter(peek())) return number;
  take('e');
  if (is_sign(peek())) take(peek());
  while (is_digit(peek())) take(peek());
  return number;
}

// The distance between the amount and its neighbour away from zero (towards
// zero for the largest amount), as a double.
double gap_at(Amount value) {
  const Amount magnitude = std::fabs(value);
  const Amount up = std::nextafter(magnitude, INFINITY);
  if (std::isinf(up)) return static_cast<double>(magnitude) - std::nextafter(magnitude, 0.0F);
  return static_cast<double>(up) - magnitude;
}

// Just above this a value rounds to infinity in single precision; the band
// around it allows for the reading keeping 18 digits and strtod rounding once.
constexpr double overflow_threshold = 3.4028235677973366e38;
constexpr double band = 1e-12;

void check_number(std::string_view line, std::size_t start) {
  const NumberReading reading = console::read_number(line, start);
  require(reading.length <= line.size() - start, "a reading stays inside the text");
  const ReferenceNumber reference = reference_number(line, start);
  require(reading.length == reference.length, "a reading takes the longest number there");

  switch (reading.status) {
    case NumberReading::Status::none:
      require(reading.length == 0 && reading.value == 0, "no number reads nothing as 0");
      return;
    case NumberReading::Status::number:
      require(std::isfinite(reading.value), "a number read is finite");
      require(reading.length > 0, "a number takes at least a character");
      require(!is_number_blank(line[start + reading.length - 1]),
              "blanks after a number are left for the caller");
      require(reading.value != 0 || !std::signbit(reading.value), "zero is read without a sign");
      break;
    case NumberReading::Status::overflow:
      require(reading.length > 0, "an overflowing number takes its characters");
      break;
  }

  // strtod stops before a lone sign, a lone point or an exponent without
  // digits, which all leave the value as it was: 0 or the mantissa.
  const double exact = std::strtod(reference.plain.c_str(), nullptr);
  const double magnitude = std::fabs(exact);
  if (reading.status == NumberReading::Status::overflow) {
    require(magnitude >= overflow_threshold * (1 - band),
            "only a number beyond the range overflows");
    return;
  }
  require(magnitude <= overflow_threshold * (1 + band), "a number beyond the range overflows");
  require(std::fabs(reading.value - exact) <= gap_at(reading.value),
          "a number reads as an amount next to its value");
  require(reading.value == 0 || std::signbit(reading.value) == std::signbit(exact),
          "a number keeps its sign");
}

void check_split(std::string_view line, const std::vector<ItemKind>& kinds) {
  const SplitLine split = split_line(line, kinds);
  switch (split.status) {
    case SplitLine::Status::accepted:
      require(split.items.size() == kinds.size(), "an accepted line has one value per item");
      for (std::size_t i = 0; i < kinds.size(); ++i) {
        const bool is_amount = std::holds_alternative<Amount>(split.items[i]);
        require(is_amount == (kinds[i] == amount), "each value has the kind of its item");
        if (is_amount)
          require(std::isfinite(std::get<Amount>(split.items[i])), "amounts are finite");
      }
      break;
    case SplitLine::Status::refused:
    case SplitLine::Status::overflow:
      break;
  }

  // One amount: the line is that number and blanks, the same reading.
  if (kinds.size() != 1 || kinds[0] != amount) return;
  std::size_t first = 0;
  while (first < line.size() && is_split_blank(line[first])) ++first;
  const NumberReading reading = console::read_number(line, first);
  if (reading.status == NumberReading::Status::overflow) {
    require(split.status == SplitLine::Status::overflow, "a number too large overflows the line");
    return;
  }
  std::size_t end = first + reading.length;
  while (end < line.size() && is_split_blank(line[end])) ++end;
  const bool whole_line = end == line.size();
  require(whole_line == (split.status == SplitLine::Status::accepted),
          "a line of one number and blanks is accepted, any other refused");
  if (whole_line) {
    require(std::get<Amount>(split.items[0]) == reading.value, "the value is the number read");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto& kinds = item_lists[data[0] % std::size(item_lists)];
  const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
  check_split(line, kinds);
  // Every start on a short line; on a long one a spread of them, so that a
  // run stays fast (each reading may walk the rest of the line).
  const std::size_t step = line.size() <= 300 ? 1 : line.size() / 64;
  for (std::size_t start = 0; start <= line.size(); start += step) check_number(line, start);
  check_number(line, line.size());
  return 0;
}
