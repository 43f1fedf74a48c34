// "Awards when Defeated": hits are recorded while the actor lives; the first update
// step that finds it defeated with a living attacker hands out every award that
// passes its chance, one random number deciding them all.
#include "scripts/pack/progression/AwardswhenDefeated.h"

#include "runtime/Convert.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Collisions and update steps meet in two attributes: a collision finds who is behind a hit and
// stores it in _AttackingActor and in the list of attackers, and the step reads both once health
// is gone. Each award entry is an array of pieces, checked for group, then chance, then handed to
// award. The receiving behaviours are reached by messages, so this code keeps no totals itself.
// After a defeat _HandledAwards blocks further awards until the reset event clears it.
constexpr const char* HEALTH = "Health";
constexpr const char* IFF = "Identifier Friend or Foe";
constexpr const char* ATTACKING_ACTOR = "Attacking Actor";

}  // namespace

// Pieces are group, chance, modifier statistic and kind, followed by what the kind needs. For
// experience these are a name, an amount and optionally "Divide" or "Share".
ArrayRef Design_696_696_AwardswhenDefeated::defaultAwards() {
  return runtime::makeArray({"-,100,DropModifier,Experience,Level,10", "-,100,DropModifier,Money,Modify,10",
                             "-,100,DropModifier,Item,Name,Amount", "0,50,DropModifier,Item,Name,Amount"});
}

// ---- set-up ----

void Design_696_696_AwardswhenDefeated::init() {
  if (!_AwardsList) _AwardsList = newList();
  if (!isEmptyText(_GlobalAwardsListName)) {
    const std::string name = textOf(_GlobalAwardsListName);
    const Dynamic more = Script::getGameAttribute(name);
    // Appended before the loop below, so global entries are split along with the actor's own.
    if (ArrayRef list = listOf(more)) _AwardsList->insert(_AwardsList->end(), list->begin(), list->end());
    else if (!more.isNull()) savedDataWarning("the awards list " + name, more, "not added");
  }
  _ListofAttackingActors = newList();
  _UsedIndexes = newList();
  for (Dynamic& entry : *_AwardsList) entry = split(textOf(entry), ",");
  addListener(self().whenUpdated, handler("_event_Updated"));
  addListener(self().whenCollided, handler("_event_ActorAny"));
}

void Design_696_696_AwardswhenDefeated::_customEvent_Get() {
  Actor& a = self();
  // Without a Health behaviour the old value stays, 0 by default, which the update step reads as
  // defeated.
  if (a.hasBehavior(HEALTH)) _CurrentHealth = asNumber(attributeOf(a, HEALTH, "_CurrentHealth"));
  if (a.hasBehavior(IFF)) _IFF = textOf(attributeOf(a, IFF, "_IFF"));
}

void Design_696_696_AwardswhenDefeated::_customEvent_ResetAwards() {
  keepContainers();
  _HandledAwards = false;
  // Without this, a reset while health is still 0 would hand out the awards again at the next
  // step; now a new hit is needed first.
  _AttackingActor = nullptr;
  if (_UsedIndexes) _UsedIndexes->clear();
}

void Design_696_696_AwardswhenDefeated::keepContainers() {
  keep(_AwardsList);
  keep(_UsedIndexes);
  keep(_ListofAttackingActors);
}

// ---- hits ----

void Design_696_696_AwardswhenDefeated::_event_ActorAny(Ref<Collision>) {
  keepContainers();
  if (!behaviorEnabled()) return;
  Actor* other = Actor::getLastCollidedActor();
  if (!other) return;
  // What collided may only carry a reference to its attacker, as a projectile would. A stomping
  // actor is tested second and is itself the attacker.
  if (other->hasBehavior(ATTACKING_ACTOR))
    _AttackingActor = ActorRef::fromDynamic(attributeOf(*other, ATTACKING_ACTOR, "_AttackingActor"));
  if (other->hasBehavior("Stomp Attack")) _AttackingActor = other;
  if (!isPresent(_AttackingActor)) return;
  const Dynamic attacker(_AttackingActor.get());
  // Each attacker is listed once, however often it hits, so that a divided award counts heads and
  // not hits.
  if (listContains(_ListofAttackingActors, attacker)) return;
  // A hit from the same side does not count.
  if (_AttackingActor->hasBehavior(IFF) && textOf(attributeOf(*_AttackingActor, IFF, "_IFF")) == textOf(_IFF)) return;
  _ListofAttackingActors->push_back(attacker);
}

// ---- the defeat ----

void Design_696_696_AwardswhenDefeated::_event_Updated(double) {
  keepContainers();
  if (!behaviorEnabled()) return;
  _customEvent_Get();
  // Written as a negated test so that a health that is not a number does not count as a defeat.
  if (!(_CurrentHealth <= 0) || _HandledAwards || !isPresent(_AttackingActor)) return;
  // Set before any message goes out, so the awards cannot start a second time.
  _HandledAwards = true;
  _GeneratedNumber = Script::randomFloatBetween(0, 100);
  for (std::size_t i = 0; i < _AwardsList->size(); ++i) {
    ArrayRef e = listOf((*_AwardsList)[i]);
    // An entry added as text after the set-up is split here.
    if (!e) e = split(textOf((*_AwardsList)[i]), ",");
    const std::string group = pieceText(e, 0);
    // Entries with the same group exclude one another: the first to pass takes the group. With
    // "0,50" before "0,100", a roll of 40 gives the first and a roll of 70 the second.
    if (group != "-" && listContains(_UsedIndexes, group)) continue;
    _ModifierValue = 0;
    if (pieceText(e, 2) != "-" && _AttackingActor->hasBehavior("Combat Statistics"))
      _ModifierValue = asNumber(
          sayBlock(*_AttackingActor, "Combat Statistics", "GetCombatStatistic", runtime::makeArray({pieceText(e, 2)})));
    // The modifier adds to the chance: chance 30 fails a roll of 40, but with a modifier of 15 it
    // reaches 45 and passes.
    if (pieceNumber(e, 1) + _ModifierValue < _GeneratedNumber) continue;
    if (group != "-") _UsedIndexes->push_back(group);
    award(e);
    // An award's message may end the attacker; the others go to nobody then.
    if (!isPresent(_AttackingActor)) return;
  }
}

// The caller has checked that the attacker is present, which the money and experience branches
// rely on. An unknown kind gives nothing.
void Design_696_696_AwardswhenDefeated::award(const ArrayRef& e) {
  const std::string kind = pieceText(e, 3);
  if (kind == "Experience") {
    awardExperience(e);
  } else if (kind == "Money") {
    const std::string how = pieceText(e, 4);
    if (how == "Modify" || how == "Multiply")
      sayBlock(*_AttackingActor, "Money", how == "Modify" ? "ModifyMoney" : "MultiplyMoney",
               runtime::makeArray({pieceNumber(e, 5)}));
  } else if (kind == "Item") {
    sayBlock(self(), "Inventory", "AddItem", runtime::makeArray({pieceText(e, 4), pieceNumber(e, 5)}));
  }
}

// An actor without a Health behaviour is not healthy here and so receives no experience.
bool Design_696_696_AwardswhenDefeated::healthy(Actor& actor) {
  return actor.hasBehavior(HEALTH) && asNumber(attributeOf(actor, HEALTH, "_CurrentHealth")) > 0;
}

// "Divide" shares the amount among every attacker listed, "Share" gives each the
// whole of it; otherwise the attacking actor alone receives it.
void Design_696_696_AwardswhenDefeated::awardExperience(const ArrayRef& e) {
  const std::string how = pieceText(e, 6);
  _ExperienceModifier = pieceText(e, 5);
  if (how == "Divide" || how == "Share") {
    // An amount of 90 with three attackers listed gives 30 each. The divisor is the whole list,
    // including those skipped below. With an empty list the loop does not run, so the result of
    // dividing by zero is not sent.
    if (how == "Divide")
      _ExperienceModifier =
          runtime::formatNumber(pieceNumber(e, 5) / static_cast<double>(_ListofAttackingActors->size()));
    for (std::size_t i = 0; i < _ListofAttackingActors->size(); ++i) {
      ActorRef each = ActorRef::fromDynamic((*_ListofAttackingActors)[i]);
      // A listed attacker may have gone or been defeated since its hit.
      if (!isPresent(each) || !healthy(*each)) continue;
      sayBlock(*each, "Experience", "ModifyExperience",
               runtime::makeArray({pieceText(e, 4), textOf(_ExperienceModifier)}));
    }
    return;
  }
  if (healthy(*_AttackingActor))
    sayBlock(*_AttackingActor, "Experience", "ModifyExperience",
             runtime::makeArray({pieceText(e, 4), textOf(_ExperienceModifier)}));
}

}  // namespace scripts
