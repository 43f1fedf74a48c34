// "Item Pick Up": the delay, the touch (depth-aware), the pick-up once, the twelve
// effects and the unique-item list.
#include "scripts/pack/items/ItemPickUp.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::utils::Log;

// ---- set-up ----

void Design_694_694_ItemPickUp::init() {
  _ZCollisionsList = newList();
  _BehaviorSplitValues = newMap();
  _BehaviorSplitValues->set("GlobalValue", split(textOf(_ItemsGlobalValueName), ","));
  self().makeAlwaysSimulate(true);
  ArrayRef g = globalValue();
  // In "CollectedItems,[Auto]" the first piece names the game attribute and the second the item.
  // "[Auto]" builds the name from the scene and the actor's own text, so recognising the item
  // later relies on that text being the same at the next load.
  if (pieceText(g, 1) == "[Auto]") {
    _UsedName = Script::getCurrentSceneName() + self().toString();
  } else {
    _UsedName = pieceText(g, 1);
  }
  if (isUnique()) {
    const std::string name = pieceText(g, 0);
    // The attribute is created before it is read, so a first run does not log a missing list as
    // bad saved data.
    if (gameAttribute(name).isNull()) setGameAttribute(name, newList());
    ArrayRef collected = listOf(gameAttribute(name));
    // A bad value is only reported here and stays in the attribute; it is replaced when a unique
    // item is next saved.
    if (!collected) savedDataWarning("the collected items " + name, gameAttribute(name), "taken as empty");
    if (listContains(collected, _UsedName.toDynamic())) recycleActor(&self());
  }
  // The delay is in seconds and the timer in milliseconds, so 0.1 becomes 100. It holds back
  // touches only: a direct call of _customEvent_ItemPickUp does not look at _PickUpEnabled.
  after(whole(_PickUpDelay * 1000), [this] { _PickUpEnabled = true; });
  addListener(self().whenUpdated, handler("_event_Updated"));
  addListener(self().whenCollided, handler("_event_ActorAny"));
}

ArrayRef Design_694_694_ItemPickUp::globalValue() { return listOf(entryOf(_BehaviorSplitValues, "GlobalValue")); }

// An item is unique simply by having a second piece: "CollectedItems,Key" is remembered, while
// "CollectedItems" alone is not.
bool Design_694_694_ItemPickUp::isUnique() { return !piece(globalValue(), 1).isNull(); }

void Design_694_694_ItemPickUp::_event_Updated(double) {
  if (!behaviorEnabled() || !_Done) return;
  // Once picked up, the item is stopped again at every update, so that it stays in place while it
  // fades.
  self().setXVelocity(0);
  self().setYVelocity(0);
}

// ---- the touch ----

void Design_694_694_ItemPickUp::_event_ActorAny(Ref<Collision> event) {
  if (!behaviorEnabled() || !event->thisCollidedWithActor || !_PickUpEnabled) return;
  Actor* other = event->otherActor;
  if (!other) return;
  Actor& item = self();
  if (item.hasBehavior(Z_POSITION)) {
    ArrayRef depth = listOf(attributeOf(item, Z_POSITION, "_ZCollisionsList"));
    // The list is fetched anew at each touch. If the depth behaviour has none, an empty list
    // stands in, and the test below then rejects an actor that has a depth of its own.
    _ZCollisionsList = depth ? depth : newList();
  }
  // Depth counts only when both actors have it. If either lacks the behaviour, the plain collision
  // is enough.
  if (item.hasBehavior(Z_POSITION) && other->hasBehavior(Z_POSITION) &&
      !listContains(_ZCollisionsList, runtime::toDynamic(other)))
    return;
  // Remembered even when touching does not pick the item up, so that a later call of
  // _customEvent_ItemPickUp has an actor to give the effects to.
  _CollidedActor = other;
  if (_PickUponCollision) _customEvent_ItemPickUp();
}

// ---- the pick-up ----

void Design_694_694_ItemPickUp::_customEvent_ItemPickUp() {
  if (_Done) return;
  // Set before the effects run, so that an effect which leads back here, or a second touch during
  // the fade, cannot give the item twice.
  _Done = true;
  if (_CollectSound) playSoundOn(_CollectSound, _SoundChannel.toDynamic());
  for (std::size_t i = 0; i < sizeOf(_PickUpEffects); ++i) {
    const std::string t = textOf(elementAt(_PickUpEffects, i));
    // The first piece is the kind and the rest are its fields: "Add Item,Potion,2,5" gives "Add
    // Item", "Potion", "2" and "5".
    ArrayRef p = split(t, ",");
    _BehaviorSplitValues->set(t, p);
    runEffect(p);
  }
  self().fadeTo(0, _FadeandKillTime, linear());
  // Saved at once and not after the fade, so the item counts as collected even if the scene ends
  // while it is still fading.
  if (isUnique()) _customEvent_SaveUniqueItem();
  // Waits as long as the fade takes, 0.5 seconds being 500 milliseconds, so the actor is not
  // removed while still visible.
  if (_KillItem) after(whole(_FadeandKillTime * 1000), [this] { recycleActor(&self()); });
}

// A list that is no list (saved data gone bad) is replaced by a new one.
void Design_694_694_ItemPickUp::_customEvent_SaveUniqueItem() {
  const std::string name = pieceText(globalValue(), 0);
  const Dynamic held = gameAttribute(name);
  ArrayRef collected = listOf(held);
  if (!collected) {
    if (!held.isNull()) savedDataWarning("the collected items " + name, held, "replaced by a new list");
    collected = newList();
    setGameAttribute(name, collected);
  }
  // Appends through the shared reference and does not set the attribute again, so this relies on
  // the attribute holding this very list and not a copy.
  collected->push_back(_UsedName.toDynamic());
}

// The kinds must match exactly, and a text of an unknown kind does nothing and logs nothing. A new
// kind needs a line here as well as its own method.
void Design_694_694_ItemPickUp::runEffect(const ArrayRef& p) {
  const std::string kind = pieceText(p, 0);
  if (kind == "Add Item") addItem(p);
  if (kind == "Modify Money") modifyMoney(p);
  if (kind == "Create Actor") createActor(p);
  if (kind == "Trigger") trigger(p);
  if (kind == "Set Value") setValue(p);
  if (kind == "Particles") particles(p);
  if (kind == "Modify Timer") modifyTimer(p);
  if (kind == "Color Swap") colorSwap(p);
  if (kind == "Modify Experience") modifyExperience(p);
  if (kind == "Apply Modifier") applyModifier(p);
  if (kind == "Teach Skill") teachSkill(p);
  if (kind == "Set Equipment") setEquipment(p);
}

void Design_694_694_ItemPickUp::toCollided(const std::string& behavior, const char* block, const ArrayRef& args) {
  // Checked at each message, because a pick-up can be started without a touch, and the toucher may
  // be gone by the time it runs.
  if (!isPresent(_CollidedActor)) return;
  sayBlock(*_CollidedActor, behavior, block, args);
}

// ---- the effects ----

void Design_694_694_ItemPickUp::addItem(const ArrayRef& p) {
  // A fourth piece turns the amount into a range: "Add Item,Potion,2" gives 2, while "Add
  // Item,Potion,2,5" draws a random whole number between 2 and 5. Only the fixed form can carry a
  // fraction.
  const double amount = piece(p, 3).isNull()
                            ? pieceNumber(p, 2)
                            : static_cast<double>(Script::randomInt(pieceWhole(p, 2), pieceWhole(p, 3)));
  toCollided("Inventory", "AddItem", runtime::makeArray({Dynamic(pieceText(p, 1)), Dynamic(amount)}));
}

void Design_694_694_ItemPickUp::modifyMoney(const ArrayRef& p) {
  // Same rule as in addItem, but one piece earlier because there is no item ID: "Modify
  // Money,10,20" draws between 10 and 20.
  const double amount = piece(p, 2).isNull()
                            ? pieceNumber(p, 1)
                            : static_cast<double>(Script::randomInt(pieceWhole(p, 1), pieceWhole(p, 2)));
  toCollided("Money", "ModifyMoney", runtime::makeArray({Dynamic(amount)}));
}

void Design_694_694_ItemPickUp::createActor(const ArrayRef& p) {
  Script::ActorType type = Script::getActorTypeByName(pieceText(p, 1));
  if (!type) {
    Log::warn("Item Pick Up: no actor type named \"" + pieceText(p, 1) + "\"");
    return;
  }
  Actor& item = self();
  // "Collided" takes the layer from the toucher, but the position is still the item's: its centre
  // plus the offsets, where the other form starts from getX and getY.
  const bool atCollided = pieceText(p, 5) == "Collided";
  // Needed before the layer is read from _CollidedActor below, which would otherwise follow an
  // absent actor.
  if (atCollided && !isPresent(_CollidedActor)) return;
  const double x = atCollided ? item.getXCenter() + pieceNumber(p, 3) : item.getX() + pieceNumber(p, 3);
  const double y = atCollided ? item.getYCenter() + pieceNumber(p, 4) : item.getY() + pieceNumber(p, 4);
  const std::int32_t layerID = atCollided ? _CollidedActor->getLayerID() : item.getLayerID();
  Actor* made = Script::createRecycledActorOnLayer(type, x, y, gameEngine().getLayerById(layerID));
  if (!made) return;
  made->setAnimation(pieceText(p, 2));
  // The push is optional: without a seventh piece the new actor gets no impulse.
  if (!piece(p, 6).isNull()) made->applyImpulseInDirection(pieceNumber(p, 6), pieceNumber(p, 7));
}

void Design_694_694_ItemPickUp::trigger(const ArrayRef& p) {
  // Anything other than "Scene" is meant for the toucher, and is dropped if there is none.
  if (pieceText(p, 1) == "Scene") {
    shoutSceneEvent(pieceText(p, 2));
  } else if (isPresent(_CollidedActor)) {
    shoutEvent(*_CollidedActor, pieceText(p, 2));
  }
}

// "Add" appends to a list; "-" sets the attribute; "List:" and "Map:" one element.
void Design_694_694_ItemPickUp::setValue(const ArrayRef& p) {
  const std::string name = pieceText(p, 1);
  const std::string where = pieceText(p, 2);
  const std::string how = pieceText(p, 3);
  const Dynamic given = piece(p, 4);
  Dynamic held = gameAttribute(name);
  const bool set = how == "Set", modify = how == "Modify";
  if (how == "Add") {
    // The assignment inside the call gives the attribute and held the same new list, so the value
    // appended next ends up in the attribute.
    if (held.isNull()) setGameAttribute(name, held = newList());
    if (ArrayRef list = listOf(held)) return list->push_back(given);
    return savedDataWarning("the game attribute " + name, held, "no list to add to");
  }
  if (where == "-") {
    // "Set" stores text and "Modify" stores a number, converting what it finds first: after
    // setting "5", modifying by 3 leaves 8.
    if (set) setGameAttribute(name, Dynamic(textOf(given)));
    if (modify) setGameAttribute(name, asNumber(held) + asNumber(given));
  }
  if (contains(where, "List:")) {
    if (held.isNull()) setGameAttribute(name, held = newList());
    ArrayRef list = listOf(held);
    if (!list) return savedDataWarning("the game attribute " + name, held, "no list to write to");
    // What remains after the marker is the index, cut to a whole number: "List:2" addresses
    // element 2.
    const double index = std::trunc(asNumber(Dynamic(removeAll(where, "List:"))));
    const std::string what = "the list " + name;
    if (set) setListElement(list, index, Dynamic(textOf(given)), what);
    if (modify) setListElement(list, index, asNumber(elementAtNumber(list, index)) + asNumber(given), what);
  }
  if (contains(where, "Map:")) {
    if (held.isNull()) setGameAttribute(name, held = newMap());
    MapRef map = mapOf(held);
    if (!map) return savedDataWarning("the game attribute " + name, held, "no map to write to");
    // The rest of the piece is the key, so "Map:gold" writes the entry "gold" and leaves the
    // others alone.
    const std::string key = removeAll(where, "Map:");
    if (set) map->set(key, Dynamic(textOf(given)));
    if (modify) map->set(key, asNumber(map->get(key)) + asNumber(given));
  }
}

void Design_694_694_ItemPickUp::particles(const ArrayRef& p) {
  const ArrayRef args = runtime::makeArray({Dynamic(pieceText(p, 2)), Dynamic(true)});
  if (pieceText(p, 1) == "Self") {
    sayBlock(self(), "New Particles", "SetParticlePreset", args);
  } else {
    toCollided("New Particles", "SetParticlePreset", args);
  }
}

void Design_694_694_ItemPickUp::modifyTimer(const ArrayRef& p) {
  // Sent to the scene and not to the toucher, so it works without a collided actor. The amount is
  // passed on as text.
  saySceneBlock("Time Count", "ModifyTimerID",
                runtime::makeArray({Dynamic(pieceText(p, 1)), Dynamic(pieceText(p, 2))}));
}

void Design_694_694_ItemPickUp::colorSwap(const ArrayRef& p) {
  const ArrayRef args = runtime::makeArray({Dynamic(pieceText(p, 1))});
  if (pieceText(p, 2) == "Self") {
    sayBlock(self(), "Color Swap", "SwapColorMode", args);
  } else {
    toCollided("Color Swap", "SwapColorMode", args);
  }
}

void Design_694_694_ItemPickUp::modifyExperience(const ArrayRef& p) {
  toCollided("Experience", "ModifyExperience",
             runtime::makeArray({Dynamic(pieceText(p, 1)), Dynamic(textOf(Dynamic(pieceNumber(p, 2))))}));
}

void Design_694_694_ItemPickUp::applyModifier(const ArrayRef& p) {
  // Piece 3 has two roles: the word "Permanent", or the first number of a temporary modifier. The
  // temporary message also reorders the pieces: "Apply Modifier,Speed,2,10,1" sends Speed, 10, 1,
  // 2.
  if (pieceText(p, 3) == "Permanent") {
    toCollided("Character Status", "AddPermanentCharacterStatusModifier",
               runtime::makeArray({Dynamic(pieceText(p, 1)), Dynamic(pieceNumber(p, 2))}));
    return;
  }
  toCollided("Character Status", "AddTemporaryCharacterStatusModifier",
             runtime::makeArray({Dynamic(pieceText(p, 1)), Dynamic(pieceNumber(p, 3)), Dynamic(pieceNumber(p, 4)),
                                 Dynamic(pieceNumber(p, 2))}));
}

void Design_694_694_ItemPickUp::teachSkill(const ArrayRef& p) {
  toCollided("Use Skill", "TeachSkill", runtime::makeArray({Dynamic(pieceText(p, 1))}));
}

void Design_694_694_ItemPickUp::setEquipment(const ArrayRef& p) {
  // The block takes the pieces in the opposite order to the effect text: piece 2 goes first, then
  // piece 1.
  toCollided("Equipment", "SetEquipment", runtime::makeArray({Dynamic(pieceText(p, 2)), Dynamic(pieceText(p, 1))}));
}

}  // namespace scripts
