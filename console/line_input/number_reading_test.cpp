// Reading typed numbers: the forms a number may take, how much of the text it
// consumes, the range, and rounding to the nearest amount.
#include "number_reading.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace console {
namespace {

using Status = NumberReading::Status;

std::string visible(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      shown += c;
    }
  }
  return '"' + shown + '"';
}

TEST(ReadNumber, FormsAndLengths) {
  struct Case {
    std::string_view text;
    Status status;
    float value;
    std::size_t length;
  };
  const Case cases[] = {
      {"5", Status::number, 5.0f, 1},
      {"1 000", Status::number, 1000.0f, 5},
      {"- 5", Status::number, -5.0f, 3},
      {"-.5", Status::number, -0.5f, 3},
      {"+7", Status::number, 7.0f, 2},
      {".5", Status::number, 0.5f, 2},
      {"5.", Status::number, 5.0f, 2},
      {"5.25", Status::number, 5.25f, 4},
      {"2.5E3", Status::number, 2500.0f, 5},
      {"2.5e+3", Status::number, 2500.0f, 6},
      {"2.5d3", Status::number, 2500.0f, 5},
      {"25D-1", Status::number, 2.5f, 5},
      {"1 e 2", Status::number, 100.0f, 5},
      {"1E- 2", Status::number, 0.01f, 5},
      {"12E", Status::number, 12.0f, 3},  // a letter without digits is exponent 0
      {"12E-", Status::number, 12.0f, 4},
      {"12E x", Status::number, 12.0f, 3},
      {"12X", Status::number, 12.0f, 2},
      {"12 abc", Status::number, 12.0f, 2},  // blanks after the number stay
      {"12 ,3", Status::number, 12.0f, 2},
      {"1.2.3", Status::number, 1.2f, 3},  // a second point ends the number
      {"1\t2\r3\n4", Status::number, 1234.0f, 7},
      {"0.05", Status::number, 0.05f, 4},
      {"000123", Status::number, 123.0f, 6},
      {"-", Status::number, 0.0f, 1},  // a lone sign or point is zero
      {".", Status::number, 0.0f, 1},
      {"-.", Status::number, 0.0f, 2},
      {"-E5", Status::number, 0.0f, 1},  // the exponent needs a digit before it
      {".E5", Status::number, 0.0f, 1},
      {"E5", Status::none, 0.0f, 0},
      {"e", Status::none, 0.0f, 0},
      {"abc", Status::none, 0.0f, 0},
      {"$100", Status::none, 0.0f, 0},
      {",5", Status::none, 0.0f, 0},
      {"", Status::none, 0.0f, 0},
      {"   ", Status::none, 0.0f, 0},
      {"1e39", Status::overflow, 0.0f, 4},
      {"-1e39", Status::overflow, 0.0f, 5},
      {"1e99999999999", Status::overflow, 0.0f, 13},
      {"1e-99999999999", Status::number, 0.0f, 14},
      {"0e99999999999", Status::number, 0.0f, 13},
      {"1e-50", Status::number, 0.0f, 5},  // too small: zero, no error
      {"1.5e-45", Status::number, std::numeric_limits<float>::denorm_min(), 7},
      {"1234567890123456789012", Status::number, 1234567890123456789012.0f, 22},
      {"0.000000000000000000000000000001234", Status::number, 1.234e-30f, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(visible(c.text));
    const NumberReading reading = read_number(c.text);
    EXPECT_EQ(reading.status, c.status);
    if (c.status == Status::number) {
      EXPECT_EQ(reading.value, c.value);
    }
    EXPECT_EQ(reading.length, c.length);
  }
}

TEST(ReadNumber, StartsAtTheGivenPlaceAndPassesLeadingBlanks) {
  const NumberReading after_comma = read_number("Rent, 500", 5);
  EXPECT_EQ(after_comma.status, Status::number);
  EXPECT_EQ(after_comma.value, 500.0f);
  EXPECT_EQ(after_comma.length, 4u);  // the blank before it included

  // A carriage return is a blank to the number even where the line's own
  // splitting does not pass over it.
  const NumberReading after_return = read_number("\r42 ", 0);
  EXPECT_EQ(after_return.value, 42.0f);
  EXPECT_EQ(after_return.length, 3u);

  const NumberReading nothing = read_number(" \tx", 0);
  EXPECT_EQ(nothing.status, Status::none);
  EXPECT_EQ(nothing.length, 0u);

  EXPECT_EQ(read_number("12", 2).status, Status::none);
  EXPECT_EQ(read_number("12", 7).status, Status::none);
}

TEST(ReadNumber, ZeroIsPositive) {
  for (const std::string_view text : {"-0", "-0.000", "-1e-60", "-"}) {
    SCOPED_TRACE(visible(text));
    const NumberReading reading = read_number(text);
    EXPECT_EQ(reading.value, 0.0f);
    EXPECT_FALSE(std::signbit(reading.value));
  }
}

TEST(ReadNumber, RoundsOnceToTheNearestAmount) {
  const float above_one = std::nextafter(1.0f, 2.0f);
  struct Case {
    std::string_view text;
    float value;
  };
  const Case cases[] = {
      {"0.1", 0.1f},
      {"16777217", 16777216.0f},  // a tie between two amounts goes to the even one
      {"16777219", 16777220.0f},
      {"16777217.000000001", 16777218.0f},
      // Just above the halfway point between 1 and the next amount. Rounded to
      // a double first, it would land on the halfway point and then go down.
      {"1.0000000596046448", above_one},
      // Only 18 digits count: the digits that would lift this over the
      // halfway point are dropped, so it stays at 1.
      {"1.000000059604644776", 1.0f},
      {"1.00000005960464478", above_one},
      {"3.4028234663852886e38", FLT_MAX},
      {"3.4028235677973365e38", FLT_MAX},
      {"-3.4028235677973365e38", -FLT_MAX},
      {"340282356779733650000000000000000000000", FLT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(visible(c.text));
    const NumberReading reading = read_number(c.text);
    EXPECT_EQ(reading.status, Status::number);
    EXPECT_EQ(reading.value, c.value);
  }
  // Halfway between the largest amount and the next power of two lies at
  // 3.40282356779733661637...e38; at or past it the number overflows.
  EXPECT_EQ(read_number("3.40282356779733661e38").value, FLT_MAX);
  EXPECT_EQ(read_number("3.40282356779733662e38").status, Status::overflow);
}

// Nine significant digits tell every amount apart, so reading them back
// must give the same amount, across the whole range and both signs.
TEST(ReadNumber, EveryAmountSurvivesNineDigits) {
  std::vector<float> values;
  for (float x = std::numeric_limits<float>::denorm_min(); x < FLT_MIN; x *= 2) {
    values.push_back(x * 3);
  }
  for (float x = FLT_MIN; x < FLT_MAX / 1.1f; x *= 1.1f) {
    values.push_back(x);
    values.push_back(std::nextafter(x, FLT_MAX));
  }
  values.push_back(FLT_MAX);
  for (const float value : values) {
    for (const float signed_value : {value, -value}) {
      char text[40];
      std::snprintf(text, sizeof text, "%.9g", static_cast<double>(signed_value));
      SCOPED_TRACE(text);
      const NumberReading reading = read_number(text);
      ASSERT_EQ(reading.status, Status::number);
      EXPECT_EQ(reading.value, signed_value);
      EXPECT_EQ(reading.length, std::string_view(text).size());
    }
  }
}

}  // namespace
}  // namespace console
