#pragma once
// What an X server that took no connection of the game's says of it.

namespace platform::app::native {

// Whether the X server of that display name is there and refuses the program's
// connections (it asks for an authorization the program lacks, it has as many clients
// as it takes): it answers a connection with its reason, where nobody answers one on a
// display whose server is gone. Asked from a process of its own, so that the reason,
// which Xlib writes on standard error, is not said a second time. False where Xlib is not
// to be had.
bool serverRefuses(const char* display);

}  // namespace platform::app::native
