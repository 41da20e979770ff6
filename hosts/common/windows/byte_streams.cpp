/*
 * Puts stdout and stderr in binary mode, so newlines are written without carriage returns.
 */
#include "hosts/common/byte_streams.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace lw {

void standardStreamsAsBytes() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace lw
