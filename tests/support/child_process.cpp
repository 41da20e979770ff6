/*
 * Forks children to run a test's work and waits until they are gone, so none is left as a zombie.
 * One function reports how the work ended; the other kills it part-way, timing the kill by bytes
 * the child sends through a pipe.
 */
#include "tests/support/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace lw::test {

namespace {
using Clock = std::chrono::steady_clock;

// A signal arriving in the parent can interrupt waitpid, so EINTR means wait again.
void reap(pid_t pid, int* status) {
  while (waitpid(pid, status, 0) < 0 && errno == EINTR) {
  }
}
}  // namespace

int inChild(const std::function<int()>& work) {
  std::fflush(nullptr);  // nothing buffered is written twice
  pid_t pid = fork();
  if (pid == 0) _exit(work());
  if (pid < 0) return -1;
  int status = 0;
  reap(pid, &status);
  // A child ended by SIGKILL (9) gives 137; -1 above means that no child was made.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

void killDuring(const std::function<void(long)>& work, int doneFirst, std::mt19937& random) {
  int done[2];
  if (pipe(done) != 0) return;
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(done[0]);
    for (long k = 0;; ++k) {
      work(k);
      if (write(done[1], "d", 1) != 1) _exit(1);
    }
  }
  // With the parent's write end closed, read returns 0 if the child dies early instead of blocking
  // for ever.
  close(done[1]);
  // The child says when each one ends, so the parent knows how long one takes.
  Clock::time_point last = Clock::now();
  Clock::duration took{};
  char byte;
  for (int k = 0; k < doneFirst && read(done[0], &byte, 1) == 1; ++k) {
    Clock::time_point now = Clock::now();
    took = now - last;
    last = now;
  }
  // The kill falls between 0 and the length of the last finished work after its end, hence inside
  // the next one if that takes about as long.
  const Clock::time_point at = last + Clock::duration(std::uniform_int_distribution<Clock::rep>(0, took.count())(random));
  while (Clock::now() < at) {
  }
  kill(pid, SIGKILL);
  reap(pid, nullptr);
  close(done[0]);
}

}  // namespace lw::test
