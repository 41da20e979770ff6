// The console's end events (Ctrl+C, Ctrl+Break, its window closed, logoff, shutdown) in the place of
// POSIX's end signals. Windows calls the handler on a thread of its own, and ends the process when
// a handler of a closing console returns.
#include "hosts/common/end_signals.h"

#include <windows.h>

#include <atomic>

#include "platform/files/file_system.h"
#include "platform/files/file_writes.h"

namespace lw {

namespace {
constexpr DWORD loopEndWaitMs = 4000;  // Windows ends a closing console's process after 5 s
constexpr DWORD loopEndPollMs = 10;
std::atomic<bool> signalled{false};

// The temporaries removed with the service's table held, then the default: the process ends, with
// STATUS_CONTROL_C_EXIT on Ctrl+C or Ctrl+Break.
BOOL WINAPI removeAndEnd(DWORD) {
  holdEnds();
  removeLiveTemporaries();
  return FALSE;
}

bool closing(DWORD event) { return event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT; }

// The first one is noted; a second (the program did not end) ends it as removeAndEnd does. A closing
// console ends the process when this returns: the loop is given the time to end first.
BOOL WINAPI note(DWORD event) {
  if (signalled.exchange(true)) return removeAndEnd(event);
  if (!closing(event)) return TRUE;
  for (DWORD waitedMs = 0; waitedMs < loopEndWaitMs; waitedMs += loopEndPollMs) Sleep(loopEndPollMs);
  return removeAndEnd(event);
}
}  // namespace

void removeTemporariesOnEndSignals() { SetConsoleCtrlHandler(removeAndEnd, TRUE); }

void noteEndSignals() { SetConsoleCtrlHandler(note, TRUE); }

bool endSignalled() { return signalled; }

int endSignalDescriptor() { return -1; }

void ignoreBrokenPipes() {}

}  // namespace lw
