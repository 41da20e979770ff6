/*
 * Opens a Wayland connection and a top-level window on it, and reports what happens to the window
 * as SDL events, so that an SDL event loop can follow it. The order is connect, show, then
 * presenter; after that pump has to be called regularly, as the listeners run only while events
 * are dispatched. The registry listener gathers the globals and outputs. Configure events set the
 * size in surface units and the outputs set the scale, and the product of the two is the buffer
 * size handed to the presenter. A lost connection is turned into a single SDL_QUIT.
 */
#include "hosts/sdl/wayland_window.h"

#include <SDL_events.h>
#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "hosts/sdl/wayland/lost_connection.h"
#include "hosts/sdl/wayland/wayland_input.h"
#include "hosts/sdl/wayland/wayland_presenter.h"
#include "idle-inhibit-unstable-v1.h"
#include "xdg-activation-v1.h"
#include "xdg-decoration-unstable-v1.h"
#include "xdg-shell.h"

namespace lw {

namespace {
// Damage in buffer pixels came with this version; an output's scale with 2.
constexpr std::uint32_t compositorVersion = 4, outputVersion = 2;
constexpr int minWindowW = 320, minWindowH = 240;
constexpr double mHzPerHz = 1000;

template <class Proxy>
Proxy* bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t version) {
  return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface, version));
}

void pushWindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.data1 = data1;
  e.window.data2 = data2;
  SDL_PushEvent(&e);
}

// One monitor, filled in by the output listeners. It sits behind a unique_ptr because the listener
// data and entered_ hold its address, which must not move when outputs_ grows.
struct Output {
  wl_output* output = nullptr;
  std::uint32_t name = 0;
  int w = 0, h = 0;  // the current mode, as the output is turned
  int refreshMHz = 0;
  int scale = 1;
  bool turned = false;  // by a quarter or three

  // The release request exists from version 3 of wl_output. Outputs are bound at version 2 here,
  // so they take the destroy branch; sending a request the bound version lacks would be a protocol
  // error.
  ~Output() {
    if (wl_output_get_version(output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
      wl_output_release(output);
    } else {
      wl_output_destroy(output);
    }
  }
};

// Owns the raw protocol pointers and frees them in the destructor in a set order. input_ exists
// only once connect has got through its first round trip, so the members that forward to it must
// not be called before.
class OwnWaylandWindow final : public WaylandWindow {
 public:
  OwnWaylandWindow() = default;
  OwnWaylandWindow(const OwnWaylandWindow&) = delete;
  OwnWaylandWindow& operator=(const OwnWaylandWindow&) = delete;
  ~OwnWaylandWindow() override;

  bool connect();

  Rect usableArea() const override;
  bool show(int w, int h, bool fullScreen, const char* title, const char* appId) override;
  void setFullScreen(bool on) override;
  void showPointer(bool shown) override { input_->showPointer(shown); }
  void setTitle(const char* utf8) override;
  bool focused() const override { return input_->focused(); }
  void askAttention() override;
  double refreshSeconds() const override;
  int connectionFd() const override { return wl_display_get_fd(display_); }
  bool eventsQueued() override;
  void pump() override;
  void repeatKeys(double now) override { input_->repeatKeys(now); }
  double nextRepeatSeconds() const override { return input_->nextRepeatSeconds(); }
  std::optional<std::string> lostDisplay() const override { return lostDisplayOf(display_); }
  std::unique_ptr<Presenter> presenter() override;

 private:
  const Output* shownOn() const;  // the output the window is on, else the first
  void rescale();                 // the buffers follow the outputs' scale
  void configured();              // the compositor's last configure taken

  static void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                        std::uint32_t version);
  static void withdrawn(void* data, wl_registry*, std::uint32_t name);
  static void pinged(void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }
  static void surfaceConfigured(void* data, xdg_surface* surface, std::uint32_t serial);
  static void toplevelConfigured(void* data, xdg_toplevel*, std::int32_t w, std::int32_t h, wl_array* states);
  static void closed(void*, xdg_toplevel*) { pushWindowEvent(SDL_WINDOWEVENT_CLOSE); }
  static void entered(void* data, wl_surface*, wl_output* output);
  static void left(void* data, wl_surface*, wl_output* output);
  static void outputGeometry(void* data, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                             std::int32_t, const char*, const char*, std::int32_t transform);
  static void outputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t w, std::int32_t h,
                         std::int32_t refreshMHz);
  static void outputDone(void*, wl_output*) {}
  static void outputScale(void* data, wl_output*, std::int32_t scale);
  static void tokenDone(void* data, xdg_activation_token_v1* token, const char* name);
  static const wl_registry_listener registryListener;
  static const xdg_wm_base_listener shellListener;
  static const xdg_surface_listener xdgSurfaceListener;
  static const xdg_toplevel_listener toplevelListener;
  static const wl_surface_listener surfaceListener;
  static const wl_output_listener outputListener;
  static const xdg_activation_token_v1_listener tokenListener;

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_wm_base* shell_ = nullptr;
  zxdg_decoration_manager_v1* decorations_ = nullptr;
  xdg_activation_v1* activation_ = nullptr;
  zwp_idle_inhibit_manager_v1* idleInhibits_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
  // Points into outputs_ without owning; withdrawn removes an entry here before the output itself
  // goes.
  std::vector<const Output*> entered_;
  std::uint32_t seatName_ = 0, seatVersion_ = 0;
  std::unique_ptr<WaylandInput> input_;

  wl_surface* surface_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  zwp_idle_inhibitor_v1* idleInhibitor_ = nullptr;
  xdg_activation_token_v1* token_ = nullptr;

  bool configured_ = false;      // the first configure came
  int askedW_ = 0, askedH_ = 0;  // of the configure to come; 0: ours to choose
  bool askedFullScreen_ = false;
  int w_ = 0, h_ = 0;              // the window's size, in surface units
  int windowedW_ = 0, windowedH_ = 0;
  int scale_ = 1;                  // buffer pixels a surface unit
  bool lostTold_ = false;
};

// Filled by name: a newer libwayland's listeners have members for events of versions not bound.
const wl_registry_listener OwnWaylandWindow::registryListener{announced, withdrawn};
const xdg_wm_base_listener OwnWaylandWindow::shellListener = [] {
  xdg_wm_base_listener l{};
  l.ping = pinged;
  return l;
}();
const xdg_surface_listener OwnWaylandWindow::xdgSurfaceListener{surfaceConfigured};
const xdg_toplevel_listener OwnWaylandWindow::toplevelListener = [] {
  xdg_toplevel_listener l{};
  l.configure = toplevelConfigured, l.close = closed;
  return l;
}();
const wl_surface_listener OwnWaylandWindow::surfaceListener = [] {
  wl_surface_listener l{};
  l.enter = entered, l.leave = left;
  return l;
}();
const wl_output_listener OwnWaylandWindow::outputListener = [] {
  wl_output_listener l{};
  l.geometry = outputGeometry, l.mode = outputMode, l.done = outputDone, l.scale = outputScale;
  return l;
}();
const xdg_activation_token_v1_listener OwnWaylandWindow::tokenListener{tokenDone};

// Taken down from the leaves to the root: the decoration goes before its toplevel, the toplevel
// before the xdg_surface and that before the wl_surface, as the protocols demand. The null checks
// let this run after a connect or show that stopped halfway.
OwnWaylandWindow::~OwnWaylandWindow() {
  if (display_ == nullptr) return;
  if (token_ != nullptr) xdg_activation_token_v1_destroy(token_);
  if (idleInhibitor_ != nullptr) zwp_idle_inhibitor_v1_destroy(idleInhibitor_);
  if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
  if (toplevel_ != nullptr) xdg_toplevel_destroy(toplevel_);
  if (xdgSurface_ != nullptr) xdg_surface_destroy(xdgSurface_);
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  // Reset by hand, with the outputs after it, because members are otherwise destroyed after this
  // body, when the display is already disconnected.
  input_.reset();
  outputs_.clear();
  if (idleInhibits_ != nullptr) zwp_idle_inhibit_manager_v1_destroy(idleInhibits_);
  if (activation_ != nullptr) xdg_activation_v1_destroy(activation_);
  if (decorations_ != nullptr) zxdg_decoration_manager_v1_destroy(decorations_);
  if (shell_ != nullptr) xdg_wm_base_destroy(shell_);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

// Runs for each global, in connect's first round trip and again when something is added later. A
// compositor global older than version 4 is passed over, which leaves compositor_ null and makes
// connect fail; outputs older than version 2 are left out too, as they report no scale.
void OwnWaylandWindow::announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                                 std::uint32_t version) {
  auto* w = static_cast<OwnWaylandWindow*>(data);
  auto is = [&](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
  if (is(wl_compositor_interface) && version >= compositorVersion) {
    w->compositor_ = bind<wl_compositor>(registry, name, wl_compositor_interface, compositorVersion);
  } else if (is(wl_shm_interface)) {
    w->shm_ = bind<wl_shm>(registry, name, wl_shm_interface, 1);
  } else if (is(xdg_wm_base_interface)) {
    w->shell_ = bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, 1);
    xdg_wm_base_add_listener(w->shell_, &shellListener, w);
  } else if (is(zxdg_decoration_manager_v1_interface)) {
    w->decorations_ = bind<zxdg_decoration_manager_v1>(registry, name, zxdg_decoration_manager_v1_interface, 1);
  } else if (is(xdg_activation_v1_interface)) {
    w->activation_ = bind<xdg_activation_v1>(registry, name, xdg_activation_v1_interface, 1);
  } else if (is(zwp_idle_inhibit_manager_v1_interface)) {
    w->idleInhibits_ = bind<zwp_idle_inhibit_manager_v1>(registry, name, zwp_idle_inhibit_manager_v1_interface, 1);
  } else if (is(wl_seat_interface)) {
    // Taken by the input once the compositor and the shared memory are known.
    w->seatName_ = name, w->seatVersion_ = version;
    // In the first round trip input_ is still null, so only the name and version are noted and
    // connect binds the seat; a seat that comes later is bound at once.
    if (w->input_) w->input_->bindSeat(registry, name, version);
  } else if (is(wl_output_interface) && version >= outputVersion) {
    auto o = std::make_unique<Output>();
    o->output = bind<wl_output>(registry, name, wl_output_interface, outputVersion);
    o->name = name;
    wl_output_add_listener(o->output, &outputListener, o.get());
    w->outputs_.push_back(std::move(o));
  }
}

void OwnWaylandWindow::withdrawn(void* data, wl_registry*, std::uint32_t name) {
  auto* w = static_cast<OwnWaylandWindow*>(data);
  auto gone = std::find_if(w->outputs_.begin(), w->outputs_.end(), [&](const auto& o) { return o->name == name; });
  if (gone == w->outputs_.end()) return;
  // First the borrowed pointer, then the owner, or rescale would read freed memory through
  // entered_.
  std::erase(w->entered_, gone->get());
  w->outputs_.erase(gone);
  w->rescale();
}

bool OwnWaylandWindow::connect() {
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) return false;
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &registryListener, this);
  // The first round trip brings the globals, the second the seat's and the outputs' first words.
  if (wl_display_roundtrip(display_) < 0 || compositor_ == nullptr || shm_ == nullptr || shell_ == nullptr) {
    return false;
  }
  input_ = std::make_unique<WaylandInput>(compositor_, shm_);
  if (seatName_ != 0) input_->bindSeat(registry_, seatName_, seatVersion_);
  // The decoration manager is required, since show uses it without a check to ask for decorations
  // drawn by the compositor.
  return wl_display_roundtrip(display_) >= 0 && decorations_ != nullptr;
}

// Judged by the first output, in surface units. A 3840 x 2160 mode at scale 2 on a screen turned
// by a quarter gives 1080 x 1920. An empty rectangle means that no output or no mode is known.
Rect OwnWaylandWindow::usableArea() const {
  const Output* o = outputs_.empty() ? nullptr : outputs_.front().get();
  if (o == nullptr || o->w <= 0 || o->h <= 0) return {0, 0, 0, 0};
  int w = o->turned ? o->h : o->w, h = o->turned ? o->w : o->h;
  return {0, 0, w / o->scale, h / o->scale};
}

bool OwnWaylandWindow::show(int w, int h, bool fullScreen, const char* title, const char* appId) {
  w_ = windowedW_ = w;
  h_ = windowedH_ = h;
  surface_ = wl_compositor_create_surface(compositor_);
  wl_surface_add_listener(surface_, &surfaceListener, this);
  xdgSurface_ = xdg_wm_base_get_xdg_surface(shell_, surface_);
  xdg_surface_add_listener(xdgSurface_, &xdgSurfaceListener, this);
  toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
  xdg_toplevel_add_listener(toplevel_, &toplevelListener, this);
  xdg_toplevel_set_title(toplevel_, title);
  xdg_toplevel_set_app_id(toplevel_, appId);
  xdg_toplevel_set_min_size(toplevel_, minWindowW, minWindowH);
  decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(decorations_, toplevel_);
  zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  // As SDL's window does: the screen stays on while the clock shows.
  if (idleInhibits_ != nullptr) idleInhibitor_ = zwp_idle_inhibit_manager_v1_create_inhibitor(idleInhibits_, surface_);
  if (fullScreen) xdg_toplevel_set_fullscreen(toplevel_, nullptr);
  // The window is on no output yet, so the first one's scale is a guess that rescale corrects once
  // enter events arrive.
  if (!outputs_.empty()) scale_ = outputs_.front()->scale;
  wl_surface_set_buffer_scale(surface_, scale_);
  // xdg-shell wants a first commit without a buffer and answers it with a configure. Attaching a
  // buffer before that configure is acknowledged is a protocol error, so the loop waits for it.
  wl_surface_commit(surface_);
  while (!configured_) {
    if (wl_display_dispatch(display_) < 0) return false;
  }
  return true;
}

// Ends a group of configure events: toplevelConfigured has stored its wishes by now, and
// configured applies them together.
void OwnWaylandWindow::surfaceConfigured(void* data, xdg_surface* surface, std::uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  static_cast<OwnWaylandWindow*>(data)->configured();
}

// Only notes the wishes; nothing changes until surfaceConfigured follows. The array lists the
// states in force, so full screen is off unless it is found there.
void OwnWaylandWindow::toplevelConfigured(void* data, xdg_toplevel*, std::int32_t w, std::int32_t h,
                                          wl_array* states) {
  auto* win = static_cast<OwnWaylandWindow*>(data);
  win->askedW_ = w, win->askedH_ = h;
  win->askedFullScreen_ = false;
  const auto* state = static_cast<const std::uint32_t*>(states->data);
  for (std::size_t i = 0; i < states->size / sizeof *state; ++i) {
    if (state[i] == XDG_TOPLEVEL_STATE_FULLSCREEN) win->askedFullScreen_ = true;
  }
}

// Suppose the window was opened at 800 x 600. Full screen asks for 1920 x 1080, which becomes the
// current size but not the windowed one; if the configure on the way back says 0 x 0, the window
// returns to 800 x 600.
void OwnWaylandWindow::configured() {
  int w = askedW_, h = askedH_;
  if (w <= 0 || h <= 0) {
    // Ours to choose: the size it had before full screen, or that it was opened at.
    w = windowedW_, h = windowedH_;
  } else if (!askedFullScreen_) {
    windowedW_ = w, windowedH_ = h;
  }
  // Set before the early return, or show would go on waiting when the first configure keeps the
  // opening size.
  configured_ = true;
  if (w == w_ && h == h_) return;
  w_ = w, h_ = h;
  pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, w, h);
}

void OwnWaylandWindow::setFullScreen(bool on) {
  if (on) {
    xdg_toplevel_set_fullscreen(toplevel_, nullptr);
  } else {
    xdg_toplevel_unset_fullscreen(toplevel_);
  }
  wl_display_flush(display_);
}

void OwnWaylandWindow::setTitle(const char* utf8) {
  xdg_toplevel_set_title(toplevel_, utf8);
  wl_display_flush(display_);
}

// Works in two steps, as activation needs a token from the compositor: this asks for one and
// tokenDone uses it. A request still open is dropped, so at most one is under way.
void OwnWaylandWindow::askAttention() {
  if (activation_ == nullptr) return;
  if (token_ != nullptr) xdg_activation_token_v1_destroy(token_);
  // A token without the user's input behind it: the desktop marks the window rather than raise it.
  token_ = xdg_activation_v1_get_activation_token(activation_);
  xdg_activation_token_v1_add_listener(token_, &tokenListener, this);
  xdg_activation_token_v1_set_surface(token_, surface_);
  xdg_activation_token_v1_commit(token_);
  wl_display_flush(display_);
}

void OwnWaylandWindow::tokenDone(void* data, xdg_activation_token_v1* token, const char* name) {
  auto* w = static_cast<OwnWaylandWindow*>(data);
  xdg_activation_v1_activate(w->activation_, name, w->surface_);
  xdg_activation_token_v1_destroy(token);
  // Otherwise askAttention or the destructor would destroy the token a second time.
  w->token_ = nullptr;
}

const Output* OwnWaylandWindow::shownOn() const {
  if (!entered_.empty()) return entered_.front();
  return outputs_.empty() ? nullptr : outputs_.front().get();
}

// Outputs give millihertz: 60000 makes 1000 / 60000, about 0.0167 seconds. 0 means unknown, which
// also covers an output that reports no rate.
double OwnWaylandWindow::refreshSeconds() const {
  const Output* o = shownOn();
  return o != nullptr && o->refreshMHz > 0 ? mHzPerHz / o->refreshMHz : 0;
}

// The largest scale among the entered outputs wins, so a window across scales 1 and 2 is drawn at
// 2. With no output entered the old scale stays. The size in surface units does not change, yet
// 800 x 600 going from scale 1 to 2 needs 1600 x 1200 pixels, hence the size event.
void OwnWaylandWindow::rescale() {
  int scale = 1;
  for (const Output* o : entered_) scale = std::max(scale, o->scale);
  if (entered_.empty() || scale == scale_ || surface_ == nullptr) return;
  scale_ = scale;
  // Taken with the next buffer, which comes of this size.
  wl_surface_set_buffer_scale(surface_, scale_);
  pushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, w_, h_);
}

void OwnWaylandWindow::entered(void* data, wl_surface*, wl_output* output) {
  auto* w = static_cast<OwnWaylandWindow*>(data);
  for (const auto& o : w->outputs_) {
    if (o->output == output) w->entered_.push_back(o.get());
  }
  w->rescale();
}

void OwnWaylandWindow::left(void* data, wl_surface*, wl_output* output) {
  auto* w = static_cast<OwnWaylandWindow*>(data);
  std::erase_if(w->entered_, [&](const Output* o) { return o->output == output; });
  w->rescale();
}

void OwnWaylandWindow::outputGeometry(void* data, wl_output*, std::int32_t, std::int32_t, std::int32_t,
                                      std::int32_t, std::int32_t, const char*, const char*, std::int32_t transform) {
  // The lowest bit is set for turns of 90 and 270 degrees, mirrored or not, which are the ones
  // that swap width and height.
  static_cast<Output*>(data)->turned = (transform & WL_OUTPUT_TRANSFORM_90) != 0;
}

void OwnWaylandWindow::outputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t w, std::int32_t h,
                                  std::int32_t refreshMHz) {
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  auto* o = static_cast<Output*>(data);
  o->w = w, o->h = h, o->refreshMHz = refreshMHz;
}

void OwnWaylandWindow::outputScale(void* data, wl_output*, std::int32_t scale) {
  // At least 1, because usableArea divides by it.
  static_cast<Output*>(data)->scale = std::max(1, int(scale));
}

// Tells whether pump has something to do, without reading the socket. A broken connection counts
// as an event until pump has reported it and no longer after that, so a caller that loops on this
// comes to an end.
bool OwnWaylandWindow::eventsQueued() {
  if (wl_display_get_error(display_) != 0) return !lostTold_;
  wl_display_flush(display_);
  // Preparing fails when events already wait on the default queue. A success was only a test here,
  // so the read is cancelled at once.
  if (wl_display_prepare_read(display_) != 0) return true;
  wl_display_cancel_read(display_);
  return false;
}

// Does not wait: it handles what is queued, reads if the socket has data, and handles what that
// brought. If the first loop ends broken, no read was prepared, so there is none to cancel.
void OwnWaylandWindow::pump() {
  if (lostTold_) return;
  bool broken = false;
  while (!broken && wl_display_prepare_read(display_) != 0) broken = wl_display_dispatch_pending(display_) < 0;
  if (!broken) {
    wl_display_flush(display_);
    pollfd watched{wl_display_get_fd(display_), POLLIN, 0};
    if (poll(&watched, 1, 0) > 0) {
      broken = wl_display_read_events(display_) < 0;
    } else {
      wl_display_cancel_read(display_);
    }
  }
  if (!broken) broken = wl_display_dispatch_pending(display_) < 0;
  if (!broken && wl_display_get_error(display_) == 0) return;
  // As SDL's window has it: the end of the compositor asks the program to quit.
  lostTold_ = true;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// The size is worked out when it is asked for, so resizes and scale changes reach the presenter
// without further calls. The function holds this, so the window must outlive the presenter, and
// show must have made surface_ beforehand.
std::unique_ptr<Presenter> OwnWaylandWindow::presenter() {
  return sharedBuffersPresenter(display_, surface_, [this](int& w, int& h) {
    w = w_ * scale_;
    h = h_ * scale_;
  });
}
}  // namespace

// Returns nullptr when there is no Wayland display or it lacks something connect needs; the
// half-made window is destroyed on return and closes its connection.
std::unique_ptr<WaylandWindow> connectWaylandWindow() {
  auto window = std::make_unique<OwnWaylandWindow>();
  if (!window->connect()) return nullptr;
  return window;
}

}  // namespace lw
