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

// The save is read before the menu's own set-up, which comes after this behaviour in
// the scene: what the user's leaving saves then keeps the player's progress whole.
void PackDemoControls::init() {
  if (!_Timeline) _Timeline = newList();
  Script::loadGame(SAVE, Dynamic());
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
  _userPresses.listen(*this, [this](const UserPress& press) { return menuTakes(press); });
}

namespace {

bool hasQueuedBindings(const Dynamic& queue) {
  const MapRef bindings = mapOf(queue);
  return bindings && bindings->size() > 0;
}

// Whether the press drives that control now.
bool drives(const std::vector<std::string>& controls, const Dynamic& control) {
  return std::find(controls.begin(), controls.end(), textOf(control)) != controls.end();
}

}  // namespace

// The menu takes a press once the scene is no longer being left or entered again for
// the user, and the menu is open, not stopped and drawn: any press once it has applied
// the bindings it has to and is past its wait after a choice, and before that a press of
// its moves alone, which it acts on all the same.
bool PackDemoControls::menuTakes(const UserPress& press) const {
  if (_startAgain || gameEngine().isTransitioningOut() || sceneLeft()) return false;
  if (!Script::sceneHasBehavior(SET_CONTROLS)) return true;
  const auto value = [](const char* field) { return Script::getValueForScene(SET_CONTROLS, field); };
  if (!asBoolean(value("_MenuOpen")) || asBoolean(value("_StoppedMenu")) || !asBoolean(value("_ControlOn")))
    return false;
  if (asNumber(value("_InputCooldown")) == 0 && !hasQueuedBindings(value("_ValuestoSet"))) return true;
  if (asNumber(value("_ControlstoSet")) != 0) return false;
  const std::vector<std::string> controls = Input::controlsPressedBy(press);
  const bool moves = drives(controls, value("_UpKey")) || drives(controls, value("_DownKey")) ||
                     drives(controls, value("_LeftKey")) || drives(controls, value("_RightKey"));
  return moves && !drives(controls, value("_SelectKey")) && !drives(controls, value("_ExitMenuKey"));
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

// At once, inside the user's first press: the player's settings are back, for whatever
// the menu still does with the driver's. A menu the driver has acted on stops, so that
// neither that press nor the ones that follow until the scene is entered again act on it
// (they are kept for the menu entered again); a scene the driver has not acted in yet is
// the user's as it is.
void PackDemoControls::_customEvent_DemoHandedOver() {
  releasePressed();
  putSettingsBack();
  if (!driverActed()) return;
  if (Script::sceneHasBehavior(SET_CONTROLS)) saySceneEvent(SET_CONTROLS, "StopMenu");
  _startAgain = true;
}

// A step of the timeline has come in this scene.
bool PackDemoControls::driverActed() const {
  for (std::size_t i = 0; i < sizeOf(_Timeline); ++i)
    if (pieceNumber(split(textOf((*_Timeline)[i]), ","), 0) <= _Steps) return true;
  return false;
}

// The scene entered again for the user as soon as it can be: a scene being left comes
// anew anyway; one still being entered (the driver's round starting over) is entered
// again once it is in, with the settings put back once more.
void PackDemoControls::enterAgainForTheUser() {
  if (gameEngine().isTransitioningOut() || sceneLeft()) {
    _startAgain = false;
  } else if (!isTransitioning()) {
    _startAgain = false;
    startAgain();
  }
}

// Said once the scene is the user's and no longer being entered or left: from then on
// the menu takes the user's keys as they come, a key held its repeats too.
void PackDemoControls::sayTheSceneIsTheUsers() {
  if (_saidTheUsers || isTransitioning() || sceneLeft()) return;
  _saidTheUsers = true;
  packDebugTrace("Pack Demo Controls: the scene is the user's", *this, "_event_Updated");
}

void PackDemoControls::act(const std::string& action, const std::string& argument) {
  const DriverInput driver;
  if (action == "Event") {
    shoutSceneEvent(argument);
  } else if (action == "Tap") {
    _controls.tap(argument);
  } else if (action == "Key") {
    Input::onKeyDown(keyEvent(zorbyne::Key::keyFromName(argument), true));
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
    if (what == "Key") Input::onKeyUp(keyEvent(zorbyne::Key::keyFromName(argument), false));
    else Input::joyRelease(argument);
  }
  _pressed.clear();
}

void PackDemoControls::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  if (_startAgain) return enterAgainForTheUser();
  // The first step reads the saved bindings into the controls, the user's as much as
  // the driver's.
  if (!_settings.kept()) {
    if (Script::sceneHasBehavior(SET_CONTROLS)) saySceneEvent(SET_CONTROLS, "LoadControls");
    _settings.keep(settingNames());
  }
  if (demoHandedOver()) return sayTheSceneIsTheUsers();
  _controls.nextStep();
  releasePressed();
  _Steps += 1;
  for (std::size_t i = 0; i < sizeOf(_Timeline); ++i) {
    const ArrayRef entry = split(textOf((*_Timeline)[i]), ",");
    if (pieceNumber(entry, 0) == _Steps) act(pieceText(entry, 1), pieceText(entry, 2));
  }
}

}  // namespace scripts
