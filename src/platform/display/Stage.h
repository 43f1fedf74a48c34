#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/display/DisplayObject.h"

namespace platform::app {
class Window;
}
namespace platform {
struct MouseEvent;
struct TouchEvent;
}  // namespace platform

namespace platform::display {

struct StageAlign {
  static constexpr const char* TOP = "T";
  static constexpr const char* TOP_LEFT = "TL";
  static constexpr const char* TOP_RIGHT = "TR";
  static constexpr const char* LEFT = "L";
  static constexpr const char* RIGHT = "R";
  static constexpr const char* BOTTOM = "B";
  static constexpr const char* BOTTOM_LEFT = "BL";
  static constexpr const char* BOTTOM_RIGHT = "BR";
};
// The stage always matches the window's pixels; the mode is kept for callers.
struct StageScaleMode {
  static constexpr const char* NO_SCALE = "noScale";
  static constexpr const char* SHOW_ALL = "showAll";
  static constexpr const char* EXACT_FIT = "exactFit";
  static constexpr const char* NO_BORDER = "noBorder";
};

// Numeric values are fixed: the engine compares them as numbers.
enum class StageDisplayState : int { FULL_SCREEN = 0, FULL_SCREEN_INTERACTIVE = 1, NORMAL = 2 };

// Root of the display tree of one window.
class Stage : public DisplayObjectContainer {
 public:
  Stage(int width, int height, uint32_t color = 0);

  int stageWidth() const { return stageWidth_; }
  int stageHeight() const { return stageHeight_; }
  uint32_t color = 0;
  std::string align = "";  // centred
  std::string scaleMode = StageScaleMode::NO_SCALE;
  // The window showing this stage; null for a stage of its own.
  app::Window* window = nullptr;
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
  void setFocus(bool inFocus);  // dispatches "activate" or "deactivate"

  // Pointer events in stage pixels, sent to the top-most object under the
  // point that takes mouse events (the stage when none) and bubbling up to
  // the stage. Each one first raises "mouseOut" and "mouseOver" when that object
  // changes; a release over the object that was pressed raises "click"
  // ("middleClick", "rightClick").
  void routeMouse(const MouseEvent& event);
  void routeTouch(const TouchEvent& event);
  double mouseX() const { return mouseX_; }
  double mouseY() const { return mouseY_; }
  // The object that receives a pointer event at a stage point.
  InteractiveObject* hitTarget(double x, double y);

  // "enterFrame" goes to every object in the tree that listens, in tree order.
  void broadcast(const std::string& type);
  void dispatchEnterFrame() { broadcast(Event::ENTER_FRAME); }

 private:
  int stageWidth_;
  int stageHeight_;
  StageDisplayState displayState_ = StageDisplayState::NORMAL;
  void sendMouse(const MouseEvent& event, const std::string& type, InteractiveObject* target);
  double mouseX_ = 0, mouseY_ = 0;
  std::weak_ptr<DisplayObject> over_;
  std::weak_ptr<DisplayObject> pressed_[3];
};

}  // namespace platform::display
