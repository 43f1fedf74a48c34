// Watches the pointer events that reach one display object (its owner) and
// dispatches gesture events on that same owner: tap, long press, pan, swipe, the
// begin and end of a two-finger gesture, pinch and rotation. In mode TOUCH_POINT
// it only re-dispatches raw pointer events under gesture-event type names.
// It also offers a ready handler that drags, zooms, turns and throws the owner.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/geom/Point.h"
#include "zorbyne/gestures/RoxGestureEvent.h"
#include "zorbyne/utils/motion/TweenFloat2.h"
#include "zorbyne/utils/motion/TweenTimer.h"

namespace zorbyne::gestures {

// One pointer position at one moment, in stage and owner-local coordinates.
class TouchPoint {
 public:
  TouchPoint(const platform::display::DisplayObject& owner, const platform::MouseEvent& e, std::int32_t id);

  std::int32_t tid;
  double lx, ly;
  double sx, sy;
  platform::geom::Point lpt;
  platform::geom::Point spt;
  double time;  // seconds

  double distSqr(const TouchPoint& other) const {
    return (other.sx - sx) * (other.sx - sx) + (other.sy - sy) * (other.sy - sy);
  }
};

class RoxGestureAgent {
 public:
  using Owner = std::shared_ptr<platform::display::InteractiveObject>;
  using TouchPointRef = std::shared_ptr<TouchPoint>;

  static constexpr std::int32_t TOUCH_POINT = 1, GESTURE = 2, GESTURE_CAPTURE = 3;
  static constexpr std::int32_t PAN_X = 1, PAN_Y = 2, PAN_XY = 3;
  static constexpr std::int32_t READY = 0, BEGIN = 1, TWO_FINGER_MOVE = 2, MOVE = 4;
  static const double R2D;
  static constexpr double SWIPE_SCROLL_TIME = 2.0;
  static constexpr double SWIPE_SAMPLE_TIME = 0.2;
  static constexpr double VELOCITY_RATIO = 0.25;

  // Set once per process from the first stage seen.
  static bool initialized;
  static double moveToleSqr;
  static const std::vector<std::string> mouseEvents, geMouseEvents, touchEvents, geTouchEvents;
  static const std::vector<std::string> MAP;
  static const std::map<std::string, std::string> typeMap;

  static std::map<std::string, std::string> initTypeMap();
  static bool get_multitouchSupported();
  // The move tolerance: 0.8 % of the stage's diagonal.
  static void init(const platform::display::Stage* stage);

  explicit RoxGestureAgent(Owner owner, std::int32_t mode = GESTURE);
  ~RoxGestureAgent();
  RoxGestureAgent(const RoxGestureAgent&) = delete;
  RoxGestureAgent& operator=(const RoxGestureAgent&) = delete;

  std::int32_t mode;
  double longPressDelay = 1.0;
  double swipeTimeout = 0.1;
  Owner owner;
  TouchPointRef touch0, touch1;
  // The first finger's earlier accepted points of a drag, newest first.
  std::deque<TouchPointRef> touchList;
  std::vector<std::string> listenEvents;
  std::shared_ptr<utils::motion::TweenTimer> longPressTimer;
  std::shared_ptr<utils::motion::TweenFloat2> tweener;
  std::shared_ptr<platform::display::Sprite> overlay;
  std::int32_t state = READY;

  void detach();

  void onMouse(const platform::MouseEvent& e);
  void onTouch(const platform::TouchEvent& e);
  platform::MouseEvent touchToMouse(const platform::TouchEvent& e) const;
  void convertMouse(const platform::MouseEvent& e);
  void convertTouch(const platform::TouchEvent& e);
  // True when the event was taken, false when it was ignored.
  bool handleTouch(const std::string& type, const platform::MouseEvent& e, bool first, std::int32_t id);
  void sendLongPress(const TouchPointRef& p);
  void setReady();
  void setMove(const TouchPointRef& p);
  void setTwoFingerMove(const TouchPointRef& p);
  void cancelLongPress();

  // ---- moving the owner by its own gestures ----
  std::function<void(RoxGestureEvent&)> getHandler(std::int32_t panMode = PAN_XY);
  void handleEvent(std::int32_t panMode, RoxGestureEvent& e);
  // A stage offset expressed in the object's parent coordinates.
  static platform::geom::Point localOffset(const platform::display::DisplayObject& target,
                                           const platform::geom::Point& offset);
  void startTweenXY(platform::display::DisplayObject& target, double duration, double x, double y);
  void stopTween();

 private:
  void dispatchAt(const char* type, const TouchPoint& p, RoxGestureEvent::Extra extra = {});
  void dispatch(RoxGestureEvent& e);
  void press(const TouchPointRef& p);
  void swipeTest(const TouchPoint& p);
  void twoFingerMove(const TouchPointRef& p, bool first);
  void glide(platform::display::DisplayObject& target, double x, double y, std::int32_t ms);
  void listen(platform::display::EventDispatcher& on,
              std::vector<std::pair<std::string, platform::display::ListenerId>>& ids);
  void unlisten(platform::display::EventDispatcher& on,
                std::vector<std::pair<std::string, platform::display::ListenerId>>& ids);
  void onPointer(platform::display::Event& e);

  std::vector<std::pair<std::string, platform::display::ListenerId>> ownerIds_, overlayIds_;
  std::weak_ptr<platform::display::DisplayObject> resizeStage_;
  platform::display::ListenerId resizeId_ = 0;
};

}  // namespace zorbyne::gestures
