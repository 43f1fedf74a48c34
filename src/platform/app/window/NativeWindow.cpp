#include "platform/app/window/NativeWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <epoxy/egl.h>

#include <algorithm>
#include <bit>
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

bool x11Video() {
  const char* d = SDL_GetCurrentVideoDriver();
  return d && std::strcmp(d, "x11") == 0;
}

bool desktopWorkArea(SDL_Window* window, WindowPlacement::Rect& area) {
  Display* d = nullptr;
  ::Window w = 0;
  XWindowAttributes a;
  if (!attributesOf(window, d, w, a)) return false;
  // The number of the window's screen, as Xlib's macros tell it without a request.
  int screen = DefaultScreen(d);
  for (int i = 0; i < ScreenCount(d); ++i)
    if (ScreenOfDisplay(d, i) == a.screen) screen = i;
  area = workArea(d, screen);
  return true;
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
// An event that tells of the pointer: a motion, a crossing or a button.
Bool tellsOfPointer(Display*, XEvent* e, XPointer told) {
  const int type = e->type;
  if (type == MotionNotify || type == EnterNotify || type == LeaveNotify || type == ButtonPress ||
      type == ButtonRelease)
    *reinterpret_cast<bool*>(told) = true;
  return False;  // taken out of the queue: none, so the whole queue is looked through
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

bool pointerOnScreenUntold(SDL_Window* window, int& x, int& y) {
  Display* d = nullptr;
  ::Window w = 0;
  if (!x11(window, d, w)) return false;
  // What SDL has read of the server's events but not handed out yet.
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEWHEEL) > 0 ||
      SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0)
    return false;
  if (!pointerOnScreen(window, x, y)) return false;
  // The answer came after every event the server sent before it, which Xlib has read
  // meanwhile.
  bool told = false;
  XEvent e;
  xlib().checkIfEvent(d, &e, tellsOfPointer, reinterpret_cast<XPointer>(&told));
  return !told;
}

namespace {

// The window system's word that the pointer left the window, from where it stands in it,
// in by the time this returns. A window another program destroyed refuses it.
bool tellPointerLeft(SDL_Window* window) {
  Display* d = nullptr;
  ::Window w = 0;
  if (!x11(window, d, w)) return false;
  return refusalsExpected(d, [&] {
    XEvent leave{};
    XCrossingEvent& c = leave.xcrossing;
    if (!xlib().queryPointer(d, w, &c.root, &c.subwindow, &c.x_root, &c.y_root, &c.x, &c.y, &c.state)) return false;
    c.type = LeaveNotify;
    c.display = d;
    c.window = w;
    c.subwindow = 0;
    c.time = CurrentTime;
    c.mode = NotifyNormal;
    c.detail = NotifyAncestor;
    c.same_screen = True;
    return xlib().sendEvent(d, w, False, NoEventMask, &leave) != 0;
  });
}

// Takes the last of the window's leaves out of SDL's queue, the rest in their order: the
// one SDL made of ours.
void dropLastLeave(std::uint32_t windowId) {
  struct Leaves {
    std::uint32_t window;
    int count = 0, passed = 0;
    bool of(const SDL_Event& e) const {
      return e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE && e.window.windowID == window;
    }
  } leaves{windowId};
  SDL_FilterEvents(
      [](void* data, SDL_Event* e) {
        auto& l = *static_cast<Leaves*>(data);
        if (l.of(*e)) ++l.count;
        return 1;
      },
      &leaves);
  SDL_FilterEvents(
      [](void* data, SDL_Event* e) {
        auto& l = *static_cast<Leaves*>(data);
        return l.of(*e) && ++l.passed == l.count ? 0 : 1;
      },
      &leaves);
}

}  // namespace

PointerAway::PointerAway(SDL_Window* window) {
  // What came before is heard first: then the pointer is in the window for SDL only while
  // it is for the window system, and the leave told below is the last event SDL reads.
  SDL_PumpEvents();
  if (!window || SDL_GetMouseFocus() != window || !tellPointerLeft(window)) return;
  SDL_PumpEvents();
  if (SDL_GetMouseFocus() == window) return;
  windowId_ = SDL_GetWindowID(window);
  dropLastLeave(windowId_);
}

PointerAway::~PointerAway() {
  // Gone once destroyed.
  if (SDL_Window* window = windowId_ ? SDL_GetWindowFromID(windowId_) : nullptr) tellPointerPlace(window);
}

bool frameToCome(SDL_Window* window, int& top, int& left, int& bottom, int& right) {
  Display* d = nullptr;
  ::Window w = 0;
  XWindowAttributes a;
  if (!attributesOf(window, d, w, a) || unmanaged(window)) return false;
  return frameToCome(d, w, top, left, bottom, right);
}

namespace {
// The picture's pixels into an image of the window's own pixels, channel by channel.
void fill(XImage& image, const std::uint32_t* argb, int rows) {
  const auto channel = [](std::uint32_t value, unsigned long mask) -> unsigned long {
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    return ((value * (mask >> shift) + 127) / 255) << shift;
  };
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = argb[static_cast<std::size_t>(y) * image.width + x];
      image.f.put_pixel(&image, x, y,
                        channel(p >> 16 & 0xFF, image.red_mask) | channel(p >> 8 & 0xFF, image.green_mask) |
                            channel(p & 0xFF, image.blue_mask));
    }
}
}  // namespace

bool paintWith(SDL_Window* window, int width, int height, const PictureRows& rowsOf) {
  Display* d = nullptr;
  ::Window w = 0;
  XWindowAttributes a;
  const Xlib& x = xlib();
  if (!x.pictures || !rowsOf || width <= 0 || height <= 0 || !attributesOf(window, d, w, a)) return false;
  constexpr int kBandRows = 32;
  const int band = std::min(kBandRows, height);
  const auto columns = static_cast<unsigned>(width);
  XImage* image = x.createImage(d, a.visual, static_cast<unsigned>(a.depth), ZPixmap, 0, nullptr, columns,
                                static_cast<unsigned>(band), 32, 0);
  if (!image) return false;
  // The band as it is where the server's pixels are laid out as its own; else a copy.
  const bool same = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                    image->blue_mask == 0xFF;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * band);
  std::vector<char> copy;
  if (same) {
    image->data = reinterpret_cast<char*>(pixels.data());
    image->bytes_per_line = width * 4;
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  } else {
    copy.resize(static_cast<std::size_t>(image->bytes_per_line) * band);
    image->data = copy.data();
  }
  // A server without room for the picture refuses it: the window then shows nothing.
  refusalsExpected(d, [&] {
    const Pixmap picture = x.createPixmap(d, w, columns, static_cast<unsigned>(height), static_cast<unsigned>(a.depth));
    const GC gc = x.createGC(d, picture, 0, nullptr);
    for (int top = 0; top < height; top += band) {
      const int count = std::min(band, height - top);
      rowsOf(top, count, pixels.data());
      if (!same) fill(*image, pixels.data(), count);
      x.putImage(d, picture, gc, image, 0, 0, 0, top, columns, static_cast<unsigned>(count));
    }
    x.setWindowBackgroundPixmap(d, w, picture);
    x.freeGC(d, gc);
    // The window holds it while it paints with it.
    return x.freePixmap(d, picture);
  });
  image->data = nullptr;
  image->f.destroy_image(image);
  return true;
}

void paintNothing(SDL_Window* window) {
  Display* d = nullptr;
  ::Window w = 0;
  if (!xlib().pictures || !x11(window, d, w)) return;
  xlib().setWindowBackgroundPixmap(d, w, None);
  xlib().flush(d);
}

bool viewable(SDL_Window* window) {
  Display* d = nullptr;
  ::Window w = 0;
  XWindowAttributes a;
  return attributesOf(window, d, w, a) && a.map_state == IsViewable;
}

void placeFrame(SDL_Window* window, FramePlaced how) {
  Display* d = nullptr;
  ::Window w = 0;
  if (!xlib().hints || !x11(window, d, w)) return;
  // The hints SDL set (the smallest size among them) are kept.
  XSizeHints hints{};
  long given = 0;
  if (!xlib().getWMNormalHints(d, w, &hints, &given)) hints = XSizeHints{};
  hints.flags |= PWinGravity;
  hints.win_gravity = how == FramePlaced::ByItsMiddle ? CenterGravity : NorthWestGravity;
  xlib().setWMNormalHints(d, w, &hints);
  xlib().flush(d);
}

bool maximizedByManager(SDL_Window* window) {
  Display* d = nullptr;
  ::Window w = 0;
  if (!x11(window, d, w)) return false;
  const std::vector<unsigned long> states = atomsOf(d, w, xlib().internAtom(d, "_NET_WM_STATE", False));
  const Atom vert = xlib().internAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  const Atom horz = xlib().internAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  return std::any_of(states.begin(), states.end(), [&](unsigned long s) { return s == vert || s == horz; });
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

void titled(SDL_Window* window, bool on) {
  Display* d = nullptr;
  ::Window w = 0;
  if (!x11(window, d, w)) return;
  // The Motif hints, as desktop managers read them: flags, functions, decorations,
  // input mode, status; only the decorations are told.
  constexpr long kDecorationsTold = 1L << 1;
  const long hints[5] = {kDecorationsTold, 0, on ? 1L : 0L, 0, 0};
  const Atom motif = xlib().internAtom(d, "_MOTIF_WM_HINTS", False);
  xlib().changeProperty(d, w, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints), 5);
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
