// "Pack Demo Events": one step at a time, as a player would read and press.
#include "scripts/pack/events/PackDemoEvents.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* DIALOG = "Dialog Interface";
constexpr const char* OPTIONS = "Display Options Actor";

}  // namespace

void PackDemoEvents::init() {
  _HeldControls = newList();
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
}

Actor* PackDemoEvents::hero() {
  const ActorType type = getActorTypeByName(textOf(_HeroType));
  if (!type) return nullptr;
  for (Actor* a : getActorsOfType(type))
    if (a && a->isAlive()) return a;
  return nullptr;
}

// A press lasts one step.
void PackDemoEvents::press(const Text& control) {
  simulateKeyPress(textOf(control));
  _HeldControls->push_back(control.toDynamic());
}

// Stages: wait, move to the second option, wait, choose it.
void PackDemoEvents::answerOptions() {
  _Waited += 1;
  if (_Waited < _ReadingSteps) return;
  _Waited = 0;
  if (_Stage == 0) {
    press(_NextControl);
    _Stage = 1;
  } else {
    press(_SelectControl);
    _Stage = 0;
  }
}

void PackDemoEvents::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  for (const Dynamic& control : *_HeldControls) simulateKeyRelease(textOf(control));
  _HeldControls->clear();
  Actor* h = hero();
  if (!h) return;
  if (asBoolean(attributeOf(*h, OPTIONS, "_Activated"))) return answerOptions();
  const bool open = asBoolean(attributeOf(*h, DIALOG, "_DrawText"));
  const bool done =
      asBoolean(attributeOf(*h, DIALOG, "_Finished")) && asNumber(attributeOf(*h, DIALOG, "_InterruptTimer")) == 0;
  if (!(open && done)) {
    _Waited = 0;
    return;
  }
  _Waited += 1;
  if (_Waited >= _ReadingSteps) {
    press(_ProceedControl);
    _Waited = 0;
  }
}

}  // namespace scripts
