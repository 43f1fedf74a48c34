// "Pack Demo Events": one step at a time, as a player would read and press.
#include "scripts/pack/events/PackDemoEvents.h"

#include "zorbyne/engine/Engine.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* DIALOG = "Dialog Interface";
constexpr const char* OPTIONS = "Display Options Actor";

}  // namespace

void PackDemoEvents::init() {
  gameEngine().moveCamera(_CameraX, _CameraY);
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
}

void PackDemoEvents::_customEvent_DemoHandedOver() {
  // Without a live hero there is no option window to put back, and the hand-over does nothing
  // here.
  if (Actor* h = firstLiveActorNamed(textOf(_HeroType))) putChoiceBack(*h);
}

// Stages: wait, move to the second option, wait, choose it.
void PackDemoEvents::answerOptions() {
  _Waited += 1;
  // With 60 reading steps, 59 calls only count and the 60th taps.
  if (_Waited < _ReadingSteps) return;
  _Waited = 0;
  if (_Stage == 0) {
    _controls.tap(textOf(_NextControl));
    _Stage = 1;
  } else {
    _controls.tap(textOf(_SelectControl));
    _Stage = 0;
  }
}

void PackDemoEvents::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  // Comes before the hero and hand-over checks, so the controls are stepped even when the driver
  // itself has nothing more to press.
  _controls.nextStep();
  Actor* h = firstLiveActorNamed(textOf(_HeroType));
  if (!h || demoHandedOver()) return;
  // An open option window takes precedence over the dialog; returning here keeps the proceed
  // control from being tapped in the same step.
  if (asBoolean(attributeOf(*h, OPTIONS, "_Activated"))) return answerOptions();
  const bool open = asBoolean(attributeOf(*h, DIALOG, "_DrawText"));
  const bool done =
      asBoolean(attributeOf(*h, DIALOG, "_Finished")) && asNumber(attributeOf(*h, DIALOG, "_InterruptTimer")) == 0;
  if (!(open && done)) {
    // The count starts over whenever the dialog is closed, unfinished or interrupted, so only an
    // unbroken run of finished steps leads to a tap.
    _Waited = 0;
    return;
  }
  _Waited += 1;
  if (_Waited >= _ReadingSteps) {
    _controls.tap(textOf(_ProceedControl));
    _Waited = 0;
  }
}

}  // namespace scripts
