#include "platform/last_number.h"

#include <algorithm>

#include "platform/decimal.h"

namespace lw {

namespace {
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";  // UTF-8's, as Windows editors begin a file

bool isWordSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }
}  // namespace

std::size_t textEnd(std::string_view bytes) { return std::min(bytes.find(endOfTextMark), bytes.size()); }

std::optional<NumberWord> lastNumberWord(std::string_view text) {
  text = text.substr(0, textEnd(text));
  std::optional<NumberWord> last;
  std::size_t i = text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
  while (i < text.size()) {
    while (i < text.size() && isWordSeparator(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !isWordSeparator(text[i]) && text[i] != '\0') ++i;
    const std::size_t end = i;
    // A NUL ends the word, and what follows it up to a separator is none: the padding of a record,
    // the second byte of a UTF-16 character, a block a crash left unwritten.
    while (i < text.size() && !isWordSeparator(text[i])) ++i;
    if (end > start) {
      if (std::optional<float> n = parseDecimal(text.substr(start, end - start))) last = NumberWord{start, end, *n};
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
