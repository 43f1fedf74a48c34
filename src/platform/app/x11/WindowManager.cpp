#include "platform/app/x11/WindowManager.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>
#include <vector>

#include "platform/app/x11/Properties.h"
#include "platform/app/x11/Xlib.h"

namespace platform::app::native {

bool managerRuns(Display* d, ::Window root) {
  // A running window manager names a window of its own on the root window, and that
  // window names itself. One that ended leaves the root's entry behind, naming a window
  // that is gone or another client's.
  const Atom check = xlib().internAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  return refusalsExpected(d, [&] {
    const ::Window manager = namedWindow(d, root, check);
    return manager != 0 && manager != root && namedWindow(d, manager, check) == manager;
  });
}

geom::ScreenRect workArea(Display* d, int screen) {
  const geom::ScreenRect whole{0, 0, DisplayWidth(d, screen), DisplayHeight(d, screen)};
  const ::Window root = RootWindow(d, screen);
  // Four items a desktop: x, y, width, height. Without a current desktop told, the first.
  const std::vector<unsigned long> areas = cardinalsOf(d, root, xlib().internAtom(d, "_NET_WORKAREA", False));
  const std::vector<unsigned long> current = cardinalsOf(d, root, xlib().internAtom(d, "_NET_CURRENT_DESKTOP", False));
  const unsigned long desktop = current.empty() ? 0 : current.front();
  if (desktop >= areas.size() / 4) return whole;
  // Each item a 32-bit one; a place left or above the screen reads as one far right or
  // below it, which no part of the screen is.
  const auto item = [&](int i) { return static_cast<int>(std::min<unsigned long>(areas[4 * desktop + i], INT_MAX)); };
  return {item(0), item(1), item(2), item(3)};
}

bool frameToCome(Display* d, ::Window w, int& top, int& left, int& bottom, int& right) {
  XWindowAttributes a;
  if (!xlib().ok || !xlib().getWindowAttributes(d, w, &a)) return false;
  const Atom request = xlib().internAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
  const Atom extents = xlib().internAtom(d, "_NET_FRAME_EXTENTS", False);
  const std::vector<unsigned long> supported = atomsOf(d, a.root, xlib().internAtom(d, "_NET_SUPPORTED", False));
  if (std::find(supported.begin(), supported.end(), request) == supported.end()) return false;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = request;
  e.xclient.format = 32;
  xlib().sendEvent(d, a.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  xlib().flush(d);
  // A manager that answers does at once; one busy elsewhere is not waited for long.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  for (;;) {
    const std::vector<unsigned long> sides = cardinalsOf(d, w, extents);
    if (sides.size() == 4) {
      left = static_cast<int>(sides[0]);
      right = static_cast<int>(sides[1]);
      top = static_cast<int>(sides[2]);
      bottom = static_cast<int>(sides[3]);
      return true;
    }
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace platform::app::native
