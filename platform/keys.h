// Key codes as readKey gives them.
#pragma once

#include <cstdint>
#include <string>

namespace lw {

// Ordinary keys as their single character.
inline constexpr char keyEnter = 13;
inline constexpr char keyBackspace = 8;
inline constexpr char keyTab = 9;
inline constexpr char keyEscape = 27;

// Scan codes of extended keys, which readKey gives after a '\0'.
inline constexpr std::uint8_t scanF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t scanHome = 71;
inline constexpr std::uint8_t scanUp = 72;
inline constexpr std::uint8_t scanPgUp = 73;
inline constexpr std::uint8_t scanLeft = 75;
inline constexpr std::uint8_t scanRight = 77;
inline constexpr std::uint8_t scanEnd = 79;
inline constexpr std::uint8_t scanDown = 80;
inline constexpr std::uint8_t scanPgDn = 81;
inline constexpr std::uint8_t scanIns = 82;
inline constexpr std::uint8_t scanDel = 83;

// The scan code of function key n (1..10).
constexpr std::uint8_t scanFunction(int n) { return std::uint8_t(scanF1 + n - 1); }

// The text readKey gives for an extended key.
inline std::string extendedKey(std::uint8_t scan) { return std::string{'\0', char(scan)}; }

// Printable ASCII: the characters that have glyphs and that the keyboard types.
constexpr bool isPrintable(char c) { return c >= ' ' && c <= '~'; }

// True for Escape alone, as readKey or awaitKey give it.
inline bool isEscape(const std::string& key) { return key.size() == 1 && key[0] == keyEscape; }

}  // namespace lw
