/*
 * Turns the events of one Wayland seat into events on SDL's queue. The compositor's capabilities
 * event makes take create or drop the keyboard and pointer, whose listeners then update the shared
 * Seat and push key, focus and motion events. Key presses mean something only after a keymap has
 * come, since text and symbols are looked up in its xkb state. Wayland leaves key repeat to the
 * client, so a press records when it is next due and repeatKeys, called with the same clock, sends
 * it. The pointer's image is set again at each entry, as the protocol requires.
 */
#include "hosts/sdl/wayland/wayland_input.h"

#include <SDL_events.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-cursor.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "hosts/common/pace_figures.h"
#include "hosts/sdl/wayland/xkb_keys.h"

namespace lw {

namespace {
// Repeat info and release came with this version.
constexpr std::uint32_t seatVersion = 5;
// wl_keyboard and wl_pointer have a release request from this version on; asking an older object
// for it would be a protocol error.
constexpr std::uint32_t releaseVersion = 3;
// Wayland sends evdev key codes, and xkb counts the same keys 8 higher: evdev 30 is xkb 38.
constexpr std::uint32_t xkbOffset = 8;
// Where a seat too old to tell its repeat: the X server's default.
constexpr int defaultRepeatRate = 25, defaultRepeatDelayMs = 660;
constexpr int defaultCursorSize = 24;
// Tried in this order; the first that the theme has with a usable buffer wins.
constexpr const char* cursorNames[] = {"left_ptr", "default"};
constexpr double msPerSecond = 1000;
constexpr double never = std::numeric_limits<double>::max();

// SDL_PushEvent copies the event, so a local one will do; the fields not set stay zero, the
// window's id among them.
void pushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}

// Wayland's fixed-point numbers count 1/256 of a unit, and the fraction is dropped: 640 is 2.5 and
// becomes 2.
void pushMotion(wl_fixed_t x, wl_fixed_t y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = wl_fixed_to_int(x);
  e.motion.y = wl_fixed_to_int(y);
  SDL_PushEvent(&e);
}

// The locale whose dead keys and compose sequences apply, as the C library would take it.
const char* composeLocale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

// atoi gives 0 for text that is no number, so an unset, wordy, zero or negative size falls back to
// 24, while "32" gives 32.
int cursorSize() {
  const char* given = std::getenv("XCURSOR_SIZE");
  int size = given != nullptr ? std::atoi(given) : 0;
  return size > 0 ? size : defaultCursorSize;
}
}  // namespace

// All that the listeners share; they get its address as their data, so it must stay in place while
// the seat's objects live. keymap and state are set together or are both null, and held implies a
// repeatRate above zero, which repeatKeys divides by.
struct WaylandInput::Seat {
  wl_compositor* compositor;
  wl_shm* shm;
  wl_seat* seat = nullptr;
  wl_keyboard* keyboard = nullptr;
  wl_pointer* pointer = nullptr;
  xkb_context* xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_keymap* keymap = nullptr;
  xkb_state* state = nullptr;
  xkb_compose_table* composeTable = nullptr;
  xkb_compose_state* compose = nullptr;  // none where the locale has no sequences
  bool focused = false;
  int repeatRate = defaultRepeatRate;  // per second; 0: keys do not repeat
  int repeatDelayMs = defaultRepeatDelayMs;
  bool held = false;  // heldKey is down and repeats as heldPress
  std::uint32_t heldKey = 0;
  SdlKey heldPress;
  double nextRepeat = never;
  bool pointerIn = false;
  std::uint32_t enterSerial = 0;
  bool pointerShown = true;
  bool cursorLooked = false;  // the theme was looked for: cursor tells whether it was found
  wl_cursor_theme* theme = nullptr;
  wl_cursor_image* cursor = nullptr;
  wl_surface* cursorSurface = nullptr;

  Seat(wl_compositor* c, wl_shm* s) : compositor(c), shm(s) {}
  Seat(const Seat&) = delete;
  Seat& operator=(const Seat&) = delete;
  ~Seat();

  bool loadCursor();
  void applyCursor();
  void useKeymap(int fd, std::uint32_t size);
  void take(bool keyboardNow, bool pointerNow);

  static void capabilities(void* data, wl_seat*, std::uint32_t caps);
  static void named(void*, wl_seat*, const char*) {}
  static void keymapSent(void* data, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size);
  static void keyboardEntered(void* data, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*);
  static void keyboardLeft(void* data, wl_keyboard*, std::uint32_t, wl_surface*);
  static void key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key, std::uint32_t state);
  static void modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                        std::uint32_t locked, std::uint32_t group);
  static void repeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delayMs);
  static void pointerEntered(void* data, wl_pointer*, std::uint32_t serial, wl_surface*, wl_fixed_t x, wl_fixed_t y);
  static void pointerLeft(void* data, wl_pointer*, std::uint32_t, wl_surface*);
  static void moved(void*, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) { pushMotion(x, y); }
  static void button(void*, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
  static void axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
  static void frame(void*, wl_pointer*) {}
  static void axisSource(void*, wl_pointer*, std::uint32_t) {}
  static void axisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
  static void axisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
  static const wl_seat_listener seatListen;
  static const wl_keyboard_listener keyboardListen;
  static const wl_pointer_listener pointerListen;
};

// Filled by name: a newer libwayland's listeners have members for events of versions not bound.
const wl_seat_listener WaylandInput::Seat::seatListen = [] {
  wl_seat_listener l{};
  l.capabilities = capabilities, l.name = named;
  return l;
}();
const wl_keyboard_listener WaylandInput::Seat::keyboardListen = [] {
  wl_keyboard_listener l{};
  l.keymap = keymapSent, l.enter = keyboardEntered, l.leave = keyboardLeft, l.key = key;
  l.modifiers = modifiers, l.repeat_info = repeatInfo;
  return l;
}();
const wl_pointer_listener WaylandInput::Seat::pointerListen = [] {
  wl_pointer_listener l{};
  l.enter = pointerEntered, l.leave = pointerLeft, l.motion = moved, l.button = button, l.axis = axis;
  l.frame = frame, l.axis_source = axisSource, l.axis_stop = axisStop, l.axis_discrete = axisDiscrete;
  return l;
}();

// The keyboard and pointer go first, while the seat can still tell its version. The cursor's
// surface goes before the theme, which owns the buffer attached to it.
WaylandInput::Seat::~Seat() {
  take(false, false);
  if (cursorSurface != nullptr) wl_surface_destroy(cursorSurface);
  if (theme != nullptr) wl_cursor_theme_destroy(theme);
  if (compose != nullptr) xkb_compose_state_unref(compose);
  if (composeTable != nullptr) xkb_compose_table_unref(composeTable);
  if (state != nullptr) xkb_state_unref(state);
  if (keymap != nullptr) xkb_keymap_unref(keymap);
  if (xkb != nullptr) xkb_context_unref(xkb);
  if (seat == nullptr) return;
  if (wl_seat_get_version(seat) >= seatVersion) {
    wl_seat_release(seat);
  } else {
    wl_seat_destroy(seat);
  }
}

// Brings the keyboard and pointer in line with what the seat has now. Repeating the same
// capabilities changes nothing, so this may run on each such event; a device that went away also
// ends its key repeat or its pointer's presence.
void WaylandInput::Seat::take(bool keyboardNow, bool pointerNow) {
  // The devices inherit the seat's version. The seat may be null in the destructor, when none was
  // bound; then there are no devices to drop either.
  bool releasable = seat != nullptr && wl_seat_get_version(seat) >= releaseVersion;
  if (keyboardNow && keyboard == nullptr) {
    keyboard = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(keyboard, &keyboardListen, this);
  } else if (!keyboardNow && keyboard != nullptr) {
    releasable ? wl_keyboard_release(keyboard) : wl_keyboard_destroy(keyboard);
    keyboard = nullptr;
    held = false;
  }
  if (pointerNow && pointer == nullptr) {
    pointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(pointer, &pointerListen, this);
  } else if (!pointerNow && pointer != nullptr) {
    releasable ? wl_pointer_release(pointer) : wl_pointer_destroy(pointer);
    pointer = nullptr;
    pointerIn = false;
  }
}

void WaylandInput::Seat::capabilities(void* data, wl_seat*, std::uint32_t caps) {
  static_cast<Seat*>(data)->take((caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0, (caps & WL_SEAT_CAPABILITY_POINTER) != 0);
}

// The new keymap and state are built in full before the old ones are let go, so text that does not
// compile leaves the keyboard working as before.
void WaylandInput::Seat::useKeymap(int fd, std::uint32_t size) {
  void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (text == MAP_FAILED || xkb == nullptr) return;
  xkb_keymap* made = xkb_keymap_new_from_string(xkb, static_cast<const char*>(text), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, size);
  xkb_state* made_state = made != nullptr ? xkb_state_new(made) : nullptr;
  if (made_state == nullptr) {
    if (made != nullptr) xkb_keymap_unref(made);
    return;
  }
  if (state != nullptr) xkb_state_unref(state);
  if (keymap != nullptr) xkb_keymap_unref(keymap);
  keymap = made, state = made_state;
  // The held key was translated with the old keymap and must not go on repeating as that.
  held = false;
  // The compose table depends on the locale, not on the keymap, so one that loaded is kept for
  // later keymaps.
  if (composeTable == nullptr) {
    composeTable = xkb_compose_table_new_from_locale(xkb, composeLocale(), XKB_COMPOSE_COMPILE_NO_FLAGS);
    if (composeTable != nullptr) compose = xkb_compose_state_new(composeTable, XKB_COMPOSE_STATE_NO_FLAGS);
  }
  // A sequence half typed under the old keymap is dropped.
  if (compose != nullptr) xkb_compose_state_reset(compose);
}

void WaylandInput::Seat::keymapSent(void* data, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size) {
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) static_cast<Seat*>(data)->useKeymap(fd, size);
  // The event hands us the descriptor, so it is closed for formats we do not read as well.
  close(fd);
}

// The array of keys already down is ignored: they send no key event and do not repeat until
// pressed again.
void WaylandInput::Seat::keyboardEntered(void* data, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {
  static_cast<Seat*>(data)->focused = true;
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
}

void WaylandInput::Seat::keyboardLeft(void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
  auto* s = static_cast<Seat*>(data);
  // With the focus gone, the held key's release may not reach us; it would repeat without end.
  s->focused = s->held = false;
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
}

// The latest press takes over the repeat. With A held, pressing B makes B repeat, and releasing A
// then changes nothing; pressing a key that does not repeat, such as Shift, stops A.
void WaylandInput::Seat::key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                             std::uint32_t state) {
  auto* s = static_cast<Seat*>(data);
  if (s->state == nullptr) return;
  if (state != WL_KEYBOARD_KEY_STATE_PRESSED) {
    if (key == s->heldKey) s->held = false;
    return;
  }
  s->heldPress = sdlKeyOf(s->state, s->compose, key);
  pushKeyDown(s->heldPress, false);
  s->held = s->repeatRate > 0 && xkb_keymap_key_repeats(s->keymap, key + xkbOffset) != 0;
  s->heldKey = key;
  // At the default delay of 660 ms the first repeat is due 0.66 s after the press. msPerSecond is
  // a double, which keeps the division from truncating to 0.
  s->nextRepeat = steadySeconds() + s->repeatDelayMs / msPerSecond;
}

// The compositor works out modifiers and layout and sends the result. The key handler therefore
// does not feed presses into the xkb state, where they would count twice.
void WaylandInput::Seat::modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed,
                                   std::uint32_t latched, std::uint32_t locked, std::uint32_t group) {
  auto* s = static_cast<Seat*>(data);
  if (s->state != nullptr) xkb_state_update_mask(s->state, depressed, latched, locked, 0, 0, group);
}

// A key held now keeps the time already set for its next repeat; the new rate counts from there. A
// rate of 0 stops it at once.
void WaylandInput::Seat::repeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delayMs) {
  auto* s = static_cast<Seat*>(data);
  s->repeatRate = rate, s->repeatDelayMs = delayMs;
  if (rate <= 0) s->held = false;
}

// Looks for the theme once and remembers the outcome, failure included. The first image alone is
// used, so an animated pointer stands still.
bool WaylandInput::Seat::loadCursor() {
  if (cursorLooked) return cursor != nullptr;
  cursorLooked = true;
  theme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), cursorSize(), shm);
  if (theme == nullptr) return false;
  for (const char* name : cursorNames) {
    wl_cursor* found = wl_cursor_theme_get_cursor(theme, name);
    wl_buffer* buffer = found != nullptr && found->image_count > 0 ? wl_cursor_image_get_buffer(found->images[0]) : nullptr;
    if (buffer == nullptr) continue;
    cursor = found->images[0];
    // One surface, drawn once, serves each later entry of the pointer.
    cursorSurface = wl_compositor_create_surface(compositor);
    wl_surface_attach(cursorSurface, buffer, 0, 0);
    wl_surface_damage(cursorSurface, 0, 0, int(cursor->width), int(cursor->height));
    wl_surface_commit(cursorSurface);
    return true;
  }
  return false;
}

// The compositor heeds this request only with the serial of the latest entry, hence nothing is
// sent while the pointer is elsewhere. A null surface hides the image.
void WaylandInput::Seat::applyCursor() {
  if (!pointerIn || pointer == nullptr) return;
  if (!pointerShown) {
    wl_pointer_set_cursor(pointer, enterSerial, nullptr, 0, 0);
  } else if (loadCursor()) {
    wl_pointer_set_cursor(pointer, enterSerial, cursorSurface, int(cursor->hotspot_x), int(cursor->hotspot_y));
  }
}

void WaylandInput::Seat::pointerEntered(void* data, wl_pointer*, std::uint32_t serial, wl_surface*, wl_fixed_t x,
                                        wl_fixed_t y) {
  auto* s = static_cast<Seat*>(data);
  s->pointerIn = true;
  s->enterSerial = serial;
  s->applyCursor();
  pushMotion(x, y);
}

void WaylandInput::Seat::pointerLeft(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
  static_cast<Seat*>(data)->pointerIn = false;
}

WaylandInput::WaylandInput(wl_compositor* compositor, wl_shm* shm)
    : seat_(std::make_unique<Seat>(compositor, shm)) {}

WaylandInput::~WaylandInput() = default;

void WaylandInput::bindSeat(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
  // Further seats are ignored, as the state here is for one.
  if (seat_->seat != nullptr) return;
  // Binding above the announced version is a protocol error, and above ours would bring events the
  // listeners have no function for: an announced 9 is bound as 5, a 3 as 3.
  seat_->seat = static_cast<wl_seat*>(
      wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, seatVersion)));
  wl_seat_add_listener(seat_->seat, &Seat::seatListen, seat_.get());
}

bool WaylandInput::focused() const { return seat_->focused; }

void WaylandInput::showPointer(bool shown) {
  // Hidden only where it can be shown again.
  if (!shown && !seat_->loadCursor()) return;
  // Kept even while the pointer is outside the window; pointerEntered applies it on the next
  // entry.
  seat_->pointerShown = shown;
  seat_->applyCursor();
}

// Sends at most one repeat a call, so the caller has to come back by nextRepeatSeconds for the
// next.
void WaylandInput::repeatKeys(double now) {
  Seat& s = *seat_;
  if (!s.held || now < s.nextRepeat) return;
  pushKeyDown(s.heldPress, true);
  const double interval = 1 / double(s.repeatRate);
  // At 25 a second the step is 0.04 s. A repeat due at 10.00 but sent at 10.01 sets 10.04, keeping
  // the pace; sent at 10.50 it sets 10.50, so a long stall is not made up by a burst of a dozen
  // repeats.
  s.nextRepeat = std::max(s.nextRepeat + interval, now);
}

// nextRepeat keeps its old value after a release, so held decides whether it counts.
double WaylandInput::nextRepeatSeconds() const { return seat_->held ? seat_->nextRepeat : never; }

}  // namespace lw
