// Run by window_picture_test.sh inside a virtual X server: the shared image's frames, whole and in
// part, at whole and filtered scales, must put on the window the very pixels the painter paints for
// the same machine screen. Status 0 when every case matched, 1 when one did not, 77 when no window
// can be had here.
#include <SDL.h>

#include <chrono>
#include <functional>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "hosts/common/picture_painter.h"
#include "hosts/common/screen_changes.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/presenter.h"

// Last: Xlib's macros (KeyPress among them) would rename the machine's names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace lw {
namespace {

constexpr int skipped = 77;
constexpr std::uint32_t rgbMask = 0xFFFFFF;
constexpr auto patience = std::chrono::seconds(30);
constexpr auto poll = std::chrono::milliseconds(50);
struct Case {
  int mode, width, height;
  const char* what;
  int frames = 6;
  bool covered = false;  // another window over the top left: what shows beside it must still match
};

// The part of the window another one covers in a covered case.
constexpr int coverW = 1000, coverH = 700;

// A machine screen drawn on bit by bit: boxes and lines of every colour, in the same order each run.
struct Scribbler {
  std::uint32_t seed = 12345;
  int next(int below) {
    seed = seed * 1664525u + 1013904223u;
    return int((seed >> 8) % std::uint32_t(below));
  }
  void frame(Platform& pf, int round) {
    if (round == 0) {
      for (int i = 0; i < 40; ++i) {
        int x = next(pf.width()), y = next(pf.height());
        pf.fillBox(float(x), float(y), float(x + next(120)), float(y + next(90)), next(256));
      }
      return;
    }
    for (int i = 0; i < 3 + round; ++i) {
      int x = next(pf.width()), y = next(pf.height());
      if (i % 2 == 0) {
        pf.fillBox(float(x), float(y), float(x + next(12)), float(y + next(12)), next(256));
      } else {
        pf.drawLine(float(x), float(y), float(next(pf.width())), float(next(pf.height())), next(256));
      }
    }
  }
};

// The window's pixels as the server holds them now, 0xRRGGBB.
std::vector<std::uint32_t> windowPixels(Display* display, Window window, int width, int height) {
  std::vector<std::uint32_t> pixels;
  XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  pixels.reserve(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(std::uint32_t(XGetPixel(image, x, y)) & rgbMask);
  }
  XDestroyImage(image);
  return pixels;
}

// The picture the painter paints for the machine's screen now, in a fresh output.
std::vector<std::uint32_t> paintedPixels(const Platform& pf, int width, int height) {
  std::vector<std::uint32_t> out(std::size_t(width) * std::size_t(height));
  PicturePainter painter;
  painter.setOutput(width, height, PixelLayout{16, 8, 0, 0});
  DirtyArea none;
  none.reset(pf.height());
  painter.paint(frameOf(pf), none, false, out.data(), width);
  return out;
}

// Wait until the window shows `expected` (beside the cover, when covered), presenting again while
// the presenter owes a frame; false with the count of pixels that differ.
bool shows(Display* display, Window window, int width, int height, const std::vector<std::uint32_t>& expected,
           bool covered, const std::function<void()>& presentOwed, long& differ) {
  auto end = std::chrono::steady_clock::now() + patience;
  for (;;) {
    presentOwed();
    std::vector<std::uint32_t> seen = windowPixels(display, window, width, height);
    differ = 0;
    for (std::size_t i = 0; i < expected.size() && i < seen.size(); ++i) {
      bool hidden = covered && int(i) % width < coverW && int(i) / width < coverH;
      differ += !hidden && seen[i] != expected[i];
    }
    if (seen.size() != expected.size()) differ = long(expected.size());
    if (differ == 0) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(poll);
  }
}

int run() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::printf("SKIPPED: no video: %s\n", SDL_GetError());
    return skipped;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::printf("SKIPPED: no X display\n");
    return skipped;
  }
  // Whole column factors with rows filtered or not, filtered columns, and changes of mode in one
  // window.
  const Case cases[] = {
      {13, 3840, 2160, "320x200 in 3840x2160: 9x columns, filtered rows"},
      {13, 1600, 1200, "320x200 in 1600x1200: 5x and 6x"},
      {13, 1280, 960, "320x200 in 1280x960: 4x columns, filtered rows"},
      {12, 1280, 960, "640x480 in 1280x960: 2x"},
      {12, 1440, 1080, "640x480 in 1440x1080: filtered columns"},
      {12, 3840, 2160, "640x480 in 3840x2160 after 320x200: filtered columns"},
      {13, 3840, 2160, "320x200 again, many frames, then all sent again as exposed", 60},
      {13, 3840, 2160, "320x200 with a window over a part", 30, true},
      {12, 3840, 2160, "640x480 (columns filtered here) with a window over a part", 20, true},
  };
  int failures = 0;
  SDL_Window* window = nullptr;
  std::unique_ptr<Presenter> presenter;
  ScreenChanges changes;
  HeadlessHost host;
  Platform pf(host);
  Scribbler scribbler;
  int shownW = 0, shownH = 0;
  for (const Case& c : cases) {
    if (c.width != shownW || c.height != shownH) {
      presenter.reset();
      if (window != nullptr) SDL_DestroyWindow(window);
      window = SDL_CreateWindow("LumenWatch check", 0, 0, c.width, c.height, SDL_WINDOW_BORDERLESS);
      presenter = window == nullptr ? nullptr : sharedImagePresenter(window);
      if (!presenter) {
        std::printf("SKIPPED: no shared image for a window here: %s\n", SDL_GetError());
        return skipped;
      }
      changes.forgetOutput();
      shownW = c.width, shownH = c.height;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(window, &info);
    // White before the first frame of a window: the bars must be painted black, not found so.
    XSetWindowBackground(display, info.info.x11.window, WhitePixel(display, DefaultScreen(display)));
    if (changes.invalidated()) {
      XClearWindow(display, info.info.x11.window);
      XSync(display, False);
    }
    Window cover = None;
    if (c.covered) {
      XSetWindowAttributes above{};
      above.override_redirect = True;
      above.background_pixel = WhitePixel(display, DefaultScreen(display));
      cover = XCreateWindow(display, DefaultRootWindow(display), 0, 0, coverW, coverH, 0, CopyFromParent,
                            InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &above);
      XMapRaised(display, cover);
      XSync(display, False);
    }
    pf.setScreenMode(c.mode);
    auto presentOwed = [&] {
      if (presenter->owesFrame()) presenter->present(pf, changes);
    };
    for (int round = 0; round < c.frames; ++round) {
      // The last frame of a case changes nothing and is sent whole, as after an expose, over a
      // window cleared to white.
      if (round + 1 < c.frames) {
        scribbler.frame(pf, round % 8);
      } else {
        XClearWindow(display, info.info.x11.window);
        XSync(display, False);
        changes.invalidate();
      }
      changes.collect(pf);
      presenter->present(pf, changes);
      long differ = 0;
      if (!shows(display, info.info.x11.window, c.width, c.height, paintedPixels(pf, c.width, c.height), c.covered,
                 presentOwed, differ)) {
        std::printf("FAIL: %s, frame %d: %ld pixels differ from the painter's\n", c.what, round, differ);
        ++failures;
        break;
      }
    }
    if (cover != None) XDestroyWindow(display, cover);
  }
  presenter.reset();
  if (window != nullptr) SDL_DestroyWindow(window);
  XCloseDisplay(display);
  SDL_Quit();
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace lw

int main() { return lw::run(); }
