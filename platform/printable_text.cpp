#include "platform/printable_text.h"

#include <cstdint>

namespace lw {

namespace {
constexpr std::string_view ellipsis = "...";
constexpr std::string_view hexDigits = "0123456789abcdef";

void appendUnicodeEscape(std::string& out, std::uint32_t code) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += hexDigits[(code >> shift) & 0xf];
}

// Beyond C0 and DEL: a code point a terminal would act on (C1), or that breaks or reorders the line.
bool actsOnTerminal(std::uint32_t code) {
  return (code >= 0x80 && code <= 0x9f) || code == 0x061c || code == 0x200e || code == 0x200f ||
         (code >= 0x2028 && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
}

// The well-formed UTF-8 sequences by their first byte: their length and their second byte's range.
struct Lead {
  unsigned first, last;
  std::size_t length;
  unsigned low, high;
};
constexpr Lead leads[] = {
    {0xc2, 0xdf, 2, 0x80, 0xbf}, {0xe0, 0xe0, 3, 0xa0, 0xbf}, {0xe1, 0xec, 3, 0x80, 0xbf},
    {0xed, 0xed, 3, 0x80, 0x9f}, {0xee, 0xef, 3, 0x80, 0xbf}, {0xf0, 0xf0, 4, 0x90, 0xbf},
    {0xf1, 0xf3, 4, 0x80, 0xbf}, {0xf4, 0xf4, 4, 0x80, 0x8f},
};

// The length of the well-formed UTF-8 sequence at `at`, with its code point; 0 when there is none.
std::size_t utf8At(std::string_view bytes, std::size_t at, std::uint32_t& code) {
  const auto byte = [&](std::size_t i) { return unsigned(static_cast<unsigned char>(bytes[i])); };
  code = byte(at);
  if (code < 0x80) return 1;
  for (const Lead& lead : leads) {
    if (code < lead.first || code > lead.last) continue;
    if (at + lead.length > bytes.size()) return 0;
    code &= 0xffu >> (lead.length + 1);
    for (std::size_t i = 1; i < lead.length; ++i) {
      const unsigned next = byte(at + i);
      if (next < (i == 1 ? lead.low : 0x80) || next > (i == 1 ? lead.high : 0xbf)) return 0;
      code = (code << 6) | (next & 0x3f);
    }
    return lead.length;
  }
  return 0;
}

// The bytes shown, each character or escape whole; `quote` (if any) escaped too.
std::string shown(std::string_view bytes, char quote) {
  std::string out;
  std::size_t fits = 0;  // how much of `out` leaves room for the ellipsis
  for (std::size_t at = 0; at < bytes.size();) {
    std::uint32_t code = 0;
    const std::size_t length = utf8At(bytes, at, code);
    if (length == 0) {
      appendUnicodeEscape(out, static_cast<unsigned char>(bytes[at]));
    } else if (code < 0x20 || code == 0x7f) {
      appendControlEscape(out, static_cast<unsigned char>(code));
    } else if (actsOnTerminal(code)) {
      appendUnicodeEscape(out, code);
    } else {
      if (code == '\\' || (quote != 0 && code == std::uint32_t(quote))) out += '\\';
      out.append(bytes.substr(at, length));
    }
    at += length == 0 ? 1 : length;
    if (out.size() > maxShownBytes) {
      out.resize(fits);
      return out.append(ellipsis);
    }
    if (out.size() <= maxShownBytes - ellipsis.size()) fits = out.size();
  }
  return out;
}
}  // namespace

void appendControlEscape(std::string& out, unsigned char byte) {
  if (byte == '\n') {
    out += "\\n";
  } else if (byte == '\t') {
    out += "\\t";
  } else if (byte == '\r') {
    out += "\\r";
  } else {
    appendUnicodeEscape(out, byte);
  }
}

std::string printable(std::string_view bytes) { return shown(bytes, 0); }

std::string quoted(std::string_view bytes) { return std::string("'").append(shown(bytes, '\'')).append("'"); }

}  // namespace lw
