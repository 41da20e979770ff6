// Built where no D-Bus library was found: the desktop is told nothing.
#include "hosts/sdl/desktop_notice.h"

namespace lw {

struct DesktopNotice::Bus {};

DesktopNotice::DesktopNotice(std::string, std::string) {}
DesktopNotice::~DesktopNotice() = default;
void DesktopNotice::show(const std::string&, const std::string&) {}
void DesktopNotice::withdraw() {}
void DesktopNotice::tell(const std::string&, const std::string&) {}
void DesktopNotice::tend() {}

}  // namespace lw
