// "Equipment": the drawn frame: the owner's animation read, an equipment actor made
// when a slot's item changes and moved with the owner (on a circle for "Radial:"
// anchors and offsets), the self triggers fired and the equipment kept.
#include "scripts/pack/items/Equipment.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/engine/Engine.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Marks a value as the radius of a circle: "Radial:20" is read as radius 20, and the part after it
// as an angle instead of a y.
constexpr std::string_view RADIAL = "Radial:";

// Actor angles are in radians while the angles in the parameters are in degrees, so sums are made
// in degrees and converted back at the end.
double degreesOf(Actor& a) { return a.getAngle() * DEGREES_PER_RADIAN; }

}  // namespace

void Design_691_691_Equipment::_event_Drawing(GRef g, double, double) {
  if (!behaviorEnabled()) return;
  _customEvent_Get();
  // The slots come from _Equipment, so an id stored under a slot name that _Equipment lacks gets
  // no actor.
  for (const std::string& slot : _Equipment->keys()) followOwner(slot);
  // The size is read again on each turn, so a trigger whose handler shortens the list does not
  // send the loop past its end.
  for (std::size_t i = 0; i < sizeOf(_SelfTriggers); ++i) shoutEvent(self(), pieceText(_SelfTriggers, i));
  if (!isEmptyText(_GlobalValue)) {
    // The maps are copied so that later changes to the live slots and ids do not reach into the
    // kept record. The copies are shallow: a map stored inside a slot is still shared.
    MapRef kept = runtime::makeMap({{"Equipment", Dynamic(std::make_shared<runtime::Map>(*_Equipment))},
                                    {"IDs", Dynamic(std::make_shared<runtime::Map>(*_EquippedIDs))}});
    setGameAttribute(textOf(_GlobalValue), std::make_shared<runtime::Map>(*kept));
  }
  if (_Debug) drawListing(*g);
  drawDisplay();
}

void Design_691_691_Equipment::replaceEquipmentActor(const std::string& slot, const Dynamic& id) {
  _EquipAnimation = "";
  _EquipAngle = 0;
  // Set before any early return, so an item without parameters, or one whose actor could not be
  // made, is tried once and not again in every frame.
  _OldEquipment->set(slot, id);
  if (!_CreateEquipment) return;
  ActorRef old = ActorRef::fromDynamic(_CreatedEquipment->get(slot));
  // The old actor goes before the new item's parameters are looked up, so changing to an item
  // without an actor still removes the previous one.
  if (isPresent(old)) recycleActor(old.get());
  _EquipmentActor = nullptr;
  ArrayRef p = listOf(entryOf(_EquipmentActorParameters, textOf(id) + "," + slot));
  if (!p) return;
  Script::ActorType type = Script::getActorTypeByName(pieceText(p, 0));
  if (!type) return;
  Actor& owner = self();
  Actor* made = Script::createRecycledActorOnLayer(type, owner.getX(), owner.getY(),
                                                   gameEngine().getLayerById(owner.getLayerID()));
  if (!made) return;
  _CreatedEquipment->set(slot, runtime::toDynamic(made));
  // "Back" gives the new actor the owner's own z index; with any other text it keeps the order it
  // was created with.
  if (pieceText(p, 5) == "Back") made->setZIndex(owner.getZIndex());
}

// Steps 1 and 2 for one slot.
void Design_691_691_Equipment::followOwner(const std::string& slot) {
  const Dynamic id = entryOf(_EquippedIDs, slot);
  // The exists test matters for an empty slot: its id and its missing old entry are both null and
  // compare equal, yet the slot still has to be recorded once.
  if (!runtime::equals(id, entryOf(_OldEquipment, slot)) || !_OldEquipment->exists(slot))
    replaceEquipmentActor(slot, id);
  ArrayRef p = listOf(entryOf(_EquipmentActorParameters, textOf(id) + "," + slot));
  ActorRef found = ActorRef::fromDynamic(entryOf(_CreatedEquipment, slot));
  if (!p || !isPresent(found)) return;
  _EquipmentActor = found;
  Actor& e = *found;
  Actor& owner = self();
  e.alpha = owner.alpha;
  if (_Hide) {
    e.disableActorDrawing();
  } else if (piece(p, 6).isNull()) {
    // Without a value map the actor copies the owner's animation and frame. It is drawn only if
    // both report the same animation after the call, so an item lacking the owner's current
    // animation stays out of sight.
    e.setAnimation(textOf(_CurrentAnimation));
    if (owner.getAnimation() == e.getAnimation()) {
      e.enableActorDrawing();
    } else {
      e.disableActorDrawing();
    }
    e.setCurrentFrame(whole(_CurrentFrame));
  }
  _TexttoDraw = pieceText(p, 1);
  if (contains(textOf(_TexttoDraw), RADIAL)) {
    // With "Radial:20", part 2 at 90 and the actor at angle 0, the offset is half the width across
    // and half the height plus 20 down. The actor's angle is read here before the last line of
    // this method sets the new one.
    const double r = asNumber(Dynamic(removeAll(textOf(_TexttoDraw), RADIAL)));
    const double angle = (degreesOf(e) + pieceNumber(p, 2)) * RADIANS_PER_DEGREE;
    _EquipXOffset = std::cos(angle) * r + e.getWidth() * 0.5;
    _EquipYOffset = std::sin(angle) * r + e.getHeight() * 0.5;
  } else {
    _EquipXOffset = pieceNumber(p, 1);
    _EquipYOffset = pieceNumber(p, 2);
  }
  // Parts 3 and 4 are the anchor itself when no value map is named; otherwise they are keys and
  // placeFromValueMap fills the same two fields.
  if (piece(p, 6).isNull()) {
    _TexttoDraw = pieceText(p, 3);
    _ActorYCheck = pieceNumber(p, 4);
  } else if (!placeFromValueMap(e, p)) {
    return;
  }
  // The test looks at part 3 of the entry. With a value map that part is the key, so it is the
  // key's name that decides whether the looked-up value counts as a radius.
  if (contains(pieceText(p, 3), RADIAL)) {
    const double r = asNumber(Dynamic(removeAll(textOf(_TexttoDraw), RADIAL)));
    const double angle = (degreesOf(owner) + _ActorYCheck) * RADIANS_PER_DEGREE;
    _UsedX = std::cos(angle) * r + owner.getWidth() * 0.5;
    _UsedY = std::sin(angle) * r + owner.getHeight() * 0.5;
  } else {
    _UsedX = asNumber(_TexttoDraw.toDynamic());
    _UsedY = _ActorYCheck;
  }
  // An owner at x 100 with an anchor of 16 and an offset of 8 puts the actor at x 108.
  e.setX(owner.getX() + (_UsedX - _EquipXOffset));
  e.setY(owner.getY() + (_UsedY - _EquipYOffset));
  if (!isEmptyText(_EquipAnimation)) e.setAnimation(textOf(_EquipAnimation));
  e.setAngle((degreesOf(owner) + _EquipAngle) * RADIANS_PER_DEGREE);
}

// An equipped actor placed by the map the owner keeps in the actor value that the
// seventh part of the entry names: its offset, animation and angle; without that value
// the actor waits, hidden, on the owner.
bool Design_691_691_Equipment::placeFromValueMap(Actor& e, const ArrayRef& p) {
  Actor& owner = self();
  MapRef v = mapOf(owner.getActorValue(pieceText(p, 6)));
  // The method leaves before any scratch field is written, and the false result stops followOwner
  // from placing the actor with an earlier slot's numbers.
  if (!v) {
    e.setX(owner.getX());
    e.setY(owner.getY());
    e.disableActorDrawing();
    return false;
  }
  // followOwner leaves the drawing state alone for mapped actors that are not hidden, so an actor
  // disabled earlier has to be switched on again here.
  if (!_Hide) e.enableActorDrawing();
  _DummyMap = std::make_shared<runtime::Map>(*v);
  _TexttoDraw = textOf(_DummyMap->get(pieceText(p, 3)));
  _ActorYCheck = asNumber(_DummyMap->get(pieceText(p, 4)));
  // "-" in part 7 or 8 says that the entry names no key; a key absent from the map is passed over
  // in the same way.
  if (pieceText(p, 7) != "-" && _DummyMap->exists(pieceText(p, 7)))
    _EquipAnimation = textOf(_DummyMap->get(pieceText(p, 7)));
  if (pieceText(p, 8) != "-" && _DummyMap->exists(pieceText(p, 8)))
    _EquipAngle = asNumber(_DummyMap->get(pieceText(p, 8)));
  return true;
}

}  // namespace scripts
