#include "platform/decimal.h"

#include <cmath>
#include <limits>

#include "platform/number_text.h"

namespace lw {

std::optional<float> parseDecimal(std::string_view text) {
  bool outOfRange = false;  // a value too small for a single reads as 0 all the same
  std::optional<double> read = doubleOfText(text, outOfRange);
  if (!read || !(std::fabs(*read) <= double(std::numeric_limits<float>::max()))) return std::nullopt;
  return float(*read);
}

}  // namespace lw
