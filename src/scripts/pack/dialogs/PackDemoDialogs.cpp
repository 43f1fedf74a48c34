// "Pack Demo Dialogs": one step at a time, as a player would read and press.
#include "scripts/pack/dialogs/PackDemoDialogs.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* DIALOG = "Dialog Interface";

}  // namespace

void PackDemoDialogs::init() { addListener(engineEvents().whenUpdated, handler("_event_Updated")); }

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
    _Waited += 1;
    if (_Waited >= _PauseSteps) {
      sayBlock(*s, DIALOG, "DisplayDialog", runtime::makeArray({_Dialog.toDynamic()}));
      _MessagesSent = false;
      _Waited = 0;
    }
  } else {
    _Waited = 0;
  }
}

}  // namespace scripts
