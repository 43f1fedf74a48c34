// The platform side of Input: the stage's keyboard, mouse and touch events, the
// gesture recogniser on the engine's root, update() after each step, the control
// mapping from the configuration and the full reset.
#include "zorbyne/input/Input.h"

#include <cmath>

#include "platform/display/Stage.h"
#include "platform/input/InputDevices.h"
#include "platform/input/KeyCodes.h"
#include "runtime/Convert.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/gestures/RoxGestureAgent.h"
#include "zorbyne/input/InputHooks.h"
#include "zorbyne/input/Key.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/window/Universal.h"

namespace zorbyne {

namespace pd = platform::display;
using platform::KeyboardEvent;
using platform::MouseEvent;
using platform::TouchEvent;

namespace {

// What enable() subscribed, so resetStatics can take exactly that back.
struct Hooks {
  pd::Stage* stage = nullptr;
  // Set when the stage is shared-owned, so a stage that has gone is noticed.
  std::weak_ptr<pd::DisplayObject> stageAlive;
  bool stageTracked = false;
  std::vector<std::pair<std::string, pd::ListenerId>> stageIds;
  std::vector<std::pair<std::string, pd::ListenerId>> touchIds;
  std::vector<std::pair<std::string, pd::ListenerId>> pointerIds;
  std::shared_ptr<Universal> root;
  pd::ListenerId swipeId = 0;
  // The pointer's last stage position (the stage's own mouse position).
  double pointerX = 0, pointerY = 0;
  // The player's hand's moves of it so far.
  std::int64_t handMoves = 0;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

void callList(event::Event* list, const runtime::Args& args, const char* method) {
  InputHooks::fire(list, args, method);
}

using Listeners = InputHooks::Listeners;
event::Event* engineList(Listeners which) { return InputHooks::list(which); }

template <class E>
void addTyped(pd::Stage& stage, std::vector<std::pair<std::string, pd::ListenerId>>& ids, const std::string& type,
              void (*handler)(const E&), int priority) {
  ids.emplace_back(type, stage.addEventListener(
                             type,
                             [handler](pd::Event& e) {
                               if (auto* typed = dynamic_cast<E*>(&e)) handler(*typed);
                             },
                             false, priority));
}

// The pointer's stage position, from an event that has one: leaving the window has
// none, and the pointer is taken to be where it was last seen.
void rememberPointer(const MouseEvent& e) {
  if (e.type == "mouseLeave") return;
  hooks().pointerX = e.stageX;
  hooks().pointerY = e.stageY;
  if (e.handMoved) ++hooks().handMoves;
}

// Input's pointer position in game pixels, from the stage position.
void placeMouse() {
  // Before the screen set-up the scale is still 0: positions stay unscaled.
  const double sx = EngineStatics::screenScaleX != 0 ? EngineStatics::screenScaleX : 1.0;
  const double sy = EngineStatics::screenScaleY != 0 ? EngineStatics::screenScaleY : 1.0;
  Input::mouseX = (hooks().pointerX - EngineStatics::screenOffsetX) / sx;
  Input::mouseY = (hooks().pointerY - EngineStatics::screenOffsetY) / sy;
  Input::pointerHandMoves = hooks().handMoves;
}

// A button event is tested by the steps where the pointer is at that moment, not where
// the end of the last step saw it: a press may come with the motion that brought the
// pointer there, in the same frame. A release leaves the pointer where a press that no
// step has seen yet was.
void placeButton(const MouseEvent& e, bool pressUnseen = false) {
  if (pressUnseen) return;
  rememberPointer(e);
  placeMouse();
}

// The platform dispatches pointer events on the stage only; the game's root
// covers the whole window, so each one is handed to the root's own listeners
// (the gesture recogniser) as if the root had been hit.
template <class E>
void forwardToRoot(pd::Event& e) {
  auto* typed = dynamic_cast<E*>(&e);
  if (!typed) return;
  if constexpr (std::is_same_v<E, MouseEvent>) rememberPointer(*typed);
  Hooks& h = hooks();
  if (!h.root || e.target != static_cast<pd::EventDispatcher*>(h.stage)) return;
  std::shared_ptr<Universal> root = h.root;
  E copy = *typed;
  if (copy.type == "mouseLeave") copy.type = "mouseOut";
  copy.target = root.get();
  copy.currentTarget = root.get();
  copy.eventPhase = pd::EventPhase::AT_TARGET;
  copy.resetForDispatch();
  root->invokeListeners(copy, false);
}

// With -v, the log tells each key the controls take, as it goes down and comes up.
void sayKey(int code, const char* what) {
  if (utils::Log::level >= runtime::LogLevel::Verbose) utils::Log::verbose("Key " + std::to_string(code) + " " + what);
}

void removeAll(pd::EventDispatcher& on, std::vector<std::pair<std::string, pd::ListenerId>>& ids) {
  for (const auto& [type, id] : ids) on.removeEventListener(type, id);
  ids.clear();
}

}  // namespace

// ---- enabling ----

void Input::enable() {
  if (_enabled || !EngineStatics::stage) return;
  Hooks& h = hooks();
  pd::Stage& stage = *EngineStatics::stage;
  h.stage = &stage;
  // Where the stage last saw the pointer, which may have come to rest before the engine
  // listened and not moved since.
  h.pointerX = stage.mouseX();
  h.pointerY = stage.mouseY();
  h.stageAlive = stage.weak_from_this();
  h.stageTracked = !h.stageAlive.expired();

  addTyped<KeyboardEvent>(stage, h.stageIds, "keyDown", &Input::onKeyDown, 2);
  addTyped<KeyboardEvent>(stage, h.stageIds, "keyUp", &Input::onKeyUp, 2);
  addTyped<platform::TextInputEvent>(stage, h.stageIds, platform::TextInputEvent::TEXT_INPUT, &Input::onTextInput, 2);
  addTyped<MouseEvent>(stage, h.stageIds, "mouseDown", &Input::onMouseDown, 2);
  addTyped<MouseEvent>(stage, h.stageIds, "mouseUp", &Input::onMouseUp, 2);
  addTyped<MouseEvent>(stage, h.stageIds, "mouseWheel", &Input::onMouseWheel, 2);
  addTyped<MouseEvent>(stage, h.stageIds, "rightMouseDown", &Input::onRightMouseDown, 2);
  addTyped<MouseEvent>(stage, h.stageIds, "rightMouseUp", &Input::onRightMouseUp, 2);
  addTyped<MouseEvent>(stage, h.stageIds, "middleMouseDown", &Input::onMiddleMouseDown, 2);
  addTyped<MouseEvent>(stage, h.stageIds, "middleMouseUp", &Input::onMiddleMouseUp, 2);

  if (platform::InputDevices::supportsTouchEvents()) {
    multiTouchPoints = runtime::makeMap();
    addTyped<TouchEvent>(stage, h.touchIds, "touchBegin", &Input::onTouchBegin, 0);
    addTyped<TouchEvent>(stage, h.touchIds, "touchMove", &Input::onTouchMove, 0);
    addTyped<TouchEvent>(stage, h.touchIds, "touchEnd", &Input::onTouchEnd, 0);
  }

  hookJoysticks();

  h.root = InputHooks::root ? InputHooks::root() : nullptr;
  if (h.root) {
    _roxAgent = std::make_shared<gestures::RoxGestureAgent>(h.root, gestures::RoxGestureAgent::GESTURE);
    h.swipeId = h.root->addEventListener(gestures::RoxGestureEvent::GESTURE_SWIPE, [](pd::Event& e) {
      if (auto* g = dynamic_cast<gestures::RoxGestureEvent*>(&e)) onSwipe(*g);
    });
  }
  for (const char* type : {"mouseDown", "mouseUp", "mouseMove", "mouseLeave"})
    h.pointerIds.emplace_back(type, stage.addEventListener(type, forwardToRoot<MouseEvent>));
  for (const char* type : {"touchBegin", "touchMove", "touchEnd"})
    h.pointerIds.emplace_back(type, stage.addEventListener(type, forwardToRoot<TouchEvent>));

  _swipeDirection = -1;
  swipedLeft = swipedRight = swipedUp = swipedDown = false;
  mouseX = mouseY = 0;
  accelX = accelY = accelZ = 0;
  numTouches = 0;
  _enabled = true;
}

// ---- keyboard ----

void Input::onKeyDown(const KeyboardEvent& e) {
  const int code = e.keyCode;
  if (code > platform::kMaxKeyCode) {
    if (!e.repeat) ++keysWithoutCode;
    return;
  }
  const std::shared_ptr<InputKeyboardEvent> told = InputKeyboardEvent::from(e);
  const bool back = InputHooks::heldBack(told->press());
  std::vector<ControlRef> pressedNow;
  if (!keyHeld(code) && code >= 0) {
    if (static_cast<std::size_t>(code) >= _key.size()) _key.resize(static_cast<std::size_t>(code) + 1);
    _key[static_cast<std::size_t>(code)] = true;
    sayKey(code, "pressed");
    if (auto list = _keyInput.controlsFor(code))
      for (std::size_t i = 0; i < list->size(); ++i) {
        ControlRef c = (*list)[i];
        if (back) controlHeldBack(c, 1);
        else if (pressControl(c, 1)) pressedNow.push_back(c);
      }
  }
  if (back) return;
  // As between steps, where the step's poll tells the controls after the key's event:
  // a listener that a control's press arms to take the next key (a menu waiting for a
  // control's new key) does not take this one as well.
  if (event::Event* l = engineList(Listeners::AnyKeyPressed)) callList(l, {runtime::Dynamic(told)}, "onKeyDown");
  tellPressed(pressedNow);
}

void Input::onKeyUp(const KeyboardEvent& e) {
  const int code = e.keyCode;
  if (code > platform::kMaxKeyCode) return;
  if (keyHeld(code)) {
    _key[static_cast<std::size_t>(code)] = false;
    sayKey(code, "released");
    if (auto list = _keyInput.controlsFor(code)) {
      for (std::size_t i = 0; i < list->size(); ++i) {
        ControlRef c = (*list)[i];
        if (!c) continue;
        // Another key (or joystick input) of the control still holds it.
        const double still = bindingValue(*c);
        if (c->down && still > 0) c->pressure = still;
        else controlReleased(c);
      }
    }
  }
  if (event::Event* l = engineList(Listeners::AnyKeyReleased))
    callList(l, {runtime::Dynamic(InputKeyboardEvent::from(e))}, "onKeyUp");
}

void Input::onTextInput(const platform::TextInputEvent& e) {
  auto k = std::make_shared<InputKeyboardEvent>();
  k->type = e.type;
  k->charCode = e.charCode;
  k->repeat = e.repeat;
  if (InputHooks::heldBack(k->press())) return;
  if (event::Event* l = engineList(Listeners::AnyKeyPressed)) callList(l, {runtime::Dynamic(k)}, "onTextInput");
}

void Input::setTextInput(bool on) { platform::InputDevices::setTextInput(on); }

// ---- mouse ----

void Input::onMouseDown(const MouseEvent& e) {
  placeButton(e);
  if (mouseDown) return;
  mouseDown = mousePressed = true;
}

void Input::onMouseUp(const MouseEvent& e) {
  placeButton(e, mousePressed);
  mouseDown = false;
  mouseReleased = true;
}

void Input::onRightMouseDown(const MouseEvent& e) {
  placeButton(e);
  if (rightMouseDown) return;
  rightMouseDown = rightMousePressed = true;
}

void Input::onRightMouseUp(const MouseEvent& e) {
  placeButton(e, rightMousePressed);
  rightMouseDown = false;
  rightMouseReleased = true;
}

void Input::onMiddleMouseDown(const MouseEvent& e) {
  placeButton(e);
  if (middleMouseDown) return;
  middleMouseDown = middleMousePressed = true;
}

void Input::onMiddleMouseUp(const MouseEvent& e) {
  placeButton(e, middleMousePressed);
  middleMouseDown = false;
  middleMouseReleased = true;
}

void Input::onMouseWheel(const MouseEvent& e) {
  mouseWheel = true;
  mouseWheelDelta = e.delta;
}

// ---- touch and swipe ----

void Input::onTouchBegin(const TouchEvent& e) {
  auto t = InputTouchEvent::from(e);
  if (event::Event* l = engineList(Listeners::TouchStarted)) callList(l, {runtime::Dynamic(t)}, "onTouchBegin");
  if (multiTouchPoints) multiTouchPoints->set(std::to_string(e.touchPointID), runtime::Dynamic(t));
  ++numTouches;
}

void Input::onTouchMove(const TouchEvent& e) {
  auto t = InputTouchEvent::from(e);
  if (event::Event* l = engineList(Listeners::TouchDragged)) callList(l, {runtime::Dynamic(t)}, "onTouchMove");
  if (multiTouchPoints) multiTouchPoints->set(std::to_string(e.touchPointID), runtime::Dynamic(t));
}

void Input::onTouchEnd(const TouchEvent& e) {
  auto t = InputTouchEvent::from(e);
  if (event::Event* l = engineList(Listeners::TouchEnded)) callList(l, {runtime::Dynamic(t)}, "onTouchEnd");
  if (multiTouchPoints) multiTouchPoints->remove(std::to_string(e.touchPointID));
  --numTouches;
}

void Input::onSwipe(const gestures::RoxGestureEvent& e) {
  const auto v = e.point();
  if (std::isnan(v.x) || std::isnan(v.y)) return;
  if (std::fabs(v.y) >= std::fabs(v.x)) _swipeDirection = v.y > 0 ? 3 : 2;
  else _swipeDirection = v.x > 0 ? 1 : 0;
}

// ---- the end of a step ----

void Input::update() {
  swipedLeft = swipedRight = swipedUp = swipedDown = false;
  if (_swipeDirection > -1) {
    switch (_swipeDirection) {
      case 0: swipedLeft = true; break;
      case 1: swipedRight = true; break;
      case 2: swipedUp = true; break;
      case 3: swipedDown = true; break;
      default: break;
    }
    if (event::Event* l = engineList(Listeners::Swiped)) callList(l, {}, "update");
    _swipeDirection = -1;
  }

  placeMouse();

  for (std::size_t n = _controlsToReset.size(); n > 0; --n) {
    ControlRef c = _controlsToReset.back();
    _controlsToReset.pop_back();
    if (c) c->pressed = c->released = false;
  }

  mousePressed = mouseReleased = false;
  rightMousePressed = rightMouseReleased = false;
  middleMousePressed = false;
  mouseWheelDelta = 0;
  middleMouseReleased = false;
}

// ---- configuration ----

void Input::loadInputConfig() {
  runtime::MapRef section = Config::keys ? Config::keys : runtime::makeMap();
  std::set<std::string> names;
  for (const auto& entry : *section) names.insert(entry.first);

  // A control the previous load made and this one does not name loses the keys
  // the configuration gave it; the record stays for scripts that hold it.
  for (const auto& old : _configControls)
    if (!names.count(old))
      if (ControlRef c = getControl(old)) _keyInput.removeAllInputsFromControl(c);

  for (const auto& [name, value] : *section) {
    std::vector<std::int32_t> codes;
    if (value.isArray())
      for (const auto& item : *value.getArray()) {
        std::int32_t code = Key::keyFromName(runtime::toText(item));
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
      }
    ControlRef control = getControl(name);
    if (control) {
      // A reload rebinds the record in place, so no old binding stays behind.
      if (*control->keys == codes) continue;
      _keyInput.removeAllInputsFromControl(control);
    } else {
      control = std::make_shared<Control>(name);
      _controlMap[name] = control;
    }
    for (std::int32_t code : codes) _keyInput.addInputToControl(code, control);
  }
  _configControls = std::move(names);
}

void Input::resetStatics() {
  Hooks& h = hooks();
  const bool stageGone = h.stageTracked && h.stageAlive.expired();
  if (h.stage && !stageGone) {
    removeAll(*h.stage, h.stageIds);
    removeAll(*h.stage, h.touchIds);
    removeAll(*h.stage, h.pointerIds);
  }
  if (_roxAgent) _roxAgent->detach();
  if (h.root && h.swipeId) h.root->removeEventListener(gestures::RoxGestureEvent::GESTURE_SWIPE, h.swipeId);
  h.swipeId = 0;
  h.root.reset();
  h.stage = nullptr;
  h.stageAlive.reset();
  h.stageTracked = false;
  h.stageIds.clear();
  h.touchIds.clear();
  h.pointerIds.clear();
  h.pointerX = h.pointerY = 0;
  h.handMoves = 0;
  unsubscribeJoysticks();

  mouseWheel = false;
  mouseX = mouseY = 0;
  pointerHandMoves = 0;
  mouseDown = mousePressed = mouseReleased = false;
  rightMouseDown = rightMousePressed = rightMouseReleased = false;
  middleMouseDown = middleMousePressed = middleMouseReleased = false;
  mouseWheelDelta = 0;
  accelX = accelY = accelZ = 0;
  multiTouchPoints = nullptr;
  numTouches = 0;
  _swipeDirection = 0;
  swipedLeft = swipedRight = swipedUp = swipedDown = false;
  _roxAgent.reset();
  _enabled = false;

  _key = {};
  keysWithoutCode = 0;
  _joySensitivity = 0.12;
  _joyState = {};

  _joyInput.inputControlMap = std::make_shared<InputMethod_String::Map>();
  _keyInput.inputControlMap = std::make_shared<InputMethod_Int::Map>();
  _controlMap = {};
  _controlsToReset = {};
  _configControls.clear();
}

}  // namespace zorbyne
