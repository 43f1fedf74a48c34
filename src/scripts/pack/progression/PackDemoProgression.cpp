// The progression demo, one step at a time, as a player would play it.
#include "scripts/pack/progression/PackDemoProgression.h"

#include <algorithm>

#include "runtime/Convert.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

constexpr const char* SCREEN_MESSAGE = "Screen Message";
constexpr const char* HEALTH = "Health";

void show(Actor& actor, const std::string& text) {
  sayBlock(actor, SCREEN_MESSAGE, "ScreenMessage", runtime::makeArray({text}));
}

bool overlaps(Actor& a, Actor& b) {
  return a.getX() < b.getX() + b.getWidth() && b.getX() < a.getX() + a.getWidth() &&
         a.getY() < b.getY() + b.getHeight() && b.getY() < a.getY() + a.getHeight();
}

}  // namespace

// ---- the driver ----

void PackDemoProgression::init() {
  if (Actor* foe = firstLiveActorNamed(textOf(_FoeType))) {
    _FoeX = foe->getX();
    _FoeY = foe->getY();
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updated"));
}

void PackDemoProgression::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  _controls.nextStep();
  Actor* hero = firstLiveActorNamed(textOf(_HeroType));
  if (!hero) return;
  _Step += 1;
  if (_Step == 5) sayBlock(*hero, "Use Skill", "TeachSkill", runtime::makeArray({_Skill.toDynamic()}));
  if (std::fmod(_Step, _SkillEvery) == 40 && !demoHandedOver()) _controls.tap(textOf(_SkillControl));
  dropLoot(*hero);
  // The difficulty is the player's to choose: from the hand-over the driver's stays unchosen.
  if (_Step == _HardAt && !demoHandedOver()) {
    sayBlock(*hero, "Difficulty Mode", "ChangeDifficulty", runtime::makeArray({_HardMode.toDynamic()}));
    show(*hero, "Difficulty: " + textOf(_HardMode));
  }
  // A new foe for the next throw.
  if (std::fmod(_Step, _SkillEvery) == 0 && !firstLiveActorNamed(textOf(_FoeType)))
    if (const auto type = actorTypeNamed(textOf(_FoeType))) createRecycledActor(type, _FoeX, _FoeY, FRONT);
}

void PackDemoProgression::_customEvent_DemoHandedOver() {
  if (Actor* hero = firstLiveActorNamed(textOf(_HeroType))) sayEvent(*hero, "Pack Demo Skill", DEMO_HANDED_OVER);
}

// A defeated foe leaves what its awards put into its inventory, and so holds none of
// it any more: its inventory lives on in a game attribute, which the next foe takes
// over, and a loot left in it would be dropped again with the next foe's.
void PackDemoProgression::dropLoot(Actor& hero) {
  Actor* foe = firstLiveActorNamed(textOf(_FoeType));
  if (!foe || asNumber(attributeOf(*foe, HEALTH, "_CurrentHealth")) > 0) return;
  const double amount = asNumber(sayBlock(*foe, "Inventory", "GetAmount", runtime::makeArray({_Loot.toDynamic()})));
  if (!(amount > 0)) return;
  sayBlock(*foe, "Inventory", "EraseItem", runtime::makeArray({_Loot.toDynamic()}));
  const double x = foe->getX(), y = foe->getY();
  recycleActor(foe);
  // Only the newest drop stays on the ground: the demo runs for as long as it is left.
  if (Actor* earlier = firstLiveActorNamed(textOf(_LootType))) recycleActor(earlier);
  if (const auto type = actorTypeNamed(textOf(_LootType))) createRecycledActor(type, x, y, FRONT);
  show(hero, "The foe dropped " + runtime::formatNumber(amount) + " " + textOf(_Loot) + "!");
}

// ---- the skill ----

void PackDemoSkill::init() { addListener(self().whenUpdated, handler("_event_Updated")); }

void PackDemoSkill::say(const std::string& text) { show(self(), text); }

// The skill costs its status and waits out its cooldown before it can be used again.
void PackDemoSkill::_customEvent_Fireball() {
  if (_withdrawn) {
    _withdrawn = false;
    return;
  }
  Actor& a = self();
  if (_Cooldown > 0) return say("Cooling down");
  const Dynamic cost = textOf(_CostStatus);
  const double have = asNumber(sayBlock(a, "Character Status", "GetCharacterStatus", runtime::makeArray({cost})));
  if (!(have >= _Cost)) return say("Not enough " + textOf(_CostStatus));
  sayBlock(a, "Character Status", "AddPermanentCharacterStatusModifier", runtime::makeArray({cost, -_Cost}));
  _Spent += _Cost;
  _Cooldown = _CooldownSteps;
  _Uses += 1;
  if (!_ShotType) return;
  if (isPresent(_Shot)) recycleActor(_Shot.get());
  _Shot = createRecycledActor(_ShotType, a.getX() + a.getWidth(), a.getY() + a.getHeight() / 2 - 4, FRONT);
}

void PackDemoSkill::_customEvent_DemoHandedOver() {
  _withdrawn = asBoolean(attributeOf(self(), "Use Skill", "_SkillShortcutUsed"));
  if (!isPresent(_Shot)) return;
  recycleActor(_Shot.get());
  _Shot = nullptr;
}

void PackDemoSkill::regain() {
  _Steps += 1;
  if (_Spent < 1 || _RegainEvery <= 0 || std::fmod(_Steps, _RegainEvery) != 0) return;
  _Spent -= 1;
  sayBlock(self(), "Character Status", "AddPermanentCharacterStatusModifier",
           runtime::makeArray({textOf(_CostStatus), 1.0}));
}

void PackDemoSkill::_event_Updated(double) {
  if (!behaviorEnabled()) return;
  _Cooldown = std::max(0.0, _Cooldown - 1);
  regain();
  if (!isPresent(_Shot)) return;
  _Shot->setX(_Shot->getX() + _ShotSpeed);
  if (const auto type = actorTypeNamed(textOf(_TargetType)))
    for (Actor& target : LiveActors(getActorsOfType(type)))
      if (overlaps(*_Shot, target)) return hit(target);
  if (_Shot->getX() > 2000) {
    recycleActor(_Shot.get());
    _Shot = nullptr;
  }
}

// The damage is the thrower's least attack, at least 1; the target's awards learn who hit it.
void PackDemoSkill::hit(Actor& target) {
  Actor& a = self();
  recycleActor(_Shot.get());
  _Shot = nullptr;
  const double attack =
      asNumber(sayBlock(a, "Combat Statistics", "GetCombatStatistic", runtime::makeArray({"MinAttack"})));
  const double damage = std::max(1.0, attack);
  if (target.hasBehavior(HEALTH))
    target.setValue(HEALTH, "_CurrentHealth", asNumber(attributeOf(target, HEALTH, "_CurrentHealth")) - damage);
  if (target.hasBehavior("Awards when Defeated"))
    target.setValue("Awards when Defeated", "_AttackingActor", Dynamic(&a));
}

}  // namespace scripts
