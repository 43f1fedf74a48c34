/*
 * Looks up X11 and xcb functions by name among the libraries already loaded in the process and
 * keeps the pointers in one table. Flags worked out from those pointers then say which groups of
 * functions are complete, so that a caller tests one flag before it uses a feature instead of many
 * pointers. The table is filled at the first call and stays constant afterwards. Beside it stands
 * an error handler that does nothing, for requests whose failure is expected.
 */
#include "platform/app/x11/Xlib.h"

#include <dlfcn.h>

#include <type_traits>

namespace platform::app::native {

const Xlib& xlib() {
  // The first call decides for the whole process: a name not found then stays null, even if its
  // library is loaded later. C++ runs this initialiser once, also when several threads arrive
  // together.
  static const Xlib x = [] {
    Xlib l;
    auto get = [](auto& fn, const char* name) {
      // The untyped pointer takes the type of the field it is stored in, so the field's
      // declaration must match the real function: no compiler checks it.
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(RTLD_DEFAULT, name));
    };
    get(l.getWindowAttributes, "XGetWindowAttributes");
    get(l.moveResizeWindow, "XMoveResizeWindow");
    get(l.sync, "XSync");
    get(l.internAtom, "XInternAtom");
    get(l.getWindowProperty, "XGetWindowProperty");
    get(l.freeData, "XFree");
    get(l.setErrorHandler, "XSetErrorHandler");
    get(l.setIOErrorHandler, "XSetIOErrorHandler");
    get(l.getErrorText, "XGetErrorText");
    get(l.putBackEvent, "XPutBackEvent");
    get(l.translateCoordinates, "XTranslateCoordinates");
    get(l.queryPointer, "XQueryPointer");
    get(l.checkIfEvent, "XCheckIfEvent");
    get(l.sendEvent, "XSendEvent");
    get(l.flush, "XFlush");
    get(l.changeProperty, "XChangeProperty");
    get(l.createPixmap, "XCreatePixmap");
    get(l.freePixmap, "XFreePixmap");
    get(l.createImage, "XCreateImage");
    get(l.putImage, "XPutImage");
    get(l.setWindowBackgroundPixmap, "XSetWindowBackgroundPixmap");
    get(l.openDisplay, "XOpenDisplay");
    get(l.closeDisplay, "XCloseDisplay");
    get(l.createSimpleWindow, "XCreateSimpleWindow");
    get(l.storeName, "XStoreName");
    get(l.setWMProtocols, "XSetWMProtocols");
    get(l.setWMNormalHints, "XSetWMNormalHints");
    get(l.getWMNormalHints, "XGetWMNormalHints");
    get(l.selectInput, "XSelectInput");
    get(l.mapRaised, "XMapRaised");
    get(l.nextEvent, "XNextEvent");
    get(l.loadQueryFont, "XLoadQueryFont");
    get(l.freeFont, "XFreeFont");
    get(l.textWidth16, "XTextWidth16");
    get(l.createGC, "XCreateGC");
    get(l.freeGC, "XFreeGC");
    get(l.setForeground, "XSetForeground");
    get(l.setFont, "XSetFont");
    get(l.fillRectangle, "XFillRectangle");
    get(l.drawRectangle, "XDrawRectangle");
    get(l.drawString16, "XDrawString16");
    get(l.allocColor, "XAllocColor");
    get(l.lookupKeysym, "XLookupKeysym");
    get(l.xkbGetMap, "XkbGetMap");
    get(l.xkbGetNames, "XkbGetNames");
    get(l.xkbFreeKeyboard, "XkbFreeKeyboard");
    get(l.destroyWindow, "XDestroyWindow");
    get(l.setInputFocus, "XSetInputFocus");
    get(l.xcbConnect, "xcb_connect");
    get(l.xcbConnectionHasError, "xcb_connection_has_error");
    get(l.xcbDisconnect, "xcb_disconnect");
    // A function newly called by the window must be added here as well, or a null pointer could be
    // called while the flag is true.
    l.ok = l.getWindowAttributes && l.moveResizeWindow && l.sync && l.internAtom && l.getWindowProperty && l.freeData &&
           l.setErrorHandler && l.putBackEvent && l.translateCoordinates && l.queryPointer && l.checkIfEvent &&
           l.sendEvent && l.flush && l.changeProperty;
    // Built on `ok`, as are the hints, so neither needs a second test of it.
    l.pictures = l.ok && l.createPixmap && l.freePixmap && l.createImage && l.putImage && l.setWindowBackgroundPixmap &&
                 l.createGC && l.freeGC;
    l.hints = l.ok && l.getWMNormalHints && l.setWMNormalHints;
    l.handlers = l.setErrorHandler && l.setIOErrorHandler && l.getErrorText;
    // Does not build on `ok`: the box can work where a function only the window needs is absent.
    l.box = l.internAtom && l.changeProperty && l.flush && l.openDisplay && l.closeDisplay && l.createSimpleWindow &&
            l.storeName && l.setWMProtocols && l.setWMNormalHints && l.selectInput && l.mapRaised && l.nextEvent &&
            l.loadQueryFont && l.freeFont && l.textWidth16 && l.createGC && l.freeGC && l.setForeground && l.setFont &&
            l.fillRectangle && l.drawRectangle && l.drawString16 && l.allocColor && l.lookupKeysym && l.destroyWindow &&
            l.setInputFocus && l.moveResizeWindow && l.getWindowProperty && l.freeData;
    l.connects = l.xcbConnect && l.xcbConnectionHasError && l.xcbDisconnect;
    l.keys = l.xkbGetMap && l.xkbGetNames && l.xkbFreeKeyboard;
    return l;
  }();
  return x;
}

// Xlib ignores the value; what counts is that the handler returns, where the default one ends the
// program.
int ignoreRefusal(Display*, XErrorEvent*) { return 0; }

}  // namespace platform::app::native
