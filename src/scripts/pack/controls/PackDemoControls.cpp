// "Pack Demo Controls": what a player presses, at the steps the timeline gives.
#include "scripts/pack/controls/PackDemoControls.h"

#include <algorithm>

#include "platform/display/InputEvents.h"
#include "scripts/support/GameAttributes.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/input/Key.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::Input;

namespace {

platform::KeyboardEvent keyEvent(const std::string& name, bool down) {
  platform::KeyboardEvent e(down ? platform::KeyboardEvent::KEY_DOWN : platform::KeyboardEvent::KEY_UP);
  e.keyCode = zorbyne::Key::keyFromName(name);
  return e;
}

}  // namespace

// The save is read before the menu's own set-up, which comes after this behaviour in
// the scene: what the user's leaving saves then keeps the player's progress whole.
void PackDemoControls::init() {
  if (!_Timeline) _Timeline = newList();
  Script::loadGame(SAVE, Dynamic());
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
}

std::vector<std::string> PackDemoControls::settingNames() const {
  std::vector<std::string> names;
  const MapRef attributes = gameEngine().gameAttributes;
  if (attributes)
    for (const std::string& name : attributes->keys())
      if (isBindingStore(name)) names.push_back(name);
  if (!Script::sceneHasBehavior(SET_CONTROLS)) return names;
  if (const MapRef maps = mapOf(Script::getValueForScene(SET_CONTROLS, "_ControlConfigGameAttributeMap")))
    for (const std::string& key : maps->keys()) names.push_back(textOf(maps->get(key)));
  names.push_back(textOf(Script::getValueForScene(SET_CONTROLS, "_SetupControlsValue")));
  std::erase(names, std::string());
  return names;
}

// Each setting as it was, one that was not there taken away, and the bindings applied
// to the controls again.
void PackDemoControls::putSettingsBack() {
  if (!_settings.kept()) return;
  _settings.putBack(settingNames());
  if (Script::sceneHasBehavior(SET_CONTROLS)) saySceneEvent(SET_CONTROLS, "LoadControls");
}

void PackDemoControls::startAgain() {
  putSettingsBack();
  if (!isTransitioning())
    pack::switchScene(Script::getCurrentScene(), createFadeOut(0.3, 0), createFadeIn(0.3, 0), "Pack demo controls");
}

// At once, so that a press of the user's that saves (leaving the menu) saves the
// player's settings; the scene is entered again at the next step, after whatever the
// press did to the menu, which is put back once more then.
void PackDemoControls::_customEvent_DemoHandedOver() {
  releasePressed();
  putSettingsBack();
  _startAgain = true;
}

void PackDemoControls::act(const std::string& action, const std::string& argument) {
  const DriverInput driver;
  if (action == "Event") {
    shoutSceneEvent(argument);
  } else if (action == "Tap") {
    _controls.tap(argument);
  } else if (action == "Key") {
    Input::onKeyDown(keyEvent(argument, true));
    _pressed.emplace_back(action, argument);
  } else if (action == "Button") {
    Input::joyPress(argument, 1);
    _pressed.emplace_back(action, argument);
  } else if (action == "Again") {
    startAgain();
  }
}

// A press lasts one step.
void PackDemoControls::releasePressed() {
  const DriverInput driver;
  for (const auto& [what, argument] : _pressed) {
    if (what == "Key") Input::onKeyUp(keyEvent(argument, false));
    else Input::joyRelease(argument);
  }
  _pressed.clear();
}

void PackDemoControls::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  if (_startAgain) {
    _startAgain = false;
    startAgain();
    return;
  }
  // The first step reads the saved bindings into the controls, the user's as much as
  // the driver's.
  if (!_settings.kept()) {
    if (Script::sceneHasBehavior(SET_CONTROLS)) saySceneEvent(SET_CONTROLS, "LoadControls");
    _settings.keep(settingNames());
  }
  if (demoHandedOver()) return;
  _controls.nextStep();
  releasePressed();
  _Steps += 1;
  for (std::size_t i = 0; i < sizeOf(_Timeline); ++i) {
    const ArrayRef entry = split(textOf((*_Timeline)[i]), ",");
    if (pieceNumber(entry, 0) == _Steps) act(pieceText(entry, 1), pieceText(entry, 2));
  }
}

}  // namespace scripts
