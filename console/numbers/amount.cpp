// The numeric operations on amounts and the one place where an extended value
// becomes an amount. Every fault of the arithmetic is raised here as a numbered
// error, so no infinity or NaN ever reaches a variable or an output text.
#include "console/amount.h"

#include <cmath>

#include "console/error.h"

namespace console {
namespace {

bool is_whole(Extended value) {
  return std::floor(value) == value;
}

// Nearest whole number, a half going to the even neighbour. Written out rather
// than left to nearbyint so that it does not depend on the current rounding
// mode. floor and the difference are exact for every finite long double.
Extended round_half_even(Extended value) {
  const Extended below = std::floor(value);
  const Extended fraction = value - below;
  if (fraction > 0.5L) return below + 1;
  if (fraction < 0.5L) return below;
  return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

}  // namespace

Amount store(Extended value) {
  if (std::isnan(value)) throw Error(error::overflow);
  // One rounding, straight from extended to single precision. Values just
  // above the largest amount that still round down to it are in range.
  const Amount stored = static_cast<Amount>(value);
  if (std::isinf(stored)) throw Error(error::overflow);
  return stored;
}

Extended divide(Extended a, Extended b) {
  if (b == 0) throw Error(a == 0 ? error::overflow : error::division_by_zero);
  const Extended quotient = a / b;
  if (std::isnan(quotient)) throw Error(error::overflow);
  return quotient;
}

Amount round_cents(Amount x) {
  // The product and the sum are exact with a 64-bit significand; only the
  // quotient is rounded, once to extended and once more when stored.
  return store(std::floor(static_cast<Extended>(x) * 100 + 0.5L) / 100);
}

int to_whole(Extended value) {
  if (std::isnan(value)) throw Error(error::overflow);
  const Extended whole = round_half_even(value);
  if (whole < -32768 || whole > 32767) throw Error(error::overflow);
  return static_cast<int>(whole);
}

Amount floor_amount(Extended value) {
  return store(std::floor(value));
}

Amount power(Extended x, Extended y) {
  if (std::isnan(x) || std::isnan(y)) throw Error(error::overflow);
  if (x < 0 && !is_whole(y)) throw Error(error::illegal_function_call);
  if (x == 0 && y < 0) throw Error(error::illegal_function_call);
  // An extended result beyond the amount range (or infinite) is refused by
  // store; one too small becomes 0 or a denormal there without complaint.
  return store(std::pow(x, y));
}

}  // namespace console
