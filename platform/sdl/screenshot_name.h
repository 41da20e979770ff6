// Names of the window's screenshots: lumenwatch-YYYYMMDD-HHMMSS.png, numbered when taken.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

namespace lw {

// The first free name for a screenshot at `time`: the plain name, then -2, -3, ... before ".png".
std::string screenshotName(const LocalTime& time, const std::function<bool(const std::string&)>& taken);

}  // namespace lw
