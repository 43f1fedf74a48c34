// "Change Scenes": the requirement language of a closed door, the door's state kept
// in a game attribute, entering by a control or at once, the scene switch with the
// player queued at the arrival point, and conditional destinations.
#include <gtest/gtest.h>

#include "PackCourse.h"
#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/pack/scenes/ChangeScenes.h"
#include "scripts/pack/time/DayandNightCycle.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/scene/Placements.h"

namespace scripts {

// Stands in for the inventory: holds 3 of item 7 and records what is taken.
class PackInventoryStub : public PackActorBehavior {
  PACK_ACTOR_BEHAVIOR(PackInventoryStub)
  static inline std::vector<std::string> taken;
  // An item other than "7" reads as 0, so "Item,8,0" in the table below holds: having 0 meets a
  // need of 0.
  double _customBlock_GetAmount(const Text& item) { return item == "7" ? 3 : 0; }
  SKV_METHOD(_customBlock_GetAmount);
  // The two removal blocks only write down the call, "all 7" here and "2 7" for an amount. The
  // stock stays at 3, so a requirement for item 7 gives the same answer after an earlier one has
  // consumed some.
  void _customBlock_EraseItem(const Text& item) { taken.push_back("all " + item.str()); }
  SKV_METHOD(_customBlock_EraseItem);
  void _customBlock_RemoveItem(const Text& item, double amount) {
    taken.push_back(runtime::formatNumber(amount) + " " + item.str());
  }
  SKV_METHOD(_customBlock_RemoveItem);
};

}  // namespace scripts

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Value;
using gamekit::Values;
using runtime::Dynamic;
using Door = scripts::Design_674_674_ChangeScenes;

constexpr int DOOR = 710, WALKER = 711;
constexpr const char* CHANGE = "scripts.Design_674_674_ChangeScenes";

// A walker (group Players, 16 x 16) standing in a door (a sensor of group Actors) on
// the ground, and another scene to go to.
struct DoorScene {
  SceneBuilder s;
  gamekit::Placement door, walker;
  explicit DoorScene(Values values) {
    // The record is static and outlives a scene, so it is emptied here. Otherwise the exact
    // comparison in the press test could see entries of an earlier scene.
    scripts::PackInventoryStub::taken.clear();
    // The walker below names this class by text, so it is registered before the game is built.
    runtime::Registry::global().add<scripts::PackInventoryStub>();
    s.tiles({"###########################"}, 12);
    s.otherScene(1001, "Next");
    s.sounds({731, 732});
    Values v{{"Player Group", Value::typed("actorgroup", 0)},
             {"Next Scene", Value::typed("scene", 1001)},
             {"Change Scene Key", "P1jump"},
             {"State", "Closed"}};
    // The test's own values go after the defaults. A name may then appear twice: tests that pass
    // "State" as "Open" rely on the later entry winning over "Closed".
    v.insert(v.end(), values.begin(), values.end());
    s.actorType(DOOR)
        .size(32, 32)
        .group(3)
        .body("static")
        .sensor()
        .animations({"Closed", "Open"})
        .behavior(CHANGE, v, "Change Scenes");
    // Group 0 is the door's "Player Group" above, which is what makes this actor a player to the
    // door.
    s.actorType(WALKER).size(16, 16).group(0).fixedRotation().behavior("scripts.PackInventoryStub", {}, "Inventory");
    door = s.place(DOOR, 100, 160);
    // The walker spans x 108 to 124 inside the door's 100 to 132, and both end at y 192 (176 + 16
    // and 160 + 32), so they overlap without the walker having to move.
    walker = s.place(WALKER, 108, 176);
  }
};

TEST(ChangeScenes, TheRequirementLanguage) {
  struct Case {
    const char* requirement;
    bool met;
  };
  // A "Value" row names the value, its owner, an optional list index or map key, the comparison
  // and the operand. Indexes count from 0, so List:1 of the bag is "sword". An index past the end
  // reads as 0, as a missing value does, but a missing list or map fails the row even for
  // Different. An unknown comparison or kind of requirement fails too.
  const Case cases[] = {
      {"Item,7,3", true},
      {"Item,7,4", false},
      {"Item,8,0", true},
      {"Value,Coins,[Global Value],-,Bigger,5", true},
      {"Value,Coins,[Global Value],-,Bigger,6", false},
      {"Value,Coins,[Global Value],-,Smaller,7", true},
      {"Value,Coins,[Global Value],-,Equal,6", true},  // a number against the text of that number
      {"Value,Coins,[Global Value],-,Equal,6.0", true},
      {"Value,Coins,[Global Value],-,Equal,6x", false},
      {"Value,Coins,[Global Value],-,Different,6", false},
      {"Value,Coins,[Global Value],-,Different,7", true},
      {"Value,Key,[Global Value],-,Equal,Gold", true},
      {"Value,Key,[Global Value],-,Equal,gold", false},
      {"Value,Key,[Global Value],-,Different,gold", true},
      {"Value,Missing,[Global Value],-,Smaller,1", true},  // missing reads as 0
      {"Value,Missing,[Global Value],-,Equal,null", false},
      {"Value,Bag,[Global Value],List:1,Equal,sword", true},
      {"Value,Bag,[Global Value],List:5,Smaller,1", true},
      {"Value,Missing,[Global Value],List:0,Different,x", false},  // no list: skipped
      {"Value,Table,[Global Value],Map:k,Equal,v", true},
      {"Value,Missing,[Global Value],Map:k,Different,x", false},
      {"Value,Minute Duration,Clock,-,Equal,100", true},  // by display name
      {"Value,_MinuteDuration,Clock,-,Bigger,99", true},  // by field name
      {"Value,Speed,Nobody,-,Equal,1", false},
      {"Value,Coins,[Global Value],-,About,6", false},
      {"Other,Coins", false},
  };
  DoorScene d({});
  d.s.gameAttribute("Coins", 6.0);
  d.s.gameAttribute("Key", "Gold");
  d.s.gameAttribute("Bag", Value::list({"shield", "sword"}));
  d.s.gameAttribute("Table", Value::map({{"k", "v"}}));
  // Minute Duration is not given here, so the two rows that expect 100 rest on the behaviour's own
  // default.
  d.s.behavior("scripts.Design_677_677_DayandNightCycle", {{"Day Effects", Value::list({})}}, "Clock");
  auto game = Game::build(d.s);
  auto& door = game->script<Door>(*game->actor(d.door));
  // No step runs in this test, so the player is set by hand instead of by contact. The Item rows
  // need it, since the inventory is a behaviour of the walker.
  door._ControllableActor = game->actor(d.walker);
  for (const Case& c : cases) {
    door._Requirements = runtime::makeArray({Dynamic(c.requirement)});
    door.checkRequirements();
    // The same door serves the whole table, so this also shows that the count starts again at each
    // check: a running total would soon pass 1.
    EXPECT_EQ(door._CompletedRequirements, c.met ? 1 : 0) << c.requirement;
  }
  // All at once, counted.
  door._Requirements =
      runtime::makeArray({Dynamic("Item,7,3"), Dynamic("Item,7,4"), Dynamic("Value,Key,[Global Value],-,Equal,Gold")});
  door.checkRequirements();
  // Holding 3 meets the need of 3 but not of 4, and the key matches: two of three.
  EXPECT_EQ(door._CompletedRequirements, 2);
  gamekit::expectNoErrors(*game);
}

TEST(ChangeScenes, AClosedDoorFailsOnEveryStepWithAutoEnterUntilItsRequirementsAreMet) {
  DoorScene d({{"Auto-Enter", true},
               {"Requirements", Value::list({"Value,Coins,[Global Value],-,Bigger,5"})},
               {"Number of Requirements", 1},
               {"Failed Sound", Value::typed("sound", 731)},
               {"Sound Channel", "4"}});
  auto game = Game::build(d.s);
  game->step(20);
  auto& door = game->script<Door>(*game->actor(d.door));
  ASSERT_TRUE(door._OnDoor);
  const std::size_t failed = game->soundsOn(4).size();
  // A lower bound, because the first of the 20 steps may pass before the door notices the walker.
  // Once contact is certain, the next check is exact: five steps, five more sounds.
  EXPECT_GE(failed, 15u);
  game->step(5);
  EXPECT_EQ(game->soundsOn(4).size(), failed + 5);
  // Coins was not set until now and read as 0, which is not bigger than 5; 6 is.
  scripts::Script::setGameAttribute("Coins", 6.0);
  game->step();
  EXPECT_EQ(door._State, "Open");
  // With no "State Global Value" given, the state is kept in the map "Door" under the key "0".
  // Comparing the text forms compares the contents.
  EXPECT_EQ(runtime::toText(game->gameAttribute("Door")), runtime::toText(Dynamic(runtime::makeMap({{"0", "Open"}}))));
  game->step();  // still on the door: the change follows
  ASSERT_EQ(game->switches().size(), 1u);
  EXPECT_EQ(game->switches()[0].scene, 1001);
  EXPECT_TRUE(door._Switching);
  gamekit::expectNoErrors(*game);
}

TEST(ChangeScenes, APressOpensAndConsumesAndASecondPressTakesThePlayerToTheArrivalPoint) {
  DoorScene d({{"Requirements", Value::list({"Item,7,2,Consume,-", "Item,7,1,Consume,All"})},
               {"Number of Requirements", 2},
               {"Open Animation", "Open"},
               {"State Global Value", "DoorState,-"},
               {"Next Scene Coordinates", "200,100"}});
  auto game = Game::build(d.s);
  game->step(20);
  auto& door = game->script<Door>(*game->actor(d.door));
  game->press("P1jump");
  game->step();
  // The key has to come up before it can count as pressed again, and the second press is what
  // enters the door.
  game->release("P1jump");
  EXPECT_EQ(door._State, "Open");
  EXPECT_EQ(game->actor(d.door)->getAnimation(), "Open");
  // Consumption follows the order of the requirements: "-" takes the amount asked for, 2, and
  // "All" takes the whole stock although only 1 was asked for.
  EXPECT_EQ(scripts::PackInventoryStub::taken, (std::vector<std::string>{"2 7", "all 7"}));
  EXPECT_EQ(game->gameAttribute("DoorState"), Dynamic("Open"));
  // The press that opens the door must not also enter it.
  EXPECT_TRUE(game->switches().empty());
  game->step();
  game->press("P1jump");
  game->step();
  ASSERT_EQ(game->switches().size(), 1u);
  game->step(19);  // 0.01 s before the leave transition of 0.2 s ends
  // The queue is read while the old scene still runs, in the short time between the queuing and
  // the switch.
  auto& queued = zorbyne::Engine::engine->actorsToCreateInNextScene;
  ASSERT_EQ(queued.size(), 1u);
  // The feet at the arrival point: x less half the width, y less the height.
  EXPECT_EQ(queued[0]->x, 200 - 8);
  // For the 16 x 16 walker and the point 200,100 this gives 192 and 84.
  EXPECT_EQ(queued[0]->y, 100 - 16);
  EXPECT_EQ(queued[0]->type->ID, WALKER);
  game->step(60);
  ASSERT_EQ(game->sceneID(), 1001);
  // The scene "Next" is given no walker of its own, so the one found is the queued one, created
  // once.
  EXPECT_EQ(game->actorsOfType(WALKER).size(), 1u);
  gamekit::expectNoErrors(*game);
}

TEST(ChangeScenes, AStoredStateOpensTheDoorAndSavedDataThatIsNoStateIsSkipped) {
  for (auto [stored, state] :
       {std::pair{Value("Open"), "Open"}, std::pair{Value(5.0), "Closed"}, std::pair{Value("Ajar"), "Closed"}}) {
    DoorScene d(Values{{"Open Animation", "Open"}});
    // The attribute is set before the build because the door takes its state at the start: the
    // check below runs without a step. A number or an unknown word leaves the configured "Closed"
    // and logs no error.
    d.s.gameAttribute("Door", Value::map({{"0", stored}}));
    auto game = Game::build(d.s);
    auto& door = game->script<Door>(*game->actor(d.door));
    EXPECT_EQ(door._State, state);
    gamekit::expectNoErrors(*game);
  }
}

TEST(ChangeScenes, AConditionalDestinationSetsTheSceneTransitionColourAndArrival) {
  DoorScene d(
      {{"State", "Open"},
       {"Conditional Scene Change",
        Value::list(
            {"Kit Scene/Fade/1,1/0,0,0/-/0,0|2|Key,[Global Value],-,Equal,Open/Coins,[Global Value],-,Greater,100",
             "Next/Box/0.3,0.4/255,128,0/Relative/50,60|1|Key,[Global Value],-,Equal,Open"})}});
  d.s.gameAttribute("Key", "Open");
  d.s.gameAttribute("Coins", 5.0);
  auto game = Game::build(d.s);
  auto& door = game->script<Door>(*game->actor(d.door));
  // An entry holds the destination, the number of conditions needed, then the conditions. The
  // first needs 2 and gets 1, since 5 coins are not greater than 100, so it is passed over; the
  // second needs 1 and is taken.
  door._customEvent_ConditionalScene();
  ASSERT_TRUE(door._NextScene);
  EXPECT_EQ(door._NextScene->ID, 1001);
  EXPECT_EQ(door._TransitionType, "Box");
  EXPECT_EQ(door._TransitionTimes, "0.3,0.4");
  EXPECT_EQ(door._TransitionColor, 0xFF8000);
  EXPECT_TRUE(door._RelativeCoordinates);
  EXPECT_EQ(door._NextSceneCoordinates, "50,60");
  // Both entries have one condition that holds, so 1 and not 2 shows that the count restarts for
  // each entry.
  EXPECT_EQ(door._CompletedConditions, 1);
  // With the operand in another case the condition fails and nothing is chosen.
  scripts::Script::setGameAttribute("Key", "open");
  // Cleared first, or the "Box" left by the earlier call would look like a new choice.
  door._TransitionType = "";
  door._customEvent_ConditionalScene();
  EXPECT_EQ(door._TransitionType, "");
  gamekit::expectNoErrors(*game);
}

TEST(ChangeScenes, TheActorIsQueuedJustBeforeTheLeaveTransitionEnds) {
  struct Case {
    const char* type;
    const char* times;
    bool create;
    int queuedAfter;  // steps; -1: never
  };
  // The wait is the first time less 0.01 s, in steps of 0.01 s: 0.2 gives 19 and 0.01 gives 0.
  // Crossfade queues at once, even with creation turned off, while Fade with it off never does.
  const Case cases[] = {
      {"", "0.2,0.2", true, 19},        {"Fade", "0.01,0.2", true, 0},  {"Crossfade", "0.5,0", false, 0},
      {"Nothing", "0.2,0.2", true, 19}, {"Fade", "0.2,0.2", false, -1},
  };
  for (const Case& c : cases) {
    DoorScene d({{"State", "Open"},
                 {"Transition Type", c.type},
                 {"Transition Times", c.times},
                 {"Create Actor in Next Scene", c.create}});
    auto game = Game::build(d.s);
    auto& door = game->script<Door>(*game->actor(d.door));
    door._ControllableActor = game->actor(d.walker);
    door._customEvent_ChangeScene();
    door._customEvent_ChangeScene();  // once only
    // "Nothing" records no scene switch, yet its row still expects the actor to be queued after 19
    // steps.
    EXPECT_EQ(game->switches().size(), std::string(c.type) == "Nothing" ? 0u : 1u) << c.type;
    const auto queued = [&] { return zorbyne::Engine::engine->actorsToCreateInNextScene.size(); };
    if (c.queuedAfter < 0) {
      // 30 steps run well past the 20 of the leave transition, so a late queuing would show.
      game->step(30);
      EXPECT_EQ(queued(), 0u) << c.type;
      continue;
    }
    if (c.queuedAfter > 0) {
      // Stopping one step short pins the moment: still empty after 18 steps, one actor after 19. A
      // count of 1 also shows that the second call queued no second actor.
      game->step(c.queuedAfter - 1);
      EXPECT_EQ(queued(), 0u) << c.type;
      game->step();
    }
    EXPECT_EQ(queued(), 1u) << c.type << " " << c.times;
  }
}

}  // namespace
