// Which of SDL's video drivers to try, chosen before SDL starts, so that a missing display is told in
// our own words and no other driver's library gets to print its own first.
#pragma once

#include <string>

namespace lw {

// Point SDL at the display the environment names; false, with the reason, when it names none.
bool chooseVideoDriver(std::string& error);

// SDL would take its Wayland driver: asked for by name, or the first in its order whose display the
// environment names.
bool waylandChosen();

}  // namespace lw
