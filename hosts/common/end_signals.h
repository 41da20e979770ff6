// What the programs do on SIGINT, SIGTERM and SIGHUP (on Windows: Ctrl+C, Ctrl+Break and the console
// closed), and on a write to a closed pipe.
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
// A descriptor that turns readable when one of the signals comes after noteEndSignals, for a sleep
// to watch: a signal alone cannot wake a wait that began just before it came. -1 before, and on
// Windows, whose handler runs on a thread of its own.
int endSignalDescriptor();
// A write to a pipe nobody reads fails with EPIPE instead of killing the program.
void ignoreBrokenPipes();

}  // namespace lw
