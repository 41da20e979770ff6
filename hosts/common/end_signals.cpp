#include "hosts/common/end_signals.h"

#include <signal.h>

#include "platform/file_writes.h"

namespace lw {

namespace {
constexpr int endSignals[] = {SIGINT, SIGTERM, SIGHUP};
volatile sig_atomic_t signalled = 0;

void removeAndDie(int sig) {
  removeLiveTemporaries();
  raise(sig);  // held until the handler returns, then the default action: the handler was reset
}

// The first one is noted; a second (the program did not end) ends it as removeAndDie does.
void note(int sig) {
  if (signalled != 0) {
    signal(sig, SIG_DFL);
    removeAndDie(sig);
  }
  signalled = 1;
}

void onEndSignals(void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  for (int sig : endSignals) sigaddset(&action.sa_mask, sig);
  // A signal ignored by whoever started us (nohup) stays ignored.
  for (int sig : endSignals) {
    struct sigaction before {};
    if (sigaction(sig, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) sigaction(sig, &action, nullptr);
  }
}
}  // namespace

void removeTemporariesOnEndSignals() { onEndSignals(removeAndDie, SA_RESETHAND); }

void noteEndSignals() { onEndSignals(note, 0); }

bool endSignalled() { return signalled != 0; }

void ignoreBrokenPipes() { signal(SIGPIPE, SIG_IGN); }

}  // namespace lw
