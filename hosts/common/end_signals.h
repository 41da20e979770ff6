// What the programs do on SIGINT, SIGTERM and SIGHUP, and on a write to a closed pipe.
#pragma once

namespace lw {

// On those signals remove the live temporaries, then die of the signal as without a handler: for a
// program that has no loop to end through.
void removeTemporariesOnEndSignals();
// On those signals only note that one came (endSignalled), for a program that ends through its loop;
// a second one, should the loop not end, ends it as removeTemporariesOnEndSignals does.
void noteEndSignals();
// One of the signals came since noteEndSignals.
bool endSignalled();
// A write to a pipe nobody reads fails with EPIPE instead of killing the program.
void ignoreBrokenPipes();

}  // namespace lw
