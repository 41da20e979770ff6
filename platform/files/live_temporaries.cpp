// A fixed table of heap copies of the paths: the handler reads only the table and removes the
// files, both safe in a signal handler; changes to it are made with the end signals held off.
#include "platform/files/live_temporaries.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files/file_system.h"
#include "platform/files/file_writes.h"

namespace lw {

namespace {
constexpr std::size_t maxLive = 4096;  // beyond this a temporary is still removed, only not on a signal
std::array<char* volatile, maxLive> live{};

// The end signals held off while the table changes.
class SignalsHeld {
 public:
  SignalsHeld() : held_(holdEnds()) {}
  ~SignalsHeld() { releaseEnds(held_); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  std::uint32_t held_;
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
    if (path != nullptr) removeFile(path);
  }
  errno = saved;
}

}  // namespace lw
