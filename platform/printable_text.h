// Bytes from outside (a script, an option, a file name, a file's content) made safe to show in a
// message on a terminal: nothing in them can move the cursor, set a title or flood the screen.
#pragma once

#include <string>
#include <string_view>

namespace lw {

inline constexpr std::size_t maxShownBytes = 80;  // of an input shown in a message, ellipsis included

// Appends the escape of a control byte as the trace writes it: \n, \t, \r, else \u00XX.
void appendControlEscape(std::string& out, unsigned char byte);

// The bytes as a message shows them: UTF-8 as it is, but controls (C0, DEL, C1), line separators and
// direction marks escaped as \uXXXX (\n, \t, \r by name), a byte that is no UTF-8 as \u00XX (the
// trace's code point for it) and a backslash doubled; cut to maxShownBytes with "..." when longer.
std::string printable(std::string_view bytes);

// printable() in single quotes, a quote inside escaped as \', as messages name what they were given.
std::string quoted(std::string_view bytes);

}  // namespace lw
