/*
 * Queues the page's keys and taps as the browser reports them, until the host calls deliver. The
 * static callbacks get the object back from the pointer given at registration, store what happened
 * and call lw_wake. Which keys to take is decided on arrival, which menu entry a tap hit only at
 * delivery.
 */
#include "hosts/web/web_input.h"

#include "hosts/web/dom_keys.h"
#include "hosts/web/menu_entries.h"
#include "hosts/web/page.h"

namespace lw {

namespace {
constexpr const char* canvasTarget = "#canvas";
}  // namespace

WebInput::WebInput() {
  EmscriptenVisibilityChangeEvent status{};
  // The callback reports changes alone, so the state at the start is asked for here; if that
  // fails, the page counts as shown.
  if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = status.hidden;
  emscripten_set_keydown_callback(canvasTarget, this, true, &WebInput::onKeyDown);
  emscripten_set_click_callback(canvasTarget, this, true, &WebInput::onClick);
  emscripten_set_visibilitychange_callback(this, true, &WebInput::onVisibility);
}

bool WebInput::deliver(Platform& pf) {
  bool any = false;
  for (; !inputs_.empty(); inputs_.pop_front()) {
    const Input& in = inputs_.front();
    std::optional<KeyPress> key = in.key;
    // A share of 0.5 on a picture 640 wide gives x 320; a tap that hits no entry is dropped and
    // does not count.
    if (!key) key = menuKeyAt(pf, int(in.tapX * pf.width()), int(in.tapY * pf.height()));
    if (!key) continue;
    pf.pressKey(*key);
    any = true;
  }
  return any;
}

// True keeps the browser's own use of the key (help, find, reload, going back) from happening.
EM_BOOL WebInput::onKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  if (pageKeyOf(event->key, event->altKey) == PageKey::ToggleFullScreen) {
    // A held key toggles once, yet its repeats are still kept from the browser.
    if (!event->repeat) lw_toggle_full_screen();
    return EM_TRUE;
  }
  std::optional<KeyPress> press = machineKeyOf(event->key);
  if (!press) return EM_FALSE;
  bool modifierAlone = press->ch == 0 && press->scan == 0;
  // A held modifier is queued once, not at each repeat.
  if (modifierAlone && event->repeat) return EM_FALSE;
  if (!modifierAlone && browserKeeps(event->key, event->ctrlKey, event->altKey, event->metaKey)) return EM_FALSE;
  input.inputs_.push_back({*press});
  lw_wake();
  return modifierAlone ? EM_FALSE : EM_TRUE;
}

EM_BOOL WebInput::onClick(int, const EmscriptenMouseEvent* event, void* self) {
  double width = 0, height = 0;
  // The shares are taken by dividing by this size, so a click without a usable one is dropped.
  if (emscripten_get_element_css_size(canvasTarget, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS || width <= 0 ||
      height <= 0) {
    return EM_FALSE;
  }
  static_cast<WebInput*>(self)->inputs_.push_back({std::nullopt, double(event->targetX) / width,
                                                   double(event->targetY) / height});
  lw_wake();
  return EM_FALSE;
}

EM_BOOL WebInput::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  static_cast<WebInput*>(self)->hidden_ = event->hidden;
  lw_wake();
  return EM_FALSE;
}

}  // namespace lw
