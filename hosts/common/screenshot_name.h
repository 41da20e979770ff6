// The window's screenshots: lumenwatch-YYYYMMDD-HHMMSS.png, numbered when taken.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

namespace lw {

// The first free name for a screenshot at `time`: the plain name, then -2, -3, ... before ".png".
std::string screenshotName(const LocalTime& time, const std::function<bool(const std::string&)>& taken);

// Write the screen as a new PNG in `directory` under the first free name at `time`, never through a
// link nor over a file already there: written whole and flushed under a temporary name, then moved
// to a name still free, then the directory flushed. Its name, or nothing with the reason.
std::optional<std::string> saveScreenshot(const Platform& pf, const LocalTime& time, const std::string& directory,
                                          std::string& error);

}  // namespace lw
