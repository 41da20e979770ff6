// Our shared buffers as a presenter, on any Wayland surface: SDL's window's or our own.
#pragma once

#include <functional>
#include <memory>

#include "hosts/sdl/presenter.h"

struct wl_display;
struct wl_surface;

namespace lw {

// The window's size in buffer pixels, asked at every frame.
using PixelSize = std::function<void(int& w, int& h)>;

// Our buffers on `surface`; nullptr where the compositor shares no memory.
std::unique_ptr<Presenter> sharedBuffersPresenter(wl_display* display, wl_surface* surface, PixelSize size);

}  // namespace lw
