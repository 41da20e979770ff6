// Emscripten's C library starts with a umask of 0777, under which every new file would be made
// unwritable (mkstemp, then fchmod to 0666 & ~umask). Take node's, or the usual 022 in a browser.
#include <emscripten/emscripten.h>
#include <sys/stat.h>

namespace {
const bool masked = [] {
  umask(mode_t(EM_ASM_INT({ return typeof process !== 'undefined' && process.umask ? process.umask() : 18; })));
  return true;
}();
}  // namespace
