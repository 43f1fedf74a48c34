#pragma once
// Xlib's functions, looked up at run time: Xlib comes with SDL's X11 video driver, and
// the platform layer does not link it (other drivers do without it). Only the
// platform's sources that speak to the X server include this, never a header: Xlib's
// macros (None, Bool, Status) would reach everything that includes it.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

namespace platform::app::native {

struct Xlib {
  Status (*getWindowAttributes)(Display*, ::Window, XWindowAttributes*) = nullptr;
  int (*moveResizeWindow)(Display*, ::Window, int, int, unsigned, unsigned) = nullptr;
  int (*sync)(Display*, Bool) = nullptr;
  Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
  int (*getWindowProperty)(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                           unsigned long*, unsigned char**) = nullptr;
  int (*freeData)(void*) = nullptr;
  XErrorHandler (*setErrorHandler)(XErrorHandler) = nullptr;
  XIOErrorHandler (*setIOErrorHandler)(XIOErrorHandler) = nullptr;
  int (*getErrorText)(Display*, int, char*, int) = nullptr;
  int (*putBackEvent)(Display*, XEvent*) = nullptr;
  Bool (*translateCoordinates)(Display*, ::Window, ::Window, int, int, int*, int*, ::Window*) = nullptr;
  Bool (*queryPointer)(Display*, ::Window, ::Window*, ::Window*, int*, int*, int*, int*, unsigned*) = nullptr;
  Bool (*checkIfEvent)(Display*, XEvent*, Bool (*)(Display*, XEvent*, XPointer), XPointer) = nullptr;
  Status (*sendEvent)(Display*, ::Window, Bool, long, XEvent*) = nullptr;
  int (*flush)(Display*) = nullptr;
  int (*changeProperty)(Display*, ::Window, Atom, Atom, int, int, const unsigned char*, int) = nullptr;
  // What the window's background is painted with.
  Pixmap (*createPixmap)(Display*, Drawable, unsigned, unsigned, unsigned) = nullptr;
  int (*freePixmap)(Display*, Pixmap) = nullptr;
  XImage* (*createImage)(Display*, Visual*, unsigned, int, int, char*, unsigned, unsigned, int, int) = nullptr;
  int (*putImage)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned) = nullptr;
  int (*setWindowBackgroundPixmap)(Display*, ::Window, Pixmap) = nullptr;
  // What the error box draws with, on a connection of its own.
  Display* (*openDisplay)(const char*) = nullptr;
  int (*closeDisplay)(Display*) = nullptr;
  ::Window (*createSimpleWindow)(Display*, ::Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                                 unsigned long) = nullptr;
  int (*storeName)(Display*, ::Window, const char*) = nullptr;
  Status (*setWMProtocols)(Display*, ::Window, Atom*, int) = nullptr;
  void (*setWMNormalHints)(Display*, ::Window, XSizeHints*) = nullptr;
  Status (*getWMNormalHints)(Display*, ::Window, XSizeHints*, long*) = nullptr;
  int (*selectInput)(Display*, ::Window, long) = nullptr;
  int (*mapRaised)(Display*, ::Window) = nullptr;
  int (*nextEvent)(Display*, XEvent*) = nullptr;
  XFontStruct* (*loadQueryFont)(Display*, const char*) = nullptr;
  int (*freeFont)(Display*, XFontStruct*) = nullptr;
  int (*textWidth16)(XFontStruct*, const XChar2b*, int) = nullptr;
  GC (*createGC)(Display*, Drawable, unsigned long, XGCValues*) = nullptr;
  int (*freeGC)(Display*, GC) = nullptr;
  int (*setForeground)(Display*, GC, unsigned long) = nullptr;
  int (*setFont)(Display*, GC, Font) = nullptr;
  int (*fillRectangle)(Display*, Drawable, GC, int, int, unsigned, unsigned) = nullptr;
  int (*drawRectangle)(Display*, Drawable, GC, int, int, unsigned, unsigned) = nullptr;
  int (*drawString16)(Display*, Drawable, GC, int, int, const XChar2b*, int) = nullptr;
  Status (*allocColor)(Display*, Colormap, XColor*) = nullptr;
  KeySym (*lookupKeysym)(XKeyEvent*, int) = nullptr;
  // What the keyboard's layouts type at its keys (its XKB map and key names).
  XkbDescPtr (*xkbGetMap)(Display*, unsigned, unsigned) = nullptr;
  Status (*xkbGetNames)(Display*, unsigned, XkbDescPtr) = nullptr;
  void (*xkbFreeKeyboard)(XkbDescPtr, unsigned, Bool) = nullptr;
  int (*destroyWindow)(Display*, ::Window) = nullptr;
  int (*setInputFocus)(Display*, ::Window, int, Time) = nullptr;
  // Xlib's connection library (xcb), which tells why a connection was not taken.
  xcb_connection_t* (*xcbConnect)(const char*, int*) = nullptr;
  int (*xcbConnectionHasError)(xcb_connection_t*) = nullptr;
  void (*xcbDisconnect)(xcb_connection_t*) = nullptr;
  // Every function the window calls is there.
  bool ok = false;
  // Every function a picture behind the window needs is there.
  bool pictures = false;
  // Every function the window's size hints are read and written with is there.
  bool hints = false;
  // The error handlers are there.
  bool handlers = false;
  // Every function the error box calls is there.
  bool box = false;
  // Every function a connection of its own is tried with is there.
  bool connects = false;
  // Every function the keyboard's layouts are read with is there.
  bool keys = false;
};

// The process's Xlib; nothing is set where there is none.
const Xlib& xlib();

// A request about a window that is gone fails with an error from the server; where
// that is expected, it is a failed request and not the end of the program (Xlib's
// default).
int ignoreRefusal(Display*, XErrorEvent*);

// What `requests` gives, its refusals taken as failed requests: what was asked before
// is answered first, and its own answers are in before the handler goes back.
template <class Requests>
auto refusalsExpected(Display* d, Requests&& requests) {
  const Xlib& x = xlib();
  x.sync(d, False);
  const XErrorHandler previous = x.setErrorHandler(ignoreRefusal);
  const auto result = requests();
  x.sync(d, False);
  x.setErrorHandler(previous);
  return result;
}

}  // namespace platform::app::native
