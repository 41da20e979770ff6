#include "hosts/web/web_input.h"

#include "hosts/web/dom_keys.h"
#include "hosts/web/page.h"

namespace lw {

namespace {
constexpr const char* canvasTarget = "#canvas";
}  // namespace

WebInput::WebInput() {
  EmscriptenVisibilityChangeEvent status{};
  if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = status.hidden;
  emscripten_set_keydown_callback(canvasTarget, this, true, &WebInput::onKeyDown);
  emscripten_set_visibilitychange_callback(this, true, &WebInput::onVisibility);
}

bool WebInput::deliver(Platform& pf) {
  bool any = !keys_.empty();
  while (!keys_.empty()) {
    pf.pressKey(keys_.front());
    keys_.pop_front();
  }
  return any;
}

// True keeps the browser's own use of the key (help, find, reload, going back) from happening.
EM_BOOL WebInput::onKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  if (pageKeyOf(event->key, event->altKey) == PageKey::ToggleFullScreen) {
    if (!event->repeat) lw_toggle_full_screen();
    return EM_TRUE;
  }
  std::optional<KeyPress> press = machineKeyOf(event->key);
  bool typed = event->key[0] != '\0' && event->key[1] == '\0';
  // Shortcuts with Ctrl or the command key stay the browser's (reload, new tab, copy).
  if (!press || (typed && (event->ctrlKey || event->metaKey))) return EM_FALSE;
  bool modifierAlone = press->ch == 0 && press->scan == 0;
  if (modifierAlone && event->repeat) return EM_FALSE;
  input.keys_.push_back(*press);
  lw_wake();
  return modifierAlone ? EM_FALSE : EM_TRUE;
}

EM_BOOL WebInput::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  static_cast<WebInput*>(self)->hidden_ = event->hidden;
  lw_wake();
  return EM_FALSE;
}

}  // namespace lw
