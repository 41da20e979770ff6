// The messages of a window that cannot open name the display that was tried.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "hosts/sdl/display_names.h"

namespace lw {
namespace {

// The environment as a case gives it, for the length of the case.
class Displays {
 public:
  // Each case sets or removes both variables, so a display inherited from the session that runs
  // the tests can't leak into the expected text.
  Displays(const char* x11, const char* wayland) {
    set("DISPLAY", x11);
    set("WAYLAND_DISPLAY", wayland);
  }
  // Both variables are removed rather than put back, so tests that run later in the same process
  // find neither of them set.
  ~Displays() {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
  }
  // A copy would clear the variables when it died, while the first object still stood for them.
  Displays(const Displays&) = delete;
  Displays& operator=(const Displays&) = delete;

 private:
  static void set(const char* name, const char* value) {
    // Null means the variable is absent and "" means it is present but empty; the cases use both.
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
};

TEST(DisplayNames, TheDriverThatFailedNamesItsDisplay) {
  struct Case {
    const char* x11;
    const char* wayland;
    const char* sdlError;
    std::string said;
  };
  // The driver named in SDL's message picks the variable. With no WAYLAND_DISPLAY the text falls
  // back to wayland-0, while a missing DISPLAY is reported as not set. A message that names
  // neither driver comes back unchanged.
  const Case cases[] = {
      {":99", nullptr, "x11 not available", "x11 not available at DISPLAY=:99"},
      {nullptr, nullptr, "x11 not available", "x11 not available (DISPLAY is not set)"},
      {":99", "wayland-3", "wayland not available", "wayland not available at WAYLAND_DISPLAY=wayland-3"},
      {":99", nullptr, "wayland not available", "wayland not available at WAYLAND_DISPLAY=wayland-0"},
      {":99", nullptr, "bogus not available", "bogus not available"},
      {":99", nullptr, "Out of memory", "Out of memory"},
  };
  for (const Case& c : cases) {
    Displays displays(c.x11, c.wayland);
    EXPECT_EQ(videoStartError(c.sdlError), c.said) << c.sdlError;
  }
}

TEST(DisplayNames, NoDisplayFoundNamesWhatWasTried) {
  struct Case {
    const char* x11;
    const char* wayland;
    std::string said;
  };
  // An empty WAYLAND_DISPLAY counts as not set, so the third row names DISPLAY alone.
  const Case cases[] = {
      {":99", "wayland-3", "no display found (DISPLAY=:99 and WAYLAND_DISPLAY=wayland-3 lead to none)"},
      {nullptr, "wayland-3", "no display found (WAYLAND_DISPLAY=wayland-3 leads to none)"},
      {":99", "", "no display found (DISPLAY=:99 leads to none)"},
      {nullptr, nullptr, "no display found"},
  };
  for (const Case& c : cases) {
    Displays displays(c.x11, c.wayland);
    EXPECT_EQ(noDisplayFound(), c.said);
  }
}

}  // namespace
}  // namespace lw
