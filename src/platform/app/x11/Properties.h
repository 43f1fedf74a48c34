#pragma once
// A window's properties on an X server, read whole: the one reader of the window's X
// code and the box's. Windows and atoms go by their numbers, as Xlib's own types stay
// in the sources that speak to the server.
#include <vector>

struct _XDisplay;

namespace platform::app::native {

// The 32-bit items of a window's property of that type, each from 0 to 0xFFFFFFFF (at
// most 1024 of them); none when it has none, or one of another type or format.
std::vector<unsigned long> itemsOf(_XDisplay* display, unsigned long window, unsigned long property,
                                   unsigned long type);
std::vector<unsigned long> atomsOf(_XDisplay* display, unsigned long window, unsigned long property);
std::vector<unsigned long> cardinalsOf(_XDisplay* display, unsigned long window, unsigned long property);
// The window a window's property names; 0 when it names none or cannot be read.
unsigned long namedWindow(_XDisplay* display, unsigned long window, unsigned long property);

}  // namespace platform::app::native
