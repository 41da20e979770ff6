#include "hosts/win32/console_streams.h"

#include <windows.h>

#include <cstdio>

namespace lw {

namespace {
bool sentSomewhere(DWORD stream) {
  HANDLE h = GetStdHandle(stream);
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}
}  // namespace

void useParentConsole() {
  bool out = sentSomewhere(STD_OUTPUT_HANDLE), err = sentSomewhere(STD_ERROR_HANDLE);
  // Attached even where both streams go elsewhere: Ctrl+C in that console then reaches us too.
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!out) std::freopen("CONOUT$", "w", stdout);
  if (!err) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace lw
