// "Pack Demo Dialogs": one step at a time, as a player would read and press.
#include "scripts/pack/dialogs/PackDemoDialogs.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* DIALOG = "Dialog Interface";
// The stages after the dialog: the option set to open, to move in, to choose from, and
// chosen.
constexpr double READING = 0, OPEN_OPTIONS = 1, MOVE = 2, SELECT = 3, CHOSEN = 4;

}  // namespace

void PackDemoDialogs::init() { addListener(engineEvents().whenUpdated, handler("_event_Updated")); }

// Opens the set, then (the driver only) waits, moves to the second option, waits and
// chooses it.
void PackDemoDialogs::choose(Actor& s) {
  _Waited += 1;
  if (_Stage == OPEN_OPTIONS && _Waited >= 20) {
    sayBlock(s, "Display Options Actor", "CallActorOptionSet", runtime::makeArray({_OptionSet.toDynamic()}));
    _Stage = MOVE;
    _Waited = 0;
  } else if (demoHandedOver()) {
    return;
  } else if (_Stage == MOVE && _Waited >= _ReadingSteps) {
    _controls.tap(textOf(_NextControl));
    _Stage = SELECT;
    _Waited = 0;
  } else if (_Stage == SELECT && _Waited >= _ReadingSteps) {
    _controls.tap(textOf(_SelectControl));
    _Waited = 0;
  }
}

void PackDemoDialogs::_customEvent_DemoHandedOver() {
  if (Actor* s = firstLiveActorNamed(textOf(_SpeakerType))) putChoiceBack(*s);
}

void PackDemoDialogs::_customEvent_ShowChoice() {
  _Stage = CHOSEN;
  _Waited = 0;
  if (Actor* s = firstLiveActorNamed(textOf(_SpeakerType)))
    sayBlock(*s, "Screen Message", "ScreenMessage",
             runtime::makeArray({Dynamic("You chose " + textOf(gameAttribute("DemoChoice")))}));
}

// A window that has been read: the driver goes on after a while, the user by the
// proceed control itself.
void PackDemoDialogs::read(bool finished) {
  if (!finished || demoHandedOver()) {
    _Waited = 0;
    return;
  }
  if (++_Waited >= _ReadingSteps) {
    _controls.tap(textOf(_ProceedControl));
    _Waited = 0;
  }
}

// After the pause, or once the user presses the proceed control, it all starts again.
void PackDemoDialogs::again(Actor& s) {
  _Waited += 1;
  const bool go = demoHandedOver() ? isKeyPressed(textOf(_ProceedControl)) : _Waited >= _PauseSteps;
  if (!go) return;
  sayBlock(s, DIALOG, "DisplayDialog", runtime::makeArray({_Dialog.toDynamic()}));
  _MessagesSent = false;
  _Stage = READING;
  _Waited = 0;
}

void PackDemoDialogs::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  _controls.nextStep();
  Actor* s = firstLiveActorNamed(textOf(_SpeakerType));
  if (!s) return;
  if (!_MessagesSent) {
    for (std::size_t i = 0; i < sizeOf(_Messages); ++i)
      sayBlock(*s, "Screen Message", "ScreenMessage", runtime::makeArray({elementAt(_Messages, i)}));
    _MessagesSent = true;
  }
  const bool open = asBoolean(attributeOf(*s, DIALOG, "_DrawText"));
  if (open) {
    read(asBoolean(attributeOf(*s, DIALOG, "_Finished")) && asNumber(attributeOf(*s, DIALOG, "_InterruptTimer")) == 0);
  } else if (asBoolean(attributeOf(*s, DIALOG, "_Dismissed"))) {
    if (_Stage == READING) {
      _Stage = OPEN_OPTIONS;
      _Waited = 0;
    }
    if (_Stage == CHOSEN) again(*s);
    else choose(*s);
  } else {
    _Waited = 0;
  }
}

}  // namespace scripts
