#include "platform/app/window/NativeWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <epoxy/egl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/app/x11/Properties.h"
#include "platform/app/x11/WindowManager.h"
#include "platform/app/x11/Xlib.h"

namespace platform::app::native {

namespace {

bool x11(SDL_Window* window, Display*& display, ::Window& xwindow) {
  if (!window || !xlib().ok) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return display && xwindow;
}

// The window's record on the X server.
bool attributesOf(SDL_Window* window, Display*& d, ::Window& w, XWindowAttributes& a) {
  return x11(window, d, w) && xlib().getWindowAttributes(d, w, &a);
}

}  // namespace

bool offscreenVideo() {
  const char* d = SDL_GetCurrentVideoDriver();
  return d && std::strcmp(d, "offscreen") == 0;
}

bool windowSize(SDL_Window* window, int& width, int& height) {
  Display* d = nullptr;
  ::Window w = 0;
  XWindowAttributes a;
  if (!attributesOf(window, d, w, a)) return false;
  width = a.width;
  height = a.height;
  return true;
}

bool surfaceSize(SDL_Window* window, int& width, int& height) {
  if (windowSize(window, width, height)) return true;
  if (offscreenVideo()) {
    // A fixed buffer made with the window; it keeps its first size.
    EGLDisplay ed = eglGetCurrentDisplay();
    EGLSurface es = eglGetCurrentSurface(EGL_DRAW);
    EGLint ew = 0, eh = 0;
    if (ed == EGL_NO_DISPLAY || es == EGL_NO_SURFACE) return false;
    if (!eglQuerySurface(ed, es, EGL_WIDTH, &ew) || !eglQuerySurface(ed, es, EGL_HEIGHT, &eh)) return false;
    width = ew;
    height = eh;
    return true;
  }
  return false;
}

bool fixedSurfaceSize(SDL_Window* window, int& width, int& height) {
  return window && offscreenVideo() && surfaceSize(window, width, height);
}

bool unmanaged(SDL_Window* window) {
  Display* d = nullptr;
  ::Window w = 0;
  XWindowAttributes a;
  return attributesOf(window, d, w, a) && !managerRuns(d, a.root);
}

bool windowPlace(SDL_Window* window, int& x, int& y) {
  Display* d = nullptr;
  ::Window w = 0;
  XWindowAttributes a;
  if (!attributesOf(window, d, w, a)) return false;
  ::Window child = 0;
  return xlib().translateCoordinates(d, w, a.root, 0, 0, &x, &y, &child);
}

bool place(SDL_Window* window, int x, int y, int width, int height) {
  Display* d = nullptr;
  ::Window w = 0;
  if (!x11(window, d, w)) return false;
  if (width <= 0 || height <= 0) return true;
  xlib().moveResizeWindow(d, w, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  xlib().sync(d, False);
  tellPointerPlace(window);
  return true;
}

void tellPointerPlace(SDL_Window* window) {
  Display* d = nullptr;
  ::Window w = 0;
  XWindowAttributes a;
  // A window not shown has no pointer in it: SDL would take it for the window the pointer
  // is in, and put the pointer back there as it shows the window.
  if (!attributesOf(window, d, w, a) || a.map_state != IsViewable) return;
  XEvent motion{};
  XMotionEvent& m = motion.xmotion;
  // False for a pointer on another screen.
  if (!xlib().queryPointer(d, w, &m.root, &m.subwindow, &m.x_root, &m.y_root, &m.x, &m.y, &m.state)) return;
  if (m.x < 0 || m.y < 0 || m.x >= a.width || m.y >= a.height) return;
  m.type = MotionNotify;
  m.display = d;
  m.window = w;
  m.subwindow = 0;
  m.time = CurrentTime;
  m.is_hint = NotifyNormal;
  m.same_screen = True;
  // Through the server, so that it comes after the events of the move that SDL has still
  // to read.
  xlib().sendEvent(d, w, False, NoEventMask, &motion);
  xlib().flush(d);
}

namespace {
// Where the pointer is on the screen of that root window; false on another screen.
bool pointerOn(Display* d, ::Window root, int& x, int& y) {
  ::Window at = 0, child = 0;
  int inX = 0, inY = 0;
  unsigned state = 0;
  return xlib().queryPointer(d, root, &at, &child, &x, &y, &inX, &inY, &state) && at == root;
}
}  // namespace

bool pointerOnScreen(SDL_Window* window, int& x, int& y) {
  Display* d = nullptr;
  ::Window w = 0;
  if (!x11(window, d, w)) return false;
  // One round trip: asked of the window, the server tells the place on its screen too.
  ::Window root = 0, child = 0;
  int inX = 0, inY = 0;
  unsigned state = 0;
  return xlib().queryPointer(d, w, &root, &child, &x, &y, &inX, &inY, &state);
}

PointerKept::PointerKept(SDL_Window* window) {
  if (SDL_GetMouseFocus() != window) return;
  Display* d = nullptr;
  ::Window w = 0;
  XWindowAttributes a;
  int atX = 0, atY = 0;
  if (!attributesOf(window, d, w, a) || !pointerOn(d, a.root, x_, y_) || !windowPlace(window, atX, atY)) return;
  // SDL's warp goes to this place in the window, wherever the player moves meanwhile.
  SDL_GetMouseState(&inX_, &inY_);
  XWindowAttributes screen;
  if (!xlib().getWindowAttributes(d, a.root, &screen)) return;
  display_ = d;
  root_ = a.root;
  rootWidth_ = screen.width;
  rootHeight_ = screen.height;
  windowId_ = SDL_GetWindowID(window);
  atX_ = atX;
  atY_ = atY;
}

bool PointerKept::whereSdlPutsIt(int x, int y) const {
  // The server keeps a warp on the screen: one past its edge stops at the edge.
  const auto warpedTo = [&](int atX, int atY) {
    return x == std::clamp(atX + inX_, 0, rootWidth_ - 1) && y == std::clamp(atY + inY_, 0, rootHeight_ - 1);
  };
  if (warpedTo(atX_, atY_)) return true;
  // Gone once destroyed: then it stood where it stood at the start.
  SDL_Window* window = SDL_GetWindowFromID(windowId_);
  int atX = 0, atY = 0;
  return window && windowPlace(window, atX, atY) && warpedTo(atX, atY);
}

PointerKept::~PointerKept() {
  int x = 0, y = 0;
  if (!display_ || !pointerOn(display_, root_, x, y) || (x == x_ && y == y_) || !whereSdlPutsIt(x, y)) return;
  xlib().warpPointer(display_, None, root_, 0, 0, 0, 0, x_, y_);
  xlib().flush(display_);
}

bool frameToCome(SDL_Window* window, int& top, int& left, int& bottom, int& right) {
  Display* d = nullptr;
  ::Window w = 0;
  XWindowAttributes a;
  if (!attributesOf(window, d, w, a) || unmanaged(window)) return false;
  return frameToCome(d, w, top, left, bottom, right);
}

void fullScreenOnceShown(SDL_Window* window) {
  Display* d = nullptr;
  ::Window w = 0;
  if (!x11(window, d, w)) return;
  const Atom state = xlib().internAtom(d, "_NET_WM_STATE", False);
  std::vector<unsigned long> states = atomsOf(d, w, state);
  const Atom full = xlib().internAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
  if (std::find(states.begin(), states.end(), full) != states.end()) return;
  states.push_back(full);
  xlib().changeProperty(d, w, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
  xlib().flush(d);
}

_XDisplay* connectionOf(SDL_Window* window) {
  Display* d = nullptr;
  ::Window w = 0;
  return x11(window, d, w) ? d : nullptr;
}

bool destroyedFromOutside(SDL_Window* window) {
  Display* d = nullptr;
  ::Window w = 0;
  if (!x11(window, d, w)) return false;
  XWindowAttributes a;
  if (refusalsExpected(d, [&] { return xlib().getWindowAttributes(d, w, &a); })) return false;
  XEvent unmapped{};
  unmapped.type = UnmapNotify;
  unmapped.xunmap.display = d;
  unmapped.xunmap.event = w;
  unmapped.xunmap.window = w;
  xlib().putBackEvent(d, &unmapped);
  return true;
}

}  // namespace platform::app::native
