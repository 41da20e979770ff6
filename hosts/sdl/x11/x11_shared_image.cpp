/*
 * Shows frames through a shared-memory image on a private X connection. A frame takes the path
 * pixels(), painting, send(): pixels() waits for the server to finish reading, then returns the
 * same memory or builds a new segment for a new size, and send() queues one put and sets sending_.
 * Only awaitRead() clears that flag; pixels() and release() both pass through it, so memory is
 * neither handed out nor unmapped while a put is outstanding.
 */
#include "hosts/sdl/x11/x11_shared_image.h"

#include <algorithm>
#include <bit>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "hosts/sdl/x11/sdl_x11_window.h"

namespace lw {

struct X11SharedImage::Connection {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  int completionType = 0;
  XShmSegmentInfo segment{};
  XImage* image = nullptr;
  std::vector<XRectangle> clip;  // what the last frame sent, when more than one rectangle
  bool clipped = false;

  // The image is not freed here: the destructor of X11SharedImage calls release() first, while the
  // display is still open. The null checks let open() give up at an early stage.
  ~Connection() {
    if (gc != nullptr) XFreeGC(display, gc);
    if (display != nullptr) XCloseDisplay(display);
  }
};

namespace {
constexpr int channelMask = 0xff;
constexpr int outputBits = 32;

bool attachFailed = false;
int noteAttachFailure(Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

// The shift of an 8-bit channel mask, or -1 when the mask is not one.
int shiftOf(unsigned long mask) {
  // Zero has no lowest set bit: countr_zero would give the full width of the type, and shifting by
  // that is undefined.
  if (mask == 0) return -1;
  int shift = std::countr_zero(mask);
  // 0xff0000 has 16 trailing zeros and leaves 0xff, so the answer is 16; 0xf800 leaves 0x1f after
  // a shift of 11, so it is -1.
  return (mask >> shift) == channelMask ? shift : -1;
}

// Attach the segment, which a server elsewhere cannot: its refusal is an error, caught here.
bool attach(Display* display, XShmSegmentInfo& segment) {
  // The first XSync delivers older errors to the usual handler. The second, after the request,
  // brings a refusal in before the handler is put back; XShmAttach itself tells only that the
  // request went out.
  XSync(display, False);
  attachFailed = false;
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(noteAttachFailure);
  bool sent = XShmAttach(display, &segment) != 0;
  XSync(display, False);
  XSetErrorHandler(previous);
  return sent && !attachFailed;
}
}  // namespace

std::unique_ptr<X11SharedImage> X11SharedImage::open(SDL_Window* window) {
  const X11Window sdl = x11WindowOf(window);
  if (sdl.display == nullptr) return nullptr;
  auto x = std::make_unique<Connection>();
  // Window ids hold on every connection to one server, so SDL's window can be drawn into from this
  // one.
  x->display = XOpenDisplay(DisplayString(sdl.display));
  if (x->display == nullptr || !XShmQueryExtension(x->display)) return nullptr;
  x->window = sdl.window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(x->display, x->window, &attributes) == 0) return nullptr;
  x->visual = attributes.visual, x->depth = attributes.depth;
  // A direct-colour visual (Xvfb's default) is shown as SDL shows it: as true colour.
  if (x->visual->c_class != TrueColor && x->visual->c_class != DirectColor) return nullptr;
  PixelLayout layout{shiftOf(x->visual->red_mask), shiftOf(x->visual->green_mask), shiftOf(x->visual->blue_mask)};
  if (layout.redShift < 0 || layout.greenShift < 0 || layout.blueShift < 0) return nullptr;
  // At depth 32 the bits outside the colour masks belong to the pixel too. With masks 0xff0000,
  // 0xff00 and 0xff, `opaque` becomes 0xff000000.
  if (x->depth == outputBits) {
    layout.opaque = ~std::uint32_t(x->visual->red_mask | x->visual->green_mask | x->visual->blue_mask);
  }
  XGCValues values{};
  values.graphics_exposures = False;
  x->gc = XCreateGC(x->display, x->window, GCGraphicsExposures, &values);
  // The server assigns extension event numbers at run time, so the type is a base plus a fixed
  // offset.
  x->completionType = XShmGetEventBase(x->display) + ShmCompletion;
  std::unique_ptr<X11SharedImage> shared(new X11SharedImage(std::move(x)));
  shared->layout_ = layout;
  return shared;
}

X11SharedImage::X11SharedImage(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

X11SharedImage::~X11SharedImage() { release(); }

void X11SharedImage::release() {
  if (x_->image == nullptr) return;
  awaitRead();
  // The server lets go first, and XSync makes sure it has, before the memory is unmapped.
  // XDestroyImage frees only the structure of a shared image, so shmdt is needed as well.
  XShmDetach(x_->display, &x_->segment);
  XSync(x_->display, False);
  XDestroyImage(x_->image);
  shmdt(x_->segment.shmaddr);
  x_->image = nullptr;
}

void X11SharedImage::awaitRead() {
  if (!sending_) return;
  XEvent event;
  // Nearly always the event is in already; else the round trip makes sure it is (or that the
  // request failed, which no event will tell).
  if (!XCheckTypedEvent(x_->display, x_->completionType, &event)) {
    XSync(x_->display, False);
    // After the round trip this empties the queue of completions, and ends at once when a failed
    // put left none.
    while (XCheckTypedEvent(x_->display, x_->completionType, &event)) {
    }
  }
  sending_ = false;
}

std::uint32_t* X11SharedImage::pixels(int width, int height) {
  awaitRead();
  XImage* image = x_->image;
  if (image != nullptr && image->width == width && image->height == height) {
    return reinterpret_cast<std::uint32_t*>(image->data);
  }
  release();
  // The old image is gone by now, so after an empty size pitch() gives 0 and send() does nothing
  // until pixels() succeeds.
  if (width <= 0 || height <= 0) return nullptr;
  image = XShmCreateImage(x_->display, x_->visual, unsigned(x_->depth), ZPixmap, nullptr, &x_->segment,
                          unsigned(width), unsigned(height));
  if (image == nullptr) return nullptr;
  // Pixels are painted as whole std::uint32_t values, so the server's byte order must be this
  // machine's.
  bool native = image->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
  if (image->bits_per_pixel != outputBits || !native) {
    XDestroyImage(image);
    return nullptr;
  }
  x_->segment.shmid = shmget(IPC_PRIVATE, std::size_t(image->bytes_per_line) * unsigned(height), IPC_CREAT | 0600);
  if (x_->segment.shmid < 0) {
    XDestroyImage(image);
    return nullptr;
  }
  x_->segment.shmaddr = image->data = static_cast<char*>(shmat(x_->segment.shmid, nullptr, 0));
  x_->segment.readOnly = False;
  // shmat reports failure as -1, not null; the test comes first so that no unmapped segment is
  // offered to the server.
  bool attached = image->data != reinterpret_cast<char*>(-1) && attach(x_->display, x_->segment);
  // Marked for removal now, it goes when both sides let go, even if we end by a crash.
  shmctl(x_->segment.shmid, IPC_RMID, nullptr);
  if (!attached) {
    if (image->data != reinterpret_cast<char*>(-1)) shmdt(image->data);
    image->data = nullptr;
    XDestroyImage(image);
    return nullptr;
  }
  x_->image = image;
  return reinterpret_cast<std::uint32_t*>(image->data);
}

int X11SharedImage::pitch() const {
  // A line of 2560 bytes at 4 bytes a pixel makes 640.
  return x_->image != nullptr ? x_->image->bytes_per_line / (outputBits / 8) : 0;
}

void X11SharedImage::send(const std::vector<Rect>& rects) {
  if (x_->image == nullptr || rects.empty()) return;
  // One request whatever the count: a clip rectangle costs the server less than a request.
  Rect box = rects.front();
  if (rects.size() == 1) {
    // A clip left by the last frame would cut this rectangle; without one the request is saved.
    if (x_->clipped) XSetClipMask(x_->display, x_->gc, None);
    x_->clipped = false;
  } else {
    x_->clip.clear();
    // The far edges are tracked rather than the sizes: {0, 0, 10, 10} and {20, 5, 10, 10} give
    // right 30 and bottom 15, so the box is 30 x 15 and the clip keeps the gap between them
    // untouched.
    int right = box.x + box.w, bottom = box.y + box.h;
    for (const Rect& r : rects) {
      x_->clip.push_back({short(r.x), short(r.y), static_cast<unsigned short>(r.w), static_cast<unsigned short>(r.h)});
      box.x = std::min(box.x, r.x), box.y = std::min(box.y, r.y);
      right = std::max(right, r.x + r.w), bottom = std::max(bottom, r.y + r.h);
    }
    box.w = right - box.x, box.h = bottom - box.y;
    XSetClipRectangles(x_->display, x_->gc, 0, 0, x_->clip.data(), int(x_->clip.size()), Unsorted);
    x_->clipped = true;
  }
  // Image and window share their origin, so the box serves as source and target. True asks for the
  // completion event that awaitRead() looks for.
  XShmPutImage(x_->display, x_->window, x_->gc, x_->image, box.x, box.y, box.x, box.y, unsigned(box.w),
               unsigned(box.h), True);
  XFlush(x_->display);
  sending_ = true;
}

}  // namespace lw
