#pragma once
// What an X server that took no connection of the game's says of it, and what a DISPLAY
// value names.
#include <optional>
#include <string>
#include <string_view>

namespace platform::app::native {

// A display as DISPLAY names it: "[protocol/][host]:number[.screen]", each number in
// decimal digits and no larger than an int holds.
struct DisplayName {
  int number = 0;
  int screen = 0;
};
// None for a value of another form (":", ":abc", ":1.x", "host:", ":-1"): it names no
// display, whatever Xlib would make of it.
std::optional<DisplayName> displayName(std::string_view value);

// A display's name from outside (DISPLAY, WAYLAND_DISPLAY) as a line tells it: its first
// bytes alone where it is long, with its length; quoted, its quotes and backslashes
// escaped; each control byte, a line break among them, written as \xNN.
std::string toldName(std::string_view value, bool quoted = false);

// Why the X server of a display took no connection.
enum class NotTaken {
  NobodyAnswers,   // no server is there: it has ended, nobody listens on its socket
  Refused,         // it asks for an authorization the program lacks
  Full,            // it has as many clients as it takes
  NoSuchScreen,    // it answers, and has no screen of the number named
  NamesNoDisplay,  // the value names no display (displayName)
  Untold,          // none of these could be told apart, nor ruled out
};

// Asked by a connection of its own: the server answers one with its reason, which xcb
// writes on standard error, where nobody answers one on a display whose server is gone.
// That reason is not said a second time: it is asked from a process of its own, or, where
// none can be started (a limit on the user's processes), from this one with its standard
// error set aside meanwhile. Untold where Xlib's connection library is not to be had.
NotTaken whyNotTaken(const char* display);

}  // namespace platform::app::native
