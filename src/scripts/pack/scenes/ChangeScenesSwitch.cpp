// "Change Scenes", the change: the conditional destination, the transition events,
// the scene switch with its transitions, and the controllable actor's type queued at
// the arrival point of the next scene.
#include "scripts/pack/scenes/ChangeScenes.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::utils::Log;

namespace {

// Keys in _BehaviorSplitValues for the pieces already split at the commas. The switch and the
// arrival read these pieces, not the attributes' text.
constexpr const char* TIMES = "TransitionTimes";
constexpr const char* COORDINATES = "NextSceneCoordinates";

}  // namespace

// ---- starting the change ----

void Design_674_674_ChangeScenes::_customEvent_ChangeScene() {
  // A call while a change is under way is dropped, so the events, the switch and the arrival are
  // not started twice.
  if (_Switching) return;
  _Switching = true;
  // This comes first because a matching entry replaces the destination, type, times, colour and
  // coordinates that the steps below read.
  if (sizeOf(_ConditionalSceneChange) > 0) _customEvent_ConditionalScene();
  const bool actor = isPresent(_ControllableActor);
  if (_StopActor && actor) {
    _ControllableActor->setXVelocity(0);
    _ControllableActor->setYVelocity(0);
  }
  for (std::size_t i = 0; i < sizeOf(_TransitionEvents); ++i)
    runTransitionEvent(partsOf(elementAt(_TransitionEvents, i), ","));
  switchScenes();
  // Read only now, since a matching entry puts a new list under this key.
  ArrayRef times = listOf(entryOf(_BehaviorSplitValues, TIMES));
  if (_CreateActorinNextScene) {
    // The arrival is queued 0.01 s before the fade-out ends: a time of 0.5 gives 0.49, a timer of
    // 490 ms. With 0.01 or less there is nothing to wait for and it is queued at once.
    _UsedFadeOutTime = pieceNumber(times, 0) - 0.01;
    if (_UsedFadeOutTime > 0) after(_UsedFadeOutTime * 1000, [this] { _customEvent_ActorNextScene(); });
    else _customEvent_ActorNextScene();
  }
}

// The pieces are the kind and its arguments. "Trigger,Scene,Open" sends Open to the whole scene,
// and "Trigger,Scene,Open,Door" only to the behaviour Door. With "Actor" as the second piece the
// event goes to the controllable actor instead.
void Design_674_674_ChangeScenes::runTransitionEvent(const ArrayRef& p) {
  const std::string kind = pieceText(p, 0);
  if (kind == "Trigger") {
    const std::string where = pieceText(p, 1), name = pieceText(p, 2);
    const bool toOne = !piece(p, 3).isNull();
    if (where == "Scene") {
      if (toOne) saySceneEvent(pieceText(p, 3), name);
      else shoutSceneEvent(name);
    } else if (where == "Actor" && isPresent(_ControllableActor)) {
      if (toOne) sayEvent(*_ControllableActor, pieceText(p, 3), name);
      else shoutEvent(*_ControllableActor, name);
    }
    return;
  }
  // The kinds below act on the actor itself, so without one they are skipped.
  if (!isPresent(_ControllableActor)) return;
  if (kind == "Animation") _ControllableActor->setAnimation(pieceText(p, 1));
  else if (kind == "Disable") _ControllableActor->disableBehavior(pieceText(p, 1));
  else if (kind == "Value") _ControllableActor->setActorValue(pieceText(p, 1), pieceText(p, 2));
}

// The transitions by Transition Type; a type outside the table switches nothing.
void Design_674_674_ChangeScenes::switchScenes() {
  ArrayRef times = listOf(entryOf(_BehaviorSplitValues, TIMES));
  // The first time is for leaving this scene, the second for entering the next.
  const double t0 = pieceNumber(times, 0), t1 = pieceNumber(times, 1);
  const std::int32_t c = _TransitionColor;
  const std::string type = textOf(_TransitionType);
  // The crossfade and the slides are one transition for both scenes: they use only the first time
  // and leave enter null.
  Script::TransitionPtr leave, enter;
  bool arriveNow = false;
  if (type == "Fade" || type.empty()) leave = Script::createFadeOut(t0, c), enter = Script::createFadeIn(t1, c);
  else if (type == "Blinds") leave = Script::createBlindsOut(t0, c), enter = Script::createBlindsIn(t1, c);
  else if (type == "Bubbles") leave = Script::createBubblesOut(t0, c), enter = Script::createBubblesIn(t1, c);
  else if (type == "Spotlight") leave = Script::createCircleOut(t0, c), enter = Script::createCircleIn(t1, c);
  else if (type == "Blur") leave = Script::createPixelizeOut(t0), enter = Script::createPixelizeIn(t1);
  else if (type == "Box") leave = Script::createRectangleOut(t0, c), enter = Script::createRectangleIn(t1, c);
  else if (type == "Crossfade") leave = Script::createCrossfadeTransition(t0), arriveNow = true;
  else if (type == "Slide Up") leave = Script::createSlideUpTransition(t0), arriveNow = true;
  else if (type == "Slide Down") leave = Script::createSlideDownTransition(t0), arriveNow = true;
  else if (type == "Slide Left") leave = Script::createSlideLeftTransition(t0), arriveNow = true;
  else if (type == "Slide Right") leave = Script::createSlideRightTransition(t0), arriveNow = true;
  else return;
  if (!_NextScene) Log::error("Change Scenes: the door of " + self().toString() + " has no next scene");
  else pack::switchScene(_NextScene->ID, leave, enter, "Change Scenes");
  if (arriveNow) _customEvent_ActorNextScene();
}

// ---- conditional destinations ----

void Design_674_674_ChangeScenes::_customEvent_ConditionalScene() {
  // Entries are tried in list order and the first that holds wins, so the more specific ones
  // belong in front. An entry reads "settings|needed count|conditions", with "/" between
  // conditions.
  for (std::size_t i = 0; i < sizeOf(_ConditionalSceneChange); ++i) {
    ArrayRef parts = partsOf(elementAt(_ConditionalSceneChange, i), "|");
    _CompletedConditions = 0;
    ArrayRef conditions = split(pieceText(parts, 2), "/");
    for (std::size_t c = 0; c < sizeOf(conditions); ++c)
      if (conditionHolds(textOf(elementAt(conditions, c)))) _CompletedConditions += 1;
    // The count decides how conditions combine: of three conditions, 1 means any of them, 3 means
    // all. A count of 0 holds without any, which makes a last entry a default.
    if (_CompletedConditions >= pieceNumber(parts, 1)) {
      chooseDestination(parts);
      return;
    }
  }
}

// A condition is "attribute,source,access,test,operand". "Level,[Global Value],-,Greater,3" reads
// the game attribute Level and holds when it is 5. Any other source names a scene behaviour whose
// attribute is read.
bool Design_674_674_ChangeScenes::conditionHolds(const std::string& condition) {
  ArrayRef f = split(condition, ",");
  _BehaviorSplitValues->set("CurrentCondition", f);
  const std::string attribute = pieceText(f, 0), source = pieceText(f, 1), access = pieceText(f, 2);
  const Dynamic value =
      source == "[Global Value]" ? gameAttribute(attribute) : Script::getValueForScene(source, attribute);
  if (access == "-" || value.isNull()) {
    _ComparisonValue = textOf(value);
  } else {
    // "List:2" takes the element at index 2, the fraction of an index being cut off; any other
    // kind takes the map entry under the key after the colon.
    ArrayRef a = split(access, ":");
    _ComparisonValue = pieceText(a, 0) == "List" ? textOf(elementAtNumber(listOf(value), std::trunc(pieceNumber(a, 1))))
                                                 : textOf(entryOf(mapOf(value), pieceText(a, 1)));
  }
  const std::string test = pieceText(f, 3), operand = pieceText(f, 4);
  const std::string now = textOf(_ComparisonValue);
  // Equal and Different compare text, so "1" and "1.0" differ. Greater and Smaller compare
  // numbers, so 10 is greater than 9, which it would not be as text.
  if (test == "Equal") return now == operand;
  if (test == "Different") return now != operand;
  if (test == "Greater") return asNumber(Dynamic(now)) > asNumber(Dynamic(operand));
  if (test == "Smaller") return asNumber(Dynamic(now)) < asNumber(Dynamic(operand));
  return false;
}

// The settings are "scene/type/times/colour/Relative/coordinates", with commas inside the times,
// colour and coordinates.
void Design_674_674_ChangeScenes::chooseDestination(const ArrayRef& entryParts) {
  ArrayRef s = split(pieceText(entryParts, 0), "/");
  _BehaviorSplitValues->set("Scene Settings", s);
  const std::string name = pieceText(s, 0);
  const std::int32_t id = Script::getIDForScene(name);
  SceneRef scene;
  // A negative id is not looked up, and an object that is no Scene casts to null; both end in the
  // log line below.
  if (const Dynamic found = id < 0 ? Dynamic() : engineEvents().getScene(id); found.isObject())
    scene = std::dynamic_pointer_cast<zorbyne::models::Scene>(found.getObjectRef());
  if (scene) _NextScene = scene;
  else Log::error("Change Scenes: no scene named \"" + name + "\"; the next scene is kept");
  _TransitionType = pieceText(s, 1);
  _TransitionTimes = pieceText(s, 2);
  // The split list must change together with the text, or the switch would still use the old
  // times. The same goes for the coordinates below.
  _BehaviorSplitValues->set(TIMES, split(textOf(_TransitionTimes), ","));
  _TransitionColor = colourOf(split(pieceText(s, 3), ","), 0);
  _RelativeCoordinates = pieceText(s, 4) == "Relative";
  _NextSceneCoordinates = pieceText(s, 5);
  _BehaviorSplitValues->set(COORDINATES, split(textOf(_NextSceneCoordinates), ","));
}

// ---- arrival ----

double Design_674_674_ChangeScenes::bottomDistanceOf(Actor& a) {
  // The distance from the actor's y down to its feet. Player Control counts only while enabled, On
  // Ground whenever the actor has it; without either the full height is used.
  if (a.hasBehavior("Player Control") && a.isBehaviorEnabled("Player Control"))
    return asNumber(a.getValue("Player Control", "_BottomDistance"));
  if (a.hasBehavior("On Ground")) return asNumber(a.getValue("On Ground", "_BottomDistance"));
  return a.getHeight();
}

void Design_674_674_ChangeScenes::_customEvent_ActorNextScene() {
  if (!isPresent(_ControllableActor)) {
    Log::warn("Change Scenes: no controllable actor to take to the next scene");
    return;
  }
  Actor& a = *_ControllableActor;
  ArrayRef n = listOf(entryOf(_BehaviorSplitValues, COORDINATES));
  const double n0 = pieceNumber(n, 0), n1 = pieceNumber(n, 1);
  const double X = _ControllableActorX, Y = _ControllableActorY;
  _BottomDistance = bottomDistanceOf(a);
  double x = 0, y = 0;
  zorbyne::models::Region* r = _TransferRegion.get();
  // A region at least as tall as it is wide is a side exit, so a square one counts as a side too.
  if (_UseRegion && _RelativeCoordinates && r && r->getHeight() >= r->getWidth()) {
    // A side exit: the feet keep their height above the region's bottom.
    x = n0 - a.getWidth() * 0.5;
    // With the region's bottom at 300, Y 220 and a bottom distance of 60, the feet are at 280, 20
    // above it. For n1 400 this gives 340 - 20 = 320, so the feet arrive at 380, again 20 above.
    y = (n1 - _BottomDistance) - ((r->getY() + r->getHeight()) - (Y + _BottomDistance));
  } else if (_UseRegion && _RelativeCoordinates && r) {
    // A floor or ceiling exit: the offset along the region carries over.
    x = X - r->getX() + n0;
    // An actor moving down arrives with its top at n1, any other with its feet there.
    y = a.getYVelocity() > 0 ? n1 : n1 - _BottomDistance;
  } else {
    // Half the height puts the actor's middle on the point: height 40 and n1 300 give y 280.
    if (_UseYCenter) _BottomDistance = a.getHeight() * 0.5;
    x = n0 - a.getWidth() * 0.5;
    y = n1 - _BottomDistance;
  }
  Script::createActorInNextScene(a.getType(), x, y, Script::FRONT);
}

}  // namespace scripts
