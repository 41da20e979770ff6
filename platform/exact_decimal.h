// Binary floating-point numbers and decimal digits, converted exactly and rounded once, by our own
// arithmetic: the C library's conversions follow the locale, and not every C++ library has
// <charconv>'s for floating point.
#pragma once

#include <string>

namespace lw {

// digits × 10^exponent.
struct DecimalDigits {
  std::string digits;  // no leading nor trailing zero; empty for zero
  long long exponent = 0;
};

// The exact value of a finite, non-negative double.
DecimalDigits exactDigits(double magnitude);

// Rounded to a multiple of 10^exponent, ties to even; a value already that coarse stays as it is.
void roundToExponent(DecimalDigits& d, long long exponent);

// The double nearest to `d`, ties to even; infinity beyond the largest. `underflow` tells an inexact
// result below the smallest normal double.
double nearestDouble(const DecimalDigits& d, bool& underflow);

// Negative, zero or positive as a is less than, equal to or greater than b.
int compare(const DecimalDigits& a, const DecimalDigits& b);

}  // namespace lw
