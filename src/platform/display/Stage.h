#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/display/DisplayObject.h"

namespace platform::display {

// Numeric values are fixed: the engine compares them as numbers.
enum class StageDisplayState : int { FULL_SCREEN = 0, FULL_SCREEN_INTERACTIVE = 1, NORMAL = 2 };

// Root of the display tree of one window.
class Stage : public DisplayObjectContainer {
 public:
  Stage(int width, int height, uint32_t color = 0);

  int stageWidth() const { return stageWidth_; }
  int stageHeight() const { return stageHeight_; }
  uint32_t color = 0;
  std::string align = "";
  std::string scaleMode = "showAll";
  double frameRate = 60;
  unsigned fullScreenWidth = 0;
  unsigned fullScreenHeight = 0;
  double contentsScaleFactor = 1;
  bool focused = true;

  StageDisplayState displayState() const { return displayState_; }
  // Asks the window; the state changes when the window confirms.
  void setDisplayState(StageDisplayState s);
  std::function<void(StageDisplayState)> onDisplayStateRequest;

  // Called by the window layer.
  void resizeTo(int width, int height);  // dispatches "resize" when the size changed
  void setDisplayStateFromWindow(StageDisplayState s);
  void setFocus(bool inFocus);           // dispatches "activate" or "deactivate"

  // "enterFrame" goes to every object in the tree that listens, in tree order.
  void broadcast(const std::string& type);
  void dispatchEnterFrame() { broadcast(Event::ENTER_FRAME); }

 private:
  int stageWidth_;
  int stageHeight_;
  StageDisplayState displayState_ = StageDisplayState::NORMAL;
};

}  // namespace platform::display
