/*
 * Finds the last word of a text that parses as a decimal number, in one forward scan where each
 * hit overwrites the one before. lastNumber takes its result from lastNumberWord and drops the
 * position.
 */
#include "platform/last_number.h"

#include "platform/decimal.h"

namespace lw {

namespace {
bool isWordSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }
}  // namespace

std::optional<NumberWord> lastNumberWord(std::string_view text) {
  std::optional<NumberWord> last;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isWordSeparator(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !isWordSeparator(text[i])) ++i;
    // Separators at the end of the text leave an empty word here, which is not parsed.
    if (i > start) {
      if (std::optional<float> n = parseDecimal(text.substr(start, i - start))) last = NumberWord{start, i, *n};
    }
  }
  return last;
}

std::optional<float> lastNumber(std::string_view text) {
  std::optional<NumberWord> word = lastNumberWord(text);
  if (!word) return std::nullopt;
  return word->value;
}

}  // namespace lw
