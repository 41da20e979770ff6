// Floating-point numbers to and from text, the same under any locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lw {

// The double nearest to all of `text` ([sign] digits [. digits] [e [sign] digits], a digit before or
// after the point; no blanks); nothing when it is no number. `outOfRange` tells a number too large
// for a double (read as infinity) or too small for a normal one.
std::optional<double> doubleOfText(std::string_view text, bool& outOfRange);

// `value` with exactly `decimals` digits after the point, correctly rounded (ties to even).
std::string fixedText(double value, int decimals);

// The shortest text that reads back as the same single, fixed or scientific, whichever is shorter
// (fixed when equal), as std::to_chars writes it.
std::string shortestText(float value);

}  // namespace lw
