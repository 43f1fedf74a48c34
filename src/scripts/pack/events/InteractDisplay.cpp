// "Interact Display": set-up, the value condition, the detection of each frame, the
// erase request with its clean-up 10 ms later, created actors following their anchor.
#include "scripts/pack/events/InteractDisplay.h"

#include "zorbyne/behavior/ScriptImages.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

// Decides frame by frame whether a display should be visible, builds it once when it should and
// takes it down when it no longer should. The collision handler only raises a flag; the drawing
// handler turns that flag, the region search or the forced state into one verdict and then
// creates, refreshes or erases. The update handler keeps created actors at their stored offsets.
// init() has to come first, since the other steps expect its maps and the split form of the
// settings.
MapRef Design_679_679_InteractDisplay::defaultValuesToRetrieve() {
  MapRef m = newMap();
  static constexpr const char* CONTROLS[] = {"up", "down", "left", "right", "action1", "action2", "enter"};
  for (const char* c : CONTROLS) m->set(std::string("key") + c, Dynamic(std::string("Keyboard,Map:") + c));
  for (const char* c : CONTROLS) m->set(std::string("gamepad") + c, Dynamic(std::string("GamepadAnimations,Map:") + c));
  return m;
}

void Design_679_679_InteractDisplay::init() {
  _ZCollisionsList = newList();
  _CreatedActorsMap = newMap();
  _CreatedActorsData = newMap();
  _ImageInstancesMap = newMap();
  _ValuesMap = newMap();
  _TextData = newMap();
  _TextDatabase = newMap();
  _BehaviorSplitValues = newMap();
  // Seeds the cache under the full condition text, the same key the value check looks up.
  _BehaviorSplitValues->set(textOf(_GlobalValueName), split(textOf(_GlobalValueName), ","));
  // Split into lists of the display's own: the data's lists and maps may be shared by
  // every actor of the type.
  ArrayRef positions = newList();
  for (std::size_t i = 0; i < sizeOf(_DisplayPositions); ++i)
    positions->push_back(split(textOf(elementAt(_DisplayPositions, i)), ","));
  _DisplayPositions = positions;
  // A null map becomes an empty one, and "a|b" becomes a list of a and b. From here on the
  // settings hold lists, which the item and value code relies on.
  auto splitValues = [](const MapRef& from, const char* separator) {
    MapRef to = newMap();
    if (from)
      for (const auto& [key, value] : from->entries()) to->set(key, split(textOf(value), separator));
    return to;
  };
  _DisplayItems = splitValues(_DisplayItems, "|");
  _ValuestoRetrieve = splitValues(_ValuestoRetrieve, ",");
  if (_HideSprite) self().disableActorDrawing();
  Actor& a = self();
  addListener(a.whenUpdated, handler("_event_Updating"));
  addListener(a.whenDrawing, handler("_event_Drawing"));
  addListener(a.whenCollided, handler("_event_ActorAny"));
}

// Membership of the group decides, so several actors can count as the player; a null actor or an
// unset group gives false.
bool Design_679_679_InteractDisplay::isPlayer(const Actor* a) const {
  return a && _PlayerGroup && sameGroup(a->getGroup(), _PlayerGroup.get());
}

// ---- the value condition ----

void Design_679_679_InteractDisplay::_customEvent_ValueCheck() {
  _ValuePassed = false;
  if (_GlobalValueName == "") {
    _ValuePassed = true;
    return;
  }
  // The fields are name, selector and expected text. "Door,List:2,open" passes when element 2 of
  // the list Door reads "open"; "Door,-,open" compares the attribute itself. A selector of no
  // known form leaves the check failed.
  ArrayRef fields = splitCached(_BehaviorSplitValues, textOf(_GlobalValueName), ",");
  const std::string name = pieceText(fields, 0), selector = pieceText(fields, 1), expected = pieceText(fields, 2);
  if (selector == "-") {
    _ValuePassed = textOf(gameAttribute(name)) == expected;
    return;
  }
  if (contains(selector, "List:")) {
    // Checking has a side effect: a missing attribute is created as an empty list, or as an empty
    // map below, before the look-up.
    if (gameAttribute(name).isNull()) setGameAttribute(name, newList());
    const double i = asNumber(Dynamic(removeAll(selector, "List:")));
    if (textOf(elementAtNumber(listOf(gameAttribute(name)), i)) == expected) _ValuePassed = true;
  }
  if (contains(selector, "Map:")) {
    if (gameAttribute(name).isNull()) setGameAttribute(name, newMap());
    if (textOf(entryOf(mapOf(gameAttribute(name)), removeAll(selector, "Map:"))) == expected) _ValuePassed = true;
  }
}

// ---- detection ----

void Design_679_679_InteractDisplay::_event_ActorAny(Ref<Collision> event) {
  if (!behaviorEnabled()) return;
  _customEvent_ValueCheck();
  if (_DetectionMode != "Collision" || !event->thisCollidedWithActor) return;
  if (!isPlayer(Actor::getLastCollidedActor()) || !_ValuePassed) return;
  Actor& host = self();
  Actor* other = event->otherActor;
  if (host.hasBehavior(Z_POSITION)) _ZCollisionsList = listOf(host.getValue(Z_POSITION, "_ZCollisionsList"));
  // When both actors have the Z behaviour, a contact counts only if the host's list holds the
  // other one. If either lacks it, the contact is accepted without this test.
  if (other && host.hasBehavior(Z_POSITION) && other->hasBehavior(Z_POSITION) &&
      !listContains(_ZCollisionsList, Dynamic(static_cast<runtime::Object*>(other))))
    return;
  _Collided = true;
}

void Design_679_679_InteractDisplay::_event_Drawing(Ref<zorbyne::graphics::G>, double, double) {
  if (!behaviorEnabled()) return;
  // Takes the contact and lowers the flag, so the display stays up only while collisions keep
  // being reported between frames.
  _IsColliding = _Collided;
  _Collided = false;
  _customEvent_ValueCheck();
  // Forcing skips both the detection mode and the value condition.
  if ((_DetectionMode == "Always" && _ValuePassed) || _ForceDisplay) _IsColliding = true;
  if (_DetectionMode == "Region" && _ValuePassed && _DetectionRegion) {
    for (Actor* a : Script::getActorsInRegion(_DetectionRegion.get())) {
      if (!a || a->dead || !isPlayer(a)) continue;
      _IsColliding = true;
      // With several living players in the region, the last one found becomes the anchor for items
      // placed by the player.
      _PlayerActor = a;
    }
  }
  if (_IsColliding && !_Created) {
    _Created = true;
    createDisplay();
    if (_InteractSound && !_SoundPlayed) {
      // The sound plays once per showing; _customEvent_EraseDisplay() rearms it when detection
      // ends.
      _SoundPlayed = true;
      playSoundOn(_InteractSound, _SoundChannel.toDynamic());
    }
  }
  if (_IsColliding && _Created) refreshValues();
  _customEvent_EraseDisplay();
}

// ---- erasing ----

void Design_679_679_InteractDisplay::_customEvent_EraseDisplay() {
  if (_IsColliding) return;
  if (_Created) {
    // Lowered at once, so later frames without detection don't schedule the clean-up again.
    _Created = false;
    _TextUpdate = false;
    after(10, [this] { cleanUp(); });
  }
  _SoundPlayed = false;
}

void Design_679_679_InteractDisplay::cleanUp() {
  for (const auto& [key, value] : _CreatedActorsMap->entries()) {
    Actor* a = ActorRef::fromDynamic(value).get();
    if (a && a->isAlive()) Script::recycleActor(a);
  }
  // Both maps share their entry keys, so they are emptied together; the update handler would
  // otherwise look for offsets that are gone.
  _CreatedActorsMap->clear();
  _CreatedActorsData->clear();
  for (const auto& [key, value] : _ImageInstancesMap->entries())
    if (Instance image = instanceOf(value)) zorbyne::behavior::ScriptImages::removeImage(image);
}

// ---- following ----

void Design_679_679_InteractDisplay::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  for (const auto& [key, value] : _CreatedActorsMap->entries()) {
    _Reference = textOf(entryOf(_CreatedActorsData, key + "Reference"));
    if (_Reference == "Screen") continue;
    ActorRef created = ActorRef::fromDynamic(value);
    if (!isPresent(created)) continue;
    // The anchor is chosen anew for each item, since one display can mix items placed by the host
    // and by the player. An anchor at x 100 with offset 12 puts the actor at 112.
    _AnchorActor = _Reference == "Self" ? ActorRef(self()) : _PlayerActor;
    if (!_AnchorActor) continue;
    created->setX(_AnchorActor->getX() + asNumber(entryOf(_CreatedActorsData, key + "X")));
    created->setY(_AnchorActor->getY() + asNumber(entryOf(_CreatedActorsData, key + "Y")));
  }
}

}  // namespace scripts
