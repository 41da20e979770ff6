// The temporaries that exist right now, so that a signal handler can remove them.
#pragma once

#include <sys/types.h>

#include <string>

namespace lw {

// Create the temporary at `path` (as createNewFile) and, with the terminating signals held off
// meanwhile, note it in `slot`; -1 with errno on failure.
int createLiveTemporary(const std::string& path, mode_t mode, int& slot);
// Take the note off (the file is gone or renamed); -1 is no note.
void forgetLiveTemporary(int slot);

}  // namespace lw
