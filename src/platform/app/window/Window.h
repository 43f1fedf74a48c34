#pragma once
#include <cstdint>
#include <functional>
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
  bool fullscreenAsked() const { return modeToCome().value_or(_fullscreen); }
  // Whether the window, full screen, goes back as it leaves to where it stood shown as a
  // window before (a window manager, or the window itself, puts it back there); false for
  // one full screen since it showed.
  bool returnsToItsWindowedPlace() const { return _fullscreen && beforeFullScreen_.windowed; }
  void maximize();
  void restore();
  void minimize();
  void close();
  bool closed() const { return phase_ == Phase::Ended; }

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

  // The window's life, from its making to its end. It is made hidden, with the size,
  // place and mode it is to show at, and shows with its first frame (unless it is made
  // hidden): with that frame's picture behind it, or, where the window system is still to
  // give it the size it shows at (a window manager that shows it full screen), with a
  // picture of that size, nothing drawn in it until it has that size. A switch of mode
  // is asked as the game lays the stage out for it, and carried out before the next
  // frame: the window then shows a picture of its new size and waits for the window
  // system to give it that size. A window manager answers in its own time, or not at all:
  // a wait lasts a second at the most.
  enum class Phase {
    Made,          // hidden, at the size, place and mode it is to show at
    FirstPicture,  // shown with its first picture, waiting for the size that picture has
    Shown,         // a frame drawn in it each time
    Switching,     // switched, with a picture of its new size, waiting for that size
    Ended,         // closed: hidden for good
  };
  // The size the window system is to give the window as it shows or switches: the stage
  // has it at once, and nothing is drawn in the window until the window has it (GL would
  // draw at the size it has).
  struct SizeToCome {
    int width = 0, height = 0;
    // When the system was asked (none before the window shows).
    std::optional<std::uint64_t> asked;
  };

  // ---- made ----
  // The system's window, made hidden, with its GL context (WindowContext.cpp).
  void openSystemWindow(const WindowAttributes& attrs);
  static void askForContext(const ContextAttributes& context);
  void makeContext(bool vsync);
  void makeCurrent() const;
  // The size and place a windowed window opens at, before it shows: never larger than
  // the work area of the screen it opens on (the game's size may be wider than a small
  // screen), frame and all where the window manager tells its frame in advance.
  void openingSize(int& w, int& h) const;
  void placeOpening(int w, int h);

  // ---- the first picture ----
  // Whether the window is still to show: it shows with its first frame, unless it is made
  // hidden.
  bool toShow() const;
  bool shown() const { return phase_ != Phase::Made; }
  // Shown, with the frame just drawn (of that pixel size) behind it, before it is swapped;
  // or with a picture of the size the window system is to give it.
  void showWithFrame(int dw, int dh);
  void showAtSizeToCome();
  void show();
  // GL takes the size of the window's picture as it draws the first picture after a swap
  // (before any, the size the window was made at), not as the window is sized: a window
  // sized since it was made (to its opening size, to cover the display, full screen as a
  // window manager shows it) would show its first picture at the size it was made at, in
  // its corner. A swap while it is still hidden has the first picture it shows take the
  // size it shows at.
  void swapWhileHidden();

  // ---- shown ----
  // A frame drawn at the drawable's pixel size (a window still to show is ready to first),
  // the stage following the window's real size first where it is to be read back, and
  // its swap, the window shown with it first where it is still to show.
  void drawFrame(int& dw, int& dh);
  void drawToRead(int& dw, int& dh);
  void swapFrame(int dw, int dh);

  // ---- the picture behind ----
  // What the window system paints wherever nothing is drawn in the window, as it shows or
  // is sized: a picture of the game, a band of rows at a time from where it was drawn, so
  // that the window shows it from its first moment at that size without a flash of the
  // desktop. Let go once the window stands on its screen and a frame has been swapped
  // since: a window that grows then keeps its picture where it was, without a flash of an
  // old one, until the next is drawn.
  struct PictureBehind {
    bool painted = false;
    bool swappedStanding = false;
  };
  void paintBehind(int w, int h, const std::function<void(int top, int count, std::uint32_t* out)>& rows);
  // A picture of the stage at that window size behind the window, never held whole.
  void paintStageBehind(int w, int h);
  void afterSwap();

  // ---- switching ----
  void applyStageDisplayState(display::StageDisplayState s);
  // The mode the window switches to, or is about to: as it is switched, or as the game
  // asked for it; none when it stays in its mode.
  std::optional<bool> modeToCome() const { return switchingTo_ ? switchingTo_ : modeAsked_; }
  // The size the window system is to give the window as it switches to that mode: the
  // stage takes it at once, and the window system paints a picture of the stage at that
  // size wherever the window has not been drawn. Nothing when the window takes its size
  // at once (it is not shown, or not on an X server).
  void awaitSizeOf(bool fullScreen);
  // Whether the window has the size to come, at its real size now, or the system took too
  // long to give it; the wait then ends.
  bool sizeCame(int w, int h) const;
  void endWait();
  // The stage takes the window's real size, unless the window waits for the size to come.
  void takeSize(int w, int h);
  void sizeChanged(int w, int h);

  // ---- its size and place ----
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
  // The engine sizes the windowed window (WindowPlacement::sized).
  void sizeOnDisplay(int w, int h);
  // The window manager's frame is seen for the first time.
  void frameSeen();
  // The window's inside, where it stands on its screen.
  Rect inside() const;
  // Sizes the window's inside and moves it there, itself where no window manager does,
  // and before it shows: kept on the screen, frame and all, or as it stood before.
  enum class OnScreen { Kept, AsItStood };
  void placeAt(const Rect& r, OnScreen onScreen = OnScreen::Kept);
  // The window manager's frame around the windowed window, as it now is; true when it
  // is the first known.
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
  Phase phase_ = Phase::Made;
  // In the phases that wait for it (and while made, where it shows at a size the window
  // system gives it).
  std::optional<SizeToCome> sizeToCome_;
  // The mode the game asked for as it laid the stage out for it: the window switches to
  // it before its next frame.
  std::optional<bool> modeAsked_;
  // The mode the window is being switched to, while it asks the window system: the game
  // hears of its new size meanwhile.
  std::optional<bool> switchingTo_;
  PictureBehind behind_;
  // The window as it stood just before its full screen.
  struct BeforeFullScreen {
    // Shown as a window, and maximised then; sized since for the window it goes back to.
    bool windowed = false, maximized = false, resized = false;
  } beforeFullScreen_;
  // Where the inside is to stand once the window shows: a window manager frames it then.
  Rect placedHidden_;
  // Placed hidden by its middle, for a manager that did not tell its frame in advance.
  bool placedByItsMiddle_ = false;
  // Full screen from the first under such a manager: shown without a title, given back as
  // it leaves full screen.
  bool untitledUntilWindowed_ = false;
  double frameRate_ = 60;
  bool focused_ = true;
};

}  // namespace platform::app
