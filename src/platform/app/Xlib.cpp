/*
 * Looks up Xlib's functions by name in the process's global symbol scope and hands them out as one
 * shared table of pointers, with flags telling which groups were found whole.
 */
#include "platform/app/Xlib.h"

#include <dlfcn.h>

#include <type_traits>

namespace platform::app::native {

const Xlib& xlib() {
  // Filled once, on the first call, even if threads race to it: a library loaded later leaves its
  // missing entries null for good.
  static const Xlib x = [] {
    Xlib l;
    auto get = [](auto& fn, const char* name) {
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
    get(l.sendEvent, "XSendEvent");
    get(l.flush, "XFlush");
    get(l.warpPointer, "XWarpPointer");
    get(l.changeProperty, "XChangeProperty");
    l.ok = l.getWindowAttributes && l.moveResizeWindow && l.sync && l.internAtom && l.getWindowProperty && l.freeData &&
           l.setErrorHandler && l.putBackEvent && l.translateCoordinates && l.queryPointer && l.sendEvent && l.flush &&
           l.warpPointer && l.changeProperty;
    // setIOErrorHandler and getErrorText count only here, so ok can hold while handlers does not.
    l.handlers = l.setErrorHandler && l.setIOErrorHandler && l.getErrorText;
    return l;
  }();
  return x;
}

}  // namespace platform::app::native
