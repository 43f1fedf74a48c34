// "Item Pick Up", "Drop Item" and "Equipment": the touch and its delay, every
// pick-up effect with the field order of its kind, unique items, drop chances,
// indexes, conditions, timing and placing, and equipment applied and undone exactly.
#include <gtest/gtest.h>

#include "PackCourse.h"
#include "platform/bitmap/BitmapData.h"
#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/pack/dialogs/ScreenMessage.h"
#include "scripts/pack/items/DropItem.h"
#include "scripts/pack/items/Equipment.h"
#include "scripts/pack/items/Inventory.h"
#include "scripts/pack/items/ItemPickUp.h"
#include "scripts/pack/items/Money.h"
#include "scripts/pack/items/PackDemoItems.h"
#include "scripts/pack/progression/CharacterStatus.h"
#include "scripts/pack/progression/CombatStatistics.h"
#include "scripts/pack/time/TimeCount.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/engine/Engine.h"

namespace scripts {

// Stands for the behaviours of other areas that the items talk to: it records every
// message with its arguments, and answers a combat statistic.
class PackItemsReceiverStub : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(PackItemsReceiverStub)
  // As "Z Position": the actors at the same depth.
  SKV_SCRIPT_ATTRIBUTE(runtime::ArrayRef, _ZCollisionsList, "Z Collisions List", nullptr);
  // Both fields are static, so every copy of the stub on every actor writes to one log in order of
  // arrival, and the log outlives a Game. The scene helpers therefore clear it before they build,
  // and a test that looks at one action clears it again just before that action.
  static inline std::vector<std::string> heard;
  static inline double statistic = 0;
  // The actor type leads each line so that a test can tell who was addressed: with the same
  // preset, "702 SetParticlePreset Glow,true" went to the item and "700 SetParticlePreset
  // Glow,true" to the player.
  void note(const std::string& what) { heard.push_back(std::to_string(self().typeID) + " " + what); }
  static std::string n(double v) { return runtime::formatNumber(v); }
  // The amount arrives as text and is recorded untouched, unlike the numeric arguments below,
  // which go through n(). The expected "5.5" for an effect written "5.50" is therefore the work of
  // the sending side, not of this stub.
  void _customBlock_ModifyExperience(const Text& type, const Text& amount) {
    note("ModifyExperience " + type.str() + "," + amount.str());
  }
  SKV_METHOD(_customBlock_ModifyExperience);
  void _customBlock_AddPermanentCharacterStatusModifier(const Text& status, double value) {
    note("AddPermanent " + status.str() + "," + n(value));
  }
  SKV_METHOD(_customBlock_AddPermanentCharacterStatusModifier);
  // The log keeps the order of the parameters, index, time, value, which is not the order of the
  // effect's own text. "Apply Modifier,Strength,3,1,10" has the value first and is heard as
  // "Strength,1,10,3".
  void _customBlock_AddTemporaryCharacterStatusModifier(const Text& status, double index, double time, double value) {
    note("AddTemporary " + status.str() + "," + n(index) + "," + n(time) + "," + n(value));
  }
  SKV_METHOD(_customBlock_AddTemporaryCharacterStatusModifier);
  void _customBlock_RemoveTemporaryCharacterStatusModifier(const Text& status, double index) {
    note("RemoveTemporary " + status.str() + "," + n(index));
  }
  SKV_METHOD(_customBlock_RemoveTemporaryCharacterStatusModifier);
  void _customBlock_TeachSkill(const Text& skill) { note("TeachSkill " + skill.str()); }
  SKV_METHOD(_customBlock_TeachSkill);
  void _customBlock_SetEquipment(const Text& slot, const Text& id) {
    note("SetEquipment " + slot.str() + "," + id.str());
  }
  SKV_METHOD(_customBlock_SetEquipment);
  void _customBlock_SetParticlePreset(const Text& key, bool on) {
    note("SetParticlePreset " + key.str() + "," + (on ? "true" : "false"));
  }
  SKV_METHOD(_customBlock_SetParticlePreset);
  void _customBlock_ActorAuraPreset(const Text& key, bool on) {
    note("ActorAuraPreset " + key.str() + "," + (on ? "true" : "false"));
  }
  SKV_METHOD(_customBlock_ActorAuraPreset);
  void _customBlock_AfterImagePreset(const Text& key, bool on) {
    note("AfterImagePreset " + key.str() + "," + (on ? "true" : "false"));
  }
  SKV_METHOD(_customBlock_AfterImagePreset);
  void _customBlock_SwapColorMode(const Text& key) { note("SwapColorMode " + key.str()); }
  SKV_METHOD(_customBlock_SwapColorMode);
  // Answers the same number whatever statistic is asked for. The name is only visible in the log,
  // so a test has to check both the effect of the number and the recorded line.
  double _customBlock_GetCombatStatistic(const Text& name) {
    note("GetCombatStatistic " + name.str());
    return statistic;
  }
  SKV_METHOD(_customBlock_GetCombatStatistic);
  void _customEvent_StatisticsLogic() { note("StatisticsLogic"); }
  SKV_METHOD(_customEvent_StatisticsLogic);
  void _customEvent_Cheer() { note("Cheer"); }
  SKV_METHOD(_customEvent_Cheer);
};

}  // namespace scripts

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using runtime::Dynamic;
using scripts::PackItemsReceiverStub;
using PickUp = scripts::Design_694_694_ItemPickUp;
using Inventory = scripts::Design_662_662_Inventory;
using Money = scripts::Design_664_664_Money;
using Drop = scripts::Design_695_695_DropItem;
using Equipment = scripts::Design_691_691_Equipment;

constexpr int PLAYER = 700, ITEM = 702, SPARK = 704;
constexpr const char* PICK_UP = "scripts.Design_694_694_ItemPickUp";
constexpr const char* STUB = "scripts.PackItemsReceiverStub";

// The behaviours of other areas the items address, all played by the stub.
const char* const RECEIVERS[] = {"Experience", "Character Status", "Use Skill",   "Equipment",        "New Particles",
                                 "Color Swap", "Actor Aura",       "After Image", "Combat Statistics"};

// Puts nine separate copies of the stub on the type, one under each name. A block sent to a named
// behaviour is heard once, while an event sent to the whole actor is heard nine times.
gamekit::ActorTypeSpec& withReceivers(gamekit::ActorTypeSpec& t) {
  for (const char* name : RECEIVERS) t.behavior(STUB, {}, name);
  return t;
}

// A player standing on the ground (group Players) in an item (a sensor of group
// Actors), with an inventory and money; the scene counts time.
struct ItemScene {
  // The builder stays open to the tests, which add game attributes and further behaviours to it
  // after construction. That has to happen before Game::build(scene.s), because the game is made
  // from what the builder holds then.
  SceneBuilder s;
  gamekit::Placement player, item;
  // With withPlayer false the player's type is still declared but none is placed, and the
  // placement in player stays at its default, so it must not be used to look up an actor.
  explicit ItemScene(Values item_values, bool withPlayer = true) {
    PackItemsReceiverStub::heard.clear();
    PackItemsReceiverStub::statistic = 0;
    runtime::Registry::global().add<PackItemsReceiverStub>();
    // The row of tiles is the floor: the player's bottom edge at 176 + 16 = 192 rests on the top
    // of row 12, so gravity does not carry it away from the item during the test.
    s.tiles({"###########################"}, 12);
    s.behavior("scripts.Design_666_666_TimeCount",
               {{"Timer Settings", Value::list({"0/Time Up/T/Never/-/-/Hide/:/:"})}, {"Active Timers", ""}},
               "Time Count");
    auto& p = s.actorType(PLAYER).size(16, 16).group(0).fixedRotation();
    p.behavior("scripts.Design_662_662_Inventory", {}, "Inventory");
    p.behavior("scripts.Design_664_664_Money", {{"Create Display", false}}, "Money");
    withReceivers(p);
    auto& i = s.actorType(ITEM).size(16, 16).group(3).body("static").sensor();
    i.behavior(PICK_UP, std::move(item_values), "Item Pick Up");
    i.behavior(STUB, {}, "New Particles").behavior(STUB, {}, "Color Swap");
    s.actorType(SPARK).name("Spark").size(8, 8).group(3).ignoreGravity().sensor().animations({"Glow", "Dim"});
    // Both are placed at the same point, so they overlap from the first step on. What the tests
    // measure is thus the item's own rules, delay, depth or switch, and not the time it takes to
    // walk there.
    if (withPlayer) player = s.place(PLAYER, 108, 176);
    item = s.place(ITEM, 108, 176);
  }
};

Value effects(std::vector<std::string> texts) {
  std::vector<Value> v(texts.begin(), texts.end());
  return Value::list(v);
}

TEST(ItemPickUp, ATouchAfterTheDelayPicksUpOnceThenTheItemFadesAndGoes) {
  ItemScene scene({{"Pick Up Effects", effects({"Add Item,Apple,2", "Modify Money,5"})}});
  auto game = Game::build(scene.s);
  Actor& player = *game->actor(scene.player);
  Actor& item = *game->actor(scene.item);
  auto& pickUp = game->script<PickUp>(item);
  auto& inventory = game->script<Inventory>(player);
  // A step is 10 ms, so nine steps end at 0.09 s, just short of the delay. The loop below then
  // allows until step 11 for the pick-up, and its limit of 20 keeps a pick-up that does not come
  // from hanging the test.
  game->step(9);
  EXPECT_FALSE(pickUp._Done);  // 0.1 s of delay: touches do not count yet
  int steps = 9;
  while (!pickUp._Done && steps < 20) game->step(), ++steps;
  EXPECT_LE(steps, 11);
  EXPECT_EQ(pickUp._CollidedActor.get(), &player);
  EXPECT_EQ(inventory._customBlock_GetAmount("Apple"), 2);  // once, though the touch goes on
  EXPECT_EQ(game->script<Money>(player)._CurrentMoney, 5);
  // Unique by default: the scene's name and the item's text form are remembered.
  EXPECT_EQ(runtime::toText(game->gameAttribute("CollectedItems")), "[" + pickUp._UsedName.str() + "]");
  // The item outlives its pick-up by about half a second: it must still be alive 49 steps after
  // the one that set _Done and gone by the 51st. Changing the length of the fade means changing
  // both numbers.
  game->step(49);
  EXPECT_TRUE(item.isAlive());
  game->step(2);
  EXPECT_FALSE(item.isAlive());
  gamekit::expectNoErrors(*game);
}

TEST(ItemPickUp, ACollectedUniqueItemDoesNotComeBackAndALiteralKeyIsShared) {
  ItemScene first({{"Items Global Value Name", "Found,Key"}, {"Pick Up Effects", effects({"Add Item,Key,1"})}});
  // The attribute already lists "Key" before the scene is built, and the item's setting
  // "Found,Key" names that attribute and that key, so the item counts as collected from the start.
  first.s.gameAttribute("Found", Value::list({"Key"}));
  auto game = Game::build(first.s);
  Actor* collected = game->actor(first.item);
  // No step has run yet, so the item must have been removed during the build. The lookup may give
  // null or an actor that is no longer alive, and either answer is accepted.
  EXPECT_TRUE(!collected || !collected->isAlive());
  game.reset();
  // Without a second part the item is not unique and its name is "null".
  ItemScene plain(Values{{"Items Global Value Name", "Found"}});
  auto again = Game::build(plain.s);
  auto& p = again->script<PickUp>(*again->actor(plain.item));
  EXPECT_EQ(p._UsedName, "null");
  again->step(20);
  EXPECT_TRUE(p._Done);
  // An item that is not unique leaves no record: the attribute was not declared, and it is still
  // null after the pick-up.
  EXPECT_TRUE(again->gameAttribute("Found").isNull());
}

TEST(ItemPickUp, EveryEffectKindSendsItsFieldsInItsOwnOrder) {
  struct Case {
    const char* effect;
    const char* heard;  // "<actor type> <message> <arguments>", or empty
  };
  // The kinds do not agree on field order, which is what the table pins down. "Set Equipment" has
  // the item before the slot but sends the slot first; "Particles" has the target before the
  // preset, "Color Swap" the colour before the target. "Self" is the item (702), while "Other" and
  // "Collided" both mean the toucher (700).
  const Case cases[] = {
      {"Modify Experience,Combat,5.50", "700 ModifyExperience Combat,5.5"},
      {"Apply Modifier,Strength,3,Permanent", "700 AddPermanent Strength,3"},
      {"Apply Modifier,Strength,3,1,10", "700 AddTemporary Strength,1,10,3"},
      {"Teach Skill,Fire", "700 TeachSkill Fire"},
      {"Set Equipment,Sword,Weapon", "700 SetEquipment Weapon,Sword"},
      {"Particles,Self,Glow", "702 SetParticlePreset Glow,true"},
      {"Particles,Other,Glow", "700 SetParticlePreset Glow,true"},
      {"Color Swap,Gold,Self", "702 SwapColorMode Gold"},
      {"Color Swap,Gold,Collided", "700 SwapColorMode Gold"},
      {"Trigger,Actor,Cheer", "700 Cheer"},
      {"Unknown Kind,1", ""},
  };
  // Each case gets its own scene and game, since an item is picked up only once. The constructor
  // of ItemScene also empties the log, so nothing heard in one case can pass for the next.
  for (const Case& c : cases) {
    ItemScene scene({{"Pick Up Effects", effects({c.effect})}, {"Items Global Value Name", "Found"}});
    auto game = Game::build(scene.s);
    // Fifteen steps are past the 0.1 s delay but well short of the item's removal, so both the
    // item and the toucher are there to receive their messages.
    game->step(15);
    std::vector<std::string> heard = PackItemsReceiverStub::heard;
    if (*c.heard) {
      // A trigger reaches every behaviour of the toucher, so each receiver hears it.
      const std::size_t times = std::string(c.effect).rfind("Trigger", 0) == 0 ? std::size(RECEIVERS) : 1;
      EXPECT_EQ(heard, std::vector<std::string>(times, c.heard)) << c.effect;
    } else {
      EXPECT_TRUE(heard.empty()) << c.effect;
    }
    gamekit::expectNoErrors(*game);
  }
}

TEST(ItemPickUp, AmountsTimersValuesActorsAndSceneEvents) {
  ItemScene scene(
      {{"Items Global Value Name", "Found"},
       {"Pick Up Effects",
        effects({"Add Item,Apple,1,3", "Add Item,Pear", "Modify Money,-5", "Modify Money,5,10", "Modify Timer,T,5",
                 "Set Value,Flag,-,Set,1", "Set Value,Count,-,Modify,10", "Set Value,Bag,anything,Add,x",
                 "Set Value,Row,List:2,Modify,4", "Set Value,Row,List:99999,Set,1", "Set Value,Tally,Map:gems,Modify,1",
                 "Trigger,Scene,Opened", "Create Actor,Spark,Dim,0,-8,Collided,270,0"})}});
  auto game = Game::build(scene.s);
  Actor& player = *game->actor(scene.player);
  Actor& item = *game->actor(scene.item);
  game->step(15);
  // "Apple,1,3" gives a range, so the amount is drawn and only its bounds can be tested. "Pear"
  // without an amount adds 0 but still opens a stack, hence the two checks on it below.
  const double apples = game->script<Inventory>(player)._customBlock_GetAmount("Apple");
  EXPECT_GE(apples, 1);
  EXPECT_LE(apples, 3);
  EXPECT_EQ(game->script<Inventory>(player)._customBlock_GetAmount("Pear"), 0);  // no amount adds 0
  EXPECT_EQ(game->script<Inventory>(player)._customBlock_GetStacks("Pear"), 1);
  // The two money effects add up in order: -5, then a draw from 5 to 10, gives 0 to 5. The upper
  // bound also shows that the purse may pass below zero on the way, because a purse stopped at 0
  // would end between 5 and 10.
  const double money = game->script<Money>(player)._CurrentMoney;
  EXPECT_GE(money, 0);
  EXPECT_LE(money, 5);
  EXPECT_EQ(game->sceneScript<scripts::Design_666_666_TimeCount>()._TimersMap->get("T"), Dynamic(5.0));
  // "Set" stores the field as the text "1", while "Modify" works on numbers and starts an
  // attribute that does not exist at 0, so Count becomes 0 + 10.
  EXPECT_EQ(game->gameAttribute("Flag"), Dynamic("1"));
  EXPECT_EQ(game->gameAttribute("Count"), Dynamic(10.0));
  // "Add" on an attribute that is not there yet makes a list and puts the text in it.
  EXPECT_EQ(runtime::toText(game->gameAttribute("Bag")), "[x]");
  EXPECT_EQ(runtime::toText(game->gameAttribute("Row")), "[null,null,4]");  // the huge index refused
  // The map form does the same with a key: neither the map nor "gems" existed, so both are made
  // and the count goes from 0 to 1.
  EXPECT_EQ(game->gameAttribute("Tally").getMap()->get("gems"), Dynamic(1.0));
  bool opened = false;
  // An effect names the event without its prefix: "Trigger,Scene,Opened" must appear in the
  // message log as "_customEvent_Opened", addressed to the scene and not to an actor.
  for (const auto& m : game->messages()) opened |= m.to == "scene" && m.message == "_customEvent_Opened";
  EXPECT_TRUE(opened);
  ASSERT_EQ(game->actorsOfType(SPARK).size(), 1u);
  Actor& spark = *game->actorsOfType(SPARK).front();
  // The new actor's left edge, not its centre, lies on the item's centre: the item at x 108 is 16
  // wide, so the spark's x is 116. Downwards it is 176 + 8 - 8 = 176. It ignores gravity, so it is
  // still there when checked.
  EXPECT_EQ(spark.getX(), item.getXCenter());
  EXPECT_EQ(spark.getY(), item.getYCenter() - 8);
  EXPECT_EQ(spark.getAnimation(), "Dim");
  gamekit::expectNoErrors(*game);
}

TEST(ItemPickUp, WithDepthsOnlyATouchAtTheItemsDepthCounts) {
  ItemScene scene({{"Pick Up Effects", effects({"Teach Skill,Fire"})}, {"Items Global Value Name", "Found"}});
  // Having a behaviour called "Z Position" is what makes the item look at depth; the other tests
  // have none and accept any touch. The stub plays it through its list attribute alone.
  scene.s.actorType(ITEM).behavior(STUB, {}, "Z Position");
  scene.s.actorType(PLAYER).behavior(STUB, {}, "Z Position");
  auto game = Game::build(scene.s);
  Actor& item = *game->actor(scene.item);
  auto& p = game->script<PickUp>(item);
  // The item carries several copies of the stub, so the right one has to be fetched by its
  // behaviour name; the list set on another copy would not be read.
  auto& depth = scripts::behavior<PackItemsReceiverStub>(&item, "Z Position");
  // An empty list means that nobody shares the item's depth. The player overlaps the item for 20
  // steps, twice the delay, and still must not pick it up.
  depth._ZCollisionsList = runtime::makeArray({});
  game->step(20);
  EXPECT_FALSE(p._Done);
  depth._ZCollisionsList = runtime::makeArray({runtime::toDynamic(game->actor(scene.player))});
  game->step(2);
  EXPECT_TRUE(p._Done);
  gamekit::expectNoErrors(*game);
}

TEST(ItemPickUp, WithoutPickUpOnCollisionATouchOnlyRecordsTheToucher) {
  ItemScene scene({{"Pick Up on Collision", false}, {"Pick Up Effects", effects({"Teach Skill,Fire"})}});
  auto game = Game::build(scene.s);
  auto& p = game->script<PickUp>(*game->actor(scene.item));
  game->step(20);
  EXPECT_FALSE(p._Done);
  EXPECT_EQ(p._CollidedActor.get(), game->actor(scene.player));
  // The event does the pick-up at once, on the toucher recorded earlier: the log is read on the
  // next line without a step between.
  game->actor(scene.item)->shout("_customEvent_ItemPickUp", nullptr);
  EXPECT_EQ(PackItemsReceiverStub::heard, std::vector<std::string>{"700 TeachSkill Fire"});
  game.reset();
  // Told before any touch: effects on the toucher are skipped, the others run.
  ItemScene alone({{"Pick Up Effects", effects({"Teach Skill,Fire", "Set Value,Flag,-,Set,on"})}}, false);
  auto g2 = Game::build(alone.s);
  g2->actor(alone.item)->shout("_customEvent_ItemPickUp", nullptr);
  EXPECT_TRUE(PackItemsReceiverStub::heard.empty());
  EXPECT_EQ(g2->gameAttribute("Flag"), Dynamic("on"));
  gamekit::expectNoErrors(*g2);
}

// ---- drops ----

constexpr int CRATE = 706, COIN = 708, HITTER = 710;

// A crate (32 x 32, static, at (100, 100)) with a drop table that waits to be told,
// sparks (8 x 8, floating) and coins that can be picked up, and an attacker.
struct DropScene {
  SceneBuilder s;
  gamekit::Placement crate, hitter;
  // The crate's table is given as texts, and more holds further attributes of "Drop Item". By
  // default the crate does not drop by itself, so a test can seed the random numbers and then call
  // _customEvent_Drop.
  explicit DropScene(std::vector<std::string> drops, Values more = {}) {
    PackItemsReceiverStub::heard.clear();
    PackItemsReceiverStub::statistic = 0;
    runtime::Registry::global().add<PackItemsReceiverStub>();
    std::vector<Value> table(drops.begin(), drops.end());
    Values v{{"Drops", Value::list(table)}, {"Enable Drop", false}, {"Individual Chances", false}};
    // The extra values go after the defaults so that a name given twice takes its last value: the
    // defeat test passes "Enable Drop" as true and relies on this to override the false above.
    v.insert(v.end(), more.begin(), more.end());
    s.actorType(CRATE).size(32, 32).group(3).body("static").behavior("scripts.Design_695_695_DropItem", v, "Drop Item");
    s.actorType(SPARK).name("Spark").size(8, 8).group(3).ignoreGravity().sensor().animations({"A", "B", "C"});
    // The coin has a pick-up effect of its own, which lets a test see whether the effects of a
    // drop entry are added to it or replace it.
    s.actorType(COIN).name("Coin").size(8, 8).group(3).ignoreGravity().sensor().behavior(
        PICK_UP, {{"Pick Up Effects", Value::list({"Teach Skill,Fire"})}}, "Item Pick Up");
    s.actorType(HITTER).size(16, 16).group(3).ignoreGravity().sensor().behavior(STUB, {}, "Combat Statistics");
    crate = s.place(CRATE, 100, 100);
    hitter = s.place(HITTER, 300, 40);
  }
};

// A seed whose first draw of 0 to 100 lies in [low, high).
std::uint64_t seedFor(double low, double high) {
  // Tries seeds from 1 upwards until one fits, so the result is the same on each run. A narrow
  // range takes longer, about a thousand tries for 99.9 to 100, and an empty one would loop for
  // good. The search leaves the shared generator already used, so the caller has to seed it again
  // with the result.
  for (std::uint64_t seed = 1;; ++seed) {
    scripts::Script::seedRandom(seed);
    const double draw = scripts::Script::randomFloatBetween(0, 100);
    if (draw >= low && draw < high) return seed;
  }
}

// The animations of the sparks made, in order of creation.
std::string sparks(Game& game) {
  std::string out;
  // Only live sparks are listed, joined by commas, as in "A,B,C". The animation serves as the name
  // of the entry that made the spark, which is why each entry in a table is given a different one.
  for (Actor* a : game.actorsOfType(SPARK))
    if (a->isAlive()) out += (out.empty() ? "" : ",") + a->getAnimation();
  return out;
}

std::string spark(const char* index, const char* chance, const char* animation, const char* wait = "0",
                  const char* statistic = "-") {
  // The fields in order start with type, index, statistic, chance, wait, number to make and
  // seconds between them; the animation comes thirteenth. spark("-", "50", "A") gives
  // "Spark|-|-|50|0|1|0|0|0|0|0|0|A".
  return std::string("Spark|") + index + "|" + statistic + "|" + chance + "|" + wait + "|1|0|0|0|0|0|0|" + animation;
}

TEST(DropItem, OneDrawAgainstEachChanceWithIndexesConditionsAndTheGlobalBonus) {
  struct Case {
    std::vector<std::string> drops;
    double low, high;  // the draw
    const char* made;
    Values more = {};
    double level = 0;
  };
  // The key "0" ties the condition to the first entry of the table. "Greater" includes equality: a
  // Level of 5 lets the entry drop and a Level of 4 does not.
  const Values greaterThan5{{"Conditional Drop Map", Value::map({{"0", "Level,Global,Greater,5"}})}};
  // The attribute named here is added to the chance. Luck is 25, so an entry with chance 0 drops
  // for a draw up to 24.9 and not for one from 25.1. Luck is set in every case but counts only
  // where this value names it.
  const Values bonus{{"Global Drop Modifier", "Luck"}};
  // One draw is compared with every entry's chance. A draw of 30 passes 50 but not 20 and makes
  // only A; a draw of 10 passes both. Entries sharing an index, here "t", yield only the first
  // that passes, while "-" stands outside this rule, hence "A,C" and not "A,B,C".
  const Case cases[] = {
      {{spark("-", "100", "A")}, 99.9, 100, "A"},
      {{spark("-", "0", "A")}, 0.01, 100, ""},
      {{spark("t", "100", "A"), spark("t", "100", "B"), spark("-", "100", "C")}, 0, 100, "A,C"},
      {{spark("-", "50", "A"), spark("-", "20", "B")}, 20.5, 50, "A"},
      {{spark("-", "50", "A"), spark("-", "20", "B")}, 0, 19.5, "A,B"},
      {{spark("-", "100", "A")}, 0, 100, "A", greaterThan5, 5},
      {{spark("-", "100", "A")}, 0, 100, "", greaterThan5, 4},
      {{spark("-", "0", "A")}, 0.01, 24.9, "A", bonus},
      {{spark("-", "0", "A")}, 25.1, 100, "", bonus},
  };
  for (const Case& c : cases) {
    DropScene scene(c.drops, c.more);
    scene.s.gameAttribute("Level", c.level);
    scene.s.gameAttribute("Luck", 25);
    auto game = Game::build(scene.s);
    game->step();
    auto& drop = game->script<Drop>(*game->actor(scene.crate));
    // Seeding comes last before the drop, after the build and the first step, because any random
    // number drawn in between would use up the chosen draw. It also resets the generator after the
    // search in seedFor.
    scripts::Script::seedRandom(seedFor(c.low, c.high));
    drop._customEvent_Drop();
    game->step(2);
    EXPECT_EQ(sparks(*game), c.made) << c.drops.front() << " draw from " << c.low;
    gamekit::expectNoErrors(*game);
  }
}

TEST(DropItem, TheAttackersStatisticRaisesTheChance) {
  DropScene scene({spark("-", "0", "A", "0", "Luck")});
  auto game = Game::build(scene.s);
  auto& drop = game->script<Drop>(*game->actor(scene.crate));
  drop._AttackingActor = game->actor(scene.hitter);
  // Set after DropScene is made, since its constructor puts the statistic back to 0. The entry's
  // chance of 0 plus 100 passes whatever is drawn, so this test needs no seed.
  PackItemsReceiverStub::statistic = 100;
  drop._customEvent_Drop();
  game->step(2);
  EXPECT_EQ(sparks(*game), "A");
  EXPECT_EQ(PackItemsReceiverStub::heard, std::vector<std::string>{"710 GetCombatStatistic Luck"});
}

TEST(DropItem, ADefeatDropsOnceWithTheEntriesStaggeredAndPlaced) {
  // Three entries starting 0, 1 and 2 seconds after the run; the last makes three
  // sparks half a second apart, centred across and 10 below the crate's top.
  DropScene scene({spark("-", "100", "A", "1"), spark("-", "100", "B", "2"), "Spark|-|-|100|3|3|0.5|Center|10|0|0|0|C"},
                  {{"Enable Drop", true}});
  auto game = Game::build(scene.s);
  auto& drop = game->script<Drop>(*game->actor(scene.crate));
  // Nothing calls _customEvent_Drop here; "Enable Drop" alone starts the run. The checks lie 20 ms
  // after each due time: steps 2, 102 and 202 for the entries, then 252 and 302 for the second and
  // third spark of the last one.
  game->step(2);
  EXPECT_TRUE(drop._Done);
  EXPECT_EQ(sparks(*game), "A");
  game->step(100);
  EXPECT_EQ(sparks(*game), "A,B");
  game->step(100);
  EXPECT_EQ(sparks(*game), "A,B,C");
  game->step(50);
  EXPECT_EQ(sparks(*game), "A,B,C,C");
  game->step(50);
  EXPECT_EQ(sparks(*game), "A,B,C,C,C");
  Actor& last = *game->actorsOfType(SPARK).back();
  // "Center" puts the spark's centre on the crate's: 100 + 32 / 2 = 116. Downwards the offset is
  // measured to the spark's top edge: 100 + 10 = 110.
  EXPECT_EQ(last.getXCenter(), 116);
  EXPECT_EQ(last.getY(), 110);
  game->step(300);
  EXPECT_EQ(game->actorsOfType(SPARK).size(), 5u);  // once in the behaviour's life
  gamekit::expectNoErrors(*game);
}

TEST(DropItem, DroppedItemsCarryTheEntrysPickUpEffectsAfterTheirOwn) {
  DropScene scene({"Coin|-|-|100|0|1|0|0|0|0|0|0|Glow|Add Item,Apple,1|Modify Money,5"});
  auto game = Game::build(scene.s);
  auto& drop = game->script<Drop>(*game->actor(scene.crate));
  drop._customEvent_Drop();
  game->step(2);
  ASSERT_EQ(game->actorsOfType(COIN).size(), 1u);
  auto& coin = game->script<PickUp>(*game->actorsOfType(COIN).front());
  EXPECT_EQ(runtime::toText(coin._PickUpEffects), "[Teach Skill,Fire,Add Item,Apple,1,Modify Money,5]");
  // The text above cannot show where one effect ends, because the effects contain commas
  // themselves. The size proves that there are three entries: the coin's own and the two that
  // follow the animation in the drop entry.
  EXPECT_EQ(coin._PickUpEffects->size(), 3u);
  game.reset();
  // A shared table from a game attribute: an entry that is no text is skipped.
  DropScene shared({}, {{"Global Drop List Name", "Shared"}});
  shared.s.gameAttribute("Shared", Value::list({spark("-", "100", "A"), 7}));
  auto g2 = Game::build(shared.s);
  EXPECT_EQ(g2->script<Drop>(*g2->actor(shared.crate))._Drops->size(), 1u);
  EXPECT_EQ(packtest::savedDataWarnings(*g2), 1u);
  gamekit::expectNoErrors(*g2);
}

// ---- equipment ----

constexpr int WEARER = 712, BLADE = 714;

// Two ways in: w. reaches the game and the actor, w-> goes straight to the Equipment behaviour.
// The plain pointers lead into the game that the struct owns, so they are good only as long as
// game is; moving the struct does not disturb them.
struct Wearer {
  std::unique_ptr<Game> game;
  Actor* actor = nullptr;
  Equipment* equipment = nullptr;
  Equipment* operator->() { return equipment; }
  // Values are compared in their text form, so a number, a text and a list can be checked alike:
  // "1", "Fists", "[]".
  std::string value(const std::string& name) const { return runtime::toText(actor->getActorValue(name)); }
};

// A wearer with Equipment and the stub in every receiver's place, or the real
// "Character Status" and "Combat Statistics" of the progression behaviours.
Wearer wearer(Values values, bool realStatus = false, SceneBuilder s = SceneBuilder()) {
  PackItemsReceiverStub::heard.clear();
  runtime::Registry::global().add<PackItemsReceiverStub>();
  auto& t = s.actorType(WEARER).size(16, 16).group(0).ignoreGravity().animations({"Idle", "Walk"});
  t.behavior("scripts.Design_691_691_Equipment", std::move(values), "Equipment");
  // These four copies and the one for "Character Status" below make the five that hear
  // StatisticsLogic in the test of the defaults. Another stub added here changes that count.
  for (const char* name : {"Color Swap", "Actor Aura", "After Image", "New Particles"}) t.behavior(STUB, {}, name);
  if (realStatus) {
    t.behavior("scripts.Design_690_690_CharacterStatus", {}, "Character Status");
    t.behavior("scripts.Design_687_687_CombatStatistics", {}, "Combat Statistics");
  } else {
    t.behavior(STUB, {}, "Character Status");
  }
  s.actorType(BLADE).name("Blade").size(8, 4).group(3).ignoreGravity().sensor().animations({"Idle", "Walk"});
  auto placed = s.place(WEARER, 100, 100);
  Wearer w;
  w.game.reset();
  w.game = Game::build(s);
  w.actor = w.game->actor(placed);
  w.equipment = &w.game->script<Equipment>(*w.actor);
  w.game->step(11);  // the first EquipmentLogic, 100 ms after set-up
  return w;
}

TEST(Equipment, TheDefaultsEquipNothingAndResetTheActorValues) {
  auto w = wearer({});
  EXPECT_TRUE(w->_EquippedIDs->empty());
  EXPECT_EQ(w.value("WeaponType"), "Fists");
  EXPECT_EQ(w.value("MoneyMultiplier"), "1");
  EXPECT_EQ(w.value("TriggersValues"), "[]");
  std::size_t told = 0;
  for (const std::string& h : PackItemsReceiverStub::heard) told += h == "712 StatisticsLogic";
  EXPECT_EQ(told, 5u);  // once to each behaviour that answers it
}

TEST(Equipment, SettingEquipmentAppliesItsValuesOnceHoweverOftenItIsSent) {
  auto w = wearer({});
  w->_customBlock_SetEquipment("Weapon", "Sword");
  // The second call must not add the sword's values on top of the first: MinDamage stays 1 and
  // does not become 2.
  w->_customBlock_SetEquipment("Weapon", "Sword");
  EXPECT_EQ(w.value("WeaponType"), "Sword");
  EXPECT_EQ(w.value("DamageType"), "Physical");
  EXPECT_EQ(w.value("MinDamage"), "1");
  EXPECT_EQ(w.value("MaxDamage"), "5");
  EXPECT_EQ(w.value("Armor"), "0");
  scripts::pack::sayBlock(*w.actor, "Equipment", "SetEquipment",
                          runtime::makeArray({Dynamic("Armor"), Dynamic("Leather")}));
  EXPECT_EQ(w.value("Armor"), "1");
  EXPECT_EQ(runtime::toText(w->_customBlock_GetEquipment("Armor")), "Leather");
  EXPECT_TRUE(w->_customBlock_CheckIfEquipped("Sword"));
  // An extra property kept in the slot's entry, until the slot is set again.
  w->_customBlock_SetSlotKey("Bonus", "Value,Armor,+2", "Armor");
  EXPECT_EQ(w.value("Armor"), "3");
  // A further run of the logic works the values out afresh instead of adding to them: Leather's 1
  // and the extra 2 give 3 again, not 5.
  w->_customEvent_EquipmentLogic();
  EXPECT_EQ(w.value("Armor"), "3");
  // Setting the slot writes a new entry even for the same item, so the extra property is lost and
  // Armor falls from 3 to 1.
  w->_customBlock_SetEquipment("Armor", "Leather");
  EXPECT_EQ(w.value("Armor"), "1");
  w->_customBlock_SetSlotKey("Bonus", "Value,Armor,+2", "Ring");  // nothing in that slot
  EXPECT_EQ(w.value("Armor"), "1");
}

TEST(Equipment, ValueAmountsAddSubtractOrSet) {
  struct Case {
    const char* amount;
    const char* after;
  };
  // The sign decides: "+5" and "-2" are added to the starting 0, and an amount without a sign
  // replaces the value. A text that is no number, such as "Heavy", is stored as it is. A negative
  // amount is thus a subtraction and cannot be used to set a value.
  const Case cases[] = {{"+5", "5"}, {"-2", "-2"}, {"5", "5"}, {"Heavy", "Heavy"}, {"+0.5", "0.5"}};
  for (const Case& c : cases) {
    auto w = wearer({{"Equipment Properties", Value::map({{"Ring", std::string("Value,Armor,") + c.amount}})}});
    w->_customBlock_SetEquipment("Hand", "Ring");
    EXPECT_EQ(w.value("Armor"), c.after) << c.amount;
  }
}

// Every kind of effect is taken back exactly when the item comes off.
TEST(Equipment, EquipAndUnequipRestoreEveryValueAndEffectExactly) {
  // One item with every kind of effect, separated by "/". Armor starts at 2 and rises by 4 to 6.
  // "[Slot]" is replaced by the slot's name, so on "Head" the value is HeadBonus, and "[List]"
  // starts TriggersValues as an empty list.
  auto w =
      wearer({{"Equipment Properties",
               Value::map({{"Crown",
                            "Value,Armor,+4/Value,[Slot]Bonus,+1/Apply Modifier,Strength,3/Color Mode,Gold/"
                            "Aura,Shine/After Image,Trail/Particles,Sparks/Target Modifier,TriggersValues,Hit/"
                            "Self Trigger,Cheer"}})},
              {"Actor Values Map", Value::map({{"Armor", "2"}, {"[Slot]Bonus", "0"}, {"TriggersValues", "[List]"}})}});
  w->_customBlock_SetEquipment("Head", "null");  // the slot exists, empty
  const std::string before = w.value("Armor") + " " + w.value("HeadBonus") + " " + w.value("TriggersValues");
  PackItemsReceiverStub::heard.clear();
  w->_customBlock_SetEquipment("Head", "Crown");
  EXPECT_EQ(w.value("Armor"), "6");
  EXPECT_EQ(w.value("HeadBonus"), "1");
  EXPECT_EQ(w.value("TriggersValues"), "[Hit]");
  // The order is part of the check: the modifier stands third in the item's text but is sent last,
  // after the looks. It is sent with index -1 and time 0, and the removal below has to name the
  // same index to find it.
  const std::vector<std::string> on{"712 SwapColorMode Gold", "712 ActorAuraPreset Shine,true",
                                    "712 AfterImagePreset Trail,true", "712 SetParticlePreset Sparks,true",
                                    "712 AddTemporary Strength,-1,0,3"};
  std::vector<std::string> heard;
  // StatisticsLogic is left out because every stub hears it on each update, which would bury the
  // few messages compared here.
  for (const std::string& h : PackItemsReceiverStub::heard)
    if (h.find("StatisticsLogic") == std::string::npos) heard.push_back(h);
  EXPECT_EQ(heard, on);
  // The self trigger fires on the owner every drawn frame.
  PackItemsReceiverStub::heard.clear();
  w.game->step();
  EXPECT_FALSE(PackItemsReceiverStub::heard.empty());
  PackItemsReceiverStub::heard.clear();
  w->_customBlock_SetEquipment("Head", "null");
  EXPECT_EQ(w.value("Armor") + " " + w.value("HeadBonus") + " " + w.value("TriggersValues"), before);
  heard.clear();
  for (const std::string& h : PackItemsReceiverStub::heard)
    if (h.find("StatisticsLogic") == std::string::npos) heard.push_back(h);
  // Most effects are undone with the same message and false. The colour has no such switch and
  // goes back by asking for "Normal", and the modifier is removed by status and index without its
  // value.
  const std::vector<std::string> off{"712 SwapColorMode Normal", "712 ActorAuraPreset Shine,false",
                                     "712 AfterImagePreset Trail,false", "712 SetParticlePreset Sparks,false",
                                     "712 RemoveTemporary Strength,-1"};
  EXPECT_EQ(heard, off);
  EXPECT_TRUE(w->_SelfTriggers->empty());
  EXPECT_TRUE(w->_ModifiersList->empty());
}

TEST(Equipment, WithTheRealStatusAModifierComesOffToTheSameStatistics) {
  auto w =
      wearer({{"Equipment Properties", Value::map({{"Belt", "Apply Modifier,Strength,3/Value,MinDamage,+2"}})}}, true);
  auto& status = w.game->script<scripts::Design_690_690_CharacterStatus>(*w.actor);
  auto& combat = w.game->script<scripts::Design_687_687_CombatStatistics>(*w.actor);
  // Two steps let the real behaviours settle before the starting point is recorded. The statistics
  // are kept as one text, so a difference in any of them shows up in the comparison at the end.
  w.game->step(2);
  const double strength = status._customBlock_GetCharacterStatus("Strength");
  const std::string statistics = runtime::toText(Dynamic(combat._StatisticsValues));
  w->_customBlock_SetEquipment("Waist", "Belt");
  w.game->step(2);
  EXPECT_EQ(status._customBlock_GetCharacterStatus("Strength"), strength + 3);
  EXPECT_EQ(w.value("MinDamage"), "2");
  w->_customBlock_SetEquipment("Waist", "Belt");  // again: no pile-up
  w.game->step(2);
  EXPECT_EQ(status._customBlock_GetCharacterStatus("Strength"), strength + 3);
  w->_customBlock_SetEquipment("Waist", "null");
  w.game->step(2);
  EXPECT_EQ(status._customBlock_GetCharacterStatus("Strength"), strength);
  EXPECT_EQ(runtime::toText(Dynamic(combat._StatisticsValues)), statistics);
  gamekit::expectNoErrors(*w.game);
}

TEST(Equipment, AnEquipmentActorFollowsTheOwnerAndTheEquipmentIsKept) {
  SceneBuilder s;
  s.gameAttribute("Gear", Value::map({}));
  // The key "Sword,Weapon" holds for the sword in that slot. Its value names the actor type and
  // the anchor and ends with the offsets 12 and -3 from the owner.
  auto w = wearer({{"Equipment", Value::map({{"Weapon", "ID=>Sword"}})},
                   {"Equipment Actor Parameters", Value::map({{"Sword,Weapon", "Blade,Radial:0,0,12,-3,-"}})},
                   {"Global Value", "Gear"}},
                  false, std::move(s));
  EXPECT_EQ(w.value("WeaponType"), "Sword");
  ASSERT_EQ(w.game->actorsOfType(BLADE).size(), 1u);
  Actor& blade = *w.game->actorsOfType(BLADE).front();
  // The blade's centre is its anchor; it sits at (owner + 12, owner - 3).
  EXPECT_DOUBLE_EQ(blade.getX(), 100 + 12 - 4);
  // The owner's own position is its top left corner, not its centre: 100 - 3 = 97 is the height of
  // the blade's centre, and half its height of 4 less gives 95. Across, 100 + 12 - 4 is 108.
  EXPECT_DOUBLE_EQ(blade.getY(), 100 - 3 - 2);
  w.actor->setX(150);
  w.game->step();
  EXPECT_DOUBLE_EQ(blade.getX(), 150 + 12 - 4);
  // The kept record names the sword; unequipping recycles the blade at the next frame.
  auto kept = w.game->gameAttribute("Gear").getMap();
  EXPECT_EQ(runtime::toText(kept->get("IDs").getMap()->get("Weapon")), "Sword");
  w->_customBlock_SetEquipment("Weapon", "null");
  w.game->step();
  EXPECT_FALSE(blade.isAlive());
  gamekit::expectNoErrors(*w.game);
}

TEST(Equipment, AKeptRecordComesBackAndABadOneIsLoggedAndSkipped) {
  SceneBuilder s;
  // "IDs" should be a map and is a text here, so the record is refused with one warning. The
  // equipment then falls back on its own setting, and the leather's Armor of 1 shows that it did.
  s.gameAttribute("Gear", Value::map({{"Equipment", Value::map({})}, {"IDs", "Sword"}}));
  auto w =
      wearer({{"Equipment", Value::map({{"Armor", "ID=>Leather"}})}, {"Global Value", "Gear"}}, false, std::move(s));
  EXPECT_EQ(packtest::savedDataWarnings(*w.game), 1u);
  EXPECT_EQ(w.value("Armor"), "1");
  // Restored by name (the status saving): the same kinds are asked for.
  using scripts::pack::restoreAttribute;
  EXPECT_FALSE(
      restoreAttribute(*w.actor, "Equipment", "_Equipment", runtime::makeMap({{"Armor", Dynamic("x")}}), "Equipment"));
  EXPECT_FALSE(
      restoreAttribute(*w.actor, "Equipment", "_EquippedIDs", runtime::makeMap({{"Armor", Dynamic(3)}}), "IDs"));
  EXPECT_TRUE(restoreAttribute(*w.actor, "Equipment", "_EquippedIDs", runtime::makeMap({{"Armor", Dynamic("Leather")}}),
                               "IDs"));
  // One warning from the start and one for each refused restore. The accepted one adds none, which
  // makes 3 in all.
  EXPECT_EQ(packtest::savedDataWarnings(*w.game), 3u);
  // The record written each frame is read back by the next scene's equipment.
  const Dynamic kept = w.game->gameAttribute("Gear");
  ASSERT_TRUE(kept.isMap());
  w->_customBlock_SetEquipment("Weapon", "Sword");
  w.game->step();
  auto ids = w.game->gameAttribute("Gear").getMap()->get("IDs").getMap();
  // The leather from the start and the sword set just now: the record is rewritten in the step and
  // holds both slots.
  EXPECT_EQ(ids->keys().size(), 2u);
}

TEST(Equipment, TheDisplayDrawsLabelsAndNamesAndHidesEmptySlots) {
  SceneBuilder s;
  s.gameAttribute("Items", Value::list({"ID=>Sword|Name=>Iron Sword", 3}));
  auto w =
      wearer({{"Equipment", Value::map({{"Weapon", "ID=>Sword"}, {"Armor", "-"}})},
              {"Item Database Game Attribute Name", "Items"},
              {"Draw HUD", true},
              {"Canvas Dimensions", "427,32"},
              {"Equip Slot Font", Value::typed("font", 545)},
              {"Equipped Item Font", Value::typed("font", 545)},
              {"Equipment Display Positions",
               Value::map({{"Weapon", "-|Text,0.5,0,0,4,0.5|0.5,0,0,18,0.5"}, {"Armor", "null|Text,0,4,0,4,0|-"}})}},
             false, std::move(s));
  EXPECT_EQ(packtest::savedDataWarnings(*w.game), 1u);
  ASSERT_TRUE(w->_DisplayImage);
  // The 0.5 is a share of the canvas: 427 * 0.5 = 213.5 across. The 18 below is taken as it
  // stands, as the distance down.
  EXPECT_EQ(w->_UsedPositions->get("SlotXWeapon"), Dynamic(213.5));
  EXPECT_EQ(w->_UsedPositions->get("EquipYWeapon"), Dynamic(18.0));
  w.game->step();
  // The weapon's label and item name around the canvas's middle; the armour slot,
  // empty and hidden by its "null" setting, draws nothing at its corner.
  const auto inked = [&](int x0, int y0, int x1, int y1) {
    // The corners are given in canvas units while the picture has SCALE pixels to each, so they
    // are multiplied first. The right and lower edges are not counted.
    const double k = zorbyne::EngineStatics::SCALE;
    int n = 0;
    // The top eight bits of a pixel are its alpha, so anything not fully transparent counts as
    // ink, whatever its colour.
    for (int y = static_cast<int>(y0 * k); y < static_cast<int>(y1 * k); ++y)
      for (int x = static_cast<int>(x0 * k); x < static_cast<int>(x1 * k); ++x)
        n += (w->_DisplayImage.picture()->getPixel32(x, y) >> 24) != 0;
    return n;
  };
  // Both areas lie around the middle at 213.5, one from the label's height of 4 and one from the
  // name's height of 18, so each of the two texts has to be drawn.
  EXPECT_GT(inked(200, 4, 228, 14), 0);
  EXPECT_GT(inked(200, 18, 228, 28), 0);
  EXPECT_EQ(inked(0, 0, 60, 32), 0);
  EXPECT_EQ(runtime::toText(w->_ItemDatabase->get("Sword").getMap()->get("Name")), "Iron Sword");
  // Both events act at once: the image is gone, and then there again, with no step between.
  w->_customEvent_KillHUD();
  EXPECT_FALSE(w->_DisplayImage);
  w->_customEvent_CreateHUD();
  EXPECT_TRUE(w->_DisplayImage);
  gamekit::expectNoErrors(*w.game);
}

// ---- the shipped demo ----

// The demo walks over each item in turn and stands while its message shows: every
// pick-up's message is on show as it is picked up, with at most the message before
// it still to go (a gem from the crate brings its money's message too).
TEST(PackItemsDemo, ThePlayerCollectsEquipsAndEmptiesTheCrateByItself) {
  auto game = Game::shipped(907);
  Actor& player = game->first(9070);
  auto& inventory = game->script<Inventory>(player);
  auto& money = game->script<Money>(player);
  auto& equipment = game->script<Equipment>(player);
  auto& messages = game->script<scripts::Design_667_667_ScreenMessage>(player);
  // A pick-up is noticed as a change in these three numbers from one step to the next. Everything
  // that changes within one step counts as one, which is why the crate's gem with its money is a
  // single pick-up.
  const auto haul = [&] {
    return std::vector<double>{money._CurrentMoney, inventory._customBlock_GetAmount("Gem"),
                               inventory._customBlock_GetAmount("Sword")};
  };
  std::vector<double> had = haul();
  int pickUps = 0, steps = 0;
  for (; steps < 1600 && inventory._customBlock_GetAmount("Gem") < 3; ++steps) {
    game->step();
    if (haul() == had) continue;
    had = haul();
    ++pickUps;
    // The list may be null, and that is counted as no message so that the check below fails with
    // its step number instead of crashing.
    const std::size_t queued = messages._MessageImages ? messages._MessageImages->size() : 0;
    EXPECT_GE(queued, 1u) << "pick-up " << pickUps << " at step " << steps;
    EXPECT_LE(queued, 2u) << "pick-up " << pickUps << " at step " << steps;
  }
  // Three coins of 5 and two gems, then the sword, which doubles money gains; the
  // crate's drops: two coins, and a gem that also gives 10, each doubled.
  EXPECT_EQ(pickUps, 9);
  // Three coins of 5 make 15. With the sword worn, the crate's two coins give 10 each and the
  // gem's 10 becomes 20, so the sum is 55. The nine pick-ups are three coins, two gems, the sword
  // and the crate's three drops.
  EXPECT_EQ(money._CurrentMoney, 15 + 2 * 5 * 2 + 10 * 2);
  EXPECT_EQ(inventory._customBlock_GetAmount("Sword"), 1);
  EXPECT_EQ(inventory._UsedItemName, "Shiny Gem");  // the name from the text database
  EXPECT_EQ(runtime::toText(equipment._customBlock_GetEquipment("Weapon")), "Sword");
  EXPECT_EQ(runtime::toText(player.getActorValue("MinDamage")), "2");
  EXPECT_EQ(game->actorsOfType(9080).size(), 1u);  // the blade follows the player
  game->step(100);
  // The amount shown trails behind the real one and needs some steps to reach it, so it is
  // compared only after 100 more.
  EXPECT_EQ(money._DisplayMoney, money._CurrentMoney);
  // The crate crumbled away once it had dropped everything.
  EXPECT_TRUE(game->actorsOfType(9078).empty());
  gamekit::expectCleanLog(*game);
}

// Back at the start with everything picked up, the round starts again: the purse,
// the bag and the weapon slot are empty, and the items lie where they lay.
TEST(PackItemsDemo, TheRoundStartsAgainOnceEverythingIsPickedUp) {
  auto game = Game::shipped(907);
  Actor& player = game->first(9070);
  auto& inventory = game->script<Inventory>(player);
  auto& money = game->script<Money>(player);
  auto& driver = game->sceneScript<scripts::PackDemoItems>();
  // Counted before the first step, so that the new round is measured against the scene as it began
  // and not against a fixed number.
  const std::size_t coins = game->actorsOfType(9072).size();
  int steps = 0;
  for (; steps < 4000 && driver._Rounds < 1; ++steps) game->step();
  // Stops the test if the loop ran out of steps, since the checks below only make sense at the
  // start of the second round.
  ASSERT_EQ(driver._Rounds, 1);
  EXPECT_EQ(money._CurrentMoney, 0);
  EXPECT_EQ(inventory._customBlock_GetAmount("Gem"), 0);
  EXPECT_EQ(inventory._customBlock_GetAmount("Sword"), 0);
  EXPECT_EQ(game->actorsOfType(9072).size(), coins);
  EXPECT_EQ(game->actorsOfType(9078).size(), 1u);
  EXPECT_TRUE(game->actorsOfType(9080).empty());  // no blade without the sword
  // And it is played again.
  for (steps = 0; steps < 400 && money._CurrentMoney == 0; ++steps) game->step();
  // The first coin gives 5 and not 10, so the doubling of money went away together with the sword.
  EXPECT_EQ(money._CurrentMoney, 5);
  gamekit::expectCleanLog(*game);
}

}  // namespace
