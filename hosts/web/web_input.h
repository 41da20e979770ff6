// Keys and visibility of the page through Emscripten's HTML5 events. Presses wait here until the
// host hands them to the machine, so that nothing touches the machine while its program sleeps.
#pragma once

#include <emscripten/html5.h>

#include <deque>

#include "platform/platform.h"

namespace lw {

class WebInput {
 public:
  // Listen to the canvas's keys and the page's visibility.
  WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Hand every waiting press to the machine; true when there was one.
  bool deliver(Platform& pf);
  // A press waits.
  bool waiting() const { return !keys_.empty(); }
  // Forget the waiting presses.
  void clear() { keys_.clear(); }
  // The page is hidden (another tab, minimised): nothing is shown and the clock rests.
  bool hidden() const { return hidden_; }

 private:
  static EM_BOOL onKeyDown(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

  std::deque<KeyPress> keys_;
  bool hidden_ = false;
};

}  // namespace lw
