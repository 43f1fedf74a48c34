// The game window as the root and the engine see it: its stage, its size, its
// full-screen record and its restore, maximize and full-screen events. The SDL
// window and the headless one both stand behind this.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Stage.h"

namespace zorbyne {

// A list of argument-less handlers, removable by id. Safe against changes while it runs.
class WindowSignal {
 public:
  using Id = std::uint64_t;
  Id add(std::function<void()> f);
  void remove(Id id);
  void dispatch();
  std::size_t size() const { return handlers_.size(); }

 private:
  std::vector<std::pair<Id, std::shared_ptr<std::function<void()>>>> handlers_;
  Id next_ = 1;
};

class UniversalWindow {
 public:
  virtual ~UniversalWindow() = default;

  virtual platform::display::Stage& stage() = 0;
  // Resizes the window's client area in whole pixels.
  virtual void resize(int width, int height) = 0;
  // Device pixels per window pixel.
  virtual double pixelRatio() const { return 1.0; }
  // The largest inside a window can have and still fit, frame and all, in its
  // screen's work area; false when unknown.
  virtual bool roomForWindow(int& width, int& height) const = 0;
  // The render context's type: "opengl", "opengles", "webgl", or empty when there is none.
  virtual std::string renderContextType() const = 0;

  // The window's own record of its state, which the engine may put back in line.
  virtual bool fullscreenFlag() const = 0;
  virtual void setFullscreenFlag(bool on) = 0;
  virtual bool minimizedFlag() const = 0;
  // Whether the window, full screen, goes back as it leaves to where it stood as a window
  // before (its window manager, or the window itself, puts it back there, as large as its
  // player had it, maximised if it was); false for one full screen since it opened, which
  // the engine sizes.
  virtual bool returnsToItsWindowedPlace() const { return false; }

  WindowSignal onRestore;
  WindowSignal onMaximize;
  WindowSignal onFullscreen;
  // A drawn frame has been shown (never without a display).
  WindowSignal onFrameShown;
};

// A window without a display: a stage of the window's size and nothing on screen.
class HeadlessWindow : public UniversalWindow {
 public:
  // The display size is what full screen would give.
  HeadlessWindow(int width, int height, unsigned displayWidth = 1920, unsigned displayHeight = 1080,
                 std::string contextType = "");

  platform::display::Stage& stage() override { return *stage_; }
  const std::shared_ptr<platform::display::Stage>& stagePtr() const { return stage_; }
  void resize(int width, int height) override;
  // The whole display: no frame and no panels.
  bool roomForWindow(int& width, int& height) const override;
  std::string renderContextType() const override { return contextType_; }
  bool fullscreenFlag() const override { return __fullscreen; }
  void setFullscreenFlag(bool on) override { __fullscreen = on; }
  bool minimizedFlag() const override { return __minimized; }

  bool __fullscreen = false;
  bool __minimized = false;

  std::vector<std::pair<int, int>> resizes;  // every resize asked for

 private:
  std::shared_ptr<platform::display::Stage> stage_;
  std::string contextType_;
};

}  // namespace zorbyne
