/*
 * Shows a painted picture on a Wayland surface through up to three memory buffers shared with the
 * compositor, sending only the rectangles that changed. A frame goes ready, pixels, painting,
 * send: pixels picks a buffer the compositor is not holding and first copies in what the last sent
 * one has newer, and send commits it and notes for the others what they now lack. The shared state
 * is chiefly front (sent last) and back (being painted). The Wayland objects here use an event
 * queue of their own, so ready has to be called for buffer releases and frame callbacks to be
 * noticed.
 */
#include "hosts/sdl/wayland/wayland_shared_buffers.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <climits>
#include <cstring>

namespace lw {

namespace {
constexpr int bytesPerPixel = 4;
// Damage in buffer pixels came with this version of the surface.
constexpr int damageBufferVersion = 4;
// Two take turns while the compositor reads one; a third while it holds two.
constexpr std::size_t maxBuffers = 3;
// A buffer left behind by more rectangles than this is brought up to date whole.
constexpr std::size_t staleRectLimit = 1024;
// XRGB8888, which every compositor takes.
constexpr PixelLayout xrgb{16, 8, 0, 0};

// Held by unique_ptr and not copyable, as the buffer's listener keeps the address of this struct
// and the destructor gives back the mapping and the wl_buffer.
struct Buffer {
  wl_buffer* buffer = nullptr;
  std::uint32_t* data = nullptr;
  std::size_t bytes = 0;
  bool busy = false;        // the compositor holds it
  bool wholeStale = false;  // everything is to be copied from the front buffer
  std::vector<Rect> stale;  // what the front buffer holds newer

  Buffer() = default;
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  ~Buffer() {
    if (buffer != nullptr) wl_buffer_destroy(buffer);
    if (data != nullptr) munmap(data, bytes);
  }
};

void released(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }
const wl_buffer_listener bufferListener{released};

template <class Proxy>
wl_proxy* proxy(Proxy* p) {
  return reinterpret_cast<wl_proxy*>(p);
}
}  // namespace

// Our objects answer on a queue of our own, which the window's event pump leaves alone.
struct WaylandSharedBuffers::Connection {
  wl_display* display = nullptr;
  wl_event_queue* queue = nullptr;
  wl_display* displayOnQueue = nullptr;  // wrappers of the window's objects, answering on the queue
  wl_surface* surface = nullptr;
  wl_registry* registry = nullptr;
  wl_shm* shm = nullptr;
  wl_callback* frame = nullptr;  // asked with the last frame, until the compositor shows it
  std::vector<std::unique_ptr<Buffer>> buffers;
  int width = 0, height = 0;
  Buffer* front = nullptr;  // sent last
  Buffer* back = nullptr;   // given to paint in

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  bool start(wl_display* windowDisplay, wl_surface* windowSurface);
  void dispatch();      // take what has come for us, without waiting
  Buffer* paintable();  // a buffer holding the front's picture, or nullptr
  std::unique_ptr<Buffer> makeBuffer() const;
  void bringUpToDate(Buffer& b) const;
  void markStale(const std::vector<Rect>& rects);  // sent from back: the others fall behind

  static void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                        std::uint32_t version);
  static void withdrawn(void*, wl_registry*, std::uint32_t) {}
  static void shown(void* data, wl_callback* callback, std::uint32_t);
  static constexpr wl_registry_listener registryListener{announced, withdrawn};
  static constexpr wl_callback_listener frameListener{shown};
};

WaylandSharedBuffers::Connection::~Connection() {
  // Everything that answers on the queue goes before the queue itself. The display belongs to the
  // window, so it is only flushed, which sends the destroy requests off.
  buffers.clear();
  if (frame != nullptr) wl_callback_destroy(frame);
  if (shm != nullptr) wl_shm_destroy(shm);
  if (registry != nullptr) wl_registry_destroy(registry);
  if (surface != nullptr) wl_proxy_wrapper_destroy(surface);
  if (displayOnQueue != nullptr) wl_proxy_wrapper_destroy(displayOnQueue);
  if (queue != nullptr) wl_event_queue_destroy(queue);
  if (display != nullptr) wl_display_flush(display);
}

void WaylandSharedBuffers::Connection::announced(void* data, wl_registry* registry, std::uint32_t name,
                                                 const char* interface, std::uint32_t) {
  auto* c = static_cast<Connection*>(data);
  // A second announcement is ignored, so the first binding is not overwritten and lost.
  if (c->shm == nullptr && std::strcmp(interface, wl_shm_interface.name) == 0) {
    c->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  }
}

void WaylandSharedBuffers::Connection::shown(void* data, wl_callback* callback, std::uint32_t) {
  // A frame callback fires once; clearing the pointer lets ready say yes again and keeps the
  // destructor from destroying it twice.
  wl_callback_destroy(callback);
  static_cast<Connection*>(data)->frame = nullptr;
}

bool WaylandSharedBuffers::Connection::start(wl_display* windowDisplay, wl_surface* windowSurface) {
  display = windowDisplay;
  queue = wl_display_create_queue(display);
  displayOnQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  surface = static_cast<wl_surface*>(wl_proxy_create_wrapper(windowSurface));
  if (queue == nullptr || displayOnQueue == nullptr || surface == nullptr) return false;
  // Objects inherit the queue of the proxy they are made from, so the wrappers are moved before
  // the registry is asked for; the registry, the shared memory, the buffers and the frame
  // callbacks then answer here.
  wl_proxy_set_queue(proxy(displayOnQueue), queue);
  wl_proxy_set_queue(proxy(surface), queue);
  registry = wl_display_get_registry(displayOnQueue);
  wl_registry_add_listener(registry, &registryListener, this);
  return wl_display_roundtrip_queue(display, queue) >= 0 && shm != nullptr;
}

// A read can be prepared only while our queue is empty, so pending events are handled first. A
// prepared read must then end in read_events or cancel_read, or other threads reading the display
// would be held up. The zero timeout keeps poll from waiting.
void WaylandSharedBuffers::Connection::dispatch() {
  while (wl_display_prepare_read_queue(display, queue) != 0) wl_display_dispatch_queue_pending(display, queue);
  wl_display_flush(display);
  pollfd watched{wl_display_get_fd(display), POLLIN, 0};
  if (poll(&watched, 1, 0) > 0) {
    wl_display_read_events(display);  // the window's events wait on its own queue
  } else {
    wl_display_cancel_read(display);
  }
  wl_display_dispatch_queue_pending(display, queue);
}

std::unique_ptr<Buffer> WaylandSharedBuffers::Connection::makeBuffer() const {
  auto b = std::make_unique<Buffer>();
  const int stride = width * bytesPerPixel;
  b->bytes = std::size_t(stride) * std::size_t(height);
  // The pool's size travels as a signed 32-bit int. A 1920 x 1080 picture takes 7680 bytes a row
  // and 8294400 in all.
  if (b->bytes > std::size_t(INT_MAX)) return nullptr;
  int fd = memfd_create("lumenwatch-frame", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  void* data = ftruncate(fd, off_t(b->bytes)) == 0
                   ? mmap(nullptr, b->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                   : MAP_FAILED;
  if (data == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  b->data = static_cast<std::uint32_t*>(data);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int(b->bytes));
  b->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps what it needs of the pool, and the compositor its own mapping.
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_buffer_add_listener(b->buffer, &bufferListener, b.get());
  return b;
}

// Rectangles are taken as lying inside the buffer, with no clipping. With width 100, one starting
// at x 5, y 2 begins at pixel 205. Without a front, as after a resize, nothing is copied and the
// contents stay undefined.
void WaylandSharedBuffers::Connection::bringUpToDate(Buffer& b) const {
  if (front != nullptr && &b != front) {
    if (b.wholeStale) {
      std::memcpy(b.data, front->data, b.bytes);
    } else {
      for (const Rect& r : b.stale) {
        for (int y = r.y; y < r.y + r.h; ++y) {
          std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(r.x);
          std::memcpy(b.data + at, front->data + at, std::size_t(r.w) * bytesPerPixel);
        }
      }
    }
  }
  b.stale.clear();
  b.wholeStale = false;
}

// The front buffer is preferred, since it already holds the last picture and needs no copying.
// Next comes a free older one; a new one is made only when the rest are busy, so the second and
// third appear only if the compositor is slow to release.
Buffer* WaylandSharedBuffers::Connection::paintable() {
  if (front != nullptr && !front->busy) return front;
  for (const std::unique_ptr<Buffer>& b : buffers) {
    if (!b->busy) {
      bringUpToDate(*b);
      return b.get();
    }
  }
  if (buffers.size() == maxBuffers) return nullptr;
  std::unique_ptr<Buffer> made = makeBuffer();
  if (!made) return nullptr;
  made->wholeStale = true;
  bringUpToDate(*made);
  buffers.push_back(std::move(made));
  return buffers.back().get();
}

// Lists add up over several frames: a buffer with 1000 rectangles waiting that gets 30 more passes
// the limit of 1024, so its list is dropped for one whole copy.
void WaylandSharedBuffers::Connection::markStale(const std::vector<Rect>& rects) {
  for (const std::unique_ptr<Buffer>& b : buffers) {
    if (b.get() == back || b->wholeStale) continue;
    if (b->stale.size() + rects.size() > staleRectLimit) {
      b->stale.clear();
      b->wholeStale = true;
    } else {
      b->stale.insert(b->stale.end(), rects.begin(), rects.end());
    }
  }
}

std::unique_ptr<WaylandSharedBuffers> WaylandSharedBuffers::open(wl_display* display, wl_surface* surface) {
  if (wl_proxy_get_version(proxy(surface)) < damageBufferVersion) return nullptr;
  auto c = std::make_unique<Connection>();
  if (!c->start(display, surface)) return nullptr;
  return std::unique_ptr<WaylandSharedBuffers>(new WaylandSharedBuffers(std::move(c)));
}

WaylandSharedBuffers::WaylandSharedBuffers(std::unique_ptr<Connection> connection) : wl_(std::move(connection)) {}

WaylandSharedBuffers::~WaylandSharedBuffers() = default;

bool WaylandSharedBuffers::ready() {
  wl_->dispatch();
  if (wl_->frame != nullptr) return false;
  // With fewer than three buffers paintable can still make one, even if the present ones are busy.
  if (wl_->buffers.size() < maxBuffers) return true;
  for (const std::unique_ptr<Buffer>& b : wl_->buffers) {
    if (!b->busy) return true;
  }
  return false;
}

std::uint32_t* WaylandSharedBuffers::pixels(int width, int height) {
  Connection& c = *wl_;
  if (width != c.width || height != c.height) {
    // Both point into buffers and would dangle after the clear.
    c.front = c.back = nullptr;
    c.buffers.clear();
    c.width = width, c.height = height;
  }
  if (width <= 0 || height <= 0) return nullptr;
  c.back = c.paintable();
  return c.back != nullptr ? c.back->data : nullptr;
}

// Counted in pixels, not bytes: makeBuffer lays rows out without padding, so the pitch equals the
// width.
int WaylandSharedBuffers::pitch() const { return wl_->width; }

PixelLayout WaylandSharedBuffers::layout() const { return xrgb; }

void WaylandSharedBuffers::send(const std::vector<Rect>& rects) {
  Connection& c = *wl_;
  if (c.back == nullptr || rects.empty()) return;
  wl_surface_attach(c.surface, c.back->buffer, 0, 0);
  for (const Rect& r : rects) wl_surface_damage_buffer(c.surface, r.x, r.y, r.w, r.h);
  // The frame request belongs to the next commit, so it has to come before it; ready stays false
  // until shown runs.
  c.frame = wl_surface_frame(c.surface);
  wl_callback_add_listener(c.frame, &Connection::frameListener, &c);
  wl_surface_commit(c.surface);
  wl_display_flush(c.display);
  c.back->busy = true;
  // markStale uses back to leave out the buffer just sent, so it must run before back is cleared.
  c.markStale(rects);
  c.front = c.back;
  c.back = nullptr;
}

}  // namespace lw
