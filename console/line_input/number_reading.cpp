// Reading a typed number into an amount. The characters are collected into a
// plain decimal text of at most 18 significant digits and a clamped exponent,
// which strtof rounds once, correctly, to the nearest amount. Hexadecimal and
// octal forms and type characters after a number are not read.
#include "number_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace console {
namespace {

constexpr std::size_t kept_digits = 18;
// Far beyond any amount, in either direction, yet nowhere near the limits of
// the integer: a longer exponent changes nothing but is still consumed.
constexpr long long exponent_limit = 100000;

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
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
bool can_begin_number(char c) {
  return is_digit(c) || is_sign(c) || c == '.';
}

// Walks the text, passing over blanks, and remembers where the last
// character that belonged to the number ended.
class Scanner {
 public:
  Scanner(std::string_view text, std::size_t start) : text_(text), at_(start), end_(start) {}

  // The next character that is not a blank, or '\0' at the end of the text.
  char peek() {
    while (at_ < text_.size() && is_blank(text_[at_])) ++at_;
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  // Takes the character that peek() showed as part of the number.
  void take() { end_ = ++at_; }
  std::size_t end() const { return end_; }

 private:
  std::string_view text_;
  std::size_t at_;
  std::size_t end_;
};

// The number as read: significant digits and the power of ten of the last.
struct DecimalNumber {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  long long exponent = 0;
  bool has_digit = false;
};

void read_mantissa(Scanner& scanner, DecimalNumber& number) {
  bool after_point = false;
  while (true) {
    const char c = scanner.peek();
    if (c == '.' && !after_point) {
      after_point = true;
    } else if (is_digit(c)) {
      number.has_digit = true;
      if (number.digits.size() < kept_digits) {
        if (c != '0' || !number.digits.empty()) number.digits += c;
        if (after_point) --number.exponent;
      } else if (!after_point) {
        ++number.exponent;  // a dropped digit still counts for the magnitude
      }
    } else {
      return;
    }
    scanner.take();
  }
}

// After the letter: an optional sign and digits, none meaning exponent 0.
long long read_exponent(Scanner& scanner) {
  bool negative = false;
  if (is_sign(scanner.peek())) {
    negative = scanner.peek() == '-';
    scanner.take();
  }
  long long value = 0;
  while (is_digit(scanner.peek())) {
    value = std::min(value * 10 + (scanner.peek() - '0'), exponent_limit);
    scanner.take();
  }
  return negative ? -value : value;
}

// Rounds digits × 10^exponent to the nearest amount; nullopt beyond the range.
std::optional<Amount> to_amount(const DecimalNumber& number) {
  if (number.digits.empty()) return Amount{0};
  const long long exponent = std::clamp(number.exponent, -exponent_limit, exponent_limit);
  const std::string text = number.digits + 'e' + std::to_string(exponent);
  const Amount magnitude = std::strtof(text.c_str(), nullptr);
  if (std::isinf(magnitude)) return std::nullopt;
  // A value too small for an amount has become 0 or a denormal; a zero read
  // with a minus sign is the plain zero.
  if (magnitude == 0) return Amount{0};
  return number.negative ? -magnitude : magnitude;
}

}  // namespace

NumberReading read_number(std::string_view text, std::size_t start) {
  Scanner scanner(text, start);
  if (!can_begin_number(scanner.peek())) return NumberReading{};

  DecimalNumber number;
  if (is_sign(scanner.peek())) {
    number.negative = scanner.peek() == '-';
    scanner.take();
  }
  read_mantissa(scanner, number);
  // The exponent letter is taken only after a digit, so "E5" or "-E5" is not
  // read as a number in exponent form.
  if (number.has_digit && is_exponent_letter(scanner.peek())) {
    scanner.take();
    number.exponent += read_exponent(scanner);
  }

  NumberReading reading;
  reading.length = scanner.end() - start;
  const std::optional<Amount> value = to_amount(number);
  if (!value) {
    reading.status = NumberReading::Status::overflow;
    return reading;
  }
  reading.status = NumberReading::Status::number;
  reading.value = *value;
  return reading;
}

}  // namespace console
