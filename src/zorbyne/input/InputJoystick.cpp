// Joysticks: connection, the state records, the events turned into control
// presses and releases, the joystick bindings and their saved configuration.
#include "zorbyne/input/Input.h"

#include <algorithm>
#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/input/InputHooks.h"
#include "zorbyne/input/JoystickButton.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/utils/Utils.h"

namespace zorbyne {

using platform::Joystick;
using utils::Log;

namespace {

// Handler ids of one joystick, kept because a handler can be removed only by its id. A null
// joystick means nothing is hooked and the ids mean nothing.
struct JoystickHooks {
  Joystick* joystick = nullptr;
  platform::Signal<int, double>::Id axis = 0;
  platform::Signal<int>::Id buttonDown = 0, buttonUp = 0;
  platform::Signal<int, platform::JoystickHatPosition>::Id hat = 0;
  platform::Signal<int, double, double>::Id ball = 0;
  platform::Signal<>::Id disconnect = 0;
};

// The connect id counts only while connectHooked is true.
struct JoyHooks {
  bool connectHooked = false;
  platform::Signal<Joystick&>::Id connect = 0;
  // By joystick id; a reconnection replaces the entry.
  std::map<int, JoystickHooks> joysticks;
};

JoyHooks& joyHooks() {
  static JoyHooks h;
  return h;
}

// Does nothing on an empty record, so subscribeJoystick can call it on a fresh entry. The joystick
// must still exist, since its handlers are removed through the pointer; clearing that pointer
// makes a second call harmless.
void unhook(JoystickHooks& j) {
  if (!j.joystick) return;
  j.joystick->onAxisMove.remove(j.axis);
  j.joystick->onButtonDown.remove(j.buttonDown);
  j.joystick->onButtonUp.remove(j.buttonUp);
  j.joystick->onHatMove.remove(j.hat);
  j.joystick->onTrackballMove.remove(j.ball);
  j.joystick->onDisconnect.remove(j.disconnect);
  j.joystick = nullptr;
}

// A direction of 0 would come out as "right hat" or "down hat", so callers test for 0 first.
const char* hatName(bool horizontal, std::int32_t direction) {
  if (horizontal) return direction < 0 ? "left hat" : "right hat";
  return direction < 0 ? "up hat" : "down hat";
}

std::string sensitivityKey() { return "_joySensitivity"; }

}  // namespace

// With multipleGamepadsEnabled, button 3 of joystick 1 becomes "1, 3"; without it the id is plain
// "3", and all joysticks share the same bindings.
std::string Input::devicePrefix(const Joystick& joystick) {
  return multipleGamepadsEnabled ? std::to_string(joystick.id) + ", " : std::string();
}

// The connect handler is added once, but each call goes through the joysticks already present
// again and gives them fresh state records.
void Input::hookJoysticks() {
  JoyHooks& h = joyHooks();
  if (!h.connectHooked) {
    h.connect = Joystick::onConnect.add([](Joystick& j) { onJoystickConnected(j); });
    h.connectHooked = true;
  }
  // Copied: a handler may change the device table.
  std::vector<Joystick*> present;
  for (const auto& [id, j] : Joystick::devices()) present.push_back(j);
  for (Joystick* j : present)
    if (j) onJoystickConnected(*j);
}

void Input::unsubscribeJoysticks() {
  JoyHooks& h = joyHooks();
  if (h.connectHooked) Joystick::onConnect.remove(h.connect);
  h.connectHooked = false;
  // Unhooked before the clear, because the records hold the ids needed to remove the handlers.
  for (auto& [id, j] : h.joysticks) unhook(j);
  h.joysticks.clear();
}

void Input::onJoystickConnected(Joystick& joystick) {
  Log::info("Connected Joystick: " + joystick.name);
  auto state = std::make_shared<JoystickState>(joystick);
  _joyState[joystick.id] = state;
  subscribeJoystick(joystick, state);
}

void Input::subscribeJoystick(Joystick& joystick, const std::shared_ptr<JoystickState>& state) {
  // The entry is created empty for a new id. On a reconnection it still holds the earlier
  // handlers, which must go before their ids are overwritten below.
  JoystickHooks& hooks = joyHooks().joysticks[joystick.id];
  unhook(hooks);
  hooks.joystick = &joystick;
  // The handlers hold the state weakly, so _joyState decides how long it lives; once it is gone,
  // lock() gives null and a late event is dropped.
  std::weak_ptr<JoystickState> weak = state;
  hooks.axis = joystick.onAxisMove.add([weak](int axis, double value) {
    if (auto s = weak.lock()) onJoyAxisMove(*s, axis, value);
  });
  hooks.buttonDown = joystick.onButtonDown.add([weak](int button) {
    if (auto s = weak.lock()) onJoyButtonDown(*s, button);
  });
  hooks.buttonUp = joystick.onButtonUp.add([weak](int button) {
    if (auto s = weak.lock()) onJoyButtonUp(*s, button);
  });
  hooks.hat = joystick.onHatMove.add([weak](int hat, platform::JoystickHatPosition position) {
    if (auto s = weak.lock()) onJoyHatMove(*s, hat, position);
  });
  hooks.ball = joystick.onTrackballMove.add([weak](int ball, double x, double y) {
    if (auto s = weak.lock()) onJoyBallMove(*s, ball, x, y);
  });
  Joystick* raw = &joystick;
  hooks.disconnect = joystick.onDisconnect.add([raw, weak] {
    Log::info("Disconnected Joystick: " + raw->name);
    // Locked before the erase below, so the state outlives its table entry and its held inputs can
    // still be read. The entry goes only if it is this same state, not one a reconnection has put
    // there.
    auto s = weak.lock();
    auto it = _joyState.find(raw->id);
    if (it != _joyState.end() && it->second == s) _joyState.erase(it);
    // Whatever the joystick was holding is let go, so no control stays stuck down;
    // an id another connected joystick still holds stays pressed.
    if (s) {
      // Gathered after the erase, so this joystick does not count itself. Without device prefixes,
      // two joysticks holding button 3 both hold "3", and unplugging one must not release it.
      std::vector<std::string> stillHeld;
      for (const auto& [otherId, other] : _joyState)
        if (other)
          for (auto& id : heldJoystickIds(*other)) stillHeld.push_back(std::move(id));
      for (const std::string& id : heldJoystickIds(*s))
        if (std::find(stillHeld.begin(), stillHeld.end(), id) == stillHeld.end()) joyRelease(id);
    }
    auto h = joyHooks().joysticks.find(raw->id);
    // An entry that already belongs to another joystick object under the same id is left alone.
    if (h != joyHooks().joysticks.end() && h->second.joystick == raw) {
      unhook(h->second);
      joyHooks().joysticks.erase(h);
    }
  });
}

// Rebuilds from the state the ids the event handlers pressed, so the strings must match theirs
// exactly. Without a prefix, an axisState of {0, -1} gives "-axis 1". In hatState, slot 0 is
// horizontal and slot 1 vertical.
std::vector<std::string> Input::heldJoystickIds(const JoystickState& state) {
  std::vector<std::string> ids;
  const std::string p = state.joystick ? devicePrefix(*state.joystick) : std::string();
  for (std::size_t i = 0; i < state.buttonState.size(); ++i)
    if (state.buttonState[i]) ids.push_back(p + std::to_string(i));
  for (std::size_t i = 0; i < state.axisState.size(); ++i)
    if (state.axisState[i] != 0) ids.push_back(p + (state.axisState[i] > 0 ? "+axis " : "-axis ") + std::to_string(i));
  if (state.hatState.size() > 0 && state.hatState[0] != 0) ids.push_back(p + hatName(true, state.hatState[0]));
  if (state.hatState.size() > 1 && state.hatState[1] != 0) ids.push_back(p + hatName(false, state.hatState[1]));
  return ids;
}

void Input::onJoyAxisMove(JoystickState& state, std::int32_t axis, double value) {
  const double s = _joySensitivity;
  const std::int32_t n = value < -s ? -1 : (value > s ? 1 : 0);
  const std::int32_t o = JoystickState::read(state.axisState, axis);
  const std::string p = state.joystick ? devicePrefix(*state.joystick) : std::string();
  auto idFor = [&](std::int32_t dir) { return p + (dir > 0 ? "+axis " : "-axis ") + std::to_string(axis); };
  // Still pushed the same way: the bound controls get the new pressure, with no second press and
  // no listener called.
  if (n == o && n != 0) {
    if (auto list = _joyInput.controlsFor(idFor(n)))
      for (std::size_t i = 0; i < list->size(); ++i)
        if (ControlRef c = (*list)[i]) c->pressure = std::fabs(value);
  } else if (n != o) {
    if (o == 1 || o == -1) joyRelease(idFor(o));
    if (n == 1 || n == -1) joyPress(idFor(n), std::fabs(value));
  }
  // Stored after the calls above, so whatever they run still reads the old direction. axisPressure
  // keeps the signed value, while controls get its absolute value.
  JoystickState::write(state.axisState, axis, n);
  JoystickState::write(state.axisPressure, axis, value);
}

void Input::onJoyButtonDown(JoystickState& state, std::int32_t button) {
  JoystickState::write(state.buttonState, button, true);
  joyPress((state.joystick ? devicePrefix(*state.joystick) : std::string()) + std::to_string(button), 1);
}

void Input::onJoyButtonUp(JoystickState& state, std::int32_t button) {
  JoystickState::write(state.buttonState, button, false);
  joyRelease((state.joystick ? devicePrefix(*state.joystick) : std::string()) + std::to_string(button));
}

// Each direction is compared on its own. Going from left (-1, 0) to up-left (-1, -1) presses "up
// hat" and leaves "left hat" down; going from left to up releases "left hat" and presses "up hat".
void Input::onJoyHatMove(JoystickState& state, std::int32_t, platform::JoystickHatPosition position) {
  const std::int32_t x = position.left() ? -1 : (position.right() ? 1 : 0);
  const std::int32_t y = position.up() ? -1 : (position.down() ? 1 : 0);
  const std::int32_t ox = JoystickState::read(state.hatState, 0);
  const std::int32_t oy = JoystickState::read(state.hatState, 1);
  const std::string p = state.joystick ? devicePrefix(*state.joystick) : std::string();
  if (x != ox) {
    if (ox != 0) joyRelease(p + hatName(true, ox));
    if (x != 0) joyPress(p + hatName(true, x), 1);
  }
  if (y != oy) {
    if (oy != 0) joyRelease(p + hatName(false, oy));
    if (y != 0) joyPress(p + hatName(false, y), 1);
  }
  state.hatState = {x, y};
}

// Asks holdBack once per press, before any control is touched. The controls that pressControl
// reports as pressed are collected and told last, after the pad listeners have run.
void Input::joyPress(const std::string& id, double pressure) {
  InputPress press;
  press.kind = InputPress::Kind::Pad;
  press.padInput = id;
  const bool back = InputHooks::heldBack(press);
  std::vector<ControlRef> pressedNow;
  if (auto list = _joyInput.controlsFor(id))
    for (std::size_t i = 0; i < list->size(); ++i) {
      ControlRef c = (*list)[i];
      if (back) controlHeldBack(c, pressure);
      else if (pressControl(c, pressure)) pressedNow.push_back(c);
    }
  // The controls have been marked as held back by now; leaving here keeps the press from the
  // listeners and from tellPressed.
  if (back) return;
  // The pad listeners first, as for a key (onKeyDown).
  if (event::Event* l = InputHooks::list(InputHooks::Listeners::AnyGamepadPressed))
    InputHooks::fire(l, {runtime::Dynamic(id)}, "joyPress");
  tellPressed(pressedNow);
}

// Releases are not put to holdBack, so an input whose press was held back is still let go here.
// Controls are released before the listeners hear of it.
void Input::joyRelease(const std::string& id) {
  if (auto list = _joyInput.controlsFor(id))
    for (std::size_t i = 0; i < list->size(); ++i) {
      ControlRef c = (*list)[i];
      controlReleased(c);
    }
  if (event::Event* l = InputHooks::list(InputHooks::Listeners::AnyGamepadReleased))
    InputHooks::fire(l, {id}, "joyRelease");
}

double Input::getButtonPressure(const std::string& name) {
  ControlRef c = getControl(name);
  return c ? c->pressure : 0;
}

// Takes effect at the next axis event; the stored directions are not worked out again here.
void Input::setJoySensitivity(double value) { _joySensitivity = value; }

// ---- joystick bindings ----

void Input::mapJoystickButton(const std::string& id, const std::string& name) {
  // Normalised as in the other binding calls, because controlsFor finds an id only by its exact
  // string.
  _joyInput.mapInputToControl(JoystickButton::normalize(id), getControl(name));
}

void Input::unmapJoystickButton(const std::string& id) { _joyInput.unmapInput(JoystickButton::normalize(id)); }

void Input::addJoystickButtonToControl(const std::string& id, const std::string& name) {
  _joyInput.addInputToControl(JoystickButton::normalize(id), getControl(name));
}

void Input::removeJoystickButtonFromControl(const std::string& id, const std::string& name) {
  _joyInput.removeInputFromControl(JoystickButton::normalize(id), getControl(name));
}

// Null when there is no such control.
Control::ButtonList Input::getJoystickButtons(const std::string& name) {
  return _joyInput.getInputsForControl(getControl(name));
}

void Input::unmapJoystickFromControl(const std::string& name) {
  _joyInput.removeAllInputsFromControl(getControl(name));
}

void Input::clearJoystickConfig() {
  // Controls a joystick input was holding are recomputed once their joystick
  // bindings are gone, so none stays down with nothing left to release it.
  std::vector<ControlRef> held;
  for (auto& [name, c] : _controlMap) {
    if (!c) continue;
    // Tested before the list is replaced on the next line, since afterwards no control would seem
    // to have joystick bindings.
    if (c->down && !c->buttons->empty()) held.push_back(c);
    c->buttons = std::make_shared<std::vector<std::string>>();
  }
  _joyInput.inputControlMap = std::make_shared<InputMethod_String::Map>();
  _joySensitivity = 0.12;
  for (const ControlRef& c : held) controlStateUpdated(c);
}

std::string Input::joystickConfigStore(const std::string& name) { return "_jc-" + name; }

// Written as format 2: each input id with an array of control names, so button 3 driving "jump"
// and "fire" is stored as "3" with ["jump", "fire"]. A null control is stored as null, which
// loading skips.
bool Input::saveJoystickConfig(const std::string& name) {
  auto m = runtime::makeMap();
  for (const auto& [id, list] : *_joyInput.inputControlMap) {
    auto names = runtime::makeArray();
    if (list)
      for (const ControlRef& c : *list) names->push_back(c ? runtime::Dynamic(c->name) : runtime::Dynamic());
    m->set(id, runtime::Dynamic(names));
  }
  auto d = runtime::makeMap();
  d->set("_joyControlMap", runtime::Dynamic(m));
  d->set(sensitivityKey(), _joySensitivity);
  d->set("_format", 2);
  bool written = false;
  // The callback writes to a local by reference, so it must run before this function returns;
  // without a call the result is false.
  utils::Utils::saveMap(d, joystickConfigStore(name), [&written](bool ok) { written = ok; });
  return written;
}

void Input::loadJoystickConfig(const std::string& name) {
  // Cleared first, so an empty or missing configuration leaves no joystick bindings and the
  // sensitivity at 0.12.
  clearJoystickConfig();
  auto d = runtime::makeMap();
  utils::Utils::loadMap(d, joystickConfigStore(name), [d](bool) {
    if (d->empty()) return;
    const runtime::Dynamic format = d->get("_format");
    // A configuration without a format number counts as format 1.
    const double f = format.isNull() ? 1.0 : runtime::toNumber(format);
    const runtime::Dynamic mapValue = d->get("_joyControlMap");
    const runtime::MapRef stored = mapValue.isMap() ? mapValue.getMap() : nullptr;
    auto bind = [](const std::string& key, const std::vector<std::string>& names) {
      auto controls = std::make_shared<std::vector<ControlRef>>();
      for (const auto& n : names)
        if (ControlRef c = getControl(n)) controls->push_back(c);
      // Names that no control has are skipped; the rest still load.
      if (controls->empty()) return;
      const std::string id = JoystickButton::normalize(key);
      (*_joyInput.inputControlMap)[id] = controls;
      // Both sides of the binding are filled in by hand, the map entry above and each control's
      // own list here; InputMethod relies on the two agreeing.
      for (const ControlRef& c : *controls) c->buttons->push_back(id);
    };
    // Format 1 stores a single control name per input, where format 2 stores an array; both go
    // through bind.
    if (stored && (format.isNull() || f == 1)) {
      for (const auto& [key, value] : *stored)
        if (value.isString()) bind(key, {value.getString()});
    } else if (stored && f == 2) {
      for (const auto& [key, value] : *stored) {
        std::vector<std::string> names;
        if (value.isArray())
          for (const auto& n : *value.getArray())
            if (n.isString()) names.push_back(n.getString());
        bind(key, names);
      }
    }
    const runtime::Dynamic sens = d->get(sensitivityKey());
    _joySensitivity = sens.isNumber() ? sens.getFloat() : 0.0;
  });
}

}  // namespace zorbyne
