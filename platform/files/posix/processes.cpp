// Processes by PID, entropy, and the end signals held off.
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_system.h"

namespace lw {

namespace {
constexpr int endSignals[] = {SIGINT, SIGTERM, SIGHUP};
}  // namespace

pid_t ownProcessId() { return getpid(); }

// Signal 0 is only a check and delivers nothing. EPERM means that the process exists but belongs
// to another user, so only ESRCH counts as gone.
bool processMayLive(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

bool randomBytes(unsigned char* bytes, std::size_t size) { return getentropy(bytes, size) == 0; }

// Bit i of the result stands for endSignals[i] already blocked before: with only SIGTERM blocked
// it is 2, and releaseEnds then unblocks SIGINT and SIGHUP alone. Holds can therefore nest.
std::uint32_t holdEnds() {
  sigset_t held, before;
  sigemptyset(&held);
  for (int sig : endSignals) sigaddset(&held, sig);
  pthread_sigmask(SIG_BLOCK, &held, &before);
  std::uint32_t heldBefore = 0;
  for (std::size_t i = 0; i < std::size(endSignals); ++i) {
    if (sigismember(&before, endSignals[i]) == 1) heldBefore |= 1u << i;
  }
  return heldBefore;
}

void releaseEnds(std::uint32_t held) {
  sigset_t released;
  sigemptyset(&released);
  for (std::size_t i = 0; i < std::size(endSignals); ++i) {
    if ((held & (1u << i)) == 0) sigaddset(&released, endSignals[i]);
  }
  pthread_sigmask(SIG_UNBLOCK, &released, nullptr);
}

}  // namespace lw
