// "Pack Demo Controls": what a player presses, at the steps the timeline gives.
#include "scripts/pack/controls/PackDemoControls.h"

#include "platform/display/InputEvents.h"
#include "scripts/support/GameAttributes.h"
#include "zorbyne/Input.h"
#include "zorbyne/Key.h"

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
// the scene: the demo saves what it read back, so the player's progress stays whole.
void PackDemoControls::init() {
  _Held = newList();
  if (!_Timeline) _Timeline = newList();
  Script::loadGame(SAVE, Dynamic());
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
}

void PackDemoControls::act(const std::string& action, const std::string& argument) {
  if (action == "Event") {
    shoutSceneEvent(argument);
  } else if (action == "Tap") {
    simulateKeyPress(argument);
    _Held->push_back(Dynamic("Tap," + argument));
  } else if (action == "Key") {
    Input::onKeyDown(keyEvent(argument, true));
    _Held->push_back(Dynamic("Key," + argument));
  } else if (action == "Button") {
    Input::joyPress(argument, 1);
    _Held->push_back(Dynamic("Button," + argument));
  }
}

// A press lasts one step.
void PackDemoControls::releaseHeld() {
  for (std::size_t i = 0; i < sizeOf(_Held); ++i) {
    const ArrayRef held = split(textOf((*_Held)[i]), ",");
    const std::string what = pieceText(held, 0), argument = pieceText(held, 1);
    if (what == "Tap") simulateKeyRelease(argument);
    else if (what == "Key") Input::onKeyUp(keyEvent(argument, false));
    else if (what == "Button") Input::joyRelease(argument);
  }
  _Held->clear();
}

void PackDemoControls::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  releaseHeld();
  _Steps += 1;
  for (std::size_t i = 0; i < sizeOf(_Timeline); ++i) {
    const ArrayRef entry = split(textOf((*_Timeline)[i]), ",");
    if (pieceNumber(entry, 0) == _Steps) act(pieceText(entry, 1), pieceText(entry, 2));
  }
}

}  // namespace scripts
