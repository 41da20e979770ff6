// The replay trace: one JSON object per line for each thing the machine did, in order.
#pragma once

#include <locale>
#include <ostream>
#include <string>
#include <string_view>

#include "hosts/headless/headless_host.h"
#include "hosts/common/start_keys.h"

namespace lw {

// A JSON string literal of the bytes: quote, backslash and control characters escaped, bytes from
// 128 up as the code points U+0080..U+00FF, so that any text gives valid UTF-8.
std::string jsonString(std::string_view text);

// The records; `t` is machine seconds, written with six decimals.
class TraceWriter {
 public:
  // Numbers go into `out` in the classic locale, whatever the global one.
  explicit TraceWriter(std::ostream& out) : out_(out) { out_.imbue(std::locale::classic()); }

  void mode(double t, int mode);
  void print(double t, int row, int column, int colour, std::string_view text, bool newline);
  // `ticks` as the program asked for them.
  void tone(double t, float hz, float ticks);
  void key(double t, std::string_view name);
  void fileWrite(double t, std::string_view name, std::size_t bytes);
  void fileWriteFailed(double t, std::string_view name, std::string_view reason);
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
  void onFileWriteFailed(const Platform& pf, std::string_view name, std::string_view reason) override;
  // Syncs come at least once a frame while start keys wait, so that they are pressed in time.
  Steps sync(Platform& pf) override;
  Steps idleUntil(Platform& pf, Steps deadline) override;

  // Press these start keys as the program comes to read them; they must outlive the run.
  void pressStartKeys(StartKeys& keys) { startKeys_ = &keys; }

  // A key pressed now, by its script name.
  void traceKey(const Platform& pf, std::string_view name);
  // The last record: why the run ended.
  void traceEnd(const Platform& pf, std::string_view reason);
  // Whether the program failed to save a file during the run.
  bool fileWriteFailed() const { return fileWriteFailed_; }

 private:
  bool feedStartKeys(Platform& pf, bool waiting);  // true when a key was pressed
  Steps nextLook(const Platform& pf) const;        // when to look again for the start keys

  TraceWriter* trace_;
  StartKeys* startKeys_ = nullptr;
  bool fileWriteFailed_ = false;
};

}  // namespace lw
