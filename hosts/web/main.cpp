// lumenwatch in a browser page: the clock starts at once, as the page's address chooses; when it
// ends, a key starts it again, at the title.
#include <array>
#include <string>

#include "app/clock_state.h"
#include "app/program.h"
#include "platform/platform.h"
#include "hosts/web/page.h"
#include "hosts/web/page_start.h"
#include "hosts/web/web_host.h"

namespace {
// No storage: a directory that does not exist, so that saves fail as on a read-only desktop.
constexpr const char* noStorage = "/no-storage";
}  // namespace

int main() {
  // The page gets its turn between the runtime's start and the clock's, so that neither holds it long.
  lw_wait(0);
  lw::WebScreen screen;
  lw::WebInput input;
  std::array<char, 256> stored{};
  lw_storage_directory(stored.data(), int(stored.size()));
  std::string directory = stored[0] != '\0' ? stored.data() : noStorage;
  lw::StartKeys startKeys(lw::startChoicesOfPage());
  for (;;) {
    lw::WebHost host(screen, input, startKeys, lw::defaultStepsPerSecond);
    lw::Platform pf(host, lw::defaultStepsPerSecond);
    pf.setDirectory(directory);
    lw::ClockState s{pf};
    screen.invalidate();
    lw::runProgram(s);
    lw_show_ended(1);
    host.awaitAnyKey(pf);
    lw_show_ended(0);
    startKeys = lw::StartKeys();
  }
}
