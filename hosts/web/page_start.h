// The page's start-up choices, from its address: ?face=1|2 and &alarm=7:30am start the clock as
// the window's --face and --alarm do, by pressing its keys.
#pragma once

#include "hosts/common/start_keys.h"

namespace lw {

// The choices the address makes; one it cannot take is told on the console and on the page,
// and left out.
StartChoices startChoicesOfPage();

}  // namespace lw
