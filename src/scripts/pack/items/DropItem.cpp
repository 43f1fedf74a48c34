// "Drop Item": the table and its conditions, the defeat watch, the attacker's and the
// global bonus, one roll per run or per entry, the drop indexes and the timed
// creation of the dropped actors.
#include "scripts/pack/items/DropItem.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* HEALTH = "Health";
constexpr const char* PICK_UP = "Item Pick Up";

std::string shown(bool b) { return b ? "true" : "false"; }

}  // namespace

void Design_695_695_DropItem::trace(const std::string& line, const char* method) {
  if (_Debug) packTrace(line, *this, method);
}

// ---- set-up ----

void Design_695_695_DropItem::init() {
  if (!_Drops) _Drops = newList();
  // Must come before the split below, since imported entries arrive as texts and need splitting
  // like the actor's own.
  importGlobalDrops();
  _UsedIndexes = newList();
  // The pieces of an entry, as the methods below read them: 0 actor type, 1 drop index, 2 the
  // attacker's statistic, 3 chance, 4 seconds until the next winner, 5 amount, 6 seconds between
  // copies, 7 and 8 the x and y placement, 9 the impulse, 10 and 11 the range of its direction, 12
  // animation, and from 13 on the pick-up effects.
  for (Dynamic& entry : *_Drops) entry = split(textOf(entry), "|");
  if (_ConditionalDropMap)
    for (const std::string& key : _ConditionalDropMap->keys())
      _ConditionalDropMap->set(key, split(textOf(_ConditionalDropMap->get(key)), ","));
  addListener(self().whenUpdated, handler("_event_Updated"));
  addListener(self().whenCollided, handler("_event_ActorAny"));
}

// A shared table kept in a game attribute; an entry that is no text is saved data
// gone bad.
void Design_695_695_DropItem::importGlobalDrops() {
  if (isEmptyText(_GlobalDropListName)) return;
  const std::string name = textOf(_GlobalDropListName);
  const Dynamic held = gameAttribute(name);
  ArrayRef list = listOf(held);
  // An attribute that was never set is accepted silently; only a value that is there but is no
  // list is reported.
  if (!list && !held.isNull()) savedDataWarning("the drop list " + name, held, "nothing imported");
  for (std::size_t i = 0; i < sizeOf(list); ++i) {
    if (!(*list)[i].isString()) {
      savedDataWarning("an entry of the drop list " + name, (*list)[i], "skipped");
      continue;
    }
    _Drops->push_back((*list)[i]);
  }
  trace("Drop table Imported from: " + name + " for " + self().toString(), "init");
  for (std::size_t i = 0; i < _Drops->size(); ++i) trace(textOf((*_Drops)[i]), "init");
}

// ---- each step ----

void Design_695_695_DropItem::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  // Health is read first, so the check below works with this step's value.
  _customEvent_Get();
  if (_CurrentHealth <= 0 && _EnableDrop && !_Done) {
    // Set when the run is scheduled and not when it happens; otherwise each update during the wait
    // would schedule another run.
    _Done = true;
    after(whole(_Wait * 1000), [this] { _customEvent_Drop(); });
  }
  takeGlobalModifier();
}

// The bonus is saved with the game: a value that does not read as a finite number (a
// number, or the text of one) is logged and set back to 0.
void Design_695_695_DropItem::takeGlobalModifier() {
  if (isEmptyText(_GlobalDropModifier)) return;
  const std::string name = textOf(_GlobalDropModifier);
  const Dynamic held = gameAttribute(name);
  // An unset attribute leaves the bonus taken earlier in place.
  if (held.isNull()) return;
  const std::optional<double> bonus = finiteNumber(held);
  if (!bonus) {
    savedDataWarning("the drop bonus " + name, held, "set to 0");
    // Written back so that the next update reads a good number and does not log the same warning
    // again.
    setGameAttribute(name, 0.0);
    _UsedGlobalModifier = 0;
    return;
  }
  _UsedGlobalModifier = *bonus;
}

void Design_695_695_DropItem::_customEvent_Get() {
  Actor& a = self();
  // Without the Health behavior the field keeps its set value; with the default of 0 the actor
  // counts as defeated from the first enabled update.
  if (a.hasBehavior(HEALTH)) _CurrentHealth = asNumber(attributeOf(a, HEALTH, "_CurrentHealth"));
  if (a.hasBehavior(Z_POSITION)) _ZPosition = asNumber(attributeOf(a, Z_POSITION, "_ZPosition"));
}

void Design_695_695_DropItem::_event_ActorAny(Ref<Collision>) {
  if (!behaviorEnabled()) return;
  Actor* other = Actor::getLastCollidedActor();
  if (!other || !other->hasBehavior("Attacking Actor")) return;
  // What is kept is the actor named by the collided one, not the collided one itself. A later hit
  // replaces it, so the last attacker before the run gives the bonus.
  _AttackingActor = ActorRef::fromDynamic(attributeOf(*other, "Attacking Actor", "_AttackingActor"));
}

// ---- a run ----

void Design_695_695_DropItem::_customEvent_Drop() {
  _CurrentWait = 0;
  _ConditionalDropIndex = -1;
  _UsedIndexes = newList();
  // Without individual chances this one number is compared with every entry, so a low roll can let
  // several entries win together.
  _GeneratedNumber = Script::randomFloatBetween(0, 100);
  trace("====Drop Debug for: " + self().toString(), "_customEvent_Drop");
  for (std::size_t i = 0; i < sizeOf(_Drops); ++i) {
    ArrayRef e = listOf((*_Drops)[i]);
    // Advanced before any entry can be skipped, so it stays equal to the entry's position.
    // Imported entries follow the actor's own: after two own entries, the first imported one has
    // index 2.
    _ConditionalDropIndex += 1;
    trace("Checked Drop: " + textOf((*_Drops)[i]), "_customEvent_Drop");
    trace("Drop Index: " + pieceText(e, 1) + ", Occupied: " + shown(listContains(_UsedIndexes, piece(e, 1))),
          "_customEvent_Drop");
    trace("Generated Number: " + textOf(Dynamic(_GeneratedNumber)), "_customEvent_Drop");
    if (blockedByCondition()) continue;
    tryEntry(e);
    // Not reached for a blocked entry, so the number rolled for it passes on to the next one.
    if (_IndividualChances) _GeneratedNumber = Script::randomFloatBetween(0, 100);
  }
}

// Comparisons with a value that is no number fail, so they never block.
bool Design_695_695_DropItem::blockedByCondition() {
  // The condition is found by the entry's position as text and holds a name, where to read it
  // ("Global" for a game attribute, otherwise an actor value), the comparison and the target. An
  // entry without a condition is not blocked.
  ArrayRef c = listOf(entryOf(_ConditionalDropMap, textOf(Dynamic(_ConditionalDropIndex))));
  if (!c) return false;
  const std::string name = pieceText(c, 0);
  _RetrievedValue = pieceText(c, 1) == "Global" ? textOf(gameAttribute(name)) : textOf(self().getActorValue(name));
  const std::string op = pieceText(c, 2), target = pieceText(c, 3);
  const double value = asNumber(_RetrievedValue.toDynamic()), goal = pieceNumber(c, 3);
  // Each test is the opposite of its name, and a value equal to the goal passes both of the
  // numeric ones: "Smaller" with 5 lets 5 through and blocks 6. "Equal" and "Different" compare
  // texts, so "5" and "5.0" are different.
  const bool blocked = (op == "Smaller" && value > goal) || (op == "Greater" && goal > value) ||
                       (op == "Equal" && _RetrievedValue.str() != target) ||
                       (op == "Different" && _RetrievedValue.str() == target);
  if (blocked)
    trace("Blocked by Value: Name: " + name + "/Value: " + _RetrievedValue.str() + "/Target: " + target,
          "_customEvent_Drop");
  return blocked;
}

void Design_695_695_DropItem::tryEntry(const ArrayRef& e) {
  const std::string index = pieceText(e, 1);
  // An index can be won once in a run, so of several entries sharing it the earliest winner shuts
  // out the rest. Entries with "-" take no index and are not limited this way.
  if (index != "-" && listContains(_UsedIndexes, piece(e, 1))) {
    trace("Drop Index already used.", "_customEvent_Drop");
    return;
  }
  _ModifierValue = attackerBonus(e);
  // An attacker's bonus of 10, a global one of 5 and an entry chance of 25 make 40, which wins on
  // any roll up to and including 40.
  const double total = _ModifierValue + _UsedGlobalModifier + pieceNumber(e, 3);
  trace("Attacker Drop Modifier: " + textOf(Dynamic(_ModifierValue)), "_customEvent_Drop");
  trace("Global Drop Modifier: " + textOf(Dynamic(_UsedGlobalModifier)), "_customEvent_Drop");
  trace("Total Drop Chance: " + textOf(Dynamic(_GeneratedNumber)) + "/" + textOf(Dynamic(total)), "_customEvent_Drop");
  // Written as a negated comparison so that a total that is not a number loses instead of winning.
  if (!(total >= _GeneratedNumber)) return;
  trace("Drop successful", "_customEvent_Drop");
  if (index != "-") _UsedIndexes->push_back(piece(e, 1));
  // The delay is taken now, before the next line changes it for the following winner. The entry is
  // captured by value, as the timer runs after this call has returned.
  after(whole(_CurrentWait * 1000), [this, e] { createDrops(e); });
  // Replaced, not added up: if the first two winners hold 0.5 and 1, the first is created at once,
  // the second after 0.5 seconds and the third after 1 second, all counted from the run.
  _CurrentWait = pieceNumber(e, 4);
}

double Design_695_695_DropItem::attackerBonus(const ArrayRef& e) {
  // The presence check has to stay first, since the last test goes through the actor reference.
  if (!isPresent(_AttackingActor) || pieceText(e, 2) == "-" || !_AttackingActor->hasBehavior("Combat Statistics"))
    return 0;
  const Dynamic answer = sayBlock(*_AttackingActor, "Combat Statistics", "GetCombatStatistic",
                                  runtime::makeArray({Dynamic(pieceText(e, 2))}));
  return asNumber(answer);
}

// ---- the dropped actors ----

void Design_695_695_DropItem::createDrops(const ArrayRef& e) {
  trace("Created Drop Actor Type: " + pieceText(e, 0) + ", Amount: " + textOf(Dynamic(pieceNumber(e, 5))),
        "_customEvent_Drop");
  const std::int32_t n = whole(pieceNumber(e, 5));
  // An amount of 3 with 0.5 seconds between copies creates them after 0, 500 and 1000 ms. An
  // amount of zero or less creates none.
  for (std::int32_t k = 0; k < n; ++k)
    after(whole(static_cast<double>(k) * pieceNumber(e, 6) * 1000), [this, e] { createOne(e); });
}

void Design_695_695_DropItem::createOne(const ArrayRef& e) {
  Script::ActorType type = Script::getActorTypeByName(pieceText(e, 0));
  if (!type) {
    zorbyne::utils::Log::warn("Drop Item: no actor type named \"" + pieceText(e, 0) + "\"");
    return;
  }
  Actor& d = self();
  // The position and layer are read when the timer fires, so copies from a dropper that still
  // moves start from different places.
  Actor* a = Script::createRecycledActorOnLayer(type, d.getX(), d.getY(), gameEngine().getLayerById(d.getLayerID()));
  if (!a) return;
  a->setAnimation(pieceText(e, 12));
  // "Center" lines up the two centres; any other piece is read as an offset from the dropper's x.
  // The y below works the same way.
  if (pieceText(e, 7) == "Center") {
    a->setXCenter(d.getXCenter());
  } else {
    a->setX(d.getX() + pieceNumber(e, 7));
  }
  if (pieceText(e, 8) == "Center") {
    a->setYCenter(d.getYCenter());
  } else {
    a->setY(d.getY() + pieceNumber(e, 8));
  }
  a->applyImpulseInDirection(Script::randomInt(whole(pieceNumber(e, 10)), whole(pieceNumber(e, 11))),
                             pieceNumber(e, 9));
  // The item starts at the dropper's last known height, as read by _customEvent_Get.
  if (a->hasBehavior(Z_POSITION)) setBehaviorField(a, Z_POSITION, "_ZPosition", _ZPosition);
  // An entry that ends before piece 13 leaves the item with the pick-up effects it already has.
  if (piece(e, 13).isNull() || !a->hasBehavior(PICK_UP)) return;
  // The list is copied before it grows and copied again when it is set, so neither the item's
  // earlier list nor _DummyList is shared with the new one.
  _DummyList = copyList(listOf(attributeOf(*a, PICK_UP, "_PickUpEffects")));
  for (std::size_t i = 13; i < sizeOf(e); ++i) _DummyList->push_back(piece(e, i));
  setBehaviorField(a, PICK_UP, "_PickUpEffects", copyList(_DummyList));
}

}  // namespace scripts
