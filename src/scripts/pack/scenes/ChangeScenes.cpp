// "Change Scenes", the door: its state kept in a game attribute, the controllable
// actor that touches it or stands in its region, entering by a control or at once,
// and the requirements a closed door checks before it opens.
#include "scripts/pack/scenes/ChangeScenes.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* STATE_KEY = "StateGlobalValue";
constexpr const char* INVENTORY = "Inventory";

}  // namespace

// ---- set-up ----

void Design_674_674_ChangeScenes::init() {
  _ZCollisionsList = newList();
  // Has to come before readStoredState, which takes the split state setting from the cache.
  cacheSettings();
  self().makeAlwaysSimulate(true);
  readStoredState();
  // Follows the stored state, which takes precedence over the one set on the door. The last frame
  // shows the door as already open or closed instead of playing the movement again. Any other
  // state leaves the animation alone.
  if (_State == "Open") showLastFrame(_OpenAnimation);
  if (_State == "Closed") showLastFrame(_CloseAnimation);
  if (_HideSprite) self().disableActorDrawing();
  addListener(self().whenUpdated, handler("_event_Updated"));
  addListener(self().whenCollided, handler("_event_ActorAny"));
}

void Design_674_674_ChangeScenes::cacheSettings() {
  _BehaviorSplitValues = newMap();
  _BehaviorSplitValues->set(STATE_KEY, split(textOf(_StateGlobalValue), ","));
  _BehaviorSplitValues->set("TransitionTimes", split(textOf(_TransitionTimes), ","));
  _BehaviorSplitValues->set("NextSceneCoordinates", split(textOf(_NextSceneCoordinates), ","));
  // The results are dropped: these calls fill the cache. Conditional entries are split at "|", the
  // other two lists at commas.
  for (std::size_t i = 0; i < sizeOf(_ConditionalSceneChange); ++i) partsOf(elementAt(_ConditionalSceneChange, i), "|");
  for (std::size_t i = 0; i < sizeOf(_Requirements); ++i) partsOf(elementAt(_Requirements, i), ",");
  for (std::size_t i = 0; i < sizeOf(_TransitionEvents); ++i) partsOf(elementAt(_TransitionEvents, i), ",");
}

// The split fields of a list entry, cached under the entry's text.
ArrayRef Design_674_674_ChangeScenes::partsOf(const Dynamic& entry, const char* separator) {
  return splitCached(_BehaviorSplitValues, textOf(entry), separator);
}

// The state a scene before stored. Saved data can hold any text there; only the two
// states a door acts on are taken.
void Design_674_674_ChangeScenes::readStoredState() {
  if (isEmptyText(_StateGlobalValue)) return;
  // The setting is "attribute,key": "Door,0" means the entry "0" of the map in the game attribute
  // "Door", while "Door,-" means the attribute holds the state itself.
  ArrayRef place = listOf(_BehaviorSplitValues->get(STATE_KEY));
  const std::string name = pieceText(place, 0), key = pieceText(place, 1);
  const Dynamic held = gameAttribute(name);
  if (held.isNull()) return;
  Dynamic stored;
  if (key == "-") {
    stored = held;
  } else if (MapRef states = mapOf(held); states && states->exists(key)) {
    stored = states->get(key);
  } else {
    // Nothing stored for this door yet, which is no error: _State keeps its set value and nothing
    // is logged.
    return;
  }
  if (stored.isString() && (stored.getString() == "Open" || stored.getString() == "Closed"))
    _State = stored.getString();
  else savedDataWarning("the door state " + textOf(_StateGlobalValue), stored, "skipped");
}

void Design_674_674_ChangeScenes::showLastFrame(const Text& animation) {
  Actor& door = self();
  door.setAnimation(textOf(animation));
  // Frames count from 0, so an animation of 4 frames ends at 3. The animation is set first because
  // the count is that of the current one.
  door.setCurrentFrame(door.getNumFrames() - 1);
}

// ---- touching ----

bool Design_674_674_ChangeScenes::isPlayer(Actor* actor) {
  return actor && sameGroup(actor->getGroup(), _PlayerGroup.get());
}

void Design_674_674_ChangeScenes::_event_ActorAny(Ref<Collision> event) {
  // A door with a region ignores collisions; scanRegion finds its actor instead.
  if (!behaviorEnabled() || _Switching || _UseRegion || !event->thisCollidedWithActor) return;
  if (!isPlayer(Actor::getLastCollidedActor())) return;
  Actor& door = self();
  Actor* other = event->otherActor;
  if (door.hasBehavior(Z_POSITION)) _ZCollisionsList = listOf(door.getValue(Z_POSITION, "_ZCollisionsList"));
  // When both have a Z position, touching on the plane is not enough: the other actor must also be
  // in the door's list of Z collisions. If either lacks one, the plain touch counts.
  if (other && door.hasBehavior(Z_POSITION) && other->hasBehavior(Z_POSITION) &&
      !listContains(_ZCollisionsList, Dynamic(static_cast<runtime::Object*>(other))))
    return;
  _ControllableActor = other;
  _TouchingDoor = true;
}

// ---- the update step ----

void Design_674_674_ChangeScenes::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  // A touch reported since the last update counts for this one and is then cleared, so an actor
  // that has left stops being on the door unless it is reported again.
  _OnDoor = _TouchingDoor;
  _TouchingDoor = false;
  if (!_Switching) {
    // Runs before scanRegion, so an actor found in the region can enter from the next update on.
    enter();
    scanRegion();
  }
  recordPosition();
}

void Design_674_674_ChangeScenes::enter() {
  const bool pressed = !_ChangeSceneKey.isNull() && Script::isKeyPressed(_ChangeSceneKey.str());
  if (!(pressed || _AutoEnter) || !_OnDoor || Script::isTransitioning() || !isPresent(_ControllableActor)) return;
  if (_State == "Open") {
    _customEvent_ChangeScene();
  } else if (_State == "Closed") {
    checkRequirements();
    // This only opens the door; changing the scene takes another pass through here with the state
    // "Open". The needed number is a setting apart from the list: with three entries and a number
    // of 2, any two that hold are enough, and 0 needs none.
    if (_CompletedRequirements >= _NumberofRequirements) _customEvent_Open();
    else playSound(_FailedSound);
  }
}

void Design_674_674_ChangeScenes::scanRegion() {
  if (!_UseRegion || !_TransferRegion) return;
  for (Actor* a : Script::getActorsInRegion(_TransferRegion.get())) {
    if (!isLive(a) || !isPlayer(a)) continue;
    // With several players in the region, the last one in the list is kept.
    _ControllableActor = a;
    _TouchingDoor = true;
  }
}

void Design_674_674_ChangeScenes::recordPosition() {
  if (!isPresent(_ControllableActor)) return;
  // For a region door the position is taken only inside the region, so after the actor leaves, the
  // last place within it remains.
  if (_UseRegion && !(_TransferRegion && Script::isInRegion(_ControllableActor.get(), _TransferRegion.get()))) return;
  _ControllableActorX = _ControllableActor->getX();
  _ControllableActorY = _ControllableActor->getY();
}

// ---- requirements ----

void Design_674_674_ChangeScenes::checkRequirements() {
  _CompletedRequirements = 0;
  for (std::size_t i = 0; i < sizeOf(_Requirements); ++i)
    if (requirementHolds(partsOf(elementAt(_Requirements, i), ","))) _CompletedRequirements += 1;
}

// Two forms of entry: "Item,item,amount", optionally followed by "Consume" and "All", and
// "Value,name,source,access,test,operand". For "Value,Gold,[Global Value],-,Bigger,100" the game
// attribute "Gold" is fetched, the access "-" leaves it as it is, and 101 passes but 100 does not.
bool Design_674_674_ChangeScenes::requirementHolds(const ArrayRef& p) {
  const std::string kind = pieceText(p, 0);
  if (kind == "Item") {
    // Needs a present controllable actor; enter checks for one before it gets here.
    Actor& holder = *_ControllableActor;
    const Dynamic amount = holder.hasBehavior(INVENTORY)
                               ? sayBlock(holder, INVENTORY, "GetAmount", runtime::makeArray({piece(p, 1)}))
                               : Dynamic();
    return asNumber(amount) >= pieceNumber(p, 2);
  }
  if (kind != "Value") return false;
  // Fetch: a scene behaviour that is missing leaves the value of the check before.
  const std::string source = pieceText(p, 2);
  if (source == "[Global Value]") _RequirementValue = gameAttribute(pieceText(p, 1));
  else if (Script::sceneHasBehavior(source)) _RequirementValue = Script::getValueForScene(source, pieceText(p, 1));
  // Access.
  ArrayRef access = split(pieceText(p, 3), ":");
  const std::string how = pieceText(access, 0);
  if (how == "List") {
    // A null value fails here whatever the test is, so even "Different" does not hold.
    if (_RequirementValue.isNull()) return false;
    // "List:2" takes the element at number 2; a fraction is cut off, so "List:2.7" takes the same
    // one.
    _RequirementValue = elementAtNumber(listOf(_RequirementValue), std::trunc(pieceNumber(access, 1)));
  }
  if (how == "Map") {
    if (_RequirementValue.isNull()) return false;
    _RequirementValue = entryOf(mapOf(_RequirementValue), pieceText(access, 1));
  }
  // Compare.
  const std::string test = pieceText(p, 4);
  const std::string operand = pieceText(p, 5);
  if (test == "Smaller") return asNumber(_RequirementValue) < asNumber(Dynamic(operand));
  if (test == "Bigger") return asNumber(_RequirementValue) > asNumber(Dynamic(operand));
  if (test == "Equal") return requirementEquals(_RequirementValue, operand);
  if (test == "Different") return !requirementEquals(_RequirementValue, operand);
  return false;
}

// The operand is always a text, which a number never equals; so a number is also
// equal to an operand that is exactly the text of that number ("3", "3.0", "1e3").
bool Design_674_674_ChangeScenes::requirementEquals(const Dynamic& value, const std::string& operand) {
  // A value 3 against "3.0" fails this first test, as a number is not a text, and passes the
  // numeric one below. A text value "3" against "3.0" fails both, since only numbers get the
  // second chance.
  if (runtime::equals(value, Dynamic(operand))) return true;
  if (!value.isNumber()) return false;
  std::optional<double> n = numberInText(operand);
  return n && *n == value.getFloat();
}

// ---- opening and closing ----

void Design_674_674_ChangeScenes::playSound(const SoundRef& sound) { playSoundOn(sound, _SoundChannel.toDynamic()); }

// Checks no requirements itself: called directly, it opens the door and takes the items all the
// same. Without a present actor nothing is taken, but the door still opens.
void Design_674_674_ChangeScenes::_customEvent_Open() {
  if (isPresent(_ControllableActor)) {
    for (std::size_t i = 0; i < sizeOf(_Requirements); ++i) {
      ArrayRef p = partsOf(elementAt(_Requirements, i), ",");
      if (pieceText(p, 0) != "Item" || pieceText(p, 3) != "Consume") continue;
      // "Item,Key,2,Consume" removes 2 of the item, "Item,Key,2,Consume,All" erases it from the
      // inventory whatever the amount.
      if (pieceText(p, 4) == "All")
        sayBlock(*_ControllableActor, INVENTORY, "EraseItem", runtime::makeArray({piece(p, 1)}));
      else
        sayBlock(*_ControllableActor, INVENTORY, "RemoveItem",
                 runtime::makeArray({piece(p, 1), Dynamic(pieceNumber(p, 2))}));
    }
  }
  setState(true);
}

void Design_674_674_ChangeScenes::setState(bool open) {
  playSound(open ? _OpenSound : _CloseSound);
  _State = open ? "Open" : "Closed";
  self().setAnimation(textOf(open ? _OpenAnimation : _CloseAnimation));
  // Stored at once on each change, so the next visit finds the new state through readStoredState.
  storeState();
}

void Design_674_674_ChangeScenes::storeState() {
  if (isEmptyText(_StateGlobalValue)) return;
  ArrayRef place = listOf(_BehaviorSplitValues->get(STATE_KEY));
  const std::string name = pieceText(place, 0), key = pieceText(place, 1);
  // Must mirror the reading in readStoredState: with "-" the attribute is the state itself, not a
  // map.
  if (key == "-") {
    setGameAttribute(name, textOf(_State));
    return;
  }
  // Doors that name the same attribute share its map, so only this door's key is written: "Door,0"
  // leaves the entry of "Door,1" as it was.
  storedMap(name)->set(key, textOf(_State));
}

}  // namespace scripts
