/*
 * Writes X properties over several connections to one server: the object's own for calls made in
 * the test's thread, and one more for each background thread, since no lock guards a connection.
 * Those threads loop in one-millisecond steps until the destructor raises the shared flag, then
 * close their own connections. A display that cannot be opened leaves the background calls without
 * effect, but the root's id and its properties need an open one.
 */
#include "support/screen/OtherClient.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <utility>

namespace testsupport {

namespace {

using namespace std::chrono_literals;

// What the server refuses of the client (a window that has gone meanwhile) is passed
// over, as the screen's own client passes it over.
int passOver(Display*, XErrorEvent*) { return 0; }

void setProperty(Display* d, Window w, const std::string& name, const std::string& type, int format,
                 const std::vector<long>& items) {
  // Xlib takes 32-bit items in longs, 16-bit ones in shorts and 8-bit ones in bytes.
  std::vector<short> shorts(items.begin(), items.end());
  std::vector<unsigned char> bytes(items.begin(), items.end());
  const unsigned char* data = format == 32   ? reinterpret_cast<const unsigned char*>(items.data())
                              : format == 16 ? reinterpret_cast<const unsigned char*>(shorts.data())
                                             : bytes.data();
  // The count is of items, not bytes: {0, 24} in format 16 goes as two shorts with a count of 2.
  XChangeProperty(d, w, XInternAtom(d, name.c_str(), False), XInternAtom(d, type.c_str(), False), format,
                  PropModeReplace, data, static_cast<int>(items.size()));
}

}  // namespace

OtherClient::OtherClient(const std::string& display) : name_(display) {
  // Xlib keeps one error handler for the whole process, so this covers the threads' connections
  // too; its default handler would end the test program.
  XSetErrorHandler(passOver);
  display_ = connection();
}

OtherClient::~OtherClient() {
  // Raised before the joins, which would otherwise wait forever on the loops.
  ending_ = true;
  for (std::thread& t : threads_) t.join();
  if (display_) XCloseDisplay(display_);
}

Display* OtherClient::connection() const { return XOpenDisplay(name_.c_str()); }

unsigned long OtherClient::root() const { return DefaultRootWindow(display_); }

void OtherClient::setRootProperty(const std::string& name, const std::string& type, int format,
                                  const std::vector<long>& items) const {
  setProperty(display_, root(), name, type, format, items);
  XSync(display_, False);
}

void OtherClient::keepRewriting(const std::string& name, const std::string& type,
                                std::vector<std::vector<long>> values) {
  Display* d = connection();
  if (!d || values.empty()) return;
  threads_.emplace_back([this, d, name, type, values = std::move(values)] {
    for (std::size_t i = 0; !ending_; ++i) {
      // With two values the turns go 0, 1, 0, 1, as i % 2 does.
      setProperty(d, DefaultRootWindow(d), name, type, 32, values[i % values.size()]);
      // Without the flush the change could stay in Xlib's buffer, as this loop reads nothing from
      // the server.
      XFlush(d);
      std::this_thread::sleep_for(1ms);
    }
    XCloseDisplay(d);
  });
}

void OtherClient::answerFrameRequests(const std::array<long, 4>& sides) {
  Display* d = connection();
  if (!d) return;
  const Window rootWindow = DefaultRootWindow(d);
  const Window check = XCreateSimpleWindow(d, rootWindow, -10, -10, 1, 1, 0, 0, 0);
  setProperty(d, check, "_NET_SUPPORTING_WM_CHECK", "WINDOW", 32, {static_cast<long>(check)});
  setProperty(d, rootWindow, "_NET_SUPPORTING_WM_CHECK", "WINDOW", 32, {static_cast<long>(check)});
  const Atom request = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
  setProperty(d, rootWindow, "_NET_SUPPORTED", "ATOM", 32, {static_cast<long>(request)});
  // Requests sent to the root with this mask arrive here as client messages; the sync below has
  // the selection in place before the caller goes on.
  XSelectInput(d, rootWindow, SubstructureNotifyMask);
  XSync(d, False);
  threads_.emplace_back([this, d, check, request, sides] {
    while (!ending_) {
      // XNextEvent blocks on an empty queue, so it is called only for events already there and the
      // loop keeps seeing the flag.
      while (XPending(d) > 0) {
        XEvent e{};
        XNextEvent(d, &e);
        if (e.type == ClientMessage && e.xclient.message_type == request)
          setProperty(d, e.xclient.window, "_NET_FRAME_EXTENTS", "CARDINAL", 32,
                      {sides[0], sides[1], sides[2], sides[3]});
      }
      XFlush(d);
      std::this_thread::sleep_for(1ms);
    }
    XDestroyWindow(d, check);
    XCloseDisplay(d);
  });
}

}  // namespace testsupport
