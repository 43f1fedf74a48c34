#pragma once
#include <memory>
#include <string>

#include "platform/Signal.h"
#include "platform/app/window/WindowAttributes.h"
#include "platform/app/window/WindowPlacement.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

struct SDL_Window;

namespace platform::gl {
class Renderer;
}
namespace platform::bitmap {
class BitmapData;
}
namespace platform::files {
class NamedFile;
}

namespace platform::app {

class Application;

// One window with its stage and renderer. Without SDL video (the null
// renderer) the window is virtual: requests take effect at once. The window shows with
// its first frame (unless it is made hidden): by then it has the mode, size and place
// the program gave it, and it never shows at another.
class Window {
 public:
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const WindowAttributes& attributes() const { return attributes_; }
  std::shared_ptr<display::Stage> stage() const { return stage_; }
  // The first child of the stage, under which the game builds its tree.
  std::shared_ptr<display::Sprite> root() const { return root_; }
  Application* application() const { return app_; }

  int width() const { return width_; }
  int height() const { return height_; }
  int x() const { return x_; }
  int y() const { return y_; }
  double scale() const { return scale_; }  // device pixel ratio
  std::string title() const { return attributes_.title; }
  void setTitle(const std::string& t);
  double frameRate() const { return frameRate_; }
  void setFrameRate(double fps);

  void resize(int width, int height);
  bool fullscreen() const { return _fullscreen; }
  void setFullscreen(bool on);
  void maximize();
  void restore();
  void minimize();
  void close();
  bool closed() const { return closed_; }

  // Size of the display the window is on.
  int displayWidth() const;
  int displayHeight() const;
  // The largest inside the window can have while it, with its frame, stays within
  // the work area of its display (the display less the desktop's panels); false
  // when there is no display to tell.
  bool roomOnDisplay(int& width, int& height) const;
  // The work area of a display (the display less the desktop's panels), where the error
  // box stands too; false when it cannot be told.
  static bool workAreaOf(int display, WindowPlacement::Rect& area);

  // "opengl" with a GL context; empty without one.
  std::string contextType() const;
  gl::Renderer* renderer() const { return renderer_.get(); }
  // Why no picture of this window can be seen, for a run that wanted one; empty when
  // it shows, and when no GL was asked for.
  const std::string& noPicture() const { return noPicture_; }

  // The window's own record of its state; engines may put it back in line.
  bool _fullscreen = false;
  bool _minimized = false;
  bool _maximized = false;

  Signal<int, int> onResize;
  Signal<> onFullscreen;
  Signal<> onMaximize;
  Signal<> onRestore;
  Signal<> onMinimize;
  Signal<> onFocusIn;
  Signal<> onFocusOut;
  Signal<> onActivate;
  Signal<> onDeactivate;
  Signal<int, int> onMove;
  Signal<> onClose;
  Signal<> onRender;
  // The frame's picture has been handed to the display: what runs now is in the
  // frame's spare time, before the next one starts.
  Signal<> onShown;

  // Called by the application.
  void handleWindowEvent(const void* sdlEvent);
  void render();
  // Draws the stage and reads the picture back before it is shown; null
  // without a GL renderer.
  std::shared_ptr<bitmap::BitmapData> captureFrame();
  // The picture captureFrame gives, written as a PNG into a file named before (into
  // the folder it was named in) without holding it whole; false, with the reason in
  // `error` when given, when there is no picture or the file cannot be written.
  bool saveScreenshot(const files::NamedFile& file, std::string* error = nullptr);
  SDL_Window* sdlWindow() const { return sdlWindow_; }

 private:
  friend class Application;
  Window(Application* app, const WindowAttributes& attrs);
  using Rect = WindowPlacement::Rect;
  // The system's window, made hidden, with its GL context (WindowContext.cpp).
  void openSystemWindow(const WindowAttributes& attrs);
  static void askForContext(const ContextAttributes& context);
  void makeContext(bool vsync);
  void applyStageDisplayState(display::StageDisplayState s);
  void sizeChanged(int w, int h);
  // Shown once, before the first frame is drawn, where it is not to stay hidden.
  void showOnce();
  // GL takes the size of the window's picture as it draws the first picture after a swap
  // (before any, the size the window was made at), not as the window is sized: a window
  // sized since it was made (to its opening size, to cover the display, full screen as a
  // window manager shows it) would show its first picture at the size it was made at, in
  // its corner. A swap while it is still hidden has the first picture it shows take the
  // size it shows at.
  void swapWhileHidden();
  // A frame drawn at the drawable's pixel size to be read back, and the swap after it.
  void renderToRead(int& dw, int& dh);
  void swapAfterRead();
  // The size the system really gives the window, in window units and in
  // pixels; SDL's own record can differ after a full-screen switch.
  void realSize(int& w, int& h) const;
  void pixelSize(int& w, int& h) const;
  // The stage takes the window's real size, once a frame; where no window
  // manager runs, a window in full screen covers its display first.
  void followRealSize();
  bool coversDisplay(int w, int h) const;
  // The display the window is on; the first when it cannot be told.
  int displayIndex() const;
  Rect displayBounds() const;
  // The display's work area (less the desktop's panels); false when it cannot be told.
  bool workArea(Rect& area) const;
  // The size and place a windowed window opens at, before it shows: never larger than
  // the work area of the screen it opens on (the game's size may be wider than a small
  // screen), frame and all where the window manager tells its frame in advance.
  void openingSize(int& w, int& h) const;
  void placeOpening(int w, int h);
  // The engine sizes the windowed window (WindowPlacement::sized).
  void sizeOnDisplay(int w, int h);
  // The window manager's frame is seen for the first time (or anew).
  void frameSeen();
  // The window's inside, where it stands on its screen.
  Rect inside() const;
  // Sizes the window's inside and moves it there, itself where no window manager does,
  // and before it shows.
  void placeAt(const Rect& r);
  // The window manager's frame around the windowed window, as it now is; true when it
  // is new.
  bool noteFrame();
  void coverDisplay();
  void focusChanged(bool in);

  Application* app_;
  WindowAttributes attributes_;
  std::shared_ptr<display::Stage> stage_;
  std::shared_ptr<display::Sprite> root_;
  SDL_Window* sdlWindow_ = nullptr;
  void* glContext_ = nullptr;
  std::unique_ptr<gl::Renderer> renderer_;
  std::string noPicture_;
  int width_ = 0, height_ = 0, x_ = 0, y_ = 0;
  double scale_ = 1;
  WindowPlacement placement_;
  bool shown_ = false;
  // Where the inside is to stand once the window shows: a window manager frames it then.
  Rect placedHidden_;
  double frameRate_ = 60;
  bool closed_ = false;
  bool focused_ = true;
};

}  // namespace platform::app
