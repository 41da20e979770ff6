/*
 * Converts floating-point numbers to and from text with snprintf, strtof and strtod. shortestText
 * takes the fewest digits that read back from shortestDigits, lays them out in fixed and in
 * scientific form, and returns the shorter. doubleOfText accepts a text only when strtod consumes
 * all of it.
 */
#include "platform/number_text.h"

#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstdlib>

namespace lw {

namespace {
constexpr int maxFloatDigits = 9;  // enough for every single to read back

// The shortest digits of a single with its decimal exponent: 1.25e-3 is "125" and -3.
struct Digits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

Digits shortestDigits(float value) {
  char text[32];
  // One digit more each round until the text reads back as the same single: 0.1f stops at once
  // with "1e-01", digits "1" and exponent -1.
  for (int digits = 1;; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, double(value));
    if (digits == maxFloatDigits || std::strtof(text, nullptr) == value) break;
  }
  Digits d;
  const char* p = text;
  if (*p == '-') d.negative = true, ++p;
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  d.exponent = std::atoi(p + 1);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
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
  const std::string copy(text);
  // Keeps out blanks, hexadecimal, "inf" and "nan", which strtod would take.
  if (copy.empty() || copy.find_first_not_of("0123456789.eE+-") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  outOfRange = errno == ERANGE;
  return value;
}

std::string fixedText(double value, int decimals) {
  // Room for the 309 whole digits of the largest double and up to 88 decimals; snprintf cuts off
  // anything longer.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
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
