// The keys that start the graphic show as bench/cpu-usage types them (F3, speed 5, layout 1, 30
// minutes), at the machine times a headless run types them.
#pragma once

#include "hosts/headless/headless_host.h"
#include "platform/keys.h"

namespace lw {

inline void typeShowKeys(HeadlessHost& host) {
  host.pressAt(0.5, KeyPress{'1', 0});
  host.pressAt(1.0, KeyPress{0, scanFunction(3)});
  host.pressAt(1.5, KeyPress{'5', 0});
  host.pressAt(1.8, KeyPress{'1', 0});
  host.pressAt(2.1, KeyPress{'3', 0});
  host.pressAt(2.2, KeyPress{'0', 0});
  host.pressAt(2.3, KeyPress{keyEnter, 0});
}

}  // namespace lw
