/*
 * Reads a decimal number in stages: isDecimal checks the whole text, doubleOfText converts it, and
 * the result is narrowed to a single. When the conversion is out of range, isTiny looks at the
 * text alone to tell a value that becomes 0 from one that is refused.
 */
#include "platform/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/number_text.h"

namespace lw {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitRun(std::string_view t, std::size_t i) {
  std::size_t n = 0;
  while (i + n < t.size() && isDigit(t[i + n])) ++n;
  return n;
}

bool isDecimal(std::string_view t) {
  std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  const std::size_t whole = digitRun(t, i);
  i += whole;
  std::size_t fraction = 0;
  if (i < t.size() && t[i] == '.') {
    fraction = digitRun(t, i + 1);
    i += 1 + fraction;
  }
  // "5." and ".5" pass; "." or a lone sign has no digit and fails.
  if (whole + fraction == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t exponent = digitRun(t, i);
    if (exponent == 0) return false;
    i += exponent;
  }
  // Anything left over, such as a trailing space, makes the text no number.
  return i == t.size();
}

// Beyond even a double: tiny when the first significant digit stands far right of the point.
bool isTiny(std::string_view t) {
  const std::size_t e = t.find_first_of("eE");
  const std::string_view mantissa = t.substr(0, e);
  long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view digits = t.substr(e + 1);
    const bool negative = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
    constexpr long farExponent = 1L << 30;  // far beyond any double, and no overflow below
    // The text has passed isDecimal, so only digits are left here and a failure means an exponent
    // too long for a long.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec != std::errc())
      exponent = farExponent;
    exponent = std::min(exponent, farExponent);
    if (negative) exponent = -exponent;
  }
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  // The power of ten just above the value: "12.5" gives 2 - 0 = 2, "0.001" gives 1 - 4 + 1 = -2.
  // The 1 makes up for the point itself, counted when the digit stands after it.
  const long order = long(point) - long(first) + (first > point ? 1 : 0);
  return order + exponent < 0;
}
}  // namespace

std::optional<float> parseDecimal(std::string_view text) {
  if (!isDecimal(text)) return std::nullopt;
  const bool negative = text[0] == '-';
  if (text[0] == '+' || text[0] == '-') text.remove_prefix(1);  // read without a sign of its own
  bool outOfRange = false;
  std::optional<double> read = doubleOfText(text, outOfRange);
  if (!read) return std::nullopt;
  double value = *read;
  if (outOfRange && isTiny(text)) value = 0;
  else if (outOfRange) return std::nullopt;
  // Checked before narrowing, as a double beyond the single's range has no defined conversion:
  // 1e39 is refused here. Written as a negation, the test refuses NaN too.
  if (!(std::fabs(value) <= double(std::numeric_limits<float>::max()))) return std::nullopt;
  const float single = float(value);
  return negative ? -single : single;
}

}  // namespace lw
