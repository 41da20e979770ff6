// Floating-point numbers to and from text through the C library, whose conversions are exact on
// every system; not every C++ library has them in <charconv>.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lw {

// The double that all of `text` spells (plain decimal digits, a point, an exponent; no blanks);
// nothing when it is no number. `outOfRange` tells a number too large or too small for a double.
std::optional<double> doubleOfText(std::string_view text, bool& outOfRange);

// `value` with exactly `decimals` digits after the point, correctly rounded.
std::string fixedText(double value, int decimals);

// The shortest text that reads back as the same single, fixed or scientific, whichever is shorter
// (fixed when equal), as std::to_chars writes it.
std::string shortestText(float value);

}  // namespace lw
