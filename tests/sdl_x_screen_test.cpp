// The X screen a display name names, which the window keeps to.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "hosts/sdl/x_screen.h"

namespace lw {
namespace {

TEST(XScreenNamed, TheNumberAfterTheDisplays) {
  struct Case { std::string_view display; std::optional<int> screen; };
  const Case cases[] = {
      {":0", std::nullopt},        {":0.1", 1},        {":12.0", 0},          {"host:0.2", 2},
      {"unix:3.1", 1},             {"host.example:0", std::nullopt},        {"host.example:1.1", 1},
      {":0.", std::nullopt},       {":0.x", std::nullopt}, {":0.-1", std::nullopt}, {"", std::nullopt},
      {"/tmp/.X11-unix/X0", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(xScreenNamed(c.display), c.screen) << c.display;
}

}  // namespace
}  // namespace lw
