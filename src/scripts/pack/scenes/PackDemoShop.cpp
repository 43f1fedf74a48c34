// "Pack Demo Shop": the sale and the walk, one step at a time.
#include "scripts/pack/scenes/PackDemoShop.h"

#include <algorithm>
#include <cmath>

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* TIME_COUNT = "Time Count";
constexpr const char* SOUNDTRACK = "Scene Soundtrack";
// The walk: in, a look round at the counter, back to the door, through it.
enum Stage { ENTER, TO_COUNTER, AT_COUNTER, TO_DOOR, AT_DOOR, GONE };
constexpr double ENTER_STEPS = 40, COUNTER_STEPS = 60;

}  // namespace

// Every visit starts with the sale on, so the soundtrack's first choice is the sale's.
void PackDemoShop::init() {
  setUnsavedAttribute(textOf(_SaleValueName), _SaleOn.toDynamic());
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
}

void PackDemoShop::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  _controls.nextStep();
  _Steps += 1;
  runSale();
  if (demoHandedOver()) return;
  if (Actor* walker = firstLiveActorNamed(textOf(_WalkerType))) walk(*walker);
}

// The sale ends when its countdown is out. The music chooses again once the fade-out
// has stopped the old track and emptied the soundtrack's state: chosen before, the
// new track would be stopped by the fade's end.
void PackDemoShop::runSale() {
  if (_SaleOverAt < 0) {
    const MapRef timers = mapOf(Script::getValueForScene(TIME_COUNT, "_TimersMap"));
    if (!hasKey(timers, textOf(_SaleTimer)) || asNumber(entryOf(timers, textOf(_SaleTimer))) > 0) return;
    _SaleOverAt = _Steps;
    saySceneBlock(TIME_COUNT, "SetTimerState", runtime::makeArray({_SaleTimer.toDynamic(), Dynamic(false)}));
    setGameAttribute(textOf(_SaleValueName), _SaleOff.toDynamic());
    const double fade = asNumber(Script::getValueForScene(SOUNDTRACK, "_SoundFadeOutTime"));
    saySceneEvent(SOUNDTRACK, "FadeMusic");
    _MusicAt = _Steps + std::ceil(std::max(0.0, fade) * 100) + _MusicWait;
  } else if (_Steps == _MusicAt) {
    saySceneEvent(SOUNDTRACK, "ResetSoundtrack");
  }
}

void PackDemoShop::nextStage() {
  _Stage += 1;
  _StageStep = _Steps;
}

void PackDemoShop::walk(Actor& walker) {
  const double x = walker.getX(), since = _Steps - _StageStep;
  switch (static_cast<int>(_Stage)) {
    case ENTER:
      if (since >= ENTER_STEPS) nextStage();
      break;
    case TO_COUNTER:
      _controls.hold(textOf(_RightControl), x < _CounterX);
      if (x >= _CounterX) nextStage();
      break;
    case AT_COUNTER:
      if (since >= COUNTER_STEPS) nextStage();
      break;
    case TO_DOOR:
      _controls.hold(textOf(_LeftControl), x > _DoorX);
      if (x <= _DoorX) nextStage();
      break;
    case AT_DOOR:
      if (_MusicAt >= 0 && _Steps >= _MusicAt + _LeaveWait) {
        _controls.tap(textOf(_DoorControl));
        nextStage();
      }
      break;
    default: break;
  }
}

}  // namespace scripts
