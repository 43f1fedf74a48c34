/*
 * Reads a window's property in one request through itemsOf, to which the typed readers pass the
 * type they expect; a missing property, another type and a failed read all give an empty list.
 */
#include "platform/app/x11/Properties.h"

#include <X11/Xatom.h>

#include "platform/app/x11/Xlib.h"

namespace platform::app::native {

std::vector<unsigned long> itemsOf(Display* d, ::Window of, Atom property, Atom kind) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (xlib().getWindowProperty(d, of, property, 0, 1024, False, kind, &type, &format, &count, &after, &data) ==
          Success &&
      data && type == kind && format == 32) {
    // Xlib hands each 32-bit item over in a long, sign-extended: 0xFFFFFFFF comes as -1.
    const auto* first = reinterpret_cast<const unsigned long*>(data);
    items.reserve(count);
    // Where a long has 64 bits, the mask clears the upper half: -1 becomes 4294967295.
    for (unsigned long i = 0; i < count; ++i) items.push_back(first[i] & 0xFFFFFFFFul);
  }
  // Freed outside the test above, as Xlib can hand over a buffer even with no items or another
  // type.
  if (data) xlib().freeData(data);
  return items;
}

std::vector<unsigned long> atomsOf(Display* d, ::Window of, Atom property) { return itemsOf(d, of, property, XA_ATOM); }

std::vector<unsigned long> cardinalsOf(Display* d, ::Window of, Atom property) {
  return itemsOf(d, of, property, XA_CARDINAL);
}

::Window namedWindow(Display* d, ::Window of, Atom property) {
  const std::vector<unsigned long> named = itemsOf(d, of, property, XA_WINDOW);
  return named.empty() ? 0 : named.front();
}

}  // namespace platform::app::native
