// The browser's backend: machine time follows real time, run from the page's animation frames, and
// the program's waits sleep through Asyncify so that the browser goes on meanwhile. A hidden page
// costs nothing: the clock rests and forgives the lag when it is shown again.
#pragma once

#include "platform/host.h"
#include "hosts/common/real_time_pace.h"
#include "hosts/web/web_input.h"
#include "hosts/web/web_screen.h"

namespace lw {

class WebHost : public Host {
 public:
  WebHost(WebScreen& screen, WebInput& input, Steps stepsPerSecond);

  Steps sync(Platform& pf) override;
  Steps idleUntil(Platform& pf, Steps deadline) override;
  LocalTime localTime(const Platform& pf) override;
  void onFileWrite(const Platform& pf, std::string_view name, std::size_t bytes) override;

  // Sleep until a key comes; the key is not given to any machine.
  void awaitAnyKey();

 private:
  void restWhileHidden();                 // sleep while the page is hidden, then forgive the lag
  void nextFrame(const Platform& pf);     // sleep to the next animation frame and show it
  void sleep(double seconds);             // let the browser run; a key may end it early
  bool takeInput(Platform& pf);           // presses and screenshot requests; true when a key came
  void takeTones(Platform& pf);
  void saveScreenshot(const Platform& pf);

  WebScreen& screen_;
  WebInput& input_;
  RealTimePace pace_;
  double yieldSeconds_;   // when the browser last had its turn
};

}  // namespace lw
