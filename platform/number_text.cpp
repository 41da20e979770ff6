#include "platform/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/exact_decimal.h"

namespace lw {

namespace {
constexpr int maxFloatDigits = 9;  // enough for every single to read back
// Digits past these can only say whether the rest is zero: no halfway point between two doubles
// has more significant digits.
constexpr std::size_t keptDigits = 800;
constexpr long long farExponent = 1LL << 30;  // far beyond any double, and no overflow below

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits as they are read, all that decide the nearest double kept.
struct DigitsReader {
  DecimalDigits d;
  std::size_t count = 0;
  bool droppedNonZero = false;

  void take(char c, bool afterPoint) {
    ++count;
    if (d.digits.empty() && c == '0') {
      if (afterPoint) --d.exponent;
    } else if (d.digits.size() < keptDigits) {
      d.digits.push_back(c);
      if (afterPoint) --d.exponent;
    } else {
      droppedNonZero = droppedNonZero || c != '0';
      if (!afterPoint) ++d.exponent;
    }
  }
  // What is dropped stands in as one more digit, which rounds the same way.
  DecimalDigits result() {
    if (droppedNonZero) d.digits.push_back('1'), --d.exponent;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back(), ++d.exponent;
    return d;
  }
};

std::optional<long long> exponentOf(std::string_view text, std::size_t& i) {
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t start = i;
  long long value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) value = std::min(value * 10 + (text[i] - '0'), farExponent);
  if (i == start) return std::nullopt;
  return negative ? -value : value;
}

// The shortest digits of a single with its decimal exponent: 1.25e-3 is "125" and -3.
struct Digits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The decimals that read as a single: between its halfway points to its neighbours, and on them
// too when ties go to it (an even mantissa).
struct ReadSpan {
  DecimalDigits low, high;
  bool even = false;

  explicit ReadSpan(float value) {
    const double below = std::nextafter(value, 0.0f), above = std::nextafter(value, HUGE_VALF);
    low = exactDigits((double(value) + below) / 2);  // exact: a single's halves fit a double
    high = exactDigits(std::isinf(above) ? double(value) + (double(value) - below) / 2 : (double(value) + above) / 2);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    even = (bits & 1) == 0;
  }
  bool holds(const DecimalDigits& d) const {
    const int fromLow = compare(d, low), toHigh = compare(d, high);
    return (fromLow > 0 || (even && fromLow == 0)) && (toHigh < 0 || (even && toHigh == 0));
  }
};

Digits shortestDigits(float value) {
  const float magnitude = std::fabs(value);
  const DecimalDigits exact = exactDigits(magnitude);
  const ReadSpan span(magnitude);
  DecimalDigits d;
  for (int digits = 1; digits <= maxFloatDigits; ++digits) {
    d = exact;
    roundToExponent(d, d.exponent + std::max(0LL, (long long)d.digits.size() - digits));
    if (span.holds(d)) break;
  }
  return Digits{std::signbit(value), d.digits, int(d.exponent + (long long)d.digits.size() - 1)};
}

// Whole numbers with all their digits, as exact as the single holds them. Strings are built by
// appending: GCC 12 misjudges the bounds of joins with operator+.
std::string fixedOf(const Digits& d, float value) {
  // Digits "125" give 0.00125 with exponent -3, 1.25 with 0, and a whole number from 2 up.
  const int count = int(d.digits.size());
  if (d.exponent >= 0 && d.exponent + 1 >= count) return fixedText(double(value), 0);
  std::string text = d.negative ? "-" : "";
  if (d.exponent < 0) {
    text.append("0.").append(std::size_t(-d.exponent - 1), '0').append(d.digits);
  } else {
    text.append(d.digits, 0, std::size_t(d.exponent + 1)).append(".").append(d.digits, std::size_t(d.exponent + 1));
  }
  return text;
}

std::string scientificOf(const Digits& d) {
  std::string text = d.negative ? "-" : "";
  text.append(d.digits, 0, 1);
  if (d.digits.size() > 1) text.append(".").append(d.digits, 1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return text.append(exponent);
}
}  // namespace

std::optional<double> doubleOfText(std::string_view text, bool& outOfRange) {
  outOfRange = false;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  DigitsReader reader;
  for (; i < text.size() && isDigit(text[i]); ++i) reader.take(text[i], false);
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i) reader.take(text[i], true);
  }
  if (reader.count == 0) return std::nullopt;
  DecimalDigits d = reader.result();
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::optional<long long> exponent = exponentOf(text, ++i);
    if (!exponent) return std::nullopt;
    d.exponent += *exponent;
  }
  if (i != text.size()) return std::nullopt;
  bool underflow = false;
  const double value = nearestDouble(d, underflow);
  outOfRange = underflow || std::isinf(value);
  return negative ? -value : value;
}

std::string fixedText(double value, int decimals) {
  std::string text = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return text.append("inf");
  DecimalDigits d = exactDigits(std::fabs(value));
  roundToExponent(d, -decimals);
  // The value times 10^decimals, as a whole number.
  const std::size_t zeros = std::size_t(d.digits.empty() ? decimals : d.exponent + decimals);
  const std::size_t size = std::max(d.digits.size() + zeros, std::size_t(decimals) + 1);
  // Appended, not inserted: GCC 12 misjudges the bounds of an insert into the middle.
  std::string whole(size - d.digits.size() - zeros, '0');
  whole.append(d.digits).append(zeros, '0');
  const std::size_t point = size - std::size_t(decimals);
  text.append(whole, 0, point);
  if (decimals > 0) text.append(".").append(whole, point);
  return text;
}

std::string shortestText(float value) {
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  const Digits d = shortestDigits(value);
  // 10000 ties with 1e+04 and stays fixed; 100000 is longer than 1e+05 and turns scientific.
  std::string fixed = fixedOf(d, value), scientific = scientificOf(d);
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace lw
