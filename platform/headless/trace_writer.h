// The replay trace: one JSON object per line for each thing the machine did, in order.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "platform/headless/headless_host.h"

namespace lw {

// A JSON string literal of the bytes: quote, backslash and control characters escaped, bytes from
// 128 up as the code points U+0080..U+00FF, so that any text gives valid UTF-8.
std::string jsonString(std::string_view text);

// The records; `t` is machine seconds, written with six decimals.
class TraceWriter {
 public:
  explicit TraceWriter(std::ostream& out) : out_(out) {}

  void mode(double t, int mode);
  void print(double t, int row, int column, int colour, std::string_view text, bool newline);
  // `ticks` as the program asked for them.
  void tone(double t, float hz, float ticks);
  void key(double t, std::string_view name);
  void fileWrite(double t, std::string_view name, std::size_t bytes);
  void end(double t, std::string_view reason);

 private:
  void begin(double t, std::string_view op);

  std::ostream& out_;
};


// The headless backend writing what the machine reports into a trace (none: nothing written).
class TracingHost : public HeadlessHost {
 public:
  TracingHost(LocalTime start, TraceWriter* trace) : HeadlessHost(start), trace_(trace) {}

  void onMode(const Platform& pf, int mode) override;
  void onPrint(const Platform& pf, int row, int column, int colour, std::string_view text,
               bool newline) override;
  void onTone(const Platform& pf, const Tone& tone) override;
  void onFileWrite(const Platform& pf, std::string_view name, std::size_t bytes) override;

  // A key pressed now, by its script name.
  void traceKey(const Platform& pf, std::string_view name);
  // The last record: why the run ended.
  void traceEnd(const Platform& pf, std::string_view reason);

 private:
  TraceWriter* trace_;
};

}  // namespace lw
