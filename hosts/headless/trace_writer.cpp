/*
 * Writes machine events as lines of JSON and presses the start-up keys while the program runs.
 * TracingHost receives each event from the platform, stamps it with the machine's seconds and
 * passes it to the TraceWriter when there is one. It also looks for start keys that are due at
 * every sync and idle, and shortens the step limits it returns or passes on while some remain. The
 * pointers to the writer and the start keys are borrowed, so both must outlive the host's use of
 * them.
 */
#include "hosts/headless/trace_writer.h"

#include <algorithm>

#include "platform/number_text.h"
#include "platform/printable_text.h"

namespace lw {

namespace {
constexpr int secondsDecimals = 6;
constexpr double startKeysLookSeconds = 1.0 / 60;  // as often as a window shows frames

const char* boolText(bool value) { return value ? "true" : "false"; }
}  // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    unsigned byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      appendControlEscape(out, static_cast<unsigned char>(byte));
    } else if (byte >= 0x80) {  // the byte as a Latin-1 code point, two bytes of UTF-8
      // Byte 0xE9 becomes 0xC3 0xA9: its top two bits go into the first byte, its low six into the
      // second.
      out += char(0xc0 | (byte >> 6));
      out += char(0x80 | (byte & 0x3f));
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

// Leaves the object open: each record adds its fields, then the closing brace and newline. The op
// is written unescaped, so it must be a plain word.
void TraceWriter::begin(double t, std::string_view op) {
  out_ << "{\"t\":" << fixedText(t, secondsDecimals) << ",\"op\":\"" << op << '"';
}

void TraceWriter::mode(double t, int mode) {
  begin(t, "mode");
  out_ << ",\"mode\":" << mode << "}\n";
}

void TraceWriter::print(double t, int row, int column, int colour, std::string_view text, bool newline) {
  begin(t, "print");
  out_ << ",\"row\":" << row << ",\"col\":" << column << ",\"colour\":" << colour
       << ",\"text\":" << jsonString(text) << ",\"newline\":" << boolText(newline) << "}\n";
}

void TraceWriter::tone(double t, float hz, float ticks) {
  begin(t, "tone");
  // The stream's default of six significant digits could lose part of a float, so the numbers are
  // turned to text first.
  out_ << ",\"hz\":" << shortestText(hz) << ",\"ticks\":" << shortestText(ticks) << "}\n";
}

void TraceWriter::key(double t, std::string_view name) {
  begin(t, "key");
  out_ << ",\"key\":" << jsonString(name) << "}\n";
}

void TraceWriter::fileWrite(double t, std::string_view name, std::size_t bytes) {
  begin(t, "file");
  out_ << ",\"action\":\"write\",\"name\":" << jsonString(name) << ",\"bytes\":" << bytes << "}\n";
}

void TraceWriter::fileWriteFailed(double t, std::string_view name, std::string_view reason) {
  begin(t, "file");
  out_ << ",\"action\":\"failed\",\"name\":" << jsonString(name) << ",\"reason\":" << jsonString(reason) << "}\n";
}

void TraceWriter::end(double t, std::string_view reason) {
  begin(t, "end");
  out_ << ",\"reason\":" << jsonString(reason) << "}\n";
}

void TracingHost::onMode(const Platform& pf, int mode) {
  if (trace_ != nullptr) trace_->mode(pf.seconds(), mode);
}

void TracingHost::onPrint(const Platform& pf, int row, int column, int colour, std::string_view text,
                          bool newline) {
  if (trace_ != nullptr) trace_->print(pf.seconds(), row, column, colour, text, newline);
}

void TracingHost::onTone(const Platform& pf, const Tone& tone) {
  if (trace_ != nullptr) trace_->tone(pf.seconds(), tone.hz, tone.ticks);  // it starts now
}

void TracingHost::onFileWrite(const Platform& pf, std::string_view name, std::size_t bytes) {
  if (trace_ != nullptr) trace_->fileWrite(pf.seconds(), name, bytes);
}

void TracingHost::onFileWriteFailed(const Platform& pf, std::string_view name, std::string_view reason) {
  // Set even without a trace, because runReplay takes its exit code from it.
  fileWriteFailed_ = true;
  if (trace_ != nullptr) trace_->fileWriteFailed(pf.seconds(), name, reason);
}

// Keys that are due are pressed before the base class syncs, and the next sync comes no later than
// the next look.
Steps TracingHost::sync(Platform& pf) {
  feedStartKeys(pf, false);
  return std::min(HeadlessHost::sync(pf), nextLook(pf));
}

Steps TracingHost::idleUntil(Platform& pf, Steps deadline) {
  // Once a key is pressed there is no idling: returning the present step lets the program go on
  // and read it.
  if (feedStartKeys(pf, true)) return pf.now();
  return HeadlessHost::idleUntil(pf, std::min(deadline, nextLook(pf)));
}

Steps TracingHost::nextLook(const Platform& pf) const {
  // With no keys left, neverSteps lets the other limit win in each min.
  if (startKeys_ == nullptr || startKeys_->done()) return neverSteps;
  // At a low step rate a sixtieth of a second can be less than one step; at least 1 keeps the next
  // look ahead of the present.
  return pf.now() + std::max<Steps>(1, pf.toSteps(startKeysLookSeconds));
}

bool TracingHost::feedStartKeys(Platform& pf, bool waiting) {
  if (startKeys_ == nullptr) return false;
  std::vector<StartKey> keys = startKeys_->due(pf, waiting);
  for (const StartKey& key : keys) {
    // Traced before it is pressed, so its record comes ahead of anything the press sets off.
    traceKey(pf, key.name);
    pf.pressKey(key.press);
  }
  return !keys.empty();
}

void TracingHost::traceKey(const Platform& pf, std::string_view name) {
  if (trace_ != nullptr) trace_->key(pf.seconds(), name);
}

// Must come before the trace output is finished, as the record still has to be flushed with the
// rest.
void TracingHost::traceEnd(const Platform& pf, std::string_view reason) {
  if (trace_ != nullptr) trace_->end(pf.seconds(), reason);
}

}  // namespace lw
