// The window's life, phase by phase (Window::Phase): made, its first picture, shown,
// switching in and out of full screen, ended. Where it stands and how large is in
// WindowGeometry.cpp, its GL context, frames and pictures in WindowContext.cpp.
#include "platform/app/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/Trace.h"
#include "platform/app/Application.h"
#include "platform/app/waysout/ProgramEnd.h"
#include "platform/app/waysout/XErrors.h"
#include "platform/app/window/NativeWindow.h"
#include "platform/gl/Renderer.h"

namespace platform::app {

using display::StageDisplayState;

// ---- made ----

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
  // Told to the window manager before the window shows; never above the opening size,
  // which SDL would then grow to.
  if (attrs.minWidth > 0 && attrs.minHeight > 0)
    SDL_SetWindowMinimumSize(sdlWindow_, std::min(attrs.minWidth, w), std::min(attrs.minHeight, h));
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

// ---- each frame, whatever the phase ----

void Window::render() {
  if (!renderer_ || !sdlWindow_ || phase_ == Phase::Ended) return;
  if (modeAsked_) setFullscreen(*modeAsked_);
  makeCurrent();
  // The stage follows the window's real size before each picture.
  followRealSize();
  if (sizeToCome_) {
    // Made, the window shows with the picture behind it as the system sizes it; nothing
    // is drawn until it has that size.
    if (toShow()) showAtSizeToCome();
    return;
  }
  int dw = 0, dh = 0;
  drawFrame(dw, dh);
  onRender.dispatch();
  swapFrame(dw, dh);
}

// ---- the first picture ----

bool Window::toShow() const { return phase_ == Phase::Made && sdlWindow_ && !attributes_.hidden; }

void Window::showWithFrame(int dw, int dh) {
  if (!toShow()) return;
  // A server without backing store keeps nothing of what is drawn in a window that is not
  // shown yet, and a window shows with what the screen had where it comes (the desktop)
  // until its picture reaches it: from its first moment it shows the frame just drawn.
  paintBehind(dw, dh, [&](int top, int count, std::uint32_t* out) { renderer_->readRows(0, dw, dh, top, count, out); });
  show();
}

void Window::showAtSizeToCome() {
  swapWhileHidden();
  paintStageBehind(sizeToCome_->width, sizeToCome_->height);
  show();
}

void Window::show() {
  {
    const native::PointerAway away(sdlWindow_);
    SDL_ShowWindow(sdlWindow_);
  }
  // The manager has framed and placed it: the window's later places are its frame's corner.
  if (placedByItsMiddle_) native::placeFrame(sdlWindow_, native::FramePlaced::ByItsCorner);
  placedByItsMiddle_ = false;
  if (!sizeToCome_) {
    phase_ = Phase::Shown;
    return;
  }
  phase_ = Phase::FirstPicture;
  sizeToCome_->asked = SDL_GetTicks64();
}

// ---- switching ----

void Window::applyStageDisplayState(StageDisplayState s) {
  const bool on = s != StageDisplayState::NORMAL;
  // The game asks as it starts to lay the stage out for the mode: a window it draws in
  // switches before the next frame, once the stage is laid out, so that the picture the
  // window shows as it takes its new size is of the new mode. The stage has the mode now.
  if (on != fullscreenAsked() && (!shown() || !renderer_ || !app_->drawsFrames())) {
    setFullscreen(on);
    return;
  }
  if (on == _fullscreen) modeAsked_.reset();
  else modeAsked_ = on;
  stage_->setDisplayStateFromWindow(s);
}

void Window::setFullscreen(bool on) {
  // The mode being switched to, as the game hears the stage's new size; what was asked
  // is carried out.
  switchingTo_ = on;
  struct Switched {
    Window& window;
    ~Switched() {
      window.switchingTo_.reset();
      window.modeAsked_.reset();
    }
  } switched{*this};
  // Kept whether or not a window manager acts now: one may end later, and the
  // window then goes back to this place itself.
  if (sdlWindow_ && on && !_fullscreen) {
    placement_.enterFullScreen(inside());
    beforeFullScreen_.windowed = shown();
    beforeFullScreen_.maximized = (SDL_GetWindowFlags(sdlWindow_) & SDL_WINDOW_MAXIMIZED) != 0;
  }
  bool placeSelf = sdlWindow_ && native::unmanaged(sdlWindow_);
  bool changed = _fullscreen != on;
  // The stage takes the size the window is to have, and the window shows a picture of it
  // as it takes it.
  if (changed) awaitSizeOf(on);
  if (sdlWindow_) {
    const native::PointerAway away(sdlWindow_);
    // A window manager keeps a maximised window's state aside while it is full screen, and
    // SDL, which takes it for restored meanwhile, would ask for it restored as it leaves:
    // told it is maximised, it asks for it to stay so.
    if (!on && _fullscreen && beforeFullScreen_.maximized && !placeSelf) SDL_MaximizeWindow(sdlWindow_);
    if (!on && untitledUntilWindowed_ && !attributes_.borderless) native::titled(sdlWindow_, true);
    if (!on) untitledUntilWindowed_ = false;
    if (SDL_SetWindowFullscreen(sdlWindow_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      trace(2, std::string("Full screen switch failed: ") + SDL_GetError());
      if (sizeToCome_) endWait();
      return;
    }
    if (sizeToCome_) sizeToCome_->asked = SDL_GetTicks64();
  }
  _fullscreen = on;
  if (placeSelf || (!on && beforeFullScreen_.resized)) {
    // No window manager carries the request out: cover the display, or go back to the
    // windowed place and size; nor does one for a place it does not know.
    if (on) coverDisplay();
    else if (const std::optional<Rect> back = placement_.windowedOn(displayBounds()))
      placeAt(*back, OnScreen::AsItStood);
  }
  if (!on) beforeFullScreen_.resized = false;
  placement_.settled();
  if (changed && !on) placement_.leaveFullScreen();
  stage_->setDisplayStateFromWindow(on ? StageDisplayState::FULL_SCREEN_INTERACTIVE : StageDisplayState::NORMAL);
  if (changed && on) onFullscreen.dispatch();
  if (sdlWindow_) followRealSize();
}

void Window::awaitSizeOf(bool fullScreen) {
  // The X server's windows (others than SDL's offscreen buffer) take their size in the
  // window system's time.
  if (!sdlWindow_ || !shown() || !renderer_ || !native::connectionOf(sdlWindow_)) return;
  const Rect display = displayBounds();
  const std::optional<Rect> to = fullScreen ? std::optional<Rect>(display) : placement_.windowedOn(display);
  if (!to || to->width <= 0 || to->height <= 0 || (to->width == width_ && to->height == height_)) return;
  sizeToCome_ = SizeToCome{to->width, to->height, std::nullopt};
  phase_ = Phase::Switching;
  sizeChanged(to->width, to->height);
  paintStageBehind(to->width, to->height);
}

bool Window::sizeCame(int w, int h) const {
  // A window manager may answer late, or pass another size on the way, but not for ever.
  constexpr std::uint64_t kPatienceMs = 1000;
  const SizeToCome& c = *sizeToCome_;
  if (w == c.width && h == c.height) return true;
  return c.asked ? SDL_GetTicks64() - *c.asked >= kPatienceMs : !toShow();
}

void Window::endWait() {
  sizeToCome_.reset();
  if (phase_ == Phase::FirstPicture || phase_ == Phase::Switching) phase_ = Phase::Shown;
}

void Window::takeSize(int w, int h) {
  // The stage holds the size the window is still to have.
  if (sizeToCome_) {
    if (!sizeCame(w, h)) return;
    endWait();
  }
  sizeChanged(w, h);
}

void Window::sizeChanged(int w, int h) {
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  stage_->resizeTo(w, h);
  onResize.dispatch(w, h);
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
  takeSize(w, h);
}

// ---- what the window system and the player do to the window ----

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
      if (fs != _fullscreen && !modeToCome()) {
        _fullscreen = fs;
        stage_->setDisplayStateFromWindow(fs ? StageDisplayState::FULL_SCREEN_INTERACTIVE : StageDisplayState::NORMAL);
        if (fs) onFullscreen.dispatch();
      }
      // The event carries SDL's record; the system's own size wins.
      int nw = e.window.data1, nh = e.window.data2;
      realSize(nw, nh);
      takeSize(nw, nh);
      // A frame first seen, the window manager's, may reach past the work area where
      // the window opened: looked at with the size the manager gave the window, never
      // with one it has just taken back (from maximised).
      if (noteFrame()) frameSeen();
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
  if (sdlWindow_ && _fullscreen && modeToCome() == false) {
    const std::optional<Rect> back = placement_.windowedOn(displayBounds());
    Rect area;
    if (back && workArea(area)) {
      placement_.enterFullScreen(placement_.sized(area, *back, w, h));
      beforeFullScreen_.resized = true;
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

void Window::setTitle(const std::string& t) {
  attributes_.title = t;
  if (sdlWindow_) SDL_SetWindowTitle(sdlWindow_, t.c_str());
}

void Window::setFrameRate(double fps) {
  frameRate_ = fps;
  stage_->frameRate = fps;
}

// ---- ended ----

void Window::close() {
  if (phase_ == Phase::Ended) return;
  phase_ = Phase::Ended;
  onClose.dispatch();
  if (sdlWindow_) {
    const native::PointerAway away(sdlWindow_);
    SDL_HideWindow(sdlWindow_);
  }
  app_->quit(ProgramEnd::kDone);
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

}  // namespace platform::app
