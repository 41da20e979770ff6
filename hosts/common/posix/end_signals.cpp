#include "hosts/common/end_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/files/file_writes.h"

namespace lw {

namespace {
constexpr int endSignals[] = {SIGINT, SIGTERM, SIGHUP};
volatile sig_atomic_t signalled = 0;
int wakeRead = -1, wakeWrite = -1;  // a pipe of our own: the handler writes, sleeps watch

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
  if (wakeWrite >= 0) {
    int saved = errno;  // the interrupted code may be about to read it
    char byte = 1;
    [[maybe_unused]] ssize_t written = write(wakeWrite, &byte, 1);  // full: readable already
    errno = saved;
  }
}

void openWakePipe() {
  int ends[2];
  if (wakeRead >= 0 || pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  wakeRead = ends[0];
  wakeWrite = ends[1];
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

void noteEndSignals() {
  openWakePipe();
  onEndSignals(note, 0);
}

bool endSignalled() { return signalled != 0; }

int endSignalDescriptor() { return wakeRead; }

void ignoreBrokenPipes() { signal(SIGPIPE, SIG_IGN); }

}  // namespace lw
