// Decimal numbers as the program reads them, whatever the locale.
#pragma once

#include <optional>
#include <string_view>

namespace lw {

// The whole text as [sign] digits [. digits] [e [sign] digits], with a digit before or after the point,
// as a single; a value too small for a single reads as 0, one too large (or any other text) as none.
std::optional<float> parseDecimal(std::string_view text);

}  // namespace lw
