// The free format and the money pictures, checked against worked figures,
// plus sweeps over the whole float range for the shapes the texts may take.
#include "console/number_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace console {
namespace {

// Both pictures have two decimals and differ by one integer place, so the same amount can overflow
// the first and fit the second. Their lengths, 11 and 12 characters, are the field widths checked
// in the shape test.
constexpr std::string_view seven_places = "$#######.##";
constexpr std::string_view eight_places = "$########.##";

// Nine significant digits are enough to tell any two floats apart, so a failure trace identifies
// the exact value, even for neighbours made with nextafter.
std::string describe(float value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// Floats spread over the whole range, both signs: powers of ten and their
// neighbours, values on and around cent halves, and the range ends.
std::vector<float> sweep() {
  std::vector<float> values = {0.0f, -0.0f, FLT_MAX, FLT_MIN};
  // Walks the denormals by doubling, which is exact here; the tripled value adds a significand
  // with more than one bit set.
  for (float x = std::numeric_limits<float>::denorm_min(); x < FLT_MIN; x *= 2) {
    values.push_back(x);
    values.push_back(x * 3);
  }
  // The bound leaves room for one more multiplication, so x never grows to infinity inside the
  // loop.
  for (float x = FLT_MIN; x < FLT_MAX / 1.37f; x *= 1.37f) {
    values.push_back(x);
    values.push_back(std::nextafter(x, 0.0f));
  }
  // Powers of ten are where the digit count changes and where rounding can carry into a new place,
  // so each is tried with its float neighbours on both sides. At the top exponent products such as
  // 5 * 10^38 become infinite and are removed further down.
  for (int exponent = -45; exponent <= 38; ++exponent) {
    const float ten = std::pow(10.0f, static_cast<float>(exponent));
    for (const float factor : {1.0f, 9.9999999f, 0.99999999f, 5.0f, 4.9999999f}) {
      values.push_back(ten * factor);
      values.push_back(std::nextafter(ten * factor, FLT_MAX));
      values.push_back(std::nextafter(ten * factor, 0.0f));
    }
  }
  // Half-cent values from 0.005 to just under 2000. Many are not exact in binary and land slightly
  // above or below the half, so both rounding directions occur. The step of 13 varies the last
  // digits while keeping the sweep short.
  for (int cents = 0; cents < 200000; cents += 13) {
    values.push_back((static_cast<float>(cents) + 0.5f) / 100.0f);
  }
  // The shape tests compare the text with the amount itself, which has no meaning for an infinity;
  // non-finite values have their own test.
  std::erase_if(values, [](float x) { return !std::isfinite(x); });
  // The count is taken before the loop because the loop appends to the same vector; testing
  // against values.size() would never end.
  const std::size_t positive = values.size();
  for (std::size_t i = 0; i < positive; ++i) values.push_back(-values[i]);
  return values;
}

TEST(FreeFormat, WorkedFigures) {
  struct Case {
    float value;
    const char* text;
  };
  // After rounding to seven digits, free_text goes scientific when the last digit's power of ten
  // is beyond 7 either way, or when more than seven integer digits are needed. So 0.0000001 (digit
  // 1, exponent -7) stays fixed, but 0.00000012 (digits 12, exponent -8) doesn't, nor does
  // 0.00001234 (digits 1234, exponent -8). 10000000 needs eight integer digits and becomes 1E+07.
  const Case cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {5.0f, " 5"},
      {-5.0f, "-5"},
      {2.5f, " 2.5"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {0.1f, " .1"},
      {1234567.0f, " 1234567"},
      {1234567.5f, " 1234568"},  // half away from zero on the eighth digit
      {12345678.0f, " 1.234568E+07"},
      {10000000.0f, " 1E+07"},
      {0.0000001f, " .0000001"},
      {0.00000012f, " 1.2E-07"},
      {37500.0f, " 37500"},
      {123456.7f, " 123456.7"},
      {1e20f, " 1E+20"},
      {-1e20f, "-1E+20"},
      {1.9999999f, " 2"},  // the rounding carries through every digit
      {0.01f, " .01"},     // stored as 0.0099999998: a carry into a new place
      {1e11f, " 1E+11"},   // stored as 99999997952
      {9999999.0f, " 9999999"},
      {0.00001234f, " 1.234E-05"},
      {-0.0001f, "-.0001"},
      {FLT_MAX, " 3.402823E+38"},
      {-FLT_MAX, "-3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
      {FLT_MIN, " 1.175494E-38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.value));
    EXPECT_EQ(free_format(c.value), c.text);
  }
}

struct PictureCase {
  float value;
  const char* seven;  // in "$#######.##"
  const char* eight;  // in "$########.##"
};

void expect_pictures(const PictureCase& c) {
  SCOPED_TRACE(describe(c.value));
  EXPECT_EQ(format_picture(seven_places, c.value), c.seven);
  EXPECT_EQ(format_picture(eight_places, c.value), c.eight);
}

TEST(MoneyPicture, WorkedFigures) {
  // The excess is integer digits plus one for a minus sign, less the places in the picture. Up to
  // 4 it gives "%" and all digits; above that, the exponent form. 1e12f is stored as 999999995904,
  // twelve digits: with eight places the excess is 4 and they are all written, with seven it is 5.
  // Then eight digits are kept, the ninth is a 5, and the carry gives 100000.00E+07.
  const PictureCase cases[] = {
      {1234.5f, "$   1234.50", "$    1234.50"},
      {-1234.5f, "$  -1234.50", "$   -1234.50"},
      {0.5f, "$      0.50", "$       0.50"},
      {0.0f, "$      0.00", "$       0.00"},
      {-0.5f, "$     -0.50", "$      -0.50"},
      {0.125f, "$      0.13", "$       0.13"},
      {2.675f, "$      2.67", "$       2.67"},
      {0.005f, "$      0.00", "$       0.00"},
      {-0.001f, "$     -0.00", "$      -0.00"},
      {99.995f, "$    100.00", "$     100.00"},
      {1234567.875f, "$1234567.88", "$ 1234567.88"},
      {12345678.0f, "$%12345678.00", "$12345678.00"},
      {-1234567.5f, "$%-1234567.50", "$-1234567.50"},
      {10000000000.0f, "$%10000000000.00", "$%10000000000.00"},
      {1e12f, "$% 100000.00E+07", "$%999999995904.00"},
  };
  for (const PictureCase& c : cases) expect_pictures(c);
}

TEST(MoneyPicture, FieldEdges) {
  // The sign can tip the choice: -1.0e10 has eleven digits plus the minus, 5 over seven places, so
  // it takes the exponent form, while the positive amount above is only 4 over. Amounts under half
  // a cent still show their minus because the sign is read before rounding. For 0.006 no digit is
  // kept, and the dropped 6 alone raises the result to 0.01.
  const PictureCase cases[] = {
      {9999999.99f, "$%10000000.00", "$10000000.00"},  // stored as 10000000
      {-999999.99f, "$%-1000000.00", "$-1000000.00"},  // stored as -1000000
      {9999999.0f, "$9999999.00", "$ 9999999.00"},
      {-999999.0f, "$-999999.00", "$ -999999.00"},
      {-0.0f, "$      0.00", "$       0.00"},
      {0.006f, "$      0.01", "$       0.01"},  // the first dropped digit alone decides
      {0.0001f, "$      0.00", "$       0.00"},
      {-0.0001f, "$     -0.00", "$      -0.00"},
      {std::numeric_limits<float>::denorm_min(), "$      0.00", "$       0.00"},
      {9999.996f, "$  10000.00", "$   10000.00"},  // carry through every place
      {0.07f, "$      0.07", "$       0.07"},
      {1.0e9f, "$%1000000000.00", "$%1000000000.00"},
      {-1.0e9f, "$%-1000000000.00", "$%-1000000000.00"},
      {-1.0e10f, "$%-100000.00E+05", "$%-10000000000.00"},
      {2.0e11f, "$% 200000.00E+06", "$%199999995904.00"},
      {-1e12f, "$%-100000.00E+07", "$%-9999999.96E+05"},
      {FLT_MAX, "$% 340282.35E+33", "$% 3402823.47E+32"},
      {-FLT_MAX, "$%-340282.35E+33", "$%-3402823.47E+32"},
  };
  for (const PictureCase& c : cases) expect_pictures(c);
}

TEST(MoneyPicture, OtherPlaceCounts) {
  struct Case {
    const char* picture;
    float value;
    const char* text;
  };
  // The limits follow the place counts of the picture: with two integer places, 123456 is 4 over
  // and written out, 1234567 is 5 over. The exponent form then has one integer digit and one
  // decimal, 1.2, and the exponent is 7 - 1 = 6.
  const Case cases[] = {
      {"$##.###", 1.2345f, "$ 1.235"},
      {"$#.#", 0.25f, "$0.3"},
      {"$#.#", -0.25f, "$-.3"},  // the sign takes the place of the 0
      {"$###.#", 99.96f, "$100.0"},
      {"$##.#", 123456.0f, "$%123456.0"},
      {"$##.#", 1234567.0f, "$% 1.2E+06"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " " + describe(c.value));
    EXPECT_EQ(format_picture(c.picture, c.value), c.text);
  }
}

TEST(MoneyPicture, UnsupportedPictureIsWrittenThroughWithTheFreeFormat) {
  struct Case {
    const char* picture;
    float value;
    const char* text;
  };
  // A picture is supported only as "$", at least one "#", a point and at least one "#", with
  // nothing around it. Otherwise the run of "#" and "." is replaced and the free format brings its
  // own sign place, which is why "Total: " is followed by two blanks before 12.5. Without a "#"
  // the number goes at the end.
  const Case cases[] = {
      {"$###", 5.0f, "$ 5"},
      {"##.##", -2.5f, "-2.5"},
      {"Total: ###.## due", 12.5f, "Total:  12.5 due"},
      {"$$###.##", 1.0f, "$$ 1"},
      {"Sum", 3.0f, "Sum 3"},
      {"", 3.0f, " 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(format_picture(c.picture, c.value), c.text);
  }
}

TEST(NonFiniteValue, ShownAsOverflowNeverAsInfOrNan) {
  const float values[] = {std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  for (const float value : values) {
    SCOPED_TRACE(describe(value));
    const std::string free = free_format(value);
    const std::string money = format_picture(seven_places, value);
    EXPECT_EQ(free.front(), '%');
    // In the free format "%" comes first; in a money picture the "$" is written ahead of the
    // field, so the mark is the second character.
    EXPECT_EQ(money.substr(0, 2), "$%");
    for (const std::string& text : {free, money}) {
      // The set covers the letters of inf and nan in either case and leaves out E, which the
      // exponent form legitimately contains.
      EXPECT_EQ(text.find_first_of("inINaA"), std::string::npos) << text;
    }
  }
  EXPECT_EQ(free_format(-std::numeric_limits<float>::infinity()), "%-3.402823E+38");
}

// A picture text either fills the field exactly, overflows with "%" and all
// integer digits, or takes the exponent form; and it is the amount to within
// half a unit of the last decimal place.
TEST(MoneyPicture, EveryAmountGetsAFieldOfAnAllowedShape) {
  struct Shape {
    std::string_view picture;
    int k;
    std::regex fitting;
    std::regex overflowing;
    std::regex exponent;
  };
  // The exponent pattern wants k - 1 integer digits, the first not zero: one plus five for seven
  // places, one plus six for eight. It allows only E+, since that form is reached only by numbers
  // too long for the field.
  const Shape shapes[] = {
      {seven_places, 7, std::regex(R"(\$ *-?(0|[1-9]\d*)\.\d\d)"),
       std::regex(R"(\$%-?[1-9]\d*\.\d\d)"), std::regex(R"(\$%[ -][1-9]\d{5}\.\d\dE\+\d\d)")},
      {eight_places, 8, std::regex(R"(\$ *-?(0|[1-9]\d*)\.\d\d)"),
       std::regex(R"(\$%-?[1-9]\d*\.\d\d)"), std::regex(R"(\$%[ -][1-9]\d{6}\.\d\dE\+\d\d)")},
  };
  for (const Shape& shape : shapes) {
    for (const float value : sweep()) {
      const std::string text = format_picture(shape.picture, value);
      SCOPED_TRACE(std::string(shape.picture) + " " + describe(value) + " -> " + text);
      const bool fits = std::regex_match(text, shape.fitting);
      const bool overflows = std::regex_match(text, shape.overflowing);
      const bool in_exponent_form = std::regex_match(text, shape.exponent);
      // Stops at the first text of unknown shape, because the length and tolerance checks below
      // depend on which shape matched.
      ASSERT_TRUE(fits || overflows || in_exponent_form);
      if (fits) {
        EXPECT_EQ(text.size(), shape.picture.size());
      }
      if (overflows) {  // one to four places short, plus the "%"
        // One place too many plus the "%" makes the text 2 longer than the picture, four places
        // make it 5 longer: 12345678 in the seven-place picture gives 13 characters against 11.
        EXPECT_GE(text.size(), shape.picture.size() + 2);
        EXPECT_LE(text.size(), shape.picture.size() + 5);
      }
      // Searching the whole text is enough because the exponent is positive in every allowed
      // shape, so a minus can only be the amount's sign. Negative zero is not below 0 and must
      // show none.
      EXPECT_EQ(text.find('-') != std::string::npos, value < 0);

      std::string number = text.substr(1);
      for (const char drop : {' ', '%'}) std::erase(number, drop);
      const double shown = std::strtod(number.c_str(), nullptr);
      const double exact = value;
      // The exponent form keeps k + 1 significant digits, so the error is at most half a unit of
      // the last one, relatively 0.5 * 10^-k when the leading digits are 10...0. The factor is
      // slightly above 0.5 to absorb the inexact double arithmetic of the check.
      if (in_exponent_form) {
        // k - 1 + 2 significant digits, rounded.
        EXPECT_LE(std::fabs(shown - exact),
                  std::fabs(exact) * 0.5000001 * std::pow(10.0, -shape.k));
      } else {
        // Half a cent is the rounding allowance; the relative term covers the 16-digit expansion
        // and the parsing back, which matter for large amounts written out in full.
        EXPECT_LE(std::fabs(shown - exact), 0.005 + std::fabs(exact) * 1e-15);
      }
    }
  }
}

// The free format is a sign place and at most seven digits (leading zeros
// after the point included), fixed or scientific, within half a unit of the
// seventh significant digit.
TEST(FreeFormat, EveryAmountGetsSevenDigitsOrFewer) {
  // This pattern fixes only the form, without limiting the digits around a point; the count below
  // sets that limit.
  const std::regex fixed(R"([ -](\d{1,7}|\d*\.\d+))");
  const std::regex scientific(R"([ -]\d(\.\d{1,6})?E[+-]\d\d)");
  for (const float value : sweep()) {
    const std::string text = free_format(value);
    SCOPED_TRACE(describe(value) + " -> " + text);
    ASSERT_TRUE(std::regex_match(text, fixed) || std::regex_match(text, scientific));
    EXPECT_EQ(text.front() == '-', value < 0);
    // Cuts off the exponent so that its two digits don't count towards the seven; without an E,
    // find gives npos and the whole text stays.
    const std::string digits = text.substr(0, text.find('E'));
    EXPECT_LE(std::count_if(digits.begin(), digits.end(), [](char c) { return std::isdigit(c); }),
              7);
    const double shown = std::strtod(text.c_str(), nullptr);
    // With seven significant digits half a unit of the last is at most 5e-7 of the value, reached
    // near a leading 1.000000; the small excess allows for double rounding in the check itself.
    // Zero has to come back exactly.
    EXPECT_LE(std::fabs(shown - value), std::fabs(value) * 5.0000001e-7);
  }
}

}  // namespace
}  // namespace console
