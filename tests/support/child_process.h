// Work done in a child process, for tests of what a crash, a kill or another user leaves behind.
#pragma once

#include <functional>

namespace lw::test {

// The status `work` exits with in a forked child (which leaves by _exit, running no test code
// after it), or 128 + the signal that ended it.
int inChild(const std::function<int()>& work);

}  // namespace lw::test
