// A fixed table of heap copies of the paths: the handler reads only the table and calls unlink,
// both safe in a signal handler; changes to it are made with the signals blocked.
#include "platform/live_temporaries.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/file_writes.h"

namespace lw {

namespace {
constexpr std::size_t maxLive = 4096;  // beyond this a temporary is still removed, only not on a signal
std::array<char* volatile, maxLive> live{};

// The terminating signals held off while the table changes.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, sig);
    pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};
}  // namespace

int createLiveTemporary(const std::string& path, mode_t mode, int& slot) {
  SignalsHeld held;
  slot = -1;
  int fd = createNewFile(path, mode);
  if (fd < 0) return fd;
  for (std::size_t i = 0; i < maxLive; ++i) {
    if (live[i] == nullptr) {
      live[i] = strdup(path.c_str());
      slot = live[i] != nullptr ? int(i) : -1;
      break;
    }
  }
  return fd;
}

void forgetLiveTemporary(int slot) {
  if (slot < 0) return;
  int saved = errno;
  SignalsHeld held;
  char* path = live[std::size_t(slot)];
  live[std::size_t(slot)] = nullptr;
  std::free(path);
  errno = saved;
}

void removeLiveTemporaries() {
  int saved = errno;
  for (char* path : live) {
    if (path != nullptr) unlink(path);
  }
  errno = saved;
}

}  // namespace lw
