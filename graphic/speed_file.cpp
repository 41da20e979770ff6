#include "graphic/speed_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>

namespace lw {
namespace {

constexpr int significantDigits = 7;

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the digit run starting at i.
std::size_t digitRun(std::string_view t, std::size_t i) {
  std::size_t n = 0;
  while (i + n < t.size() && isDigit(t[i + n])) ++n;
  return n;
}

// Whole token is [sign] digits [. digits] [e [sign] digits], with a digit before or after the point.
bool isDecimal(std::string_view t) {
  std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  std::size_t whole = digitRun(t, i);
  i += whole;
  std::size_t fraction = 0;
  if (i < t.size() && t[i] == '.') {
    fraction = digitRun(t, i + 1);
    i += 1 + fraction;
  }
  if (whole + fraction == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent = digitRun(t, i);
    if (exponent == 0) return false;
    i += exponent;
  }
  return i == t.size();
}

// from_chars is locale-independent; it takes no '+'.
std::optional<float> toNumber(std::string_view t) {
  if (!isDecimal(t)) return std::nullopt;
  if (t[0] == '+') t.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> lastNumber(std::string_view text) {
  std::optional<float> last;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isSeparator(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !isSeparator(text[i])) ++i;
    if (i > start) {
      if (auto n = toNumber(text.substr(start, i - start))) last = n;
    }
  }
  return last;
}

std::string speedText(float value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  int leading = int(std::floor(std::log10(std::fabs(value))));
  int decimals = std::max(0, significantDigits - 1 - leading);
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                 decimals);
  std::string text = ec == std::errc{} ? std::string(buffer, end) : "0";
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  std::size_t digits = text[0] == '-' ? 1 : 0;
  if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
  return text;
}

void loadGraphicSpeed(ClockState& s) {
  s.pf.touchFile(speedFileName);  // a missing file is created empty; failure reads as no number
  if (auto bytes = s.pf.readFile(speedFileName)) {
    if (auto n = lastNumber(*bytes)) s.show.graphicSpeed = *n;
  }
}

void saveGraphicSpeed(ClockState& s) {
  if (!s.pf.replaceFile(speedFileName, speedText(s.show.graphicSpeed) + "\r\n")) {
    std::cerr << "lumenwatch: could not save the graphic speed in " << speedFileName << '\n';
  }
}

}  // namespace lw
