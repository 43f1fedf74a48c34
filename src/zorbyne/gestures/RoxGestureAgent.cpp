/*
 * Turns mouse and touch input into gesture events through a small state machine. Input enters at
 * onPointer: TOUCH_POINT mode translates it and sends it straight on, while the other modes pass
 * it to handleTouch, which decides by state, finger and event type. Pan, swipe, pinch and rotation
 * are measured from the accepted positions in touch0, touch1 and touchList, which setReady clears
 * between gestures. A long-press timer runs beside this until a drag, a second finger or the end
 * of the gesture cancels it. handleEvent can then apply the dispatched events to the owner's
 * position, scale and rotation.
 */
#include "zorbyne/gestures/RoxGestureAgent.h"

#include <cmath>

#include "platform/input/InputDevices.h"
#include "runtime/Convert.h"
#include "zorbyne/statics/EngineClock.h"
#include "zorbyne/utils/motion/Easing.h"
#include "zorbyne/utils/motion/TweenManager.h"

namespace zorbyne::gestures {

namespace pd = platform::display;
using platform::MouseEvent;
using platform::TouchEvent;
using platform::geom::Point;
using utils::motion::TweenManager;

// ---- touch points ----

TouchPoint::TouchPoint(const pd::DisplayObject& owner, const MouseEvent& e, std::int32_t id)
    : tid(id), sx(e.stageX), sy(e.stageY), spt(e.stageX, e.stageY) {
  // Assigned in the body because lpt is declared before spt: in the initialiser list it would be
  // computed from a point not yet constructed.
  lpt = owner.globalToLocal(spt);
  lx = lpt.x;
  ly = lpt.y;
  // Milliseconds become seconds, so 1500 gives 1.5; a clock at zero or below gives 0.
  const std::int64_t t = EngineClock::now();
  time = t > 0 ? static_cast<double>(t) / 1000.0 : 0.0;
}

// ---- statics ----

const double RoxGestureAgent::R2D = 180.0 / M_PI;
bool RoxGestureAgent::initialized = false;
// Kept squared so that it can be compared with distSqr without a square root. The value 1.0 holds
// until init has seen a stage.
double RoxGestureAgent::moveToleSqr = 1.0;

const std::vector<std::string> RoxGestureAgent::mouseEvents = {"mouseDown", "mouseUp",  "mouseMove", "mouseOver",
                                                               "mouseOut",  "rollOver", "rollOut",   "click"};
// The gesture modes need only these four types, since the recogniser works out taps itself and
// does not use click, over or roll events.
const std::vector<std::string> RoxGestureAgent::geMouseEvents = {"mouseDown", "mouseUp", "mouseMove", "mouseOut"};
const std::vector<std::string> RoxGestureAgent::touchEvents = {
    "touchBegin", "touchEnd", "touchMove", "touchOver", "touchOut", "touchRollOver", "touchRollOut", "touchTap"};
const std::vector<std::string> RoxGestureAgent::geTouchEvents = {"touchBegin", "touchEnd", "touchMove", "touchOut"};
// A flat list of pairs, platform type first and gesture-event type second. Mouse and touch types
// share the same second names, so the recogniser need not know which device was used.
const std::vector<std::string> RoxGestureAgent::MAP = {
    "mouseDown", "rox_touch_begin",   "mouseUp",       "rox_touch_end",       "mouseMove",    "rox_touch_move",
    "mouseOver", "rox_touch_over",    "mouseOut",      "rox_touch_out",       "rollOver",     "rox_touch_roll_over",
    "rollOut",   "rox_touch_roll_in", "click",         "rox_touch_tap",       "touchBegin",   "rox_touch_begin",
    "touchEnd",  "rox_touch_end",     "touchMove",     "rox_touch_move",      "touchOver",    "rox_touch_over",
    "touchOut",  "rox_touch_out",     "touchRollOver", "rox_touch_roll_over", "touchRollOut", "rox_touch_roll_in",
    "touchTap",  "rox_touch_tap"};
// Must stay below MAP: statics in one source file are initialised in order of definition, and
// initTypeMap reads MAP.
const std::map<std::string, std::string> RoxGestureAgent::typeMap = RoxGestureAgent::initTypeMap();

std::map<std::string, std::string> RoxGestureAgent::initTypeMap() {
  std::map<std::string, std::string> m;
  for (std::size_t i = 0; i + 1 < MAP.size(); i += 2) m[MAP[i]] = MAP[i + 1];
  return m;
}

bool RoxGestureAgent::get_multitouchSupported() {
  // The platform tracks any number of fingers.
  return platform::InputDevices::supportsTouchEvents();
}

void RoxGestureAgent::init(const pd::Stage* stage) {
  // A null stage leaves the flag unset, so a later agent whose owner is on a stage can still set
  // the tolerance.
  if (initialized || !stage) return;
  initialized = true;
  const double w = stage->stageWidth(), h = stage->stageHeight();
  // On a stage of 800 by 600 the diagonal is 1000, the tolerance 8 and the stored square 64.
  const double tolerance = 0.008 * std::sqrt(w * w + h * h);
  moveToleSqr = tolerance * tolerance;
}

namespace {

// An unknown type gives an empty string, which equals none of the types handleTouch tests for.
std::string mapType(const std::string& type) {
  auto it = RoxGestureAgent::typeMap.find(type);
  return it == RoxGestureAgent::typeMap.end() ? std::string() : it->second;
}

// An object without a parent has its position taken as global already, here and in the reverse
// conversion below.
Point parentToGlobal(const pd::DisplayObject& o, const Point& p) {
  return o.parent() ? o.parent()->localToGlobal(p) : p;
}
Point globalToParent(const pd::DisplayObject& o, const Point& p) {
  return o.parent() ? o.parent()->globalToLocal(p) : p;
}

}  // namespace

// ---- construction ----

RoxGestureAgent::RoxGestureAgent(Owner ownerObject, std::int32_t agentMode)
    : mode(agentMode), owner(std::move(ownerObject)) {
  pd::Stage* stage = owner->stage();
  init(stage);
  owner->mouseEnabled = true;
  // TOUCH_POINT forwards raw events and so needs the full set; the other modes listen only for
  // what the recogniser uses.
  listenEvents = mode == TOUCH_POINT ? mouseEvents : geMouseEvents;
  listen(*owner, ownerIds_);
  // The overlay is drawn at the stage size of the moment, so a resize drops it and the next press
  // builds one that fits.
  if (mode == GESTURE_CAPTURE && stage) {
    resizeStage_ = stage->weak_from_this();
    resizeId_ = stage->addEventListener(pd::Event::RESIZE, [this](pd::Event&) { overlay.reset(); });
  }
  touchList.clear();
  setReady();
}

RoxGestureAgent::~RoxGestureAgent() {
  // The timer and the glide have callbacks that hold this agent's bare pointer, so both are
  // cancelled before it goes, even when detach has already released the owner.
  if (owner) detach();
  cancelLongPress();
  stopTween();
  // The stage may have gone first: its listeners went with it.
  if (auto stage = resizeStage_.lock(); stage && resizeId_) stage->removeEventListener(pd::Event::RESIZE, resizeId_);
}

// The mouse set of the mode, and its touch counterpart: this platform does not
// turn touches into mouse events, so fingers reach the agent as touches.
void RoxGestureAgent::listen(pd::EventDispatcher& on, std::vector<std::pair<std::string, pd::ListenerId>>& ids) {
  std::vector<std::string> names = listenEvents;
  const auto& touches = mode == TOUCH_POINT ? touchEvents : geTouchEvents;
  names.insert(names.end(), touches.begin(), touches.end());
  for (const auto& name : names)
    ids.emplace_back(name, on.addEventListener(name, [this](pd::Event& e) { onPointer(e); }));
}

void RoxGestureAgent::unlisten(pd::EventDispatcher& on, std::vector<std::pair<std::string, pd::ListenerId>>& ids) {
  // Removal needs both the name and the id, which is why listen records them as pairs. Clearing
  // the list makes a second call do nothing.
  for (const auto& [name, id] : ids) on.removeEventListener(name, id);
  ids.clear();
}

void RoxGestureAgent::onPointer(pd::Event& e) {
  if (auto* m = dynamic_cast<MouseEvent*>(&e)) {
    if (mode == TOUCH_POINT) convertMouse(*m);
    else onMouse(*m);
  } else if (auto* t = dynamic_cast<TouchEvent*>(&e)) {
    if (mode == TOUCH_POINT) convertTouch(*t);
    else onTouch(*t);
  }
}

void RoxGestureAgent::detach() {
  stopTween();
  // Runs before overlay is released, because it takes the overlay's listeners off and removes it
  // from its parent. The owner is released only after its own listeners are gone, and the handlers
  // ignore input once it is null.
  setReady();
  if (owner) unlisten(*owner, ownerIds_);
  owner.reset();
  overlay.reset();
}

// ---- pointer events ----

void RoxGestureAgent::onMouse(const MouseEvent& e) {
  // Moves and outs count only while the button is held; a plain hover never reaches the
  // recogniser. The mouse is always the first finger, with id 0.
  if (e.type == "mouseDown" || e.type == "mouseUp" || e.buttonDown) handleTouch(mapType(e.type), e, true, 0);
}

MouseEvent RoxGestureAgent::touchToMouse(const TouchEvent& e) const {
  static const std::map<std::string, std::string> toMouse = {
      {"touchBegin", "mouseDown"}, {"touchEnd", "mouseUp"},     {"touchMove", "mouseMove"},    {"touchOut", "mouseOut"},
      {"touchOver", "mouseOver"},  {"touchRollOut", "rollOut"}, {"touchRollOver", "rollOver"}, {"touchTap", "click"}};
  auto it = toMouse.find(e.type);
  // A type without a counterpart becomes mouseMove. The recogniser still goes by the original
  // touch type, since onTouch maps that one and takes only the position and target from this
  // event.
  MouseEvent m(it == toMouse.end() ? std::string("mouseMove") : it->second);
  m.bubbles = e.bubbles;
  m.cancelable = e.cancelable;
  m.target = e.target;
  m.currentTarget = e.currentTarget;
  m.stageX = e.stageX;
  m.stageY = e.stageY;
  return m;
}

void RoxGestureAgent::onTouch(const TouchEvent& e) {
  const std::int32_t id = e.touchPointID;
  // With no first finger on record, whichever finger reports is treated as first. If touch0 has id
  // 5, an event with id 7 belongs to the second finger.
  const bool first = !touch0 || touch0->tid == id;
  if (!first && touch1 && touch1->tid != id) return;  // a third finger
  MouseEvent m = touchToMouse(e);
  handleTouch(mapType(e.type), m, first, id);
}

void RoxGestureAgent::convertMouse(const MouseEvent& e) {
  // Over, out, roll and move events are forwarded only while the button is held, but a click comes
  // after the release and has to be let through by name.
  if (!(e.type == "mouseDown" || e.type == "mouseUp" || e.type == "click" || e.buttonDown)) return;
  if (!owner) return;
  Point local = owner->globalToLocal(Point(e.stageX, e.stageY));
  RoxGestureEvent g(mapType(e.type), e.bubbles, e.cancelable, local.x, local.y, e.stageX, e.stageY, 0, this);
  dispatch(g);
}

void RoxGestureAgent::convertTouch(const TouchEvent& e) {
  if (!owner) return;
  Point local = owner->globalToLocal(Point(e.stageX, e.stageY));
  RoxGestureEvent g(mapType(e.type), e.bubbles, e.cancelable, local.x, local.y, e.stageX, e.stageY, e.touchPointID,
                    this);
  dispatch(g);
}

void RoxGestureAgent::dispatch(RoxGestureEvent& e) {
  // A listener may detach the agent; the owner stays alive for the dispatch.
  Owner keep = owner;
  if (keep) keep->dispatchEvent(e);
}

void RoxGestureAgent::dispatchAt(const char* type, const TouchPoint& p, RoxGestureEvent::Extra extra) {
  // Recognised gestures bubble, cannot be cancelled and carry touch id 0, whichever finger caused
  // them.
  RoxGestureEvent e(type, true, false, p.lx, p.ly, p.sx, p.sy, 0, this, extra);
  dispatch(e);
}

// ---- recognition ----

bool RoxGestureAgent::handleTouch(const std::string& type, const MouseEvent& e, bool first, std::int32_t id) {
  if (!owner) return false;
  auto p = std::make_shared<TouchPoint>(*owner, e, id);
  TouchPointRef prev = first ? touch0 : touch1;
  // The distance is taken from the last accepted point, and an ignored move does not replace that
  // point, so slow drift adds up until it counts. With a squared tolerance of 64, an offset of
  // (5,5) gives 50 and is ignored, while (6,6) gives 72 and is accepted.
  if (type == RoxGestureEvent::TOUCH_MOVE && prev && prev->distSqr(*p) < moveToleSqr) return false;

  switch (state) {
    case READY:
      if (first && type == RoxGestureEvent::TOUCH_BEGIN) {
        press(p);
        return true;
      }
      return false;
    case BEGIN:
      if (first && type == RoxGestureEvent::TOUCH_END) {
        dispatchAt(RoxGestureEvent::GESTURE_TAP, *p);
        setReady();
        return true;
      }
      if (first && type == RoxGestureEvent::TOUCH_MOVE) {
        // The pan must be sent before setMove, which replaces touch0 with p and would leave a
        // displacement of zero. From (100,50) to (110,55) listeners get (10,5), the step since the
        // last accepted point and not the total drag.
        dispatchAt(RoxGestureEvent::GESTURE_PAN, *p, Point(p->sx - touch0->sx, p->sy - touch0->sy));
        setMove(p);
        return true;
      }
      if (!first && type == RoxGestureEvent::TOUCH_BEGIN) {
        setTwoFingerMove(p);
        return true;
      }
      return false;
    case MOVE:
      if (first && type == RoxGestureEvent::TOUCH_MOVE) {
        dispatchAt(RoxGestureEvent::GESTURE_PAN, *p, Point(p->sx - touch0->sx, p->sy - touch0->sy));
        setMove(p);
        return true;
      }
      // Leaving the owner ends a drag just like lifting the finger, provided the owner itself is
      // the event's target. In GESTURE_CAPTURE the drag may go on outside the owner, so there only
      // a lift ends it.
      if (first &&
          (type == RoxGestureEvent::TOUCH_END || (type == RoxGestureEvent::TOUCH_OUT && mode != GESTURE_CAPTURE &&
                                                  e.target == static_cast<pd::EventDispatcher*>(owner.get())))) {
        swipeTest(*p);
        setReady();
        return true;
      }
      if (!first && type == RoxGestureEvent::TOUCH_BEGIN) {
        dispatchAt(RoxGestureEvent::GESTURE_BEGIN, *p);
        setTwoFingerMove(p);
        return true;
      }
      return false;
    case TWO_FINGER_MOVE:
      // Lifting either finger ends the gesture. The finger still down then does nothing, because
      // READY accepts only a new touch begin.
      if (type == RoxGestureEvent::TOUCH_END) {
        dispatchAt(RoxGestureEvent::GESTURE_END, *p);
        setReady();
        return true;
      }
      if (type == RoxGestureEvent::TOUCH_MOVE) {
        twoFingerMove(p, first);
        return true;
      }
      return false;
    default: return true;
  }
}

void RoxGestureAgent::press(const TouchPointRef& p) {
  state = BEGIN;
  touch0 = p;
  longPressTimer = TweenManager::timer(runtime::truncToInt32(longPressDelay * 1000));
  longPressTimer->doOnComplete(utils::motion::callback([this, p] { sendLongPress(p); }));
  // Touching the owner halts a glide left over from an earlier swipe.
  stopTween();
  if (mode == GESTURE_CAPTURE) {
    pd::Stage* stage = owner->stage();
    // The overlay covers the whole stage, so a captured drag is still seen when the pointer leaves
    // the owner. It is built on the first press and kept for later ones.
    if (!overlay && stage) {
      overlay = std::make_shared<pd::Sprite>();
      overlay->name = "overlay";
      overlay->graphics().beginFill(0xFFFFFF, 1.0 / 255.0);
      overlay->graphics().drawRect(0, 0, stage->stageWidth(), stage->stageHeight());
    }
    if (overlay && stage) {
      stage->addChild(overlay);
      // Old listeners come off first, so that repeated presses cannot make one event arrive twice.
      unlisten(*overlay, overlayIds_);
      listen(*overlay, overlayIds_);
    }
  }
}

void RoxGestureAgent::swipeTest(const TouchPoint& p) {
  // A finger that rested for swipeTimeout or longer between its last accepted move and the lift
  // was not swiping. A timeout of zero or less turns this test off.
  if (swipeTimeout > 0 && touch0 && p.time - touch0->time >= swipeTimeout) return;
  if (touchList.empty()) return;
  // The newest stored point is the one accepted just before touch0. The loop then walks back in
  // time and keeps the oldest point within SWIPE_SAMPLE_TIME of it, so a swipe needs at least two
  // accepted moves after the press.
  TouchPointRef last = touchList.front();
  touchList.pop_front();
  TouchPointRef start;
  for (const auto& s : touchList) {
    if (last->time - s->time > SWIPE_SAMPLE_TIME) break;
    start = s;
  }
  if (!start) return;
  const double dx = last->sx - start->sx, dy = last->sy - start->sy;
  const double angle = std::atan2(dy, dx);
  // From (100,100) to (300,100) in 0.1 seconds is 2000 units per second, which VELOCITY_RATIO
  // reduces to 500.
  const double speed = std::sqrt(dx * dx + dy * dy) / (last->time - start->time) * VELOCITY_RATIO;
  dispatchAt(RoxGestureEvent::GESTURE_SWIPE, p, Point::polar(speed, angle));
}

void RoxGestureAgent::twoFingerMove(const TouchPointRef& p, bool first) {
  TouchPointRef prev = first ? touch0 : touch1;
  TouchPointRef o = first ? touch1 : touch0;
  if (!prev || !o) return;
  // Only one finger moves per event, so scale and rotation compare its new and previous positions
  // around the other finger. Both are steps since the last event: a distance growing from 100 to
  // 150 gives 1.5.
  const double scale = Point::distance(p->spt, o->spt) / Point::distance(prev->spt, o->spt);
  const double rotation = std::atan2(p->sy - o->sy, p->sx - o->sx) - std::atan2(prev->sy - o->sy, prev->sx - o->sx);
  // The centre lies midway between the resting finger and the moving finger's previous position,
  // first in owner coordinates and then on the stage.
  const Point centre = Point::interpolate(o->lpt, prev->lpt, 0.5);
  const Point stageCentre = owner->localToGlobal(centre);
  if (scale != 1) {
    RoxGestureEvent e(RoxGestureEvent::GESTURE_PINCH, true, false, centre.x, centre.y, stageCentre.x, stageCentre.y, 0,
                      this, scale);
    dispatch(e);
  }
  if (rotation != 0) {
    RoxGestureEvent e(RoxGestureEvent::GESTURE_ROTATION, true, false, centre.x, centre.y, stageCentre.x, stageCentre.y,
                      0, this, rotation);
    dispatch(e);
  }
  if (first) touch0 = p;
  else touch1 = p;
}

void RoxGestureAgent::sendLongPress(const TouchPointRef& p) {
  dispatchAt(RoxGestureEvent::GESTURE_LONG_PRESS, *p);
  // Back in READY the coming lift is ignored, so a long press is not followed by a tap.
  setReady();
}

void RoxGestureAgent::setReady() {
  state = READY;
  touch0.reset();
  touch1.reset();
  touchList.clear();
  cancelLongPress();
  // The overlay leaves the stage between gestures, otherwise it would go on covering the objects
  // below; the sprite itself is kept for the next press.
  if (overlay && mode == GESTURE_CAPTURE) {
    unlisten(*overlay, overlayIds_);
    if (auto* parent = overlay->parent()) parent->removeChild(overlay.get());
  }
}

void RoxGestureAgent::setMove(const TouchPointRef& p) {
  state = MOVE;
  // The outgoing point goes to the front, which keeps the list newest first, as swipeTest expects.
  // The current point stays in touch0 and is not in the list.
  if (touch0) touchList.push_front(touch0);
  touch0 = p;
  cancelLongPress();
}

void RoxGestureAgent::setTwoFingerMove(const TouchPointRef& p) {
  state = TWO_FINGER_MOVE;
  touch1 = p;
  cancelLongPress();
}

void RoxGestureAgent::cancelLongPress() {
  if (longPressTimer) TweenManager::cancel(longPressTimer.get());
  longPressTimer.reset();
}

// ---- moving the owner ----

std::function<void(RoxGestureEvent&)> RoxGestureAgent::getHandler(std::int32_t panMode) {
  // The returned function holds a bare pointer to this agent, so the agent must outlive every
  // listener made from it.
  return [this, panMode](RoxGestureEvent& e) { handleEvent(panMode, e); };
}

void RoxGestureAgent::handleEvent(std::int32_t panMode, RoxGestureEvent& e) {
  auto* target = dynamic_cast<pd::DisplayObject*>(e.target);
  // Gesture events bubble, so one from a child with its own agent can arrive here; only events
  // aimed at this agent's owner may move it.
  if (!target || !owner || target != static_cast<pd::DisplayObject*>(owner.get())) return;
  if (e.type == RoxGestureEvent::GESTURE_PAN) {
    Point d = localOffset(*target, e.point());
    // PAN_X and PAN_Y are separate bits, and PAN_XY has both, so each axis can be locked on its
    // own.
    if (panMode & PAN_X) target->x += d.x;
    if (panMode & PAN_Y) target->y += d.y;
  } else if (e.type == RoxGestureEvent::GESTURE_PINCH || e.type == RoxGestureEvent::GESTURE_ROTATION) {
    const bool pinch = e.type == RoxGestureEvent::GESTURE_PINCH;
    const double v = e.number();
    const Point c(e.stageX, e.stageY);
    // The owner's origin is scaled or turned about the gesture centre, so the spot between the
    // fingers stays put. With the centre at (100,100), the origin at (140,100) and a scale of 1.5,
    // the offset grows from 40 to 60 and the origin moves to (160,100).
    const Point q = parentToGlobal(*target, Point(target->x, target->y));
    const Point rel = q.subtract(c);
    const double angle = std::atan2(rel.y, rel.x);
    Point np = pinch ? Point::polar(rel.length() * v, angle) : Point::polar(rel.length(), v + angle);
    np.offset(c.x, c.y);
    const Point back = globalToParent(*target, np);
    if (pinch) {
      target->scaleX *= v;
      target->scaleY *= v;
    } else {
      // The event carries radians, while the display object's rotation is in degrees.
      target->rotation += v * R2D;
    }
    target->x = back.x;
    target->y = back.y;
  } else if (e.type == RoxGestureEvent::GESTURE_SWIPE) {
    const Point vel = e.point();
    // The distance is SWIPE_SCROLL_TIME seconds of travel and the glide lasts the same two
    // seconds, so it runs at the swipe's reported speed: 500 per second covers 1000 stage units.
    const Point d = localOffset(*target, Point(SWIPE_SCROLL_TIME * vel.x, SWIPE_SCROLL_TIME * vel.y));
    glide(*target, target->x + d.x, target->y + d.y, 2000);
  }
}

Point RoxGestureAgent::localOffset(const pd::DisplayObject& target, const Point& offset) {
  // Going through stage coordinates accounts for the scale and rotation of the parents. Under a
  // parent scaled by 2, a stage offset of 10 comes back as 5.
  Point p = parentToGlobal(target, Point(target.x, target.y));
  p.offset(offset.x, offset.y);
  p = globalToParent(target, p);
  p.offset(-target.x, -target.y);
  return p;
}

void RoxGestureAgent::startTweenXY(pd::DisplayObject& target, double duration, double x, double y) {
  glide(target, x, y, runtime::truncToInt32(duration * 1000));
}

// A running glide is left alone; the new one takes the field, and the next
// press stops whichever is in it.
void RoxGestureAgent::glide(pd::DisplayObject& target, double x, double y, std::int32_t ms) {
  auto tween = std::make_shared<utils::motion::TweenFloat2>();
  // The target must be owned by a shared pointer. The weak reference keeps the glide from
  // prolonging its life, and updates stop having effect once it is gone.
  std::weak_ptr<pd::DisplayObject> weakTarget = target.shared_from_this();
  const double x0 = target.x, y0 = target.y;
  // Set before the tween starts, because the update callback reads its values through this field.
  tweener = tween;
  tween->doOnUpdate(utils::motion::callback([this, weakTarget] {
    auto t = weakTarget.lock();
    if (t && tweener) {
      t->x = tweener->value1;
      t->y = tweener->value2;
    }
  }));
  tween->tween(x0, x, y0, y, utils::motion::Easing::linear, ms);
}

void RoxGestureAgent::stopTween() {
  if (tweener) TweenManager::cancel(tweener.get());
  tweener.reset();
}

}  // namespace zorbyne::gestures
