#include "graphic/speed_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>

#include "platform/decimal.h"
#include "platform/number_text.h"

namespace lw {
namespace {

constexpr int significantDigits = 7;

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }
}  // namespace

std::optional<float> lastNumber(std::string_view text) {
  std::optional<float> last;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isSeparator(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !isSeparator(text[i])) ++i;
    if (i > start) {
      if (auto n = parseDecimal(text.substr(start, i - start))) last = n;
    }
  }
  return last;
}

std::string speedText(float value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  int leading = int(std::floor(std::log10(std::fabs(value))));
  int decimals = std::max(0, significantDigits - 1 - leading);
  std::string text = fixedText(double(value), decimals);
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
