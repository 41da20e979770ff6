#include "platform/exact_decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/natural.h"

namespace lw {

namespace {

void dropTrailingZeros(DecimalDigits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back(), ++d.exponent;
}

// Adds one to the last digit, carrying.
void increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The powers of ten up to this one are exact in a double, so one multiplication or division rounds once.
constexpr int exactTenPowers() {
  int count = 0;
  for (std::uint64_t five = 5; five < (std::uint64_t(1) << std::numeric_limits<double>::digits); five *= 5) ++count;
  return count;
}

double tenPower(int count) {
  double p = 1;
  while (count-- > 0) p *= 10;
  return p;
}

// The result straight from the double's arithmetic, when digits and power are both exact in it.
bool quickBinary(const DecimalDigits& d, double& result) {
  constexpr int powers = exactTenPowers();
  if (int(d.digits.size()) > std::numeric_limits<double>::digits10 || d.exponent < -powers || d.exponent > powers)
    return false;
  std::uint64_t whole = 0;
  for (char c : d.digits) whole = whole * 10 + std::uint64_t(c - '0');
  const double scale = tenPower(int(std::abs(d.exponent)));
  result = d.exponent < 0 ? double(whole) / scale : double(whole) * scale;
  return true;
}

// Long division of two whole numbers whose quotient has at most `bits` bits; leaves the remainder.
std::uint64_t quotient(Natural& dividend, const Natural& divisor, int bits) {
  std::uint64_t q = 0;
  for (int bit = bits - 1; bit >= 0; --bit) {
    Natural part = divisor;
    part.shiftLeft(bit);
    if (compare(dividend, part) >= 0) dividend.subtract(part), q |= std::uint64_t(1) << bit;
  }
  return q;
}

// Exact: numerator / denominator scaled by a power of two to `digits` bits, rounded once.
double exactBinary(const DecimalDigits& d, bool& underflow) {
  constexpr int digits = std::numeric_limits<double>::digits;
  constexpr int lowestPower = digits - std::numeric_limits<double>::min_exponent;  // of the smallest subnormal
  Natural numerator = Natural::ofDigits(d.digits), denominator(1);
  if (d.exponent >= 0) numerator.multiplyByPower(10, int(d.exponent));
  else denominator.multiplyByPower(10, int(-d.exponent));
  // The value lies in (2^(log2 - 1), 2^(log2 + 1)): scaled by 2^scale it has digits + 1 or + 2 bits.
  const int log2 = numerator.bitLength() - denominator.bitLength();
  const int scale = std::min(digits + 1 - log2, lowestPower);
  if (scale >= 0) numerator.shiftLeft(scale);
  else denominator.shiftLeft(-scale);
  const std::uint64_t q = quotient(numerator, denominator, digits + 2);
  const int extra = std::max(0, int(std::bit_width(q)) - digits);
  bool half = false, beyondHalf = false;
  if (extra > 0) {
    half = (q >> (extra - 1)) & 1;
    beyondHalf = half && ((q & ((std::uint64_t(1) << (extra - 1)) - 1)) != 0 || !numerator.isZero());
  } else {
    numerator.shiftLeft(1);
    const int c = compare(numerator, denominator);
    half = c >= 0, beyondHalf = c > 0;
  }
  std::uint64_t mantissa = q >> extra;
  const bool inexact = half || !numerator.isZero() || (extra > 0 && (q & ((std::uint64_t(1) << extra) - 1)) != 0);
  if (half && (beyondHalf || (mantissa & 1) != 0)) ++mantissa;
  const double value = std::ldexp(double(mantissa), extra - scale);  // infinity when too large
  underflow = inexact && value < std::numeric_limits<double>::min();
  return value;
}

}  // namespace

DecimalDigits exactDigits(double magnitude) {
  DecimalDigits d;
  if (magnitude == 0) return d;
  int power = 0;
  const double fraction = std::frexp(magnitude, &power);
  constexpr int digits = std::numeric_limits<double>::digits;
  std::uint64_t mantissa = std::uint64_t(std::ldexp(fraction, digits));
  power -= digits;
  const int zeros = std::countr_zero(mantissa);
  mantissa >>= zeros, power += zeros;
  Natural n(mantissa);
  // m × 2^-k is m × 5^k × 10^-k.
  if (power >= 0) n.shiftLeft(power);
  else n.multiplyByPower(5, -power), d.exponent = power;
  d.digits = n.digits();
  dropTrailingZeros(d);
  return d;
}

void roundToExponent(DecimalDigits& d, long long exponent) {
  if (d.exponent >= exponent || d.digits.empty()) return;
  const long long drop = exponent - d.exponent;
  const long long size = (long long)d.digits.size();
  d.exponent = exponent;
  if (drop > size) {  // below half a unit of the new last place
    d.digits.clear();
    return;
  }
  const std::size_t keep = std::size_t(size - drop);
  const char first = d.digits[keep];
  const bool beyondHalf = d.digits.find_first_not_of('0', keep + 1) != std::string::npos;
  const bool odd = keep > 0 && (d.digits[keep - 1] - '0') % 2 == 1;
  d.digits.resize(keep);
  if (first > '5' || (first == '5' && (beyondHalf || odd))) increment(d.digits);
  dropTrailingZeros(d);
}

double nearestDouble(const DecimalDigits& d, bool& underflow) {
  underflow = false;
  if (d.digits.empty()) return 0;
  // The value lies in [10^(order - 1), 10^order).
  const long long order = (long long)d.digits.size() + d.exponent;
  if (order > std::numeric_limits<double>::max_exponent10 + 1) return std::numeric_limits<double>::infinity();
  if (order < std::numeric_limits<double>::min_exponent10 - std::numeric_limits<double>::max_digits10 - 2) {
    underflow = true;
    return 0;
  }
  double result = 0;
  if (quickBinary(d, result)) return result;
  return exactBinary(d, underflow);
}


int compare(const DecimalDigits& a, const DecimalDigits& b) {
  if (a.digits.empty() || b.digits.empty()) return int(!a.digits.empty()) - int(!b.digits.empty());
  const long long orderA = (long long)a.digits.size() + a.exponent, orderB = (long long)b.digits.size() + b.exponent;
  if (orderA != orderB) return orderA < orderB ? -1 : 1;
  return a.digits.compare(b.digits);  // without trailing zeros, a longer tail is a larger number
}

}  // namespace lw
