// A program of the Windows subsystem has no console: its messages go where its standard streams
// were sent, or to the console of the program that started it.
#pragma once

namespace lw {

// Standard output and error to the parent's console, where they were not sent elsewhere.
void useParentConsole();

}  // namespace lw
