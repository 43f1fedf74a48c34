// "Pack Demo Dialogs": one step at a time, as a player would read and press.
#include "scripts/pack/dialogs/PackDemoDialogs.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* DIALOG = "Dialog Interface";

}  // namespace

void PackDemoDialogs::init() {
  _HeldControls = newList();
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
}

// A press lasts one step.
void PackDemoDialogs::press(const Text& control) {
  simulateKeyPress(textOf(control));
  _HeldControls->push_back(control.toDynamic());
}

// Stages of the option window: open the set, wait, move to the second option, wait,
// choose it.
void PackDemoDialogs::choose(Actor& s) {
  _Waited += 1;
  if (_Stage == 1 && _Waited >= 20) {
    sayBlock(s, "Display Options Actor", "CallActorOptionSet", runtime::makeArray({_OptionSet.toDynamic()}));
    _Stage = 2;
    _Waited = 0;
  } else if (_Stage == 2 && _Waited >= _ReadingSteps) {
    press(_NextControl);
    _Stage = 3;
    _Waited = 0;
  } else if (_Stage == 3 && _Waited >= _ReadingSteps) {
    press(_SelectControl);
    _Stage = 4;
    _Waited = 0;
  }
}

void PackDemoDialogs::_customEvent_ShowChoice() {
  if (Actor* s = speaker())
    sayBlock(*s, "Screen Message", "ScreenMessage",
             runtime::makeArray({Dynamic("You chose " + textOf(gameAttribute("DemoChoice")))}));
}

Actor* PackDemoDialogs::speaker() {
  const ActorType type = getActorTypeByName(textOf(_SpeakerType));
  if (!type) return nullptr;
  for (Actor* a : getActorsOfType(type))
    if (a && a->isAlive()) return a;
  return nullptr;
}

void PackDemoDialogs::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  Actor* s = speaker();
  if (!s) return;
  if (_Held) {
    simulateKeyRelease(textOf(_ProceedControl));
    _Held = false;
  }
  for (const Dynamic& control : *_HeldControls) simulateKeyRelease(textOf(control));
  _HeldControls->clear();
  if (!_MessagesSent) {
    for (std::size_t i = 0; i < sizeOf(_Messages); ++i)
      sayBlock(*s, "Screen Message", "ScreenMessage", runtime::makeArray({elementAt(_Messages, i)}));
    _MessagesSent = true;
  }
  const bool open = asBoolean(attributeOf(*s, DIALOG, "_DrawText"));
  const bool done =
      asBoolean(attributeOf(*s, DIALOG, "_Finished")) && asNumber(attributeOf(*s, DIALOG, "_InterruptTimer")) == 0;
  if (open && done) {
    _Waited += 1;
    if (_Waited >= _ReadingSteps) {
      simulateKeyPress(textOf(_ProceedControl));
      _Held = true;
      _Waited = 0;
    }
  } else if (!open && asBoolean(attributeOf(*s, DIALOG, "_Dismissed"))) {
    if (_Stage == 0) {
      _Stage = 1;
      _Waited = 0;
    }
    if (_Stage < 4) return choose(*s);
    _Waited += 1;
    if (_Waited >= _PauseSteps) {
      sayBlock(*s, DIALOG, "DisplayDialog", runtime::makeArray({_Dialog.toDynamic()}));
      _MessagesSent = false;
      _Stage = 0;
      _Waited = 0;
    }
  } else {
    _Waited = 0;
  }
}

}  // namespace scripts
