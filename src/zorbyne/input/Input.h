// All input state, as statics: the named controls and the keys and joystick
// inputs bound to them, the key states, the joysticks, and the mouse, wheel,
// touch and swipe values that the engine, actors and scripts read.
//
// Platform events change controls at once; update() runs after every 10 ms step
// and clears the one-step flags, so a press is seen by the first step after its
// event (and every draw before that step).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/display/EventDispatcher.h"
#include "platform/display/InputEvents.h"
#include "platform/input/Joystick.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "zorbyne/input/Control.h"
#include "zorbyne/input/InputHooks.h"
#include "zorbyne/input/InputMethod.h"
#include "zorbyne/input/JoystickState.h"

namespace platform::display {
class Stage;
class DisplayObjectContainer;
}  // namespace platform::display

namespace zorbyne {

namespace gestures {
class RoxGestureAgent;
class RoxGestureEvent;
}  // namespace gestures

// The keyboard event as the any-key listeners receive it.
class InputKeyboardEvent : public runtime::Object {
  SKV_CLASS_EXTERN(InputKeyboardEvent, runtime::Object, "com.zorbyne.InputKeyboardEvent")
  std::string type;
  SKV_FIELD(type);
  std::int32_t keyCode = 0;
  SKV_FIELD(keyCode);
  std::int32_t charCode = 0;
  SKV_FIELD(charCode);
  bool shiftKey = false;
  SKV_FIELD(shiftKey);
  bool ctrlKey = false;
  SKV_FIELD(ctrlKey);
  bool altKey = false;
  SKV_FIELD(altKey);
  bool commandKey = false;
  SKV_FIELD(commandKey);
  // A key-down the window system repeats while the key is held.
  bool repeat = false;
  SKV_FIELD(repeat);
  static std::shared_ptr<InputKeyboardEvent> from(const platform::KeyboardEvent& e);
  // The press it tells of: a key's, or a character's of the text input.
  InputPress press() const;
};

// The touch event as the multi-touch listeners and multiTouchPoints hold it.
class InputTouchEvent : public runtime::Object {
  SKV_CLASS_EXTERN(InputTouchEvent, runtime::Object, "com.zorbyne.InputTouchEvent")
  std::string type;
  SKV_FIELD(type);
  std::int32_t touchPointID = 0;
  SKV_FIELD(touchPointID);
  double stageX = 0;
  SKV_FIELD(stageX);
  double stageY = 0;
  SKV_FIELD(stageY);
  double pressure = 0;
  SKV_FIELD(pressure);
  static std::shared_ptr<InputTouchEvent> from(const platform::TouchEvent& e);
};

class Input {
  SKV_STATIC_CLASS_EXTERN(Input, "com.zorbyne.Input")

  // ---- controls and key state ----
  static std::map<std::string, ControlRef> _controlMap;
  static std::vector<bool> _key;
  // How many times a key without a classic code went down (its repeats not counted):
  // no control or listener takes such a key, so a menu that waits for a key counts them
  // to tell its player that the key pressed cannot be taken.
  static inline std::int64_t keysWithoutCode = 0;
  static std::vector<ControlRef> _controlsToReset;
  static InputMethod_Int _keyInput;
  static InputMethod_String _joyInput;
  static std::map<std::int32_t, std::shared_ptr<JoystickState>> _joyState;
  static inline double _joySensitivity = 0.12;
  SKV_STATIC(_joySensitivity);
  static inline bool multipleGamepadsEnabled = false;
  SKV_STATIC(multipleGamepadsEnabled);
  static inline bool _enabled = false;
  SKV_STATIC(_enabled);

  // ---- mouse, touch, swipe, accelerometer ----
  static inline double mouseX = 0, mouseY = 0;
  SKV_STATIC(mouseX);
  SKV_STATIC(mouseY);
  // How many times the player's hand has moved the pointer over the window, counted as
  // of the place mouseX and mouseY give: a window moved, resized or switched under a
  // pointer at rest moves that place with no count.
  static inline std::int64_t pointerHandMoves = 0;
  static inline bool mouseDown = false, mousePressed = false, mouseReleased = false;
  SKV_STATIC(mouseDown);
  SKV_STATIC(mousePressed);
  SKV_STATIC(mouseReleased);
  static inline bool rightMouseDown = false, rightMousePressed = false, rightMouseReleased = false;
  SKV_STATIC(rightMouseDown);
  SKV_STATIC(rightMousePressed);
  SKV_STATIC(rightMouseReleased);
  static inline bool middleMouseDown = false, middleMousePressed = false, middleMouseReleased = false;
  SKV_STATIC(middleMouseDown);
  SKV_STATIC(middleMousePressed);
  SKV_STATIC(middleMouseReleased);
  static inline bool mouseWheel = false;
  SKV_STATIC(mouseWheel);
  static inline std::int32_t mouseWheelDelta = 0;
  SKV_STATIC(mouseWheelDelta);
  static inline std::int32_t numTouches = 0;
  SKV_STATIC(numTouches);
  // Touch point id as decimal text -> the latest InputTouchEvent; null without touch.
  static inline runtime::MapRef multiTouchPoints;
  SKV_STATIC(multiTouchPoints);
  static std::shared_ptr<gestures::RoxGestureAgent> _roxAgent;
  static inline std::int32_t _swipeDirection = 0;
  SKV_STATIC(_swipeDirection);
  static inline bool swipedLeft = false, swipedRight = false, swipedUp = false, swipedDown = false;
  SKV_STATIC(swipedLeft);
  SKV_STATIC(swipedRight);
  SKV_STATIC(swipedUp);
  SKV_STATIC(swipedDown);
  static inline double accelX = 0, accelY = 0, accelZ = 0;
  SKV_STATIC(accelX);
  SKV_STATIC(accelY);
  SKV_STATIC(accelZ);

  // ---- controls ----
  static void define(const std::string& name, const std::vector<std::int32_t>& keys);
  static void addKeyToControl(std::int32_t key, const std::string& name);
  SKV_STATIC(addKeyToControl);
  static void removeKeyFromControl(std::int32_t key, const std::string& name);
  SKV_STATIC(removeKeyFromControl);
  static void mapKey(std::int32_t key, const std::string& name);
  SKV_STATIC(mapKey);
  static void unmapKey(std::int32_t key);
  SKV_STATIC(unmapKey);
  static void unmapKeyboardFromControl(const std::string& name);
  SKV_STATIC(unmapKeyboardFromControl);
  static void unmapControl(const std::string& name);
  SKV_STATIC(unmapControl);
  // The control's own list (later bindings show in it); null for an unknown name.
  static Control::KeyList getKeys(const std::string& name);
  // By name: a copy of the list as an array, null for an unknown name.
  static runtime::Dynamic getKeysValue(const std::string& name);
  SKV_STATIC_NAMED("getKeys", getKeysValue);
  static bool check(const std::string& name);
  SKV_STATIC(check);
  static bool pressed(const std::string& name);
  SKV_STATIC(pressed);
  static bool released(const std::string& name);
  SKV_STATIC(released);
  static ControlRef getControl(const std::string& name);
  static void controlPressed(const ControlRef& control, double pressure);
  SKV_STATIC(controlPressed);
  static void controlReleased(const ControlRef& control);
  SKV_STATIC(controlReleased);
  static void controlsPressed(const std::vector<ControlRef>* controls, double pressure);
  static void controlsReleased(const std::vector<ControlRef>* controls);
  static void controlStateUpdated(const ControlRef& control);
  SKV_STATIC(controlStateUpdated);
  static void simulateKeyPress(const std::string& name);
  SKV_STATIC(simulateKeyPress);
  static void simulateKeyRelease(const std::string& name);
  SKV_STATIC(simulateKeyRelease);
  static void update();
  SKV_STATIC(update);

  // ---- platform events ----
  static void enable();
  SKV_STATIC(enable);
  static void enableJoystick() {}
  SKV_STATIC(enableJoystick);
  // Whether the key of that code is down, or a pad input of that id holds a control
  // down.
  static bool keyHeld(std::int32_t code);
  static bool padInputHeld(const std::string& id);
  // The codes of the keys down now.
  static std::vector<std::int32_t> keysHeld();
  // The names of the controls a press drives now: those its key or pad input is bound
  // to as the press finds them, which may name a control whose own list a later binding
  // took that input from. None for a character.
  static std::vector<std::string> controlsPressedBy(const InputPress& press);
  static void onKeyDown(const platform::KeyboardEvent& e);
  static void onKeyUp(const platform::KeyboardEvent& e);
  // A character of the window system's text input, handed to the any-key listeners
  // as a key event of type "textInput" with key code 0 and the character's code.
  static void onTextInput(const platform::TextInputEvent& e);
  // Turns the window system's text input on or off (a text entry menu while open).
  static void setTextInput(bool on);
  static void onMouseDown(const platform::MouseEvent& e);
  static void onMouseUp(const platform::MouseEvent& e);
  static void onRightMouseDown(const platform::MouseEvent& e);
  static void onRightMouseUp(const platform::MouseEvent& e);
  static void onMiddleMouseDown(const platform::MouseEvent& e);
  static void onMiddleMouseUp(const platform::MouseEvent& e);
  static void onMouseWheel(const platform::MouseEvent& e);
  static void onTouchBegin(const platform::TouchEvent& e);
  static void onTouchMove(const platform::TouchEvent& e);
  static void onTouchEnd(const platform::TouchEvent& e);
  static void onSwipe(const gestures::RoxGestureEvent& e);

  // ---- configuration ----
  static void loadInputConfig();
  SKV_STATIC(loadInputConfig);
  static void resetStatics();
  SKV_STATIC(resetStatics);

  // ---- joysticks ----
  static void onJoystickConnected(platform::Joystick& joystick);
  static void onJoyAxisMove(JoystickState& state, std::int32_t axis, double value);
  static void onJoyBallMove(JoystickState&, std::int32_t, double, double) {}
  static void onJoyHatMove(JoystickState& state, std::int32_t hat, platform::JoystickHatPosition position);
  static void onJoyButtonDown(JoystickState& state, std::int32_t button);
  static void onJoyButtonUp(JoystickState& state, std::int32_t button);
  static void joyPress(const std::string& id, double pressure);
  SKV_STATIC(joyPress);
  static void joyRelease(const std::string& id);
  SKV_STATIC(joyRelease);
  static double getButtonPressure(const std::string& name);
  SKV_STATIC(getButtonPressure);
  static void setJoySensitivity(double value);
  SKV_STATIC(setJoySensitivity);

  static void mapJoystickButton(const std::string& id, const std::string& name);
  SKV_STATIC(mapJoystickButton);
  static void unmapJoystickButton(const std::string& id);
  SKV_STATIC(unmapJoystickButton);
  static void addJoystickButtonToControl(const std::string& id, const std::string& name);
  SKV_STATIC(addJoystickButtonToControl);
  static void removeJoystickButtonFromControl(const std::string& id, const std::string& name);
  SKV_STATIC(removeJoystickButtonFromControl);
  static Control::ButtonList getJoystickButtons(const std::string& name);
  static runtime::Dynamic getJoystickButtonsValue(const std::string& name);
  SKV_STATIC_NAMED("getJoystickButtons", getJoystickButtonsValue);
  static void unmapJoystickFromControl(const std::string& name);
  SKV_STATIC(unmapJoystickFromControl);
  // The store that keeps the configuration of that name.
  static std::string joystickConfigStore(const std::string& name);
  // Whether the configuration was written; why not is the store's to tell.
  static bool saveJoystickConfig(const std::string& name);
  SKV_STATIC(saveJoystickConfig);
  static void loadJoystickConfig(const std::string& name);
  SKV_STATIC(loadJoystickConfig);
  static void clearJoystickConfig();
  SKV_STATIC(clearJoystickConfig);

 private:
  friend struct InputPlatformHooks;
  // How strongly the control's bindings hold it now (0 when none does).
  static double bindingValue(const Control& control);
  // Down without a press: the control of a press held back (InputHooks::holdBack).
  static void controlHeldBack(const ControlRef& control, double pressure);
  // A control down and pressed, whether it just became so; its listeners not yet told.
  static bool pressControl(const ControlRef& control, double pressure);
  // The listeners of controls pressed inside a step, once its poll is over (a press
  // between steps is the poll's to tell).
  static void tellPressed(const std::vector<ControlRef>& controls);
  static void callKeyStateListeners(const Control& control, bool pressed, bool released);
  // The ids a joystick holds now, with its device prefix.
  static std::vector<std::string> heldJoystickIds(const JoystickState& state);
  static std::string devicePrefix(const platform::Joystick& joystick);
  static void subscribeJoystick(platform::Joystick& joystick, const std::shared_ptr<JoystickState>& state);
  static void hookJoysticks();
  static void unsubscribeJoysticks();
  // Names the last configuration load bound keys to.
  static std::set<std::string> _configControls;
};

}  // namespace zorbyne
