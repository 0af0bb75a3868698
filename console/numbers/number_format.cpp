// The free format and the picture format of an amount, both worked on the
// decimal digit string of the amount's exact value (16 significant digits).
// Digit positions are powers of ten: position 0 is the units digit, -1 the
// first decimal. Only pictures "$", k "#", ".", d "#" get a filled field.
#include "console/number_format.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace console {
namespace {

// A magnitude written as digits × 10^exponent, without trailing zeros (zero
// itself is the single digit "0" with exponent 0).
struct DigitString {
  std::string digits = "0";
  int exponent = 0;  // power of ten of the last digit

  int count() const { return static_cast<int>(digits.size()); }
  bool is_zero() const { return digits == "0"; }
  // Number of digits before the point (0 or less for a value below 1).
  int integer_places() const { return count() + exponent; }

  char digit_at(int position) const {
    const int index = integer_places() - 1 - position;
    if (index < 0 || index >= count()) return '0';
    return digits[static_cast<std::size_t>(index)];
  }
};

void drop_trailing_zeros(DigitString& number) {
  while (number.count() > 1 && number.digits.back() == '0') {
    number.digits.pop_back();
    ++number.exponent;
  }
  if (number.is_zero()) number.exponent = 0;
}

// The magnitude of a finite amount to 16 significant digits. glibc prints the
// exact binary value correctly rounded, and every float is exact as a double.
DigitString digit_string(Amount value) {
  DigitString number;
  if (value == 0) return number;
  char text[32];
  [[maybe_unused]] const int written =
      std::snprintf(text, sizeof text, "%.15e", std::fabs(static_cast<double>(value)));
  assert(written > 0 && written < static_cast<int>(sizeof text) && "16-digit expansion fits");
  // text is "d.ddddddddddddddde±xx".
  number.digits.assign(1, text[0]);
  number.digits.append(text + 2, 15);
  number.exponent = std::atoi(text + 18) - 15;
  drop_trailing_zeros(number);
  return number;
}

// Keeps the first `keep` digits, rounding half away from zero on the first
// dropped one. With keep = 0 that first digit alone decides between zero and
// one unit just above it; with keep < 0 the value is gone.
void round_to(DigitString& number, int keep) {
  if (keep >= number.count()) return;
  if (keep < 0) {
    number = DigitString{};
    return;
  }
  const bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
  number.exponent += number.count() - keep;
  number.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') {
      number.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++number.digits[static_cast<std::size_t>(i)];
    } else {
      number.digits.insert(number.digits.begin(), '1');
    }
  }
  if (number.digits.empty()) {
    number = DigitString{};
    return;
  }
  drop_trailing_zeros(number);
}

// The digits from position `high` down to position `low`, zeros where the
// number has none.
std::string digits_between(const DigitString& number, int high, int low) {
  std::string text;
  for (int position = high; position >= low; --position) text += number.digit_at(position);
  return text;
}

std::string two_digit_exponent(int exponent) {
  std::string text(1, exponent < 0 ? '-' : '+');
  const std::string digits = std::to_string(std::abs(exponent));
  if (digits.size() < 2) text += '0';
  return text + digits;
}

// An amount the arithmetic never produces (infinite or NaN) is shown as the
// largest amount of its sign, marked "%" as a number that does not fit; a NaN
// counts as positive. Returns the finite stand-in.
Amount finite_stand_in(Amount value) {
  if (std::isfinite(value)) return value;
  return !std::isnan(value) && value < 0 ? -FLT_MAX : FLT_MAX;
}

std::string free_text(Amount value) {
  if (value == 0) return " 0";  // negative zero too
  DigitString number = digit_string(value);
  round_to(number, 7);
  const int n = number.count();
  const int e = number.exponent;
  std::string text(1, value < 0 ? '-' : ' ');
  if (std::abs(e) > 7 || n + e > 7) {
    text += number.digits[0];
    if (n > 1) text += '.' + number.digits.substr(1);
    return text + 'E' + two_digit_exponent(e + n - 1);
  }
  if (n + e < 1) return text + '.' + digits_between(number, -1, e);
  text += digits_between(number, n + e - 1, 0);
  if (e < 0) text += '.' + digits_between(number, -1, e);
  return text;
}

// The shape of a supported picture: "$", integer places, ".", decimal places.
struct MoneyPicture {
  int integer_places = 0;  // k
  int decimal_places = 0;  // d
};

std::optional<MoneyPicture> money_picture(std::string_view picture) {
  if (picture.size() < 4 || picture.front() != '$') return std::nullopt;
  const std::string_view field = picture.substr(1);
  const std::size_t point = field.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  const std::string_view integer = field.substr(0, point);
  const std::string_view decimals = field.substr(point + 1);
  const auto all_places = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of('#') == std::string_view::npos;
  };
  if (!all_places(integer) || !all_places(decimals)) return std::nullopt;
  return MoneyPicture{static_cast<int>(integer.size()), static_cast<int>(decimals.size())};
}

// Over five places too many: "%", a blank or the sign, then k - 1 integer
// digits, the decimals and a two-digit exponent.
std::string exponent_field(DigitString number, bool negative, const MoneyPicture& picture) {
  const int shown_integers = picture.integer_places - 1;
  round_to(number, shown_integers + picture.decimal_places);
  const int exponent = number.integer_places() - shown_integers;
  number.exponent -= exponent;
  std::string text = negative ? "%-" : "% ";
  text += digits_between(number, shown_integers - 1, 0);
  text += '.' + digits_between(number, -1, -picture.decimal_places);
  return text + 'E' + two_digit_exponent(exponent);
}

std::string money_field(Amount value, const MoneyPicture& picture, bool mark_overflow) {
  const bool negative = value < 0;  // before rounding, so -0.001 shows as -0.00
  const int d = picture.decimal_places;
  const int k = picture.integer_places;
  const DigitString exact = digit_string(value);
  DigitString number = exact;
  round_to(number, number.integer_places() + d);
  const int integers = number.is_zero() ? 0 : std::max(0, number.integer_places());
  int over = integers + (negative ? 1 : 0) - k;
  if (mark_overflow) over = std::max(over, 1);
  if (over > 4) return exponent_field(exact, negative, picture);

  std::string text;
  if (over < 0) text.append(static_cast<std::size_t>(integers > 0 ? -over : -over - 1), ' ');
  if (over > 0) text += '%';
  if (negative) text += '-';
  if (integers > 0) {
    text += digits_between(number, integers - 1, 0);
  } else if (over < 0) {
    text += '0';
  }
  return text + '.' + digits_between(number, -1, -d);
}

// An unsupported picture: its characters stay as they are and the first run
// of "#" and "." that holds a "#" is replaced by the free format. A picture
// without any "#" gets the free format after it.
std::string literal_picture(std::string_view picture, Amount value) {
  const std::size_t first_place = picture.find('#');
  if (first_place == std::string_view::npos) return std::string(picture) + free_format(value);
  std::size_t begin = first_place;
  while (begin > 0 && picture[begin - 1] == '.') --begin;
  std::size_t end = first_place;
  while (end < picture.size() && (picture[end] == '#' || picture[end] == '.')) ++end;
  return std::string(picture.substr(0, begin)) + free_format(value) +
         std::string(picture.substr(end));
}

}  // namespace

std::string free_format(Amount value) {
  if (!std::isfinite(value)) return '%' + free_text(finite_stand_in(value));
  return free_text(value);
}

std::string format_picture(std::string_view picture, Amount value) {
  const std::optional<MoneyPicture> money = money_picture(picture);
  if (!money) return literal_picture(picture, value);
  return '$' + money_field(finite_stand_in(value), *money, !std::isfinite(value));
}

}  // namespace console
