#include "hosts/web/menu_entries.h"

#include "hosts/common/command_line.h"
#include "hosts/web/picture_text.h"
#include "platform/font.h"
#include "platform/keys.h"

namespace lw {

namespace {
constexpr int maxFunctionKey = 10;
constexpr std::string_view entryEnd = "  ";  // entries of a row stand two blanks apart at least
constexpr std::string_view pressEnter = "PRESS ENTER";  // an instruction, taken as an entry for Enter

// The key that "1-..." or "F1-..." to "F10-..." at the start of `text` names.
std::optional<KeyPress> entryKey(std::string_view text) {
  std::size_t dash = text.find('-');
  if (dash == std::string_view::npos || dash + 1 >= text.size() || text[dash + 1] == ' ') return std::nullopt;
  std::string_view name = text.substr(0, dash);
  if (name.size() == 1 && wholeNumber(name, 0, 9)) return KeyPress{name[0], 0};
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return std::nullopt;
  std::optional<std::int64_t> n = wholeNumber(name.substr(1), 1, maxFunctionKey);
  if (!n) return std::nullopt;
  return KeyPress{0, scanFunction(int(*n))};
}

// The key of an instruction "PRESS ENTER ..." at the start of `text`.
std::optional<KeyPress> pressedKey(std::string_view text) {
  if (text.substr(0, pressEnter.size()) != pressEnter) return std::nullopt;
  if (text.size() > pressEnter.size() && text[pressEnter.size()] != ' ') return std::nullopt;
  return KeyPress{keyEnter, 0};
}

// Where the entry that starts at `begin` ends: at two blanks, a cell without a glyph or the row's end.
std::size_t entryEndOf(std::string_view text, std::size_t begin) {
  std::size_t end = begin;
  while (end < text.size() && text[end] != noGlyph && text.substr(end, entryEnd.size()) != entryEnd) ++end;
  while (end > begin && text[end - 1] == ' ') --end;
  return end;
}
}  // namespace

std::vector<MenuEntry> menuEntriesOf(std::string_view text) {
  std::vector<MenuEntry> entries;
  std::size_t at = 0;
  while (at < text.size()) {
    bool wordStart = at == 0 || text[at - 1] == ' ' || text[at - 1] == noGlyph;
    std::optional<KeyPress> key;
    if (wordStart) {
      key = entryKey(text.substr(at));
      if (!key) key = pressedKey(text.substr(at));
    }
    if (!key) {
      ++at;
      continue;
    }
    std::size_t end = entryEndOf(text, at);
    entries.push_back({int(at), int(end), *key});
    at = end;
  }
  return entries;
}

std::optional<KeyPress> menuKeyAt(const Platform& pf, int x, int y) {
  if (pf.cellHeight() <= 0 || x < 0 || y < 0 || x >= pf.width() || y >= pf.height()) return std::nullopt;
  const int column = x / font::cellWidth;
  const int row = y / pf.cellHeight() + 1;
  // The tapped row first, then the nearer of its neighbours.
  const int toward = y % pf.cellHeight() >= pf.cellHeight() / 2 ? 1 : -1;
  for (int r : {row, row + toward, row - toward}) {
    for (const MenuEntry& e : menuEntriesOf(pictureTextRow(pf, r))) {
      if (column >= e.begin - 1 && column <= e.end) return e.key;
    }
  }
  return std::nullopt;
}

}  // namespace lw
