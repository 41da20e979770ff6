// POSIX streams are bytes already.
#include "hosts/common/byte_streams.h"

namespace lw {

void standardStreamsAsBytes() {}

}  // namespace lw
