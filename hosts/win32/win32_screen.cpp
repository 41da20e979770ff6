/*
 * Keeps one Surface a window, the window with its own record of changes, and passes one machine
 * picture on to all of them. open must succeed first, as the first surface stands for the main
 * window. takeInputs marks resized windows for a full repaint, collect takes the machine's changes
 * and shares them out, and present paints and sends what waits.
 */
#include "hosts/win32/win32_screen.h"

#include <algorithm>
#include <limits>

#include "hosts/common/real_time_pace.h"

namespace lw {

namespace {
BOOL CALLBACK addMonitor(HMONITOR, HDC, LPRECT area, LPARAM list) {
  reinterpret_cast<std::vector<RECT>*>(list)->push_back(*area);
  return TRUE;
}

// Every monitor's area, the main one first.
std::vector<RECT> monitorAreas() {
  std::vector<RECT> areas;
  EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&areas));
  // The main monitor's corner is the origin of the virtual screen; one to its left may start at
  // -1920. The others keep their order.
  std::stable_partition(areas.begin(), areas.end(), [](const RECT& r) { return r.left == 0 && r.top == 0; });
  // At least one area, since the first surface must exist.
  if (areas.empty()) {
    areas.push_back({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  }
  return areas;
}
}  // namespace

bool Win32Screen::open(const WindowPlace& place, std::string& error) {
  switch (place.role) {
    case WindowRole::Desktop:
      surfaces_.push_back(std::make_unique<Surface>());
      if (!main().openDesktop(place.scale, error)) return false;
      if (place.fullScreen) main().toggleFullScreen();
      return true;
    case WindowRole::Preview:
      previewParent_ = place.previewParent;
      surfaces_.push_back(std::make_unique<Surface>());
      return main().openPreview(place.previewParent, error);
    case WindowRole::Screensaver:
      for (const RECT& area : monitorAreas()) {
        surfaces_.push_back(std::make_unique<Surface>());
        if (!surfaces_.back()->window->openCovering(area, error)) return false;
      }
      ShowCursor(FALSE);
      return true;
  }
  return false;
}

void Win32Screen::collect(Platform& pf) {
  // collect takes the changes from the machine, so the first window alone asks and the others
  // follow it.
  ScreenChanges& first = surfaces_.front()->changes;
  first.collect(pf);
  for (std::size_t i = 1; i < surfaces_.size(); ++i) surfaces_[i]->changes.follow(first);
}

bool Win32Screen::pending() const {
  return std::any_of(surfaces_.begin(), surfaces_.end(), [](const auto& s) { return s->changes.pending(); });
}

bool Win32Screen::present(const Platform& pf) {
  bool sent = false;
  for (auto& s : surfaces_) {
    PaintTarget target = s->window->target();
    // A window without a section keeps its changes pending until it has one.
    if (!s->changes.pending() || target.pixels == nullptr) continue;
    std::vector<Rect> rects = s->changes.paint(pf, target);
    pixelsSent_ += s->window->send(rects);
    sent = sent || !rects.empty();
  }
  // One frame for all windows together, while the pixels add up over them.
  if (sent) ++framesSent_;
  return sent;
}

void Win32Screen::setBarColour(std::uint32_t rgb) {
  for (auto& s : surfaces_) s->changes.setBarColour(rgb);
}

std::vector<WindowInput> Win32Screen::takeInputs() {
  std::vector<WindowInput> all;
  for (auto& s : surfaces_) {
    // A new section starts without the picture, so nothing less than a full repaint will do.
    if (s->window->takeResized()) s->changes.invalidate();
    std::vector<WindowInput> some = s->window->takeInputs();
    all.insert(all.end(), some.begin(), some.end());
  }
  return all;
}

void Win32Screen::toggleFullScreen() {
  main().toggleFullScreen();
  // The size may stay the same, and then no resize would ask for the repaint.
  surfaces_.front()->changes.invalidate();
}

void Win32Screen::tick(double nowSeconds) {
  for (auto& s : surfaces_) s->window->tick(nowSeconds);
}

double Win32Screen::nextTickSeconds() const {
  // The largest double means that nothing is due, so a real time wins the min.
  double next = std::numeric_limits<double>::max();
  for (const auto& s : surfaces_) next = std::min(next, s->window->nextTickSeconds());
  return next;
}

double Win32Screen::refreshSeconds() const {
  MONITORINFOEXW monitor{};
  monitor.cbSize = sizeof monitor;
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  HMONITOR where = MonitorFromWindow(surfaces_.front()->window->hwnd(), MONITOR_DEFAULTTOPRIMARY);
  // 0 and 1 stand for the hardware's default rate.
  if (!GetMonitorInfoW(where, &monitor) || !EnumDisplaySettingsW(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode) ||
      mode.dmDisplayFrequency <= 1) {
    return frameSeconds;
  }
  return 1.0 / mode.dmDisplayFrequency;
}

bool Win32Screen::gone() const {
  if (previewParent_ != nullptr && !IsWindow(previewParent_)) return true;
  return std::any_of(surfaces_.begin(), surfaces_.end(), [](const auto& s) { return s->window->destroyed(); });
}

}  // namespace lw
