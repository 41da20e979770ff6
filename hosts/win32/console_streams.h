// A program of the Windows subsystem has no console: its messages go where its standard streams
// were sent, or to the console of the program that started it.
#pragma once

namespace lw {

// Attach to the parent's console, if it has one: standard output and error go there where they were
// not sent elsewhere, and its Ctrl+C comes to us.
void useParentConsole();

}  // namespace lw
