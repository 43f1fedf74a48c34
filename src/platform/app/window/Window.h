#pragma once
#include <cstdint>
#include <memory>
#include <optional>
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
  // The mode the window is in, or switches to before the next frame is drawn.
  bool fullscreenAsked() const { return modeToCome_.value_or(_fullscreen); }
  // Whether the window, full screen, goes back as it leaves to where it stood shown as a
  // window before (a window manager, or the window itself, puts it back there); false for
  // one full screen since it showed.
  bool returnsToItsWindowedPlace() const { return _fullscreen && windowedBefore_; }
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
  // Whether the window is still to show: it shows with its first frame, unless it is made
  // hidden.
  bool toShow() const;
  // Shown, once: with the frame drawn (of that pixel size) before it is swapped, or with
  // the picture behind it of the size the window system is to give it.
  void showOnce(int dw, int dh);
  void show();
  // The size the window system is to give the window, as it shows or switches: the stage
  // takes it at once, and the window system paints a picture of the stage at that size
  // wherever the window has not been drawn (paintAt). Nothing is drawn in the window
  // until it has that size (GL would draw at the size it has), or the system took too
  // long.
  void toComeAt(bool fullScreen);
  void paintAt(int w, int h);
  // Whether the window is still to have the size to come, at its real size now; once it
  // is not (it has it, or the system took too long), the wait is over.
  bool stillToCome(int w, int h);
  // GL takes the size of the window's picture as it draws the first picture after a swap
  // (before any, the size the window was made at), not as the window is sized: a window
  // sized since it was made (to its opening size, to cover the display, full screen as a
  // window manager shows it) would show its first picture at the size it was made at, in
  // its corner. A swap while it is still hidden has the first picture it shows take the
  // size it shows at.
  void swapWhileHidden();
  // A frame drawn at the drawable's pixel size (a window still to show is ready to first),
  // the stage following the window's real size first where it is to be read back, and
  // its swap, the window shown with it first where it is still to show.
  void drawFrame(int& dw, int& dh);
  void drawToRead(int& dw, int& dh);
  void swapFrame(int dw, int dh);
  // The window system's picture behind the window, let go once the window stands.
  void afterSwap();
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
  // The work area of a display, as far as it lies on the display: on X the one the window
  // manager tells on the window's connection (before the window is made, the whole
  // display), elsewhere SDL's usable bounds; the whole display where none is told.
  // False when there is no display to tell.
  static bool workAreaOf(int display, SDL_Window* window, Rect& area);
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
  // The window system paints a picture of the game wherever nothing is drawn in the
  // window; a picture has been swapped since the window was seen standing on its screen.
  bool pictureBehind_ = false, swappedStanding_ = false;
  struct SizeToCome {
    int width = 0, height = 0;
    // When the system was asked (none before the window shows).
    std::optional<std::uint64_t> asked;
  };
  std::optional<SizeToCome> sizeToCome_;
  // The mode the game asked for as it lays the stage out for it: the window switches
  // before the next frame is drawn, once the stage is laid out for its new size.
  std::optional<bool> modeToCome_;
  // Shown as a window just before its full screen, and maximised then; sized for the
  // window it goes back to since.
  bool windowedBefore_ = false, maximizedBefore_ = false, windowedResized_ = false;
  // Where the inside is to stand once the window shows: a window manager frames it then.
  Rect placedHidden_;
  double frameRate_ = 60;
  bool closed_ = false;
  bool focused_ = true;
};

}  // namespace platform::app
