/*
 * Turns the graphic speed into a short decimal text and back through one small file: loading takes
 * the last number the file holds, and saving replaces the whole file with a single line.
 */
#include "graphic/speed_file.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/last_number.h"
#include "platform/number_text.h"

namespace lw {
namespace {

constexpr int significantDigits = 7;

}  // namespace

std::string speedText(float value) {
  // log10 of 0 is minus infinity, which has no int value, so zero and non-finite values must leave
  // before it.
  if (value == 0 || !std::isfinite(value)) return "0";
  int leading = int(std::floor(std::log10(std::fabs(value))));
  // 0.08 has leading -2, so 8 decimals keep its seven digits, and trimming leaves .08.
  int decimals = std::max(0, significantDigits - 1 - leading);
  std::string text = fixedText(double(value), decimals);
  // Whole numbers keep their zeros: 10000000 gets no decimals, hence no point.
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
  std::string reason;
  if (!s.pf.replaceFile(speedFileName, speedText(s.show.graphicSpeed) + "\r\n", reason)) {
    std::cerr << "lumenwatch: could not save the graphic speed in " << speedFileName << ": " << reason << '\n';
  } else if (!reason.empty()) {
    std::cerr << "lumenwatch: saved the graphic speed in " << speedFileName << ", but " << reason << '\n';
  }
}

}  // namespace lw
