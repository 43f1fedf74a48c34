// "Pack Demo Entry": the text entry demo played one step at a time, as a player would.
#include "scripts/pack/entry/PackDemoEntry.h"

#include "platform/input/InputDevices.h"
#include "zorbyne/input/Input.h"

namespace scripts {

using namespace pack;

namespace {

constexpr const char* TEXT_INPUT = "Text Input";

}  // namespace

runtime::ArrayRef PackDemoEntry::defaultScript() {
  return runtime::makeArray({"Wait:40", "Nav_Down", "Nav_Right", "Nav_Right", "Action1", "Nav_Up", "Nav_Left",
                             "Nav_Left", "Action1", "Event:KeyboardOn", "Type:é", "Type:漢", "Wait:30",
                             "Event:ConfirmText", "Wait:50", "Coins:42", "Event:CallTextInput", "Wait:100",
                             "Event:NewGame"});
}

void PackDemoEntry::init() { addListener(engineEvents().whenUpdated, handler("_event_Updated")); }

// Inside the user's first press, before the menu reads it: the menu open, empty and
// on the keyboard.
void PackDemoEntry::_customEvent_DemoHandedOver() {
  _controls.releaseAll();
  if (!Script::sceneHasBehavior(TEXT_INPUT)) return;
  saySceneEvent(TEXT_INPUT, "CallTextInput");
  saySceneEvent(TEXT_INPUT, "ClearText");
  saySceneEvent(TEXT_INPUT, "KeyboardOn");
}

void PackDemoEntry::_event_Updated(double) {
  if (!behaviorEnabled() || demoHandedOver()) return;
  _controls.nextStep();
  if (_Waited > 0) {
    _Waited -= 1;
    return;
  }
  if (_Next >= static_cast<double>(sizeOf(_Script))) return;
  const std::string step = textOf(elementAtNumber(_Script, _Next));
  _Next += 1;
  _Waited = _StepGap;
  run(step);
}

void PackDemoEntry::run(const std::string& step) {
  const ArrayRef parts = split(step, ":");
  const std::string kind = pieceText(parts, 0), rest = step.substr(std::min(step.size(), kind.size() + 1));
  if (kind == "Wait") {
    _Waited = asNumber(runtime::Dynamic(rest));
  } else if (kind == "Event") {
    shoutSceneEvent(rest);
  } else if (kind == "Coins") {
    Script::setGameAttribute("DemoCoins", runtime::Dynamic(asNumber(runtime::Dynamic(rest))));
  } else if (kind == "Type") {
    // Handed to the engine as the window system's text input hands it over.
    const DriverInput driver;
    for (const auto& e : platform::InputDevices::textEvents(rest)) zorbyne::Input::onTextInput(e);
  } else {
    _controls.tap(step);
  }
}

}  // namespace scripts
