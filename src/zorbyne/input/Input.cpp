/*
 * Keeps the named controls and turns key, joystick and simulated input into their flags and
 * listener calls. A press or release changes the flags at once and queues the control in
 * _controlsToReset, which update() empties to clear the one-step flags. Listeners are called from
 * here only when the engine's key poll has occurred. The two binding tables lead from an input to
 * its controls, while each control carries its own lists of inputs, from which its strength can be
 * worked out again.
 */
#include "zorbyne/input/Input.h"

#include <algorithm>
#include <cmath>

#include "zorbyne/event/EventMap.h"
#include "zorbyne/gestures/RoxGestureAgent.h"
#include "zorbyne/input/Control.h"
#include "zorbyne/input/InputHooks.h"
#include "zorbyne/input/JoystickButton.h"

namespace zorbyne {

SKV_CLASS_DEFINE(InputKeyboardEvent)
SKV_CLASS_DEFINE(InputTouchEvent)
SKV_STATIC_CLASS_DEFINE(Input)
SKV_CLASS_DEFINE(Control)

std::map<std::string, ControlRef> Input::_controlMap;
// Indexed by key code and grown by onKeyDown when a higher code arrives, so a code past the end
// counts as up.
std::vector<bool> Input::_key;
// A control pressed and released within one step is in here twice, which is harmless because
// clearing its flags twice changes nothing.
std::vector<ControlRef> Input::_controlsToReset;
// The function passed in picks which of a control's lists belongs to this kind of input.
InputMethod_Int Input::_keyInput(std::make_shared<InputMethod_Int::Map>(), [](Control& c) { return c.keys; });
InputMethod_String Input::_joyInput(std::make_shared<InputMethod_String::Map>(), [](Control& c) { return c.buttons; });
std::map<std::int32_t, std::shared_ptr<JoystickState>> Input::_joyState;
std::shared_ptr<gestures::RoxGestureAgent> Input::_roxAgent;
std::set<std::string> Input::_configControls;

void inputControlStateUpdated(const ControlRef& control) { Input::controlStateUpdated(control); }

namespace {

// Control listeners run only once the engine's step has polled the keys.
bool keyPollOccurred() { return InputHooks::keyPollOccurred && InputHooks::keyPollOccurred(); }

}  // namespace

// The fields are copied, so a listener may keep the object after the platform event has gone.
std::shared_ptr<InputKeyboardEvent> InputKeyboardEvent::from(const platform::KeyboardEvent& e) {
  auto k = std::make_shared<InputKeyboardEvent>();
  k->type = e.type;
  k->keyCode = e.keyCode;
  k->charCode = e.charCode;
  k->shiftKey = e.shiftKey;
  k->ctrlKey = e.ctrlKey;
  k->altKey = e.altKey;
  k->commandKey = e.commandKey;
  k->repeat = e.repeat;
  return k;
}

InputPress InputKeyboardEvent::press() const {
  InputPress p;
  if (type == platform::TextInputEvent::TEXT_INPUT) p.kind = InputPress::Kind::Text;
  p.keyCode = keyCode;
  p.charCode = charCode;
  p.shift = shiftKey;
  p.repeat = repeat;
  return p;
}

std::shared_ptr<InputTouchEvent> InputTouchEvent::from(const platform::TouchEvent& e) {
  auto t = std::make_shared<InputTouchEvent>();
  t->type = e.type;
  t->touchPointID = e.touchPointID;
  t->stageX = e.stageX;
  t->stageY = e.stageY;
  t->pressure = e.pressure;
  return t;
}

// ---- controls ----

ControlRef Input::getControl(const std::string& name) {
  auto it = _controlMap.find(name);
  return it == _controlMap.end() ? nullptr : it->second;
}

void Input::define(const std::string& name, const std::vector<std::int32_t>& keys) {
  ControlRef control = getControl(name);
  if (control) {
    // The same Control object is kept, so references held elsewhere stay good. Its joystick inputs
    // are dropped along with its keys, and only keys are bound again below.
    unmapControl(name);
  } else {
    control = std::make_shared<Control>(name);
    _controlMap[name] = control;
  }
  for (std::int32_t code : keys) _keyInput.addInputToControl(code, control);
}

void Input::addKeyToControl(std::int32_t key, const std::string& name) {
  _keyInput.addInputToControl(key, getControl(name));
}

void Input::removeKeyFromControl(std::int32_t key, const std::string& name) {
  _keyInput.removeInputFromControl(key, getControl(name));
}

void Input::mapKey(std::int32_t key, const std::string& name) { _keyInput.mapInputToControl(key, getControl(name)); }

void Input::unmapKey(std::int32_t key) { _keyInput.unmapInput(key); }

void Input::unmapKeyboardFromControl(const std::string& name) {
  _keyInput.removeAllInputsFromControl(getControl(name));
}

void Input::unmapControl(const std::string& name) {
  ControlRef control = getControl(name);
  _keyInput.removeAllInputsFromControl(control);
  _joyInput.removeAllInputsFromControl(control);
}

Control::KeyList Input::getKeys(const std::string& name) { return _keyInput.getInputsForControl(getControl(name)); }

runtime::Dynamic Input::getKeysValue(const std::string& name) {
  auto keys = getKeys(name);
  // No list gives null, while a list without keys gives an empty array.
  if (!keys) return {};
  auto out = runtime::makeArray();
  for (std::int32_t k : *keys) out->push_back(k);
  return out;
}

runtime::Dynamic Input::getJoystickButtonsValue(const std::string& name) {
  auto ids = getJoystickButtons(name);
  if (!ids) return {};
  auto out = runtime::makeArray();
  for (const auto& id : *ids) out->push_back(id);
  return out;
}

bool Input::check(const std::string& name) {
  ControlRef c = getControl(name);
  return c && c->down;
}

bool Input::pressed(const std::string& name) {
  ControlRef c = getControl(name);
  return c && c->pressed;
}

bool Input::released(const std::string& name) {
  ControlRef c = getControl(name);
  return c && c->released;
}

// Does not ask whether the poll has occurred: its callers here test that first.
void Input::callKeyStateListeners(const Control& control, bool isPressed, bool isReleased) {
  auto* table = InputHooks::controlListeners ? InputHooks::controlListeners() : nullptr;
  if (!table) return;
  event::EventRef list = table->getEvent(control.name);
  InputHooks::fire(list.get(), {isPressed, isReleased}, isPressed ? "controlPressed" : "controlReleased");
}

void Input::controlPressed(const ControlRef& control, double pressure) {
  // The order of the test matters: pressControl must run even when the poll has not occurred, or
  // the press would be lost.
  if (pressControl(control, pressure) && keyPollOccurred()) callKeyStateListeners(*control, true, false);
}

// Returns true only for a control that was up. With keys 37 and 65 bound to one control, pressing
// 65 while 37 is held just sets the pressure, so pressed is not raised again.
bool Input::pressControl(const ControlRef& control, double pressure) {
  if (!control) return false;
  if (control->down) {
    control->pressure = pressure;
    return false;
  }
  control->down = true;
  control->pressed = true;
  control->pressure = pressure;
  _controlsToReset.push_back(control);
  return true;
}

// onKeyDown runs the any-key listeners between pressing the controls and this call, and one of
// them may have released a control again, hence the test of down.
void Input::tellPressed(const std::vector<ControlRef>& controls) {
  if (!keyPollOccurred()) return;
  for (const ControlRef& c : controls)
    if (c->down) callKeyStateListeners(*c, true, false);
}

void Input::controlReleased(const ControlRef& control) {
  // Ignoring a control that is already up keeps it to one release for each time it went down. The
  // pressed flag is left standing, so a tap shorter than a step still shows as both pressed and
  // released.
  if (!control || !control->down) return;
  control->down = false;
  control->released = true;
  control->pressure = 0;
  _controlsToReset.push_back(control);
  if (keyPollOccurred()) callKeyStateListeners(*control, false, true);
}

// Neither raises pressed nor queues the control, so steps see it held without a press. Its later
// release goes through controlReleased like any other.
void Input::controlHeldBack(const ControlRef& control, double pressure) {
  if (!control || control->down) return;
  control->down = true;
  control->pressure = pressure;
}

bool Input::keyHeld(std::int32_t code) {
  return code >= 0 && static_cast<std::size_t>(code) < _key.size() && _key[static_cast<std::size_t>(code)];
}

std::vector<std::int32_t> Input::keysHeld() {
  std::vector<std::int32_t> codes;
  for (std::size_t code = 0; code < _key.size(); ++code)
    if (_key[code]) codes.push_back(static_cast<std::int32_t>(code));
  return codes;
}

std::vector<std::string> Input::controlsPressedBy(const InputPress& press) {
  std::vector<std::string> names;
  const auto controls = press.kind == InputPress::Kind::Key   ? _keyInput.controlsFor(press.keyCode)
                        : press.kind == InputPress::Kind::Pad ? _joyInput.controlsFor(press.padInput)
                                                              : nullptr;
  if (controls)
    for (const ControlRef& c : *controls)
      if (c) names.push_back(c->name);
  return names;
}

// Looks at the bound controls and not at the joystick: an id bound to nothing gives false, and a
// control that a key holds down gives true.
bool Input::padInputHeld(const std::string& id) {
  const auto controls = _joyInput.controlsFor(id);
  return controls && std::any_of(controls->begin(), controls->end(), [](const ControlRef& c) { return c && c->down; });
}

void Input::controlsPressed(const std::vector<ControlRef>* controls, double pressure) {
  if (!controls) return;
  // Listeners run inside the loop and may rebind inputs. The index is checked against the current
  // size each time, and the copied reference keeps the control alive during the call.
  for (std::size_t i = 0; i < controls->size(); ++i) {
    ControlRef c = (*controls)[i];
    controlPressed(c, pressure);
  }
}

void Input::controlsReleased(const std::vector<ControlRef>* controls) {
  if (!controls) return;
  for (std::size_t i = 0; i < controls->size(); ++i) {
    ControlRef c = (*controls)[i];
    controlReleased(c);
  }
}

// Takes the strongest of the control's bindings. A held key, hat or button counts as 1 and an axis
// as its pressure without the sign: an axis at -0.6 alone gives 0.6, and with a bound key also
// held the result is 1.
double Input::bindingValue(const Control& control) {
  double v = 0;
  for (std::int32_t code : *control.keys)
    if (keyHeld(code)) v = 1;
  for (const std::string& id : *control.buttons) {
    auto b = JoystickButton::fromID(id);
    // An id needs at least a device, a type and an index; the fourth part, the axis or hat value
    // to match, is taken as 0 when absent.
    if (b->a.size() < 3) continue;
    auto it = _joyState.find(b->a[JoystickButton::DEVICE]);
    if (it == _joyState.end() || !it->second) continue;
    const JoystickState& s = *it->second;
    const std::int32_t index = b->a[2];
    const std::int32_t value = b->a.size() > 3 ? b->a[3] : 0;
    switch (b->a[JoystickButton::TYPE]) {
      case JoystickButton::AXIS:
        // The axis state must equal the bound value, so an axis pushed the other way does not hold
        // this control.
        if (JoystickState::read(s.axisState, index) == value)
          v = std::max(v, std::fabs(JoystickState::read(s.axisPressure, index)));
        break;
      case JoystickButton::HAT:
        if (JoystickState::read(s.hatState, index) == value) v = 1;
        break;
      case JoystickButton::BUTTON:
        if (JoystickState::read(s.buttonState, index)) v = 1;
        break;
      default: break;
    }
  }
  return v;
}

void Input::controlStateUpdated(const ControlRef& control) {
  if (!control) return;
  const double v = bindingValue(*control);
  // Set before the branches because neither runs for a control that stays down: if a key is let go
  // while an axis still holds it at 0.4, the pressure falls from 1 to 0.4.
  control->pressure = v;
  if (v > 0 && !control->down) controlPressed(control, v);
  else if (v == 0 && control->down) controlReleased(control);
}

// Acts on the control alone: _key is untouched, so keyHeld and bindingValue do not see it. A later
// controlStateUpdated that finds no real binding held therefore releases the control. An unknown
// name is ignored.
void Input::simulateKeyPress(const std::string& name) { controlPressed(getControl(name), 1); }

void Input::simulateKeyRelease(const std::string& name) { controlReleased(getControl(name)); }

}  // namespace zorbyne
