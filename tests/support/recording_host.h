// A headless host that keeps what the machine printed, sounded and switched, for tests.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"

namespace lw::test {

// One print: its cell, colour and text, whether a newline followed, and its machine time.
struct Printed {
  int row, column, colour;
  std::string text;
  bool newline;
  double seconds;
};

// Keeps every print, tone and mode switch in order; otherwise the headless host.
struct RecordingHost : HeadlessHost {
  using HeadlessHost::HeadlessHost;

  std::vector<Printed> prints;  // every print, oldest first
  std::vector<Tone> tones;      // every tone, oldest first
  std::vector<int> modes;       // every screen mode switched to

  // Record the event as it comes.
  void onPrint(const Platform& pf, int row, int column, int colour, std::string_view text,
               bool newline) override;
  void onTone(const Platform& pf, const Tone& tone) override;
  void onMode(const Platform& pf, int mode) override;

  // The prints whose text is exactly `text`.
  std::vector<Printed> printsOf(std::string_view text) const;
};

// A print's text, place and colour, comparable as a whole and shown in failure messages.
struct Text {
  std::string text;
  int row, column, colour;
  bool operator==(const Text&) const = default;
};
// Show the text and its place as "text"@row,column/colour.
std::ostream& operator<<(std::ostream& os, const Text& t);
// The prints as texts with their places, in print order.
std::vector<Text> textsOf(const std::vector<Printed>& prints);

// Press a key given as readKey would give it ("1", or extendedKey(scan)).
KeyPress keyOf(std::string_view key);
// F-key k (1..10) as a press.
KeyPress functionKeyPress(int k);
// Whether two presses are the same key.
inline bool sameKey(KeyPress a, KeyPress b) { return a.ch == b.ch && a.scan == b.scan; }
// Whether a press came and is the key `b`.
inline bool sameKey(const std::optional<KeyPress>& a, KeyPress b) { return a && sameKey(*a, b); }

}  // namespace lw::test
