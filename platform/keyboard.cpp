// The keyboard: the key buffer, readKey, and line input.
#include <algorithm>

#include "platform/decimal.h"
#include "platform/host.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/service_block.h"

namespace lw {

namespace {
constexpr char cursorGlyph = '_';
constexpr std::string_view redoText = "Redo from start";

bool isFunctionEvent(KeyPress key) {
  return key.ch == 0 && key.scan >= scanF1 && key.scan < scanF1 + functionKeyCount;
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

bool Platform::buffers(KeyPress key) const {
  if (key.ch == 0 && key.scan == 0) return false;  // a modifier alone
  return !(isFunctionEvent(key) && slots_[key.scan - scanF1].enabled);
}

void Platform::pressKey(KeyPress key) {
  keySignal_ = true;
  if (!buffers(key)) {
    if (key.scan != 0) queueEvent(key.scan - scanF1);  // an enabled function key
    return;
  }
  if (keyCount_ == keyBufferSize) return;  // a full buffer drops the key, as a keyboard beeps
  keys_[(keyHead_ + keyCount_) % keyBufferSize] = key;
  ++keyCount_;
}

KeyPress Platform::popKey() {
  KeyPress key = keys_[keyHead_];
  keyHead_ = (keyHead_ + 1) % keyBufferSize;
  --keyCount_;
  wakeForKeyRoom();
  return key;
}

std::string Platform::takeKey() {
  if (keyCount_ == 0) return {};
  KeyPress key = popKey();
  if (key.ch != 0) return std::string(1, key.ch);
  return extendedKey(key.scan);
}

std::string Platform::readKey() {
  begin();
  return takeKey();
}

std::string Platform::awaitKey() {
  for (;;) {
    begin();
    if (keyCount_ > 0) return takeKey();
    if (ready_ != 0) continue;  // served at the next read
    // Until the next due step no key can come: those reads would all give "", so the host may
    // sleep (or the virtual clock jump) through them.
    idleTo(due_ - 1);
  }
}

std::string Platform::readLine(std::string_view prompt, bool mark) {
  begin();
  ServiceBlock block(*this);
  readingLine_ = true;
  // Cleared also when the program ends inside the line.
  struct Reading {
    bool& flag;
    ~Reading() { flag = false; }
  } reading{readingLine_};
  std::string shown(prompt);
  if (mark) shown += "? ";
  printText(shown, false);
  const int row = cursorRow_;
  const int startColumn = cursorColumn_;
  // The cells from the start column to the end of the row, the last one included.
  const int room = std::max(0, std::min(maxLineLength, textColumns_ - startColumn + 1));
  std::string line;
  auto cursorAt = [&](char glyph) {
    if (int(line.size()) < room) paintCell(row, startColumn + int(line.size()), static_cast<unsigned char>(glyph));
  };
  cursorAt(cursorGlyph);
  for (;;) {
    keySignal_ = false;
    eventSignal_ = false;
    while (keyCount_ == 0) {
      waitUntil(neverSteps, true);
      keySignal_ = false;
      eventSignal_ = false;
    }
    ++now_;  // each key read is a step
    KeyPress key = popKey();
    if (key.ch == keyEnter) break;
    if (key.ch == keyBackspace) {
      if (line.empty()) continue;
      cursorAt(' ');
      line.pop_back();
      cursorAt(cursorGlyph);
    } else if (key.ch == keyEscape) {
      while (!line.empty()) {
        cursorAt(' ');
        line.pop_back();
      }
      cursorAt(cursorGlyph);
    } else if (isPrintable(key.ch) && int(line.size()) < room) {
      paintCell(row, startColumn + int(line.size()), static_cast<unsigned char>(key.ch));
      line += key.ch;
      cursorAt(cursorGlyph);
    }
  }
  cursorAt(' ');
  cursorRow_ = row;
  newLine();
  return std::string(trimBlanks(line));
}

float Platform::readNumber(std::string_view prompt, bool mark) {
  for (;;) {
    std::string answer = readLine(prompt, mark);
    if (std::optional<float> value = parseDecimal(answer)) return *value;
    printText(redoText, true);
  }
}

}  // namespace lw
