// The arithmetic conventions: storing, division faults, cent rounding, the
// whole-number conversion, floor and power, checked against worked figures.
#include "console/amount.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "console/arithmetic_fault.h"
#include "console/error.h"
#include "testing/test_support.h"

namespace console {
namespace {

using test_support::error_of;

// nan_value and infinity drive the fault paths. A NaN fails every ordered comparison, so the range
// check in to_whole alone would let it through to the cast; that is why NaN needs cases of its own
// beside the merely large values.
constexpr Extended nan_value = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended infinity = std::numeric_limits<Extended>::infinity();

TEST(Store, RoundsOnceToTheNearestAmount) {
  EXPECT_EQ(store(0.1L), 0.1f);
  // Halfway between 1 and the next amount: ties go to the even significand.
  EXPECT_EQ(store(1 + std::ldexp(1.0L, -24)), 1.0f);
  // The extra 2^-60 survives in a 64-bit significand and lifts the value just above the tie, so
  // the neighbour above 1 is right. A detour through double would drop it, restore the tie and
  // give 1.0, which is how this line catches a second rounding.
  EXPECT_EQ(store(1 + std::ldexp(1.0L, -24) + std::ldexp(1.0L, -60)), std::nextafter(1.0f, 2.0f));
}

TEST(Store, RangeEdges) {
  const Extended largest = FLT_MAX;
  // FLT_MAX is 2^128 - 2^104, so adding 2^103 lands midway between it and 2^128. That tie goes to
  // the even side, 2^128, which a float holds only as infinity, hence overflow. The 1e20 taken off
  // below is above the extended spacing there (2^64, about 1.8e19), so it isn't absorbed and the
  // sum rounds back to FLT_MAX.
  const Extended half_step = std::ldexp(1.0L, 103);  // half the spacing at FLT_MAX
  EXPECT_EQ(store(largest), FLT_MAX);
  EXPECT_EQ(store(largest + half_step - 1e20L), FLT_MAX);
  EXPECT_EQ(store(-largest - half_step + 1e20L), -FLT_MAX);
  EXPECT_EQ(error_of([&] { store(largest + half_step); }), error::overflow);
  EXPECT_EQ(error_of([&] { store(-largest - half_step); }), error::overflow);
  EXPECT_EQ(error_of([] { store(1e39L); }), error::overflow);
  EXPECT_EQ(error_of([] { store(infinity); }), error::overflow);
  EXPECT_EQ(error_of([] { store(-infinity); }), error::overflow);
  EXPECT_EQ(error_of([] { store(nan_value); }), error::overflow);
  // Too small: silently a denormal, then zero.
  EXPECT_EQ(store(std::ldexp(1.0L, -149)), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store(1e-50L), 0.0f);
  // The stored result is negative zero, which compares equal to 0.0f; the sign is not checked
  // here.
  EXPECT_EQ(store(-1e-50L), 0.0f);
}

TEST(Divide, ZeroDivisorFaults) {
  EXPECT_EQ(error_of([] { divide(1, 0); }), error::division_by_zero);
  EXPECT_EQ(error_of([] { divide(-5, 0); }), error::division_by_zero);
  EXPECT_EQ(error_of([] { divide(0, 0); }), error::overflow);
  // Passes the zero-divisor check, so this reaches the second test in divide, the one on a NaN
  // quotient.
  EXPECT_EQ(error_of([] { divide(infinity, infinity); }), error::overflow);
}

TEST(Divide, QuotientKeepsExtendedPrecision) {
  EXPECT_EQ(divide(6, 3), 2.0L);
  EXPECT_EQ(divide(1, 3), 1.0L / 3.0L);
  // Guards against narrowing the quotient: the float nearest to 1/3 differs from the extended one,
  // so a divide that returned an Amount would fail here.
  EXPECT_NE(divide(1, 3), static_cast<Extended>(1.0f / 3.0f));
  EXPECT_EQ(divide(0, -4), 0.0L);
}

TEST(RoundCents, WorkedFigures) {
  struct Case {
    float x;
    float cents;
  };
  // round_cents computes floor(x * 100 + 0.5) / 100, so exact halves go towards positive infinity,
  // not away from zero. 2.675f is stored slightly low: 267.499995 + 0.5 floors to 267, giving
  // 2.67. For 0.125f, 12.5 + 0.5 = 13 gives 0.13, while its negative gives -0.12.
  const Case cases[] = {
      {2.675f, 2.67f},     // stored just below the half cent
      {-2.675f, -2.67f},   //
      {0.125f, 0.13f},     // exact half goes up
      {-0.125f, -0.12f},   // floor(-12.5 + 0.5) = -12
      {0.005f, 0.0f},      // stored just below
      {99.995f, 100.0f},   // stored just above
      {1234.5f, 1234.5f},  //
      {0.0f, 0.0f},        //
      {1.0e7f, 1.0e7f},    //
      {-0.004f, 0.0f},     //
      {-0.006f, -0.01f},   //
      {19.999f, 20.0f},    //
      {123456.78f, 123456.78f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x));
    EXPECT_EQ(round_cents(c.x), c.cents);
  }
}

TEST(ToWhole, NearestWithHalvesToEven) {
  struct Case {
    Extended value;
    int whole;
  };
  // Halves are settled by the parity of the floor, also below zero: -2.5 has floor -3, which is
  // odd, so the result is -3 + 1 = -2. The same rule brings -32768.5 back into range, because its
  // floor -32769 is odd.
  const Case cases[] = {
      {2.5L, 2},
      {3.5L, 4},
      {-2.5L, -2},
      {-3.5L, -4},
      {-0.5L, 0},
      {0.5L, 0},
      {1.5L, 2},
      {2.4999999L, 2},
      {2.6L, 3},
      {-2.6L, -3},
      {32767.4L, 32767},
      {-32768.0L, -32768},
      {-32768.5L, -32768},
      // Taken as evaluated: as an amount this would be 2.5, which gives 2.
      {2.5000000001L, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.value)));
    EXPECT_EQ(to_whole(c.value), c.whole);
  }
}

TEST(ToWhole, OutsideTheRangeIsOverflow) {
  // The limits apply after rounding, so the ends are not symmetric: 32767.5 goes to the even 32768
  // and is refused, whereas -32768.5 is accepted above and only something like -32768.6 rounds to
  // -32769. The infinities stay infinite through the rounding and fail the same range check.
  const Extended values[] = {32767.5L, 32768.0L, -32768.6L, -32769.0L,
                             1e10L,    -1e30L,   infinity,  nan_value};
  for (const Extended value : values) {
    SCOPED_TRACE(std::to_string(static_cast<double>(value)));
    EXPECT_EQ(error_of([&] { to_whole(value); }), error::overflow);
  }
}

TEST(FloorAmount, LargestWholeNotAbove) {
  struct Case {
    Extended value;
    float floor;
  };
  const Case cases[] = {
      {2.7L, 2.0f},          {-2.3L, -3.0f}, {-0.5L, -1.0f},
      {5.0L, 5.0f},          {1e30L, 1e30f},  // no range limit
      {2.9999999999L, 2.0f},                  // taken as evaluated, not rounded to 3 first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.value)));
    EXPECT_EQ(floor_amount(c.value), c.floor);
  }
  // The floor itself has no upper limit; this overflow comes from store, which receives the
  // floored value.
  EXPECT_EQ(error_of([] { floor_amount(1e39L); }), error::overflow);
}

TEST(Power, Results) {
  struct Case {
    Extended x;
    Extended y;
    float result;
  };
  // A negative base is accepted when the exponent is whole, and 0 ^ 0 passes both refusals and
  // gets 1 from pow. The 1.01 case repeats the extended pow and narrows once, as power does, so
  // exact equality holds. (-10) ^ -51 ends as negative zero, equal to 0.0f.
  const Case cases[] = {
      {2, 10, 1024.0f},
      {-2, 3, -8.0f},
      {-2, -2, 0.25f},
      {4, 0.5L, 2.0f},
      {0, 0, 1.0f},
      {0, 2, 0.0f},
      {1.01L, 12, static_cast<float>(std::pow(1.01L, 12.0L))},
      {2, -149, std::numeric_limits<float>::denorm_min()},
      {10, -50, 0.0f},  // too small: zero, no error
      {-10, -51, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.x)) + " ^ " +
                 std::to_string(static_cast<double>(c.y)));
    EXPECT_EQ(power(c.x, c.y), c.result);
  }
}

TEST(Power, Faults) {
  struct Case {
    Extended x;
    Extended y;
    int number;
  };
  // The first four are refused before pow is called; -8 with 1.0L / 3 counts as a fractional
  // exponent, although -8 has a real cube root. The others come from store: 10 ^ 39 is finite in
  // extended precision but above FLT_MAX, and 2 ^ 128 is the first power of two out of range.
  const Case cases[] = {
      {-8, 1.0L / 3, error::illegal_function_call},
      {-2, 0.5L, error::illegal_function_call},
      {0, -1, error::illegal_function_call},
      {0, -0.5L, error::illegal_function_call},
      {10, 39, error::overflow},
      {-10, 39, error::overflow},
      {2, 128, error::overflow},
      {1e30L, 1e30L, error::overflow},  // beyond even the extended range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.x)) + " ^ " +
                 std::to_string(static_cast<double>(c.y)));
    EXPECT_EQ(error_of([&] { power(c.x, c.y); }), c.number);
  }
}

// A formula's arithmetic fault is its answer: the number comes back, and
// what the formula did before it stays done. Other errors are not answers.
TEST(ArithmeticFault, StopsTheFormulaAndGivesTheFaultsNumber) {
  // The fault-free step must give a nonzero result (here 0.25), since a nonzero `after` is the
  // sign that the formula ran to its end.
  const struct {
    const char* name;
    std::function<Extended()> faulting_step;
    std::optional<int> fault;
  } cases[] = {
      {"no fault", [] { return divide(1, 4); }, std::nullopt},
      {"a division by zero", [] { return divide(1, 0); }, error::division_by_zero},
      {"0 / 0", [] { return divide(0, 0); }, error::overflow},
      {"a result beyond an amount", [] { return store(1e39L); }, error::overflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Amount before = 0;
    Amount after = 0;
    EXPECT_EQ(arithmetic_fault([&] {
                before = 1;
                // When the step throws, neither store nor the assignment runs, so `after` keeps
                // its 0.
                after = store(c.faulting_step());
              }),
              c.fault);
    EXPECT_EQ(before, 1.0f) << "the steps before the fault stay done";
    EXPECT_EQ(after != 0, !c.fault.has_value()) << "nothing after the fault is done";
  }
  // error_of stands outside arithmetic_fault to observe the rethrow: numbers other than overflow
  // and division_by_zero must pass through unchanged, even when power raised them.
  EXPECT_EQ(error_of([] { arithmetic_fault([] { power(0, -1); }); }), error::illegal_function_call);
  EXPECT_EQ(error_of([] { arithmetic_fault([] { throw Error(error::device_fault); }); }),
            error::device_fault);
}

}  // namespace
}  // namespace console
