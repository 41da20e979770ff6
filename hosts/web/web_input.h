// Keys, taps and visibility of the page through Emscripten's HTML5 events. Presses and taps wait
// here until the host hands them to the machine, so that nothing touches the machine while its
// program sleeps.
#pragma once

#include <emscripten/html5.h>

#include <deque>
#include <optional>

#include "platform/platform.h"

namespace lw {

class WebInput {
 public:
  // Listen to the canvas's keys and clicks and the page's visibility.
  WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Hand every waiting press to the machine, a tap as the key of the menu entry it hit; true when
  // there was one.
  bool deliver(Platform& pf);
  // A press or tap waits.
  bool waiting() const { return !inputs_.empty(); }
  // Forget the waiting presses and taps.
  void clear() { inputs_.clear(); }
  // The page is hidden (another tab, minimised): nothing is shown and the clock rests.
  bool hidden() const { return hidden_; }

 private:
  // A press, or a tap at a share of the picture's width and height.
  struct Input {
    std::optional<KeyPress> key;
    double tapX = 0, tapY = 0;
  };
  static EM_BOOL onKeyDown(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL onClick(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

  std::deque<Input> inputs_;
  bool hidden_ = false;
};

}  // namespace lw
