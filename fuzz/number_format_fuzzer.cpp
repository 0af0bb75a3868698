// Fuzzes the two number texts with every kind of amount: the first 4 bytes are
// the amount's bit pattern (denormals, the largest amounts, and the infinities
// and NaNs that the arithmetic never makes but the formatters must survive).
// Any further bytes are a picture of their own. Each text is parsed back: it
// must have the shape of its format and stand for the amount.
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "console/number_format.h"
#include "fuzz_support.h"

namespace {

using console::Amount;
using fuzz::require;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t count_digits(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && is_digit(text[end])) ++end;
  return end - from;
}

// The digits from the first non-zero one to the last non-zero one.
std::size_t significant_digits(std::string_view text) {
  std::string digits;
  for (const char c : text)
    if (is_digit(c)) digits += c;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  return digits.find_last_not_of('0') - first + 1;
}

bool mentions_inf_or_nan(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

// A non-finite value is shown as the largest amount of its sign; a NaN counts
// as positive.
bool shown_negative(Amount value) {
  return value < 0;
}

// Free format without its "%" mark: sign place, then the fixed form (no zero
// before the point, no trailing zeros after it) or the scientific form, whose
// choice the place counts decide, and at most 7 significant digits.
void check_free_shape(std::string_view text, bool negative, double magnitude) {
  require(text.size() >= 2, "a free format has a sign place and a number");
  require(text[0] == (negative ? '-' : ' '),
          "the sign place is '-' for a negative amount, else blank");
  const std::string_view number = text.substr(1);
  if (magnitude == 0) {
    require(number == "0", "zero is 0");
    return;
  }
  const std::size_t exponent_at = number.find('E');
  if (exponent_at != std::string_view::npos) {
    const std::string_view mantissa = number.substr(0, exponent_at);
    const std::string_view exponent = number.substr(exponent_at + 1);
    require(mantissa.size() >= 1 && mantissa[0] >= '1' && mantissa[0] <= '9',
            "a scientific mantissa starts with a non-zero digit");
    int n = 1;
    if (mantissa.size() > 1) {
      require(mantissa[1] == '.' && mantissa.size() > 2 &&
                  count_digits(mantissa, 2) == mantissa.size() - 2 && mantissa.back() != '0',
              "a scientific mantissa is d.ddd without trailing zeros");
      n = static_cast<int>(mantissa.size()) - 1;
    }
    require(n <= 7, "at most 7 significant digits");
    require(exponent.size() >= 3 && (exponent[0] == '+' || exponent[0] == '-') &&
                count_digits(exponent, 1) == exponent.size() - 1,
            "an exponent is a sign and at least two digits");
    const int power = std::atoi(std::string(exponent).c_str());
    const int last_digit_power = power - (n - 1);
    require(std::abs(last_digit_power) > 7 || power + 1 > 7,
            "the scientific form only for what the fixed form cannot show");
  } else {
    const std::size_t integers = count_digits(number, 0);
    std::size_t decimals = 0;
    if (integers < number.size()) {
      require(number[integers] == '.', "a fixed form is digits and one point");
      decimals = count_digits(number, integers + 1);
      require(integers + 1 + decimals == number.size() && decimals > 0,
              "a fixed form has digits after its point");
      require(number.back() != '0', "no trailing zeros after the point");
    }
    require(integers == 0 || number[0] != '0', "no zero before the point or leading zeros");
    require(integers <= 7 && decimals <= 7, "the fixed form only where it fits in 7 places");
    require(significant_digits(number) <= 7, "at most 7 significant digits");
  }
  const double shown = std::strtod(std::string(number).c_str(), nullptr);
  require(std::fabs(shown - magnitude) <= magnitude * 5.000001e-7,
          "the free format stands for the amount to 7 digits");
}

void check_free_format(Amount value) {
  const std::string text = console::free_format(value);
  require(!mentions_inf_or_nan(text), "no inf or nan in a free format");
  if (std::isfinite(value)) {
    check_free_shape(text, value < 0, std::fabs(static_cast<double>(value)));
    return;
  }
  require(text.size() > 1 && text[0] == '%', "a value that is no amount is marked '%'");
  check_free_shape(std::string_view(text).substr(1), shown_negative(value), FLT_MAX);
}

struct MoneyPicture {
  int integer_places;
  int decimal_places;
};

std::optional<MoneyPicture> money_picture(std::string_view picture) {
  if (picture.size() < 4 || picture[0] != '$') return std::nullopt;
  const std::size_t point = picture.find('.');
  if (point == std::string_view::npos || point < 2 || point + 1 == picture.size())
    return std::nullopt;
  const auto places = [](std::string_view part) {
    return part.find_first_not_of('#') == std::string_view::npos;
  };
  if (!places(picture.substr(1, point - 1)) || !places(picture.substr(point + 1)))
    return std::nullopt;
  return MoneyPicture{static_cast<int>(point - 1), static_cast<int>(picture.size() - point - 1)};
}

// The exponent form: "%", the sign or a blank, k - 1 integer digits, the
// decimals, "E", a sign and two digits; only for a value five or more places
// too wide for the field.
void check_exponent_field(std::string_view field,
                          const MoneyPicture& picture,
                          bool negative,
                          double magnitude) {
  const auto k = static_cast<std::size_t>(picture.integer_places);
  const auto d = static_cast<std::size_t>(picture.decimal_places);
  require(field.size() == k + d + 6, "an exponent field has its exact width");
  require(field[0] == '%' && field[1] == (negative ? '-' : ' '),
          "an exponent field starts '%' and the sign");
  require(count_digits(field, 2) == k - 1 && field[k + 1] == '.' &&
              count_digits(field, k + 2) == d && field[k + d + 2] == 'E' &&
              (field[k + d + 3] == '+' || field[k + d + 3] == '-') &&
              count_digits(field, k + d + 4) == 2,
          "an exponent field is digits, point, decimals, E and a signed two-digit exponent");
  require(k == 1 || field[2] != '0', "the integer digits of an exponent field fill their places");
  const std::string number =
      std::string(field.substr(2, k + d)) + 'e' + std::string(field.substr(k + d + 3));
  const double shown = std::strtod(number.c_str(), nullptr);
  const double digits = static_cast<double>(k - 1 + d);
  require(std::fabs(shown - magnitude) <= magnitude * (5.0001 * std::pow(10.0, -digits) + 1e-15),
          "an exponent field stands for the amount");
  // The places are counted after the rounding to the decimals.
  const double sign_place = negative ? 1 : 0;
  const double widest_digits_form = std::pow(10.0, static_cast<double>(k) + 4 - sign_place);
  require(
      magnitude >= widest_digits_form * (1 - 1e-15) - 0.5 * std::pow(10.0, -static_cast<double>(d)),
      "only a value five places too wide takes the exponent form");
}

// The digits form: the field of exact width, blanks, the sign, the integer
// digits, the point and exactly d decimals; or, up to four places too wide,
// "%" and the wider number with no blanks.
void check_digits_field(std::string_view field,
                        const MoneyPicture& picture,
                        bool negative,
                        double magnitude,
                        bool must_mark) {
  const auto k = static_cast<std::size_t>(picture.integer_places);
  const auto d = static_cast<std::size_t>(picture.decimal_places);
  const bool marked = field[0] == '%';
  require(marked || !must_mark, "a value that is no amount is marked '%'");
  std::size_t at = marked ? 1 : 0;
  const std::size_t number_at = field.find_first_not_of(' ', at);
  require(number_at != std::string_view::npos, "a field holds a number");
  const std::size_t blanks = number_at - at;
  require(!marked || blanks == 0, "a marked field has no blanks");
  at = number_at;
  const bool minus = field[at] == '-';
  require(minus == negative, "'-' for a negative amount only");
  if (minus) ++at;
  const std::size_t integers = count_digits(field, at);
  require(integers <= 1 || field[at] != '0', "no leading zeros");
  at += integers;
  require(at + 1 + d == field.size() && field[at] == '.' && count_digits(field, at + 1) == d,
          "the field ends in the point and exactly its decimals");
  const std::size_t places = integers + (minus ? 1 : 0);
  if (marked) {
    // The largest amount, standing in for a value that is no amount, may be
    // marked in a field wide enough for it.
    require((places > k || must_mark) && places <= k + 4,
            "'%' marks a number one to four places too wide");
  } else {
    require(blanks + places == k, "an unmarked field has its exact width");
    require(integers > 0 || (blanks == 0 && k == 1 && minus), "a digit stands before the point");
  }
  const double shown = std::strtod(std::string(field.substr(at - integers)).c_str(), nullptr);
  require(std::fabs(shown - magnitude) <=
              0.5000001 * std::pow(10.0, -static_cast<double>(d)) + magnitude * 1e-15,
          "the field stands for the amount to its decimals");
}

void check_money(std::string_view picture, const MoneyPicture& money, Amount value) {
  const std::string text = console::format_picture(picture, value);
  require(!mentions_inf_or_nan(text), "no inf or nan in a picture");
  require(text.size() >= 2 && text[0] == '$', "a money picture starts with its '$'");
  const std::string_view field = std::string_view(text).substr(1);
  const bool finite = std::isfinite(value);
  const bool negative = finite ? value < 0 : shown_negative(value);
  const double magnitude = finite ? std::fabs(static_cast<double>(value)) : FLT_MAX;
  if (field.find('E') != std::string_view::npos) {
    check_exponent_field(field, money, negative, magnitude);
  } else {
    check_digits_field(field, money, negative, magnitude, !finite);
  }
}

void check_other_picture(std::string_view picture, Amount value) {
  const std::string text = console::format_picture(picture, value);
  require(text.find(console::free_format(value)) != std::string::npos,
          "a picture without a money field shows the free format");
  if (!mentions_inf_or_nan(picture))
    require(!mentions_inf_or_nan(text), "no inf or nan in a picture");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(Amount)) return 0;
  Amount value;
  std::memcpy(&value, data, sizeof value);
  check_free_format(value);
  for (const std::string_view picture : {"$#######.##", "$########.##"})
    check_money(picture, *money_picture(picture), value);
  if (size == sizeof value) return 0;
  const std::string_view picture(reinterpret_cast<const char*>(data + sizeof value),
                                 size - sizeof value);
  if (const auto money = money_picture(picture)) {
    check_money(picture, *money, value);
  } else {
    check_other_picture(picture, value);
  }
  return 0;
}
