// The arithmetic of the programs: every stored number is an Amount (IEEE
// single precision); expressions are worked out in Extended (x86-64 long
// double, a 64-bit significand) and rounded to an Amount only when stored.
// The arithmetic never yields an infinity or a NaN: faults are numbered errors.
#pragma once

#include "console/export.h"

namespace console {

using Amount = float;
using Extended = long double;

// Rounds an evaluated value to an Amount. Error 6 when it lies outside the
// range of an amount or is not a number; tiny values become 0 or denormal.
CONSOLE_EXPORT Amount store(Extended value);

// a / b. Error 11 for a non-zero value over zero, error 6 for 0 / 0.
CONSOLE_EXPORT Extended divide(Extended a, Extended b);

// floor(x * 100 + 0.5) / 100, evaluated in extended precision, stored.
CONSOLE_EXPORT Amount round_cents(Amount x);

// Nearest whole number, halves to even. Error 6 outside -32768 ... 32767.
CONSOLE_EXPORT int to_whole(Extended value);

// The largest whole number not above the value (no range limit).
CONSOLE_EXPORT Amount floor_amount(Extended value);

// x raised to y, stored. Error 6 beyond the amount range; error 5 for a
// negative x with a y that is not whole, or for 0 raised to a negative y.
CONSOLE_EXPORT Amount power(Extended x, Extended y);

}  // namespace console
