/*
 * Stores what the machine reports to its host in lists that tests search and compare, and converts
 * between key strings and presses. The lists only grow, so a test sees the events since the host
 * was made unless it clears them.
 */
#include "tests/support/recording_host.h"

#include "platform/keys.h"

namespace lw::test {

void RecordingHost::onPrint(const Platform& pf, int row, int column, int colour, std::string_view text,
                            bool newline) {
  // The text is copied, since a string_view does not own its characters.
  prints.push_back({row, column, colour, std::string(text), newline, pf.seconds()});
}

void RecordingHost::onTone(const Platform&, const Tone& tone) { tones.push_back(tone); }

void RecordingHost::onMode(const Platform&, int mode) { modes.push_back(mode); }

std::vector<Printed> RecordingHost::printsOf(std::string_view text) const {
  std::vector<Printed> found;
  for (const Printed& p : prints)
    if (p.text == text) found.push_back(p);
  return found;
}

std::ostream& operator<<(std::ostream& os, const Text& t) {
  return os << '"' << t.text << "\"@" << t.row << ',' << t.column << '/' << t.colour;
}

std::vector<Text> textsOf(const std::vector<Printed>& prints) {
  std::vector<Text> out;
  for (const Printed& p : prints) out.push_back({p.text, p.row, p.column, p.colour});
  return out;
}

KeyPress keyOf(std::string_view key) {
  // Two characters starting with NUL are an extended key: the second is its scan code. Otherwise
  // the first character counts, and an empty string gives a press with both fields 0.
  if (key.size() == 2 && key[0] == '\0') return KeyPress{0, std::uint8_t(key[1])};
  return KeyPress{key.empty() ? char(0) : key[0], 0};
}

KeyPress functionKeyPress(int k) { return KeyPress{0, scanFunction(k)}; }

}  // namespace lw::test
