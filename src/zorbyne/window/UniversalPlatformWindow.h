// The platform's SDL window as the root and the engine see it.
#pragma once

#include "platform/app/window/Window.h"
#include "zorbyne/window/UniversalWindow.h"

namespace zorbyne {

// Keeps no window state of its own: the calls read or change the wrapped window directly, and only
// its events pass through the base's signals.
class UniversalPlatformWindow : public UniversalWindow {
 public:
  explicit UniversalPlatformWindow(platform::app::Window& window);
  ~UniversalPlatformWindow() override;

  platform::display::Stage& stage() override { return *window_.stage(); }
  void resize(int width, int height) override { window_.resize(width, height); }
  double pixelRatio() const override { return window_.scale(); }
  bool roomForWindow(int& width, int& height) const override { return window_.roomOnDisplay(width, height); }
  std::string renderContextType() const override { return window_.contextType(); }
  bool fullscreenFlag() const override { return window_.fullscreenAsked(); }
  // Only overwrites the record; no switch of the screen mode is asked for here.
  void setFullscreenFlag(bool on) override { window_._fullscreen = on; }
  bool minimizedFlag() const override { return window_._minimized; }
  bool returnsToItsWindowedPlace() const override { return window_.returnsToItsWindowedPlace(); }

  platform::app::Window& window() { return window_; }

 private:
  // Not owned: it must outlive this object, whose destructor still removes handlers from it.
  platform::app::Window& window_;
  // What add returned for each handler, kept for the destructor.
  std::uint64_t restoreId_, maximizeId_, fullscreenId_, shownId_;
};

}  // namespace zorbyne
