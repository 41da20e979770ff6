// Processes by ID and creation time, entropy from the system's generator, and the end events held
// off by a lock: Windows runs the console's handler on a thread of its own.
#include <windows.h>
#include <bcrypt.h>

#include "platform/files/file_system.h"

namespace lw {

namespace {
// A process's handle for its exit code and times; null when there is none of that ID (or none we may see).
HANDLE processOf(pid_t pid) { return OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid)); }

CRITICAL_SECTION& endsLock() {
  static CRITICAL_SECTION lock = [] {
    CRITICAL_SECTION made;
    InitializeCriticalSection(&made);
    return made;
  }();
  return lock;
}
}  // namespace

pid_t ownProcessId() { return pid_t(GetCurrentProcessId()); }

bool processMayLive(pid_t pid) {
  HANDLE process = processOf(pid);
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

// In FILETIME ticks (100 ns) since 1601.
std::optional<std::uint64_t> processStartTicks(pid_t pid) {
  HANDLE process = processOf(pid);
  if (process == nullptr) return std::nullopt;
  FILETIME created{}, exited{}, kernel{}, user{};
  bool known = GetProcessTimes(process, &created, &exited, &kernel, &user) != 0;
  CloseHandle(process);
  if (!known) return std::nullopt;
  return (std::uint64_t(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

bool randomBytes(unsigned char* bytes, std::size_t size) {
  return BCryptGenRandom(nullptr, bytes, ULONG(size), BCRYPT_USE_SYSTEM_PREFERRED_RNG) == 0;
}

std::uint32_t holdEnds() {
  EnterCriticalSection(&endsLock());
  return 0;
}

void releaseEnds(std::uint32_t) { LeaveCriticalSection(&endsLock()); }

}  // namespace lw
