// Where the window stands on its display and how large it is: its opening, the display's
// work area, the window manager's frame, its real size.
#include "platform/app/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/app/Application.h"
#include "platform/app/window/NativeWindow.h"

namespace platform::app {

bool Window::workAreaOf(int display, SDL_Window* window, Rect& area) {
  SDL_Rect b{0, 0, 0, 0};
  area = {};
  if (SDL_GetDisplayBounds(display, &b) != 0 || b.w <= 0 || b.h <= 0) return false;
  const Rect bounds{b.x, b.y, b.w, b.h};
  // SDL's usable bounds on X take the first desktop's work area, of whatever format the
  // property has: on X the desktop is read here, its property checked.
  Rect told = bounds;
  SDL_Rect u{0, 0, 0, 0};
  if (!native::desktopWorkArea(window, told) && !native::x11Video() && SDL_GetDisplayUsableBounds(display, &u) == 0)
    told = {u.x, u.y, u.w, u.h};
  area = WindowPlacement::partOn(bounds, told);
  return true;
}

int Window::displayWidth() const {
  int fw = 0, fh = 0;
  if (native::fixedSurfaceSize(sdlWindow_, fw, fh)) return fw;
  SDL_DisplayMode m;
  if (app_->videoAvailable() && SDL_GetDesktopDisplayMode(displayIndex(), &m) == 0) return m.w;
  return width_;
}

int Window::displayHeight() const {
  int fw = 0, fh = 0;
  if (native::fixedSurfaceSize(sdlWindow_, fw, fh)) return fh;
  SDL_DisplayMode m;
  if (app_->videoAvailable() && SDL_GetDesktopDisplayMode(displayIndex(), &m) == 0) return m.h;
  return height_;
}

bool Window::roomOnDisplay(int& width, int& height) const {
  if (!sdlWindow_) return false;
  int fw = 0, fh = 0;
  if (native::fixedSurfaceSize(sdlWindow_, fw, fh)) {
    width = fw;
    height = fh;
    return true;
  }
  Rect area;
  if (!workArea(area)) return false;
  const Rect room = placement_.room(area);
  width = room.width;
  height = room.height;
  return true;
}

void Window::openingSize(int& w, int& h) const {
  if (attributes_.fullscreen || native::offscreenVideo()) return;
  // A window asked for at no place opens on the first display.
  const SDL_Point at{attributes_.x.value_or(0), attributes_.y.value_or(0)};
  const int display = attributes_.x || attributes_.y ? std::max(SDL_GetPointDisplayIndex(&at), 0) : 0;
  Rect area;
  if (!workAreaOf(display, nullptr, area)) return;
  w = std::min(w, area.width);
  h = std::min(h, area.height);
}

void Window::placeOpening(int w, int h) {
  if (native::offscreenVideo()) return;
  WindowPlacement::Frame f;
  if (native::frameToCome(sdlWindow_, f.top, f.left, f.bottom, f.right)) placement_.noteFrame(f, displayBounds());
  else if (!native::unmanaged(sdlWindow_)) {
    // A manager that does not tell its frame in advance puts it around the window as it
    // shows: asked to put the frame's middle where the window's is, it shows the window
    // in the middle frame and all, where the window stays.
    native::placeFrame(sdlWindow_, native::FramePlaced::ByItsMiddle);
    placedByItsMiddle_ = true;
  }
  Rect area;
  // A window asked for at a place opens there.
  const bool placed = !attributes_.x && !attributes_.y && workArea(area);
  if (!_fullscreen) {
    if (placed) placeAt(placement_.opening(area, width_, height_));
    return;
  }
  // Full screen from the first, and windowed where it goes when it leaves full screen:
  // a window manager puts it back where it stood before it showed.
  const Rect windowed = placed ? placement_.opening(area, w, h) : Rect{x_, y_, w, h};
  placement_.enterFullScreen(windowed);
  if (native::unmanaged(sdlWindow_)) {
    coverDisplay();
    return;
  }
  if (placedByItsMiddle_) {
    // Such a manager frames the window, title and all, at the size it has before it covers
    // the screen with it: made at the screen's size and told to have no title until it
    // leaves full screen, it shows so from the first, and goes back to its windowed place
    // itself.
    placeAt(displayBounds());
    native::titled(sdlWindow_, false);
    untitledUntilWindowed_ = true;
    beforeFullScreen_.resized = true;
  } else {
    placeAt(windowed);
  }
  native::fullScreenOnceShown(sdlWindow_);
  // The window manager shows it covering its display: the stage is of that size from the
  // first, and so is the first picture.
  const Rect b = displayBounds();
  if (b.width > 0 && b.height > 0) sizeToCome_ = SizeToCome{b.width, b.height, std::nullopt};
}

bool Window::noteFrame() {
  if (!sdlWindow_ || _fullscreen) return false;
  WindowPlacement::Frame f;
  if (SDL_GetWindowBordersSize(sdlWindow_, &f.top, &f.left, &f.bottom, &f.right) != 0) return false;
  // Only a first frame is news for its place: a frame that changes later is the manager's
  // doing (maximised and back, where it tells the new frame before the size it restores).
  const bool first = placement_.frame() == WindowPlacement::Frame{};
  return placement_.noteFrame(f, displayBounds()) && first;
}

void Window::placeAt(const Rect& to, OnScreen onScreen) {
  // However large or far the work area or the frame the desktop told, on the screen; a
  // window going back where the player had it, partly off the screen, goes back there.
  const Rect r = onScreen == OnScreen::Kept ? placement_.keptOn(displayBounds(), to) : to;
  const Rect now = inside();
  if (!shown()) placedHidden_ = r;
  // A shown window that stays where it is is only sized: a window manager that has not
  // told its frame yet would take its place for the frame's.
  if (shown() && r.x == now.x && r.y == now.y) {
    SDL_SetWindowSize(sdlWindow_, r.width, r.height);
    return;
  }
  // Without a window manager the window stands where it is put; a manager puts its
  // frame's corner there, as it does a window it has not shown yet. One that has not
  // told its frame yet takes the window for its frame until it does (frameSeen).
  const WindowPlacement::Frame f = native::unmanaged(sdlWindow_) ? WindowPlacement::Frame{} : placement_.frame();
  if (native::place(sdlWindow_, r.x - f.left, r.y - f.top, r.width, r.height)) return;
  SDL_SetWindowSize(sdlWindow_, r.width, r.height);
  SDL_SetWindowPosition(sdlWindow_, r.x, r.y);
}

WindowPlacement::Rect Window::inside() const {
  if (!shown()) return placedHidden_;
  Rect r{0, 0, width_, height_};
  if (!native::windowPlace(sdlWindow_, r.x, r.y)) SDL_GetWindowPosition(sdlWindow_, &r.x, &r.y);
  return r;
}

void Window::frameSeen() {
  Rect area;
  // A maximised window's frame and place are the manager's: a window placed then would
  // come back from maximised at the maximised size, the manager taking it for the size
  // asked.
  if (!sdlWindow_ || _fullscreen || native::maximizedByManager(sdlWindow_) || !workArea(area)) return;
  if (const std::optional<Rect> to = placement_.afterFrameSeen(area, inside())) placeAt(*to);
}

void Window::sizeOnDisplay(int w, int h) {
  // The window manager may have told its frame since the window last changed.
  noteFrame();
  Rect area;
  if (_fullscreen || !workArea(area)) {
    SDL_SetWindowSize(sdlWindow_, w, h);
    return;
  }
  placeAt(placement_.sized(area, placement_.sizedFrom(inside()), w, h));
}

void Window::pixelSize(int& w, int& h) const {
  w = width_;
  h = height_;
  SDL_GL_GetDrawableSize(sdlWindow_, &w, &h);
  int nw = 0, nh = 0;
  if (native::surfaceSize(sdlWindow_, nw, nh) && nw > 0 && nh > 0) {
    w = nw;
    h = nh;
  }
}

void Window::realSize(int& w, int& h) const {
  SDL_GetWindowSize(sdlWindow_, &w, &h);
  int nw = 0, nh = 0;
  // Full screen on the offscreen driver covers its only display: the fixed buffer.
  if ((native::windowSize(sdlWindow_, nw, nh) || (_fullscreen && native::fixedSurfaceSize(sdlWindow_, nw, nh))) &&
      nw > 0 && nh > 0) {
    w = static_cast<int>(std::lround(nw / scale_));
    h = static_cast<int>(std::lround(nh / scale_));
  }
}

int Window::displayIndex() const {
  const int idx = sdlWindow_ ? SDL_GetWindowDisplayIndex(sdlWindow_) : 0;
  return idx < 0 ? 0 : idx;
}

WindowPlacement::Rect Window::displayBounds() const {
  SDL_Rect b{0, 0, 0, 0};
  SDL_GetDisplayBounds(displayIndex(), &b);
  return {b.x, b.y, b.w, b.h};
}

bool Window::workArea(Rect& area) const { return workAreaOf(displayIndex(), sdlWindow_, area); }

void Window::coverDisplay() {
  const Rect b = displayBounds();
  native::place(sdlWindow_, b.x, b.y, b.width, b.height);
}

bool Window::coversDisplay(int w, int h) const {
  const Rect b = displayBounds();
  return b.width <= 0 || b.height <= 0 || (w == b.width && h == b.height);
}

}  // namespace platform::app
