// What the X server's errors and the end of its connection do to the program. One handler of each
// kind serves every connection: SDL's, and the shared image's.
#pragma once

#include <cstdint>

namespace lw {

// The status of a program whose display went away under it.
inline constexpr int exitLostDisplay = 1;

// From now on a connection to the X server that breaks ends the program at once with one line
// naming the display (status exitLostDisplay); a message to a window that has gone is lost
// quietly, as SDL may send one to wake its own event wait. Other X errors end it as Xlib does.
// Call before SDL opens the display. Nothing off X11.
void takeXErrors();

// From now on errors saying that `window` is no more mark it lost instead of ending the program.
void expectLossOf(std::uint64_t window);

// An error said that the window of expectLossOf is no more.
bool expectedWindowLost();

}  // namespace lw
