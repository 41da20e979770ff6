// Work done in child processes, for tests of what a crash, a kill or another user leaves behind.
#pragma once

#include <functional>
#include <random>

namespace lw::test {

// The status `work` exits with in a forked child (which leaves by _exit, running no test code
// after it), or 128 + the signal that ended it.
int inChild(const std::function<int()>& work);

// A child doing `work(0)`, `work(1)`, ... for ever, killed by SIGKILL at a random moment of a
// `work` after the first `doneFirst` (at least 1) have ended; returns once it is gone.
void killDuring(const std::function<void(long)>& work, int doneFirst, std::mt19937& random);

}  // namespace lw::test
