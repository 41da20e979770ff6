#include "hosts/sdl/x11/x11_shared_image.h"

#include <algorithm>
#include <bit>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "hosts/common/row_doublings.h"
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
  std::vector<XRectangle> clip;
  // Where the server repeats the columns: the image's rows go to a pixmap, which is scaled into
  // the window by whole pixels. None without the render extension.
  XRenderPictFormat* format = nullptr;
  Picture windowPicture = None;
  Pixmap narrowPixmap = None;
  Picture narrowPicture = None;

  ~Connection() {
    if (windowPicture != None) XRenderFreePicture(display, windowPicture);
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
  if (x->depth == outputBits) {
    layout.opaque = ~std::uint32_t(x->visual->red_mask | x->visual->green_mask | x->visual->blue_mask);
  }
  // A copy whose source is covered tells so, and a change of view is told: copies in the window
  // are made only while they work.
  XGCValues values{};
  values.graphics_exposures = True;
  x->gc = XCreateGC(x->display, x->window, GCGraphicsExposures, &values);
  XSelectInput(x->display, x->window, VisibilityChangeMask);
  x->completionType = XShmGetEventBase(x->display) + ShmCompletion;
  int renderEvents = 0, renderErrors = 0;
  // Not on someone else's window, which may go at any time: its picture would go with it, and
  // the next frame's request fail.
  bool own = (SDL_GetWindowFlags(window) & SDL_WINDOW_FOREIGN) == 0;
  if (own && XRenderQueryExtension(x->display, &renderEvents, &renderErrors)) {
    x->format = XRenderFindVisualFormat(x->display, x->visual);
    if (x->format != nullptr) x->windowPicture = XRenderCreatePicture(x->display, x->window, x->format, 0, nullptr);
  }
  std::unique_ptr<X11SharedImage> shared(new X11SharedImage(std::move(x)));
  shared->layout_ = layout;
  return shared;
}

X11SharedImage::X11SharedImage(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

X11SharedImage::~X11SharedImage() { release(); }

void X11SharedImage::release() {
  if (x_->image == nullptr) return;
  awaitRead();
  if (x_->narrowPicture != None) XRenderFreePicture(x_->display, x_->narrowPicture);
  if (x_->narrowPixmap != None) XFreePixmap(x_->display, x_->narrowPixmap);
  x_->narrowPicture = None, x_->narrowPixmap = None;
  XShmDetach(x_->display, &x_->segment);
  XSync(x_->display, False);
  XDestroyImage(x_->image);
  shmdt(x_->segment.shmaddr);
  x_->image = nullptr;
}

void X11SharedImage::takeEvents() {
  while (XPending(x_->display) > 0) {
    XEvent event;
    XNextEvent(x_->display, &event);
    if (event.type == x_->completionType) {
      sending_ = false;
    } else if (event.type == NoExpose) {
      --copiesUnanswered_;
    } else if (event.type == GraphicsExpose) {
      // Covered rows were not copied: until the window is wholly in view again, rows are copied here.
      if (event.xgraphicsexpose.count == 0) --copiesUnanswered_;
      inView_ = false;
      owesWhole_ = true;
    } else if (event.type == VisibilityNotify) {
      inView_ = event.xvisibility.state == VisibilityUnobscured;
    }
  }
}

void X11SharedImage::awaitRead() {
  if (!sending_) return;
  // Nearly always the event is in already; else the round trip makes sure it is (or that the
  // request failed, which no event will tell).
  takeEvents();
  if (sending_) {
    XSync(x_->display, False);
    takeEvents();
  }
  sending_ = false;
}

bool X11SharedImage::owesWhole() {
  if (copiesUnanswered_ > 0) takeEvents();
  return owesWhole_;
}

bool X11SharedImage::repeatsColumns() const { return x_->windowPicture != None; }

std::uint32_t* X11SharedImage::pixels(int windowW, int windowH, int narrowW) {
  awaitRead();
  XImage* image = x_->image;
  if (!repeatsColumns()) narrowW = 0;
  if (image != nullptr && windowW == windowW_ && windowH == windowH_ && narrowW == narrowW_) {
    return reinterpret_cast<std::uint32_t*>(image->data);
  }
  release();
  windowW_ = windowW, windowH_ = windowH, narrowW_ = narrowW;
  picture_ = pictureRect(windowW, windowH);
  const int width = narrowW > 0 ? narrowW : picture_.w, height = picture_.h;
  if (width <= 0 || height <= 0) return nullptr;
  image = XShmCreateImage(x_->display, x_->visual, unsigned(x_->depth), ZPixmap, nullptr, &x_->segment,
                          unsigned(width), unsigned(height));
  if (image == nullptr) return nullptr;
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
  if (narrowW > 0) makeNarrowPicture();
  return reinterpret_cast<std::uint32_t*>(image->data);
}

void X11SharedImage::makeNarrowPicture() {
  x_->narrowPixmap = XCreatePixmap(x_->display, x_->window, unsigned(narrowW_), unsigned(picture_.h), unsigned(x_->depth));
  x_->narrowPicture = XRenderCreatePicture(x_->display, x_->narrowPixmap, x_->format, 0, nullptr);
  // Window pixel x shows pixmap column x / factor: nearest, so each is repeated whole.
  const double factor = double(picture_.w) / double(narrowW_);
  XTransform scale{{{XDoubleToFixed(1 / factor), 0, 0}, {0, XDoubleToFixed(1), 0}, {0, 0, XDoubleToFixed(1)}}};
  XRenderSetPictureTransform(x_->display, x_->narrowPicture, &scale);
  XRenderSetPictureFilter(x_->display, x_->narrowPicture, FilterNearest, nullptr, 0);
}

int X11SharedImage::pitch() const {
  // A line of 2560 bytes at 4 bytes a pixel makes 640.
  return x_->image != nullptr ? x_->image->bytes_per_line / (outputBits / 8) : 0;
}

void X11SharedImage::putNarrow(const std::vector<Rect>& clip, bool banded) {
  if (clip.empty()) return;
  // The pixmap's rows under the clip, whole, then those rows scaled into the window.
  narrowRows_.clear();
  for (const Rect& r : clip) {
    Rect row{0, r.y - picture_.y, narrowW_, r.h};
    if (narrowRows_.empty() || !(narrowRows_.back() == row)) narrowRows_.push_back(row);
  }
  setClip(narrowRows_, banded);
  XShmPutImage(x_->display, x_->narrowPixmap, x_->gc, x_->image, 0, 0, 0, 0, unsigned(narrowW_), unsigned(picture_.h),
               True);
  sending_ = true;
  toXRectangles(clip);
  XRenderSetPictureClipRectangles(x_->display, x_->windowPicture, 0, 0, x_->clip.data(), int(x_->clip.size()));
  XRenderComposite(x_->display, PictOpSrc, x_->narrowPicture, None, x_->windowPicture, 0, 0, 0, 0, picture_.x,
                   picture_.y, unsigned(picture_.w), unsigned(picture_.h));
}

void X11SharedImage::put(const std::vector<Rect>& clip, bool banded) {
  if (narrowW_ > 0) return putNarrow(clip, banded);
  if (clip.empty()) return;
  // The whole image as the source, the clip choosing: a part of the image as the source sends
  // Xvfb's copy down a slower path.
  setClip(clip, banded);
  XShmPutImage(x_->display, x_->window, x_->gc, x_->image, 0, 0, picture_.x, picture_.y, unsigned(picture_.w),
               unsigned(picture_.h), True);
  sending_ = true;
}

void X11SharedImage::copyDown(const std::vector<Rect>& clip, int rows) {
  if (clip.empty()) return;
  setClip(clip, true);
  XCopyArea(x_->display, x_->window, x_->window, x_->gc, picture_.x, picture_.y, unsigned(picture_.w),
            unsigned(picture_.h - rows), picture_.x, picture_.y + rows);
  ++copiesUnanswered_;
}

void X11SharedImage::toXRectangles(const std::vector<Rect>& rects) {
  x_->clip.clear();
  for (const Rect& r : rects) {
    x_->clip.push_back({short(r.x), short(r.y), static_cast<unsigned short>(r.w), static_cast<unsigned short>(r.h)});
  }
}

void X11SharedImage::setClip(const std::vector<Rect>& rects, bool banded) {
  // One request whatever the count: a clip rectangle costs the server less than a request.
  toXRectangles(rects);
  XSetClipRectangles(x_->display, x_->gc, 0, 0, x_->clip.data(), int(x_->clip.size()),
                     banded ? YXBanded : Unsorted);
}

namespace {
Rect overlap(const Rect& a, const Rect& b) {
  int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
  return right > left && bottom > top ? Rect{left, top, right - left, bottom - top} : Rect{};
}
}  // namespace

void X11SharedImage::fillBars(const std::vector<Rect>& rects, const LeftToFill& left) {
  const int w = windowW_, h = windowH_;
  const Rect& p = left.picture;
  std::vector<Rect> around{{0, 0, w, h}};
  if (p.w > 0 && p.h > 0) {
    around = {{0, 0, w, p.y}, {0, p.y, p.x, p.h}, {p.x + p.w, p.y, w - p.x - p.w, p.h}, {0, p.y + p.h, w, h - p.y - p.h}};
  }
  x_->clip.clear();
  for (const Rect& r : rects) {
    for (const Rect& bar : around) {
      Rect b = overlap(r, bar);
      if (b.w > 0) x_->clip.push_back({short(b.x), short(b.y), static_cast<unsigned short>(b.w), static_cast<unsigned short>(b.h)});
    }
  }
  if (x_->clip.empty()) return;
  XSetClipMask(x_->display, x_->gc, None);
  XSetForeground(x_->display, x_->gc, left.barPixel);
  XFillRectangles(x_->display, x_->window, x_->gc, x_->clip.data(), int(x_->clip.size()));
}

void X11SharedImage::send(const std::vector<Rect>& rects, const LeftToFill& left) {
  if (x_->image == nullptr || rects.empty()) return;
  owesWhole_ = false;  // after owesWhole() the caller sends the whole picture
  fillBars(rects, left);
  inPicture_.clear();
  for (const Rect& r : rects) {
    Rect in = overlap(r, left.picture);
    if (in.w > 0) inPicture_.push_back(in);
  }
  static const std::vector<int> none;
  const std::vector<int>& rowSources = left.rowSources != nullptr ? *left.rowSources : none;
  if (!inView_) {
    // In the image's own rows and columns.
    auto* origin = reinterpret_cast<std::uint32_t*>(x_->image->data);
    for (const Rect& r : inPicture_) {
      Rect inImage = narrowW_ > 0 ? Rect{0, r.y - picture_.y, narrowW_, r.h} : Rect{r.x - picture_.x, r.y - picture_.y, r.w, r.h};
      fillRepeatedRows({inImage}, rowSources, picture_.y, origin, pitch());
    }
    put(inPicture_, false);
  } else {
    const RowDoublings& plan = planner_.plan(inPicture_, rowSources, windowH_);
    put(plan.put, true);
    for (std::size_t round = 0; round < plan.copies.size(); ++round) copyDown(plan.copies[round], 1 << round);
  }
  XFlush(x_->display);
}

}  // namespace lw
