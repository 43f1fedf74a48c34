#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/InputEvents.h"

namespace platform::app {
class Window;
}

namespace platform::display {

enum class StageAlign { TOP, TOP_LEFT, TOP_RIGHT, LEFT, RIGHT, BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER };
// The stage always matches the window's pixels; the mode is kept for callers.
enum class StageScaleMode { NO_SCALE, SHOW_ALL, EXACT_FIT, NO_BORDER };

// Numeric values are fixed: the engine compares them as numbers.
enum class StageDisplayState : int { FULL_SCREEN = 0, FULL_SCREEN_INTERACTIVE = 1, NORMAL = 2 };

// Root of the display tree of one window.
class Stage : public DisplayObjectContainer {
 public:
  Stage(int width, int height, uint32_t color = 0);

  int stageWidth() const { return stageWidth_; }
  int stageHeight() const { return stageHeight_; }
  uint32_t color = 0;
  StageAlign align = StageAlign::CENTER;
  StageScaleMode scaleMode = StageScaleMode::NO_SCALE;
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
  void setFocus(bool inFocus);           // dispatches "activate" or "deactivate"

  // Pointer input in stage pixels, for whoever translates the device events.
  // button: 0 left, 1 middle, 2 right. The event goes to the top-most object
  // under the point that takes mouse events (the stage when none), bubbling;
  // moves also raise "mouseOut" and "mouseOver" when that object changes,
  // and a release over the object that was pressed raises the click.
  void mouseMove(double x, double y);
  void mouseButton(double x, double y, int button, bool down);
  void mouseWheel(double x, double y, int delta);
  // Keys go to the stage.
  void keyEvent(bool down, uint32_t keyCode, uint32_t charCode, bool ctrl = false, bool shift = false,
                bool alt = false);
  // Touches go to the object under the point, like the mouse.
  void touchEvent(const std::string& type, int touchPointID, double x, double y, bool primary);
  double mouseX() const { return mouseX_; }
  double mouseY() const { return mouseY_; }
  // The object that would receive a pointer event at a stage point.
  InteractiveObject* hitTarget(double x, double y);

  // "enterFrame" goes to every object in the tree that listens, in tree order.
  void broadcast(const std::string& type);
  void dispatchEnterFrame() { broadcast(Event::ENTER_FRAME); }

 private:
  int stageWidth_;
  int stageHeight_;
  StageDisplayState displayState_ = StageDisplayState::NORMAL;
  void dispatchMouse(const std::string& type, InteractiveObject* target, double x, double y,
                     InteractiveObject* related = nullptr, int delta = 0);
  double mouseX_ = 0, mouseY_ = 0;
  bool buttons_[3] = {false, false, false};
  std::weak_ptr<DisplayObject> over_;
  std::weak_ptr<DisplayObject> pressed_[3];
};

}  // namespace platform::display
