#include "platform/app/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/Trace.h"
#include "platform/app/Application.h"
#include "platform/app/waysout/ProgramEnd.h"
#include "platform/app/waysout/XErrors.h"
#include "platform/app/window/NativeWindow.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/files/FileError.h"
#include "platform/files/NamedFile.h"
#include "platform/gl/RenderTexture.h"
#include "platform/gl/Renderer.h"

namespace platform::app {

using display::StageDisplayState;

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

Window::Window(Application* app, const WindowAttributes& attrs)
    : app_(app), attributes_(attrs), width_(attrs.width), height_(attrs.height), frameRate_(attrs.frameRate) {
  stage_ = std::make_shared<display::Stage>(attrs.width, attrs.height, attrs.context.background);
  stage_->frameRate = attrs.frameRate;
  stage_->onDisplayStateRequest = [this](StageDisplayState s) { applyStageDisplayState(s); };
  stage_->window = this;
  root_ = std::make_shared<display::Sprite>();
  root_->name = "root1";
  stage_->addChild(root_);
  const bool wantGL = !(attrs.context.type && *attrs.context.type == "null");
  if (app_->videoAvailable() && wantGL) openSystemWindow(attrs);
  else if (wantGL) noPicture_ = "no video driver could start";
  if (wantGL && !app_->noDisplay().empty()) noPicture_ = app_->noDisplay();
  if (!sdlWindow_) _fullscreen = attrs.fullscreen;
  if (sdlWindow_ && attrs.fullscreen && !_fullscreen) setFullscreen(true);
  if (_fullscreen) stage_->setDisplayStateFromWindow(StageDisplayState::FULL_SCREEN_INTERACTIVE);
  stage_->fullScreenWidth = static_cast<unsigned>(displayWidth());
  stage_->fullScreenHeight = static_cast<unsigned>(displayHeight());
}

void Window::openSystemWindow(const WindowAttributes& attrs) {
  // The GL driver meets a server that ends meanwhile by a fault: the server's end.
  const XErrors::LostServerFaults lost;
  // Shown with its first frame: by then it has the size, place and mode it is to have.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (attrs.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (attrs.borderless) flags |= SDL_WINDOW_BORDERLESS;
  if (attrs.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  if (attrs.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (attrs.maximized) flags |= SDL_WINDOW_MAXIMIZED;
  if (attrs.minimized) flags |= SDL_WINDOW_MINIMIZED;
  // The offscreen driver's buffer keeps the size it was made at: the window's own,
  // taken full screen once it is made.
  if (attrs.fullscreen && !native::offscreenVideo()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  askForContext(attrs.context);
  const int px = attrs.x ? *attrs.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int py = attrs.y ? *attrs.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  int w = attrs.width, h = attrs.height;
  openingSize(w, h);
  sdlWindow_ = SDL_CreateWindow(attrs.title.c_str(), px, py, w, h, flags);
  if (!sdlWindow_ && attrs.context.antialiasing > 0) {
    // No multisampled visual: go on without antialiasing.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    sdlWindow_ = SDL_CreateWindow(attrs.title.c_str(), px, py, w, h, flags);
  }
  if (!sdlWindow_) {
    lost.endIfLost();
    noPicture_ = SDL_GetError();
    trace(2, "No window: " + std::string(SDL_GetError()));
    return;
  }
  XErrors::watch(native::connectionOf(sdlWindow_));
  makeContext(attrs.context.vsync);
  if (!noPicture_.empty()) lost.endIfLost();
  SDL_GetWindowSize(sdlWindow_, &width_, &height_);
  SDL_GetWindowPosition(sdlWindow_, &x_, &y_);
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(sdlWindow_, &dw, &dh);
  if (width_ > 0 && dw > 0) scale_ = static_cast<double>(dw) / width_;
  _fullscreen = (SDL_GetWindowFlags(sdlWindow_) & SDL_WINDOW_FULLSCREEN) != 0;
  placedHidden_ = {x_, y_, width_, height_};
  placeOpening(w, h);
  realSize(width_, height_);
  if (sizeToCome_) {
    width_ = sizeToCome_->width;
    height_ = sizeToCome_->height;
  }
  stage_->resizeTo(width_, height_);
}

Window::~Window() {
  stage_->window = nullptr;
  stage_->onDisplayStateRequest = nullptr;
  renderer_.reset();
  if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
  if (sdlWindow_) {
    // SDL takes a window that another program destroyed for shown still, and would wait
    // for ever to see it hidden: it hears of it first.
    if (native::destroyedFromOutside(sdlWindow_)) SDL_PumpEvents();
    const native::PointerAway away(sdlWindow_);
    SDL_DestroyWindow(sdlWindow_);
  }
}

void Window::setTitle(const std::string& t) {
  attributes_.title = t;
  if (sdlWindow_) SDL_SetWindowTitle(sdlWindow_, t.c_str());
}

void Window::setFrameRate(double fps) {
  frameRate_ = fps;
  stage_->frameRate = fps;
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
  placeAt(windowed);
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
  return placement_.noteFrame(f, displayBounds());
}

void Window::placeAt(const Rect& to) {
  // However large or far the work area or the frame the desktop told, on the screen.
  const Rect r = placement_.keptOn(displayBounds(), to);
  const Rect now = inside();
  if (!shown_) placedHidden_ = r;
  // A shown window that stays where it is is only sized: a window manager that has not
  // told its frame yet would take its place for the frame's.
  if (shown_ && r.x == now.x && r.y == now.y) {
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
  if (!shown_) return placedHidden_;
  Rect r{0, 0, width_, height_};
  if (!native::windowPlace(sdlWindow_, r.x, r.y)) SDL_GetWindowPosition(sdlWindow_, &r.x, &r.y);
  return r;
}

void Window::frameSeen() {
  Rect area;
  if (!sdlWindow_ || _fullscreen || !workArea(area)) return;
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

bool Window::toShow() const { return !shown_ && sdlWindow_ && !attributes_.hidden; }

void Window::showOnce(int dw, int dh) {
  if (!toShow()) return;
  // A server without backing store keeps nothing of what is drawn in a window that is not
  // shown yet, and a window shows with what the screen had where it comes (the desktop)
  // until its picture reaches it: from its first moment it shows the frame just drawn.
  pictureBehind_ = native::paintWith(sdlWindow_, dw, dh, [&](int top, int count, std::uint32_t* out) {
    renderer_->readScreenRows(dw, dh, top, count, out);
  });
  show();
}

void Window::show() {
  {
    const native::PointerAway away(sdlWindow_);
    SDL_ShowWindow(sdlWindow_);
  }
  shown_ = true;
  if (sizeToCome_ && !sizeToCome_->asked) sizeToCome_->asked = SDL_GetTicks64();
}

void Window::toComeAt(bool fullScreen) {
  // The X server's windows (others than SDL's offscreen buffer) take their size in the
  // window system's time.
  if (!sdlWindow_ || !shown_ || !renderer_ || !native::connectionOf(sdlWindow_)) return;
  const Rect display = displayBounds();
  const std::optional<Rect> to = fullScreen ? std::optional<Rect>(display) : placement_.windowedOn(display);
  if (!to || to->width <= 0 || to->height <= 0 || (to->width == width_ && to->height == height_)) return;
  sizeToCome_ = SizeToCome{to->width, to->height, std::nullopt};
  sizeChanged(to->width, to->height);
  paintAt(to->width, to->height);
}

void Window::paintAt(int w, int h) {
  const int pw = static_cast<int>(std::lround(w * scale_)), ph = static_cast<int>(std::lround(h * scale_));
  if (pw <= 0 || ph <= 0 || pw > renderer_->maxTextureSize() || ph > renderer_->maxTextureSize()) return;
  SDL_GL_MakeCurrent(sdlWindow_, static_cast<SDL_GLContext>(glContext_));
  gl::RenderTexture picture(pw, ph);
  if (!picture.valid()) return;
  renderer_->setRenderToTexture(&picture);
  renderer_->renderStage(*stage_, stage_->color, pw, ph);
  renderer_->setRenderToBackBuffer();
  const std::shared_ptr<bitmap::BitmapData> pixels = picture.readPixels();
  if (pixels && native::paintWith(sdlWindow_, pw, ph, [&](int top, int count, std::uint32_t* out) {
        const std::uint32_t* from = pixels->data().data() + static_cast<std::size_t>(top) * pw;
        std::copy(from, from + static_cast<std::size_t>(count) * pw, out);
      })) {
    pictureBehind_ = true;
    swappedStanding_ = false;
  }
}

bool Window::stillToCome(int w, int h) {
  // A window manager may answer late, or pass another size on the way, but not for ever.
  constexpr std::uint64_t kPatienceMs = 1000;
  const SizeToCome& c = *sizeToCome_;
  const bool waiting =
      (w != c.width || h != c.height) && (c.asked ? SDL_GetTicks64() - *c.asked < kPatienceMs : toShow());
  if (!waiting) sizeToCome_.reset();
  return waiting;
}

void Window::afterSwap() {
  // Once the window stands on its screen and a picture has been swapped since, the window
  // system paints nothing more: a window that grows keeps its picture where it was,
  // without a flash of an old one, until the next is drawn.
  if (!pictureBehind_) return;
  if (!swappedStanding_) {
    swappedStanding_ = native::viewable(sdlWindow_);
    return;
  }
  native::paintNothing(sdlWindow_);
  pictureBehind_ = false;
}

void Window::swapWhileHidden() {
  if (!glContext_) return;
  SDL_GL_MakeCurrent(sdlWindow_, static_cast<SDL_GLContext>(glContext_));
  // Not held to a display's refresh: a hidden window may have none to wait for.
  SDL_GL_SetSwapInterval(0);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(sdlWindow_);
  SDL_GL_SetSwapInterval(attributes_.context.vsync ? 1 : 0);
}

std::string Window::contextType() const { return renderer_ ? "opengl" : ""; }

void Window::sizeChanged(int w, int h) {
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  stage_->resizeTo(w, h);
  onResize.dispatch(w, h);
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

void Window::focusChanged(bool in) {
  if (in == focused_) return;
  focused_ = in;
  if (in) {
    onFocusIn.dispatch();
    onActivate.dispatch();
  } else {
    onFocusOut.dispatch();
    onDeactivate.dispatch();
  }
  stage_->setFocus(in);
}

void Window::resize(int w, int h) {
  if (w <= 0 || h <= 0) return;
  // Asked for the window the game is about to leave full screen for: that is where it goes.
  if (sdlWindow_ && _fullscreen && modeToCome_ == false) {
    const std::optional<Rect> back = placement_.windowedOn(displayBounds());
    Rect area;
    if (back && workArea(area)) {
      placement_.enterFullScreen(placement_.sized(area, *back, w, h));
      windowedResized_ = true;
      return;
    }
  }
  if (sdlWindow_) {
    sizeOnDisplay(w, h);
    // The window manager may refuse or delay; the size event tells.
    int nw = 0, nh = 0;
    realSize(nw, nh);
    sizeChanged(nw, nh);
  } else {
    sizeChanged(w, h);
  }
}

void Window::setFullscreen(bool on) {
  // The mode asked while the window switches, as the game hears the stage's new size.
  modeToCome_ = on;
  struct Switched {
    std::optional<bool>& asked;
    ~Switched() { asked.reset(); }
  } switched{modeToCome_};
  // Kept whether or not a window manager acts now: one may end later, and the
  // window then goes back to this place itself.
  if (sdlWindow_ && on && !_fullscreen) {
    placement_.enterFullScreen(inside());
    windowedBefore_ = shown_;
    maximizedBefore_ = (SDL_GetWindowFlags(sdlWindow_) & SDL_WINDOW_MAXIMIZED) != 0;
  }
  bool placeSelf = sdlWindow_ && native::unmanaged(sdlWindow_);
  bool changed = _fullscreen != on;
  // The stage takes the size the window is to have, and the window shows a picture of it
  // as it takes it.
  if (changed) toComeAt(on);
  if (sdlWindow_) {
    const native::PointerAway away(sdlWindow_);
    // A window manager keeps a maximised window's state aside while it is full screen, and
    // SDL, which takes it for restored meanwhile, would ask for it restored as it leaves:
    // told it is maximised, it asks for it to stay so.
    if (!on && _fullscreen && maximizedBefore_ && !placeSelf) SDL_MaximizeWindow(sdlWindow_);
    if (SDL_SetWindowFullscreen(sdlWindow_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      trace(2, std::string("Full screen switch failed: ") + SDL_GetError());
      sizeToCome_.reset();
      return;
    }
    if (sizeToCome_) sizeToCome_->asked = SDL_GetTicks64();
  }
  _fullscreen = on;
  if (placeSelf || (!on && windowedResized_)) {
    // No window manager carries the request out: cover the display, or go back to the
    // windowed place and size; nor does one for a place it does not know.
    if (on) coverDisplay();
    else if (const std::optional<Rect> back = placement_.windowedOn(displayBounds())) placeAt(*back);
  }
  if (!on) windowedResized_ = false;
  placement_.settled();
  if (changed && !on) placement_.leaveFullScreen();
  stage_->setDisplayStateFromWindow(on ? StageDisplayState::FULL_SCREEN_INTERACTIVE : StageDisplayState::NORMAL);
  if (changed && on) onFullscreen.dispatch();
  if (sdlWindow_) followRealSize();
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

void Window::followRealSize() {
  int w = width_, h = height_;
  realSize(w, h);
  // Full screen that nobody carries out is the window's own to keep, and it can
  // be undone behind its back: a window manager that ends puts the window back
  // to its windowed size on its way out. Each frame, a full-screen window with
  // no manager that does not cover its display covers it again.
  if (_fullscreen && !coversDisplay(w, h) && native::unmanaged(sdlWindow_)) {
    coverDisplay();
    realSize(w, h);
  }
  // The stage holds the size the window is still to have.
  if (sizeToCome_ && stillToCome(w, h)) return;
  sizeChanged(w, h);
}

bool Window::coversDisplay(int w, int h) const {
  const Rect b = displayBounds();
  return b.width <= 0 || b.height <= 0 || (w == b.width && h == b.height);
}

void Window::applyStageDisplayState(StageDisplayState s) {
  const bool on = s != StageDisplayState::NORMAL;
  // The game asks as it starts to lay the stage out for the mode: a window it draws in
  // switches before the next frame, once the stage is laid out, so that the picture the
  // window shows as it takes its new size is of the new mode. The stage has the mode now.
  if (on != fullscreenAsked() && (!shown_ || !renderer_ || !app_->drawsFrames())) {
    setFullscreen(on);
    return;
  }
  if (on == _fullscreen) modeToCome_.reset();
  else modeToCome_ = on;
  stage_->setDisplayStateFromWindow(s);
}

void Window::maximize() {
  if (sdlWindow_) {
    const native::PointerAway away(sdlWindow_);
    SDL_MaximizeWindow(sdlWindow_);
  } else if (!_maximized) {
    _maximized = true;
    _minimized = false;
    onMaximize.dispatch();
  }
}

void Window::restore() {
  if (sdlWindow_) {
    const native::PointerAway away(sdlWindow_);
    SDL_RestoreWindow(sdlWindow_);
  } else if (_maximized || _minimized) {
    _maximized = _minimized = false;
    onRestore.dispatch();
  }
}

void Window::minimize() {
  if (sdlWindow_) {
    const native::PointerAway away(sdlWindow_);
    SDL_MinimizeWindow(sdlWindow_);
  } else if (!_minimized) {
    _minimized = true;
    onMinimize.dispatch();
  }
}

void Window::close() {
  if (closed_) return;
  closed_ = true;
  onClose.dispatch();
  if (sdlWindow_) {
    const native::PointerAway away(sdlWindow_);
    SDL_HideWindow(sdlWindow_);
  }
  app_->quit(ProgramEnd::kDone);
}

void Window::handleWindowEvent(const void* ev) {
  const auto& e = *static_cast<const SDL_Event*>(ev);
  if (e.type != SDL_WINDOWEVENT || !sdlWindow_ || e.window.windowID != SDL_GetWindowID(sdlWindow_)) return;
  // The engine sizes a window back from full screen at once, or not at all.
  placement_.settled();
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: {
      // The system may have taken the window in or out of full screen.
      bool fs = (SDL_GetWindowFlags(sdlWindow_) & SDL_WINDOW_FULLSCREEN) != 0;
      if (fs != _fullscreen && !modeToCome_) {
        _fullscreen = fs;
        stage_->setDisplayStateFromWindow(fs ? StageDisplayState::FULL_SCREEN_INTERACTIVE : StageDisplayState::NORMAL);
        if (fs) onFullscreen.dispatch();
      }
      // A frame first seen, the window manager's, may reach past the work area where
      // the window opened.
      if (noteFrame()) frameSeen();
      // The event carries SDL's record; the system's own size wins.
      int nw = e.window.data1, nh = e.window.data2;
      realSize(nw, nh);
      if (!sizeToCome_ || !stillToCome(nw, nh)) sizeChanged(nw, nh);
      break;
    }
    case SDL_WINDOWEVENT_MOVED:
      x_ = e.window.data1;
      y_ = e.window.data2;
      if (noteFrame()) frameSeen();
      native::tellPointerPlace(sdlWindow_);
      onMove.dispatch(x_, y_);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      _maximized = true;
      _minimized = false;
      onMaximize.dispatch();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      _minimized = true;
      onMinimize.dispatch();
      break;
    case SDL_WINDOWEVENT_RESTORED:
      _minimized = _maximized = false;
      onRestore.dispatch();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focusChanged(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focusChanged(false); break;
    case SDL_WINDOWEVENT_CLOSE: close(); break;
    default: break;
  }
}

void Window::render() {
  if (!renderer_ || !sdlWindow_) return;
  if (modeToCome_) setFullscreen(*modeToCome_);
  SDL_GL_MakeCurrent(sdlWindow_, static_cast<SDL_GLContext>(glContext_));
  // The stage follows the window's real size before each picture.
  followRealSize();
  if (sizeToCome_) {
    // The window shows the picture behind it as the system sizes it.
    if (toShow()) {
      swapWhileHidden();
      paintAt(sizeToCome_->width, sizeToCome_->height);
      show();
    }
    return;
  }
  int dw = 0, dh = 0;
  drawFrame(dw, dh);
  onRender.dispatch();
  swapFrame(dw, dh);
}

void Window::drawFrame(int& dw, int& dh) {
  if (toShow()) swapWhileHidden();
  pixelSize(dw, dh);
  renderer_->renderStage(*stage_, stage_->color, dw, dh);
}

void Window::drawToRead(int& dw, int& dh) {
  SDL_GL_MakeCurrent(sdlWindow_, static_cast<SDL_GLContext>(glContext_));
  followRealSize();
  drawFrame(dw, dh);
}

void Window::swapFrame(int dw, int dh) {
  showOnce(dw, dh);
  SDL_GL_SwapWindow(sdlWindow_);
  // The offscreen driver's swap does not hand the frame over: without a
  // flush, a software driver keeps every frame's commands queued.
  glFlush();
  afterSwap();
  onShown.dispatch();
}

}  // namespace platform::app

namespace platform::app {

std::shared_ptr<bitmap::BitmapData> Window::captureFrame() {
  if (!renderer_ || !sdlWindow_) return nullptr;
  int dw = 0, dh = 0;
  drawToRead(dw, dh);
  auto shot = renderer_->readScreen(dw, dh);
  swapFrame(dw, dh);
  return shot;
}

}  // namespace platform::app

namespace platform::app {

bool Window::saveScreenshot(const files::NamedFile& file, std::string* error) {
  if (!renderer_ || !sdlWindow_) {
    if (error) *error = "there is no picture to take: the run has no GL renderer";
    return false;
  }
  int dw = 0, dh = 0;
  drawToRead(dw, dh);
  const std::vector<uint8_t> png = renderer_->screenPNG(dw, dh);
  swapFrame(dw, dh);
  if (png.empty()) {
    if (error) *error = "there is no picture to take: the window has no pixels";
    return false;
  }
  // The file is the user's: written as a file the user names is, never through
  // whatever else stands there.
  try {
    file.write(std::string(png.begin(), png.end()));
  } catch (const files::FileError& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

}  // namespace platform::app
