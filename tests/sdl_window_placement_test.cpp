// The window's size and place on the desktop.
#include <gtest/gtest.h>

#include "hosts/common/window_placement.h"

namespace lw {
namespace {

TEST(FittingWindowScale, LargestMultipleWithItsFrame) {
  struct Case { Rect area; Borders borders; int scale; };
  const Borders none{}, openbox{22, 1, 5, 1};
  const Case cases[] = {
      {{0, 0, 1600, 1200}, none, 2},    {{0, 0, 1920, 1080}, none, 2},  {{0, 0, 1920, 1080}, openbox, 2},
      {{0, 0, 1920, 980}, openbox, 1},  {{0, 0, 1920, 987}, openbox, 2}, {{0, 0, 3840, 2160}, none, 4},
      {{0, 0, 2560, 1600}, none, 3},    {{0, 0, 800, 600}, none, 1},    {{0, 0, 0, 0}, none, 1},
      {{0, 0, 1300, 2000}, openbox, 2}, {{0, 0, 1281, 2000}, openbox, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(fittingWindowScale(c.area, c.borders), c.scale) << c.area.w << "x" << c.area.h;
}

TEST(CentredWindow, FrameIncludedAndOnScreen) {
  // A panel of 40 at the top leaves 1920x1040 from y 40.
  EXPECT_EQ(centredWindow({0, 40, 1920, 1040}, {}, 1280, 960), (Rect{320, 80, 1280, 960}));
  EXPECT_EQ(centredWindow({0, 40, 1920, 1040}, {22, 1, 6, 1}, 1280, 960), (Rect{320, 88, 1280, 960}));
  // Larger than the area: the top-left corner stays on it.
  EXPECT_EQ(centredWindow({0, 0, 800, 600}, {20, 2, 2, 2}, 1280, 960), (Rect{2, 20, 1280, 960}));
}

}  // namespace
}  // namespace lw
