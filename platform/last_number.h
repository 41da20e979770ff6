// The machine's files as the program reads them: words separated by blanks, tabs, line ends and
// commas, of which the last decimal number counts; as DOS and Windows editors leave them too: the
// text ends at an end-of-file mark (Ctrl+Z), a UTF-8 byte-order mark before it is skipped, and a NUL
// ends a word.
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

inline constexpr char endOfTextMark = 26;  // Ctrl+Z: DOS's end of a text file

// Where the text a reader sees ends: at the first end-of-file mark, else at the end of the bytes.
std::size_t textEnd(std::string_view bytes);

// The last word that is a number (other words are skipped); nothing when the text holds none. A
// number beyond single range or not finite counts as none.
std::optional<NumberWord> lastNumberWord(std::string_view text);
// The value of that word.
std::optional<float> lastNumber(std::string_view text);

}  // namespace lw
