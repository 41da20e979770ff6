// Run by window_notice_test.sh against a session bus of its own: the desktop's notifications driven
// from standard input. Each line is calls made one right after another ("show BODY" and "withdraw",
// joined by " ; "), so that a line can outrun the server's answers; the bus is tended between
// lines, and the end of the input ends the program as the clock's end does.
#include <poll.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "hosts/sdl/desktop_notice.h"

namespace {
constexpr int tendMs = 10;
constexpr std::string_view separator = " ; ";

void call(lw::DesktopNotice& notice, std::string_view what) {
  constexpr std::string_view show = "show ";
  if (what.starts_with(show)) {
    notice.show("Alarm", std::string(what.substr(show.size())));
  } else if (what == "withdraw") {
    notice.withdraw();
  }
}

void callAll(lw::DesktopNotice& notice, std::string_view line) {
  for (std::size_t end = line.find(separator); end != std::string_view::npos; end = line.find(separator)) {
    call(notice, line.substr(0, end));
    line.remove_prefix(end + separator.size());
  }
  call(notice, line);
}
}  // namespace

int main() {
  lw::DesktopNotice notice("LumenWatch", "lumenwatch");
  std::string input;
  for (;;) {
    notice.tend();
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (poll(&in, 1, tendMs) <= 0) continue;
    char chunk[256];
    ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
    if (got <= 0) return 0;
    input.append(chunk, std::size_t(got));
    for (std::size_t end; (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1)) {
      callAll(notice, std::string_view(input).substr(0, end));
    }
  }
}
