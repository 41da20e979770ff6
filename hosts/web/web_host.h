// The browser's backend: machine time follows real time, run from the page's animation frames, and
// the program's waits sleep through Asyncify so that the browser goes on meanwhile. A hidden page
// shows nothing but keeps its time: wherever the browser lets it wake (its timers are throttled),
// the machine is caught up to real time, so that the alarm rings in a background tab.
#pragma once

#include "platform/host.h"
#include "hosts/common/real_time_pace.h"
#include "hosts/common/start_keys.h"
#include "hosts/web/key_screen.h"
#include "hosts/web/printed_text.h"
#include "hosts/web/screen_reading.h"
#include "hosts/web/web_input.h"
#include "hosts/web/web_screen.h"

namespace lw {

class WebHost : public Host {
 public:
  // `startKeys` are pressed as the program comes to read them.
  WebHost(WebScreen& screen, WebInput& input, StartKeys& startKeys, Steps stepsPerSecond);

  Steps sync(Platform& pf) override;
  Steps idleUntil(Platform& pf, Steps deadline) override;
  LocalTime localTime(const Platform& pf) override;
  void onFileWrite(const Platform& pf, std::string_view name, std::size_t bytes) override;
  void onMode(const Platform& pf, int mode) override;
  void onPrint(const Platform& pf, int row, int column, int colour, std::string_view text, bool newline) override;

  // Sleep until a key comes, keeping the ended machine's last picture on the canvas; the key is
  // not given to any machine.
  void awaitAnyKey(Platform& pf);

 private:
  bool hidden();                          // the page is hidden; shown again, all is painted anew
  double maxLag(bool hidden) const;       // behind real time by more, the machine skips ahead
  void nextFrame(const Platform& pf);     // sleep to the next animation frame and show it
  void sleep(double seconds);             // let the browser run; a key may end it early
  bool takeInput(Platform& pf);           // presses and screenshot requests; true when a key came
  void takeTones(Platform& pf);
  void reportKeyScreen(const Platform& pf);  // the page's key bar follows the machine
  void reportReading(const Platform& pf);    // and so do its words for a screen reader
  void saveScreenshot(const Platform& pf);

  WebScreen& screen_;
  WebInput& input_;
  StartKeys& startKeys_;
  RealTimePace pace_;
  double yieldSeconds_;   // when the browser last had its turn
  KeyScreenState keyScreen_;
  PrintedText printed_;
  ScreenReading reading_;
  double readSeconds_ = 0;  // when the screen was last read
  bool wasHidden_ = false;
};

}  // namespace lw
