// The machine's files as the program reads them: words separated by blanks, tabs, line ends and
// commas, of which the last decimal number counts.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace lw {

// A word of the text that reads as a number: where it stands, and its value.
struct NumberWord {
  std::size_t begin = 0, end = 0;
  float value = 0;
};

// The last word that is a number (other words are skipped); nothing when the text holds none. A
// number beyond single range or not finite counts as none.
std::optional<NumberWord> lastNumberWord(std::string_view text);
// The value of that word.
std::optional<float> lastNumber(std::string_view text);

}  // namespace lw
