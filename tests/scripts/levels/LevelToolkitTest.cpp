// The level toolkit's idioms on a running game: timed steps and their truncated
// delays, pixel glides on rounded positions, the hero lookup, the update handler, the
// by-name writes of the hero's movement, the key reveal and trigger re-arming, the
// hero warp and the arrow-key tracking.
#include <gtest/gtest.h>

#include <optional>

#include "LevelKit.h"
#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// A level that uses the idioms the way the level scripts do.
class ToolkitLevel : public SceneBase {
  GAME_SCENE_SCRIPT(ToolkitLevel)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _ArrowKeys, "Arrow_Keys", false);
  SKV_SCRIPT_ATTRIBUTE(double, _Updates, "Updates", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Reached, "Reached", 0);

  void init() override {
    findHero(_Hero);
    addListener(engineEvents().whenUpdated, handler("_event_Updating"));
  }
  void _event_Updating(double) {
    if (!behaviorEnabled()) return;
    _Updates += 1;
    trackArrowKeys(_ArrowKeys);
  }
  SKV_METHOD(_event_Updating);
  // Each write is followed by a step of its own, which runs whatever the write met.
  void _customEvent_controls() {
    setMovementField(_Hero, "_LeftControl", P0_LEFT);
    _Reached += 1;
    setMovementField(_Hero, "_JumpingForce", 20);
    _Reached += 1;
  }
  SKV_METHOD(_customEvent_controls);
  void _customEvent_keys() {
    after(500, [] { revealKeys(); });
  }
  SKV_METHOD(_customEvent_keys);
  void _customEvent_warp() { heroWarp(*this); }
  SKV_METHOD(_customEvent_warp);
  void _customEvent_warpTo() { warpTo(*this, 224, 16); }
  SKV_METHOD(_customEvent_warpTo);
};

}  // namespace scripts

namespace {

using gamekit::Actor;
using gamekit::Game;
using levelkit::Level;
using scripts::ToolkitLevel;

// The four walking controls as the input holds them now: "P0left down pressed
// released" when it is held and both went down and up in this step.
std::vector<std::string> walkControls() {
  std::vector<std::string> out;
  for (const char* c : {"P0left", "P0right", "P1left", "P1right"}) {
    std::string state = std::string(c) + (scripts::Script::isKeyDown(c) ? " down" : " up");
    if (scripts::Script::isKeyPressed(c)) state += " pressed";
    if (scripts::Script::isKeyReleased(c)) state += " released";
    out.push_back(state);
  }
  return out;
}

class LevelToolkit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { runtime::Registry::global().addAll<ToolkitLevel>(); }

  // An empty level with a hero on the ground and the toolkit level as its script.
  static Level level() {
    Level l(900);
    l.withoutScript();
    l.scene().tiles({std::string(27, '#')}, 12);
    l.scene().behavior("scripts.ToolkitLevel");
    return l;
  }
};

// ---- timed steps ----

TEST_F(LevelToolkit, DelaysAreTheDoubleQuotientCutToWholeMilliseconds) {
  Level l = level();
  auto game = l.start();
  struct Case {
    std::int32_t i;
    double rate;
    std::int32_t ms;
  } cases[] = {
      {201, 100, 2009}, {203, 100, 2029}, {201, 200, 1004}, {203, 200, 1014},  // the quotient falls short
      {1, 150, 6},      {2, 150, 13},     {3, 150, 20},     {4, 150, 26},      // cut, not rounded
      {1, 7.5, 133},    {2, 7.5, 266},    {3, 7.5, 400},    {3, 120, 25},
      {0, 100, 0},      {7, 50, 140},     {1, 800, 1},      {4, 800, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.i) + " at " + std::to_string(c.rate));
    EXPECT_EQ(scripts::later(scripts::stepDelay(c.i, c.rate), [] {})->interval, c.ms);
  }
}

TEST_F(LevelToolkit, TimedStepsRunInWholeStepsAndStepsMadeInTheTaskPassRunInIt) {
  Level l = level();
  auto game = l.start();
  std::vector<std::pair<std::string, std::int32_t>> ran;
  auto at = [&](std::string name) { return [&ran, &game, name] { ran.push_back({name, game->steps()}); }; };
  // Made outside the task pass (as in an event): delay d runs in step max(1, ceil(d / 10)).
  scripts::later(0, at("0"));
  scripts::later(10, at("10"));
  scripts::later(11, at("11"));
  scripts::later(-5, at("-5"));
  scripts::later(2009, at("2009"));
  // Made by a running task: counted down in the same pass.
  scripts::later(30, [&] {
    at("30")();
    scripts::later(0, at("30+0"));
    scripts::later(10, at("30+10"));
    scripts::later(11, at("30+11"));
  });
  game->step(205);
  const std::vector<std::pair<std::string, std::int32_t>> expected = {
      {"0", 1}, {"10", 1}, {"-5", 1}, {"11", 2}, {"30", 3}, {"30+0", 3}, {"30+10", 3}, {"30+11", 4}, {"2009", 201}};
  EXPECT_EQ(ran, expected);
}

// ---- pixel glides ----

TEST_F(LevelToolkit, GlidesMoveOnePixelPerTaskFromTheRoundedPosition) {
  struct Case {
    const char* name;
    scripts::Step step;
    std::int32_t count;
    double rate;
    std::vector<double> timeline;  // the rounded coordinate after each step
  } cases[] = {
      // Delays 0 and 10 both run in the first step.
      {"16 right, 10 ms",
       scripts::RIGHT,
       16,
       100,
       {102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 116}},
      // 0, 6, 13, 20, 26, 33, 40, 46, 53, 60, 66, 73, 80, 86, 93, 100, 106 ms.
      {"17 left, q = 150", scripts::LEFT, 17, 150, {98, 96, 95, 93, 92, 90, 89, 87, 86, 84, 83, 83}},
      // 0, 5, 10, 15 ms.
      {"4 up, 5 ms", scripts::UP, 4, 200, {97, 96, 96}},
      {"2 down, 20 ms", scripts::DOWN, 2, 50, {101, 102, 102}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level l = level();
    auto block = l.place(600, 100, 100);
    auto game = l.start();
    Actor& a = *game->actor(block);
    scripts::glide(&a, c.step, c.count, c.rate);
    const auto n = static_cast<std::int32_t>(c.timeline.size());
    EXPECT_EQ(c.step.axis == scripts::Axis::X ? levelkit::xs(*game, a, n) : levelkit::ys(*game, a, n), c.timeline);
  }
}

TEST_F(LevelToolkit, MoveAllGlidesEveryActorOfTheTypeOrOnlyThoseAtTheGivenHeight) {
  Level l = level();
  auto low = l.place(600, 100, 100);
  auto high = l.place(600, 200, 50);
  auto other = l.place(645, 300, 50);
  auto game = l.start();
  // Two steps at 50 a second: delays 0 and 20 ms, run in steps 1 and 2.
  scripts::moveAll(600, scripts::RIGHT, 2, 50, 50.0);
  game->step(3);
  EXPECT_EQ(game->actor(low)->getX(), 100);
  EXPECT_EQ(game->actor(high)->getX(), 202);
  EXPECT_EQ(game->actor(other)->getX(), 300);
  scripts::moveAll(600, scripts::LEFT, 2, 50);
  game->step(3);
  EXPECT_EQ(game->actor(low)->getX(), 98);
  EXPECT_EQ(game->actor(high)->getX(), 200);
  EXPECT_EQ(game->actor(other)->getX(), 300);
}

TEST_F(LevelToolkit, AGravityChangeComesAsASceneTaskAfterItsDelay) {
  Level l = level();
  auto game = l.start();
  const double before = scripts::Script::getGravity()->y;
  ASSERT_NE(before, 200);
  scripts::changeGravityAfter(20, 0, 200);
  game->step();
  EXPECT_EQ(scripts::Script::getGravity()->y, before);
  game->step();
  EXPECT_EQ(scripts::Script::getGravity()->x, 0);
  EXPECT_EQ(scripts::Script::getGravity()->y, 200);
}

TEST_F(LevelToolkit, AGlideStepRoundsHalvesUpAndReadsWhereTheActorStandsWhenItRuns) {
  Level l = level();
  auto block = l.place(600, 100, 100);
  auto game = l.start();
  Actor& a = *game->actor(block);
  struct Case {
    double x;
    double after;
  } cases[] = {{100.4, 101}, {100.5, 102}, {99.5, 101}, {-0.5, 1}, {-0.6, 0}};
  for (const Case& c : cases) {
    a.setX(c.x);
    scripts::glide(&a, scripts::RIGHT, 1, 100);
    game->step();
    EXPECT_EQ(a.getX(false), c.after) << c.x;
  }
  // Moved while its glide runs, it goes on from the new place.
  a.setX(100);
  scripts::glide(&a, scripts::RIGHT, 8, 100);
  game->step(3);
  EXPECT_EQ(a.getX(), 104);
  a.setX(200);
  game->step(5);
  EXPECT_EQ(a.getX(), 204);
  EXPECT_THROW(scripts::glide(nullptr, scripts::LEFT, 4, 100), runtime::NullObjectReference);
}

// ---- finding, the update handler ----

TEST_F(LevelToolkit, TheHeroIsTheLastLiveOneOfItsType) {
  Level l = level();
  auto first = l.place(590, 32, 160);
  auto second = l.place(590, 64, 160);
  l.scene().actorType(692).size(16, 16).group(0);  // a hero type of another kind
  auto flying = l.scene().place(692, 96, 160);
  auto game = l.start();
  scripts::ActorRef hero;
  scripts::findHero(hero);
  EXPECT_EQ(hero.get(), game->actor(second));
  Actor* secondHero = game->actor(second);
  scripts::Script::recycleActor(secondHero);
  scripts::findHero(hero);
  EXPECT_EQ(hero.get(), game->actor(first));
  scripts::findHero(hero, 692);
  EXPECT_EQ(hero.get(), game->actor(flying));
  // With none live the field keeps what it held.
  Actor* flyingHero = game->actor(flying);
  scripts::Script::recycleActor(flyingHero);
  scripts::findHero(hero, 692);
  EXPECT_EQ(hero.get(), flyingHero);
  EXPECT_FALSE(scripts::isPresent(hero));
  EXPECT_EQ(game->sceneScript<ToolkitLevel>()._Hero.get(), secondHero);
}

TEST_F(LevelToolkit, TheUpdateHandlerRunsEveryStepWhileItsBehaviourIsEnabled) {
  Level l = level();
  auto game = l.start();
  auto& level = game->sceneScript<ToolkitLevel>();
  game->step(3);
  EXPECT_EQ(level._Updates, 3);
  scripts::Script::disableBehaviorForScene("ToolkitLevel");
  game->step(4);
  EXPECT_EQ(level._Updates, 3);
  scripts::Script::enableBehaviorForScene("ToolkitLevel");
  game->step(2);
  EXPECT_EQ(level._Updates, 5);
}

// ---- behaviours of other folders ----

TEST_F(LevelToolkit, MovementWritesGoByNameAndAMissingPieceIsOneErrorEach) {
  struct Case {
    const char* name;
    bool hero, movement;
    const char* error;  // of each of the two writes, empty when they are made
  } cases[] = {
      {"the hero's movement", true, true, ""},
      {"a hero without it", true, false, "behavior Jump and Run Movement modified: the actor has no such behavior"},
      {"no hero", false, false, "behavior Jump and Run Movement modified: no actor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level l = level();
    if (c.movement) l.withMovement();
    std::optional<gamekit::Placement> hero;
    if (c.hero) hero = l.place(590, 32, 160);
    auto game = l.start();
    game->sendToScene("controls");
    auto& level = game->sceneScript<ToolkitLevel>();
    EXPECT_EQ(level._Reached, 2);  // the event went on after each write
    EXPECT_EQ(game->errorsContaining(c.error), std::string(c.error).empty() ? game->errors().size() : 2u);
    if (c.movement) {
      auto& movement = levelkit::movement(*game, *game->actor(*hero));
      EXPECT_EQ(movement._LeftControl, "P0left");
      EXPECT_EQ(movement._JumpingForce, 20);
      EXPECT_EQ(movement._RightControl, "P1right");
      gamekit::expectNoErrors(*game);
      scripts::disableMovement(game->actor(*hero));
      EXPECT_FALSE(game->actor(*hero)->isBehaviorEnabled(scripts::MOVEMENT));
      scripts::enableMovement(game->actor(*hero));
      EXPECT_TRUE(game->actor(*hero)->isBehaviorEnabled(scripts::MOVEMENT));
    }
  }
}

TEST_F(LevelToolkit, FlyerWritesGoByNameToTheSelfPropelledHerosScript) {
  Level l = level();
  l.scene()
      .actorType(scripts::FLYER)
      .size(16, 16)
      .group(0)
      .behavior("scripts.LevelKitHero692", {}, scripts::FLYER_SCRIPT);
  auto flyerAt = l.scene().place(scripts::FLYER, 96, 160);
  auto heroAt = l.place(590, 32, 160);
  auto game = l.start();
  Actor& flyer = *game->actor(flyerAt);
  EXPECT_TRUE(scripts::setFlyerField(&flyer, "_Direction", "Left"));
  EXPECT_TRUE(scripts::setFlyerField(&flyer, "_MaximumRunningSpeed", 6));
  EXPECT_TRUE(scripts::setFlyerField(&flyer, "_JumpingForce", 20));
  auto& script = game->script<scripts::LevelKitHero692>(flyer);
  EXPECT_EQ(script._Direction, "Left");
  EXPECT_EQ(script._MaximumRunningSpeed, 6);
  EXPECT_EQ(script._JumpingForce, 20);
  gamekit::expectNoErrors(*game);
  // The ordinary hero has no such script, and no hero is no actor: an error each.
  EXPECT_FALSE(scripts::setFlyerField(game->actor(heroAt), "_Direction", "Right"));
  EXPECT_FALSE(scripts::setFlyerField(nullptr, "_Direction", "Right"));
  EXPECT_EQ(game->errorsContaining("behavior ActorEvents_692: the actor has no such behavior"), 1u);
  EXPECT_EQ(game->errorsContaining("behavior ActorEvents_692: no actor"), 1u);
  EXPECT_EQ(script._Direction, "Left");
}

TEST_F(LevelToolkit, TheRiseCapCutsOnlyAPresentHeroRisingAtTheLimitOrFaster) {
  Level l = level();
  auto heroAt = l.place(590, 32, 100);
  auto game = l.start();
  Actor& hero = *game->actor(heroAt);
  struct Case {
    double speed, after;
  } cases[] = {{-45, -30}, {-30, -30}, {-29.5, -29.5}, {0, 0}, {45, 45}};
  for (const Case& c : cases) {
    hero.setYVelocity(c.speed);
    scripts::capRise(&hero);
    EXPECT_EQ(hero.getYVelocity(), c.after) << c.speed;
  }
  hero.setYVelocity(-50);
  scripts::capRise(&hero, 40);
  EXPECT_EQ(hero.getYVelocity(), -40);
  // A dying hero, and none at all, are left alone.
  hero.setYVelocity(-45);
  hero.dying = true;
  scripts::capRise(&hero);
  EXPECT_EQ(hero.getYVelocity(), -45);
  EXPECT_NO_THROW(scripts::capRise(nullptr));
  gamekit::expectNoErrors(*game);
}

TEST_F(LevelToolkit, KeysAreRevealedHalfASecondLaterAndTriggersRearmed) {
  Level l = level();
  l.withKeys().withTriggers({602});
  auto keys = std::vector{l.place(875, 100, 100), l.place(875, 140, 100), l.place(875, 180, 100)};
  auto triggers = std::vector{l.place(602, 200, 176), l.place(602, 240, 176)};
  auto game = l.start();
  std::vector<scripts::LevelKitKey*> key;
  for (const auto& k : keys) key.push_back(&levelkit::key(*game, *game->actor(k)));
  scripts::Script::recycleActor(game->actor(keys[1]));
  game->sendToScene("keys");
  game->step(49);
  for (auto* k : key) EXPECT_FALSE(k->_KeyIsVisible);
  game->step();
  EXPECT_TRUE(key[0]->_KeyIsVisible);
  EXPECT_FALSE(key[1]->_KeyIsVisible);  // recycled: not live
  EXPECT_TRUE(key[2]->_KeyIsVisible);

  std::vector<scripts::LevelKitTrigger*> trigger;
  for (const auto& t : triggers) trigger.push_back(&levelkit::trigger(*game, *game->actor(t)));
  for (auto* t : trigger) t->_Triggered = true;
  scripts::Script::recycleActor(game->actor(triggers[0]));
  scripts::rearmTriggers(602);
  EXPECT_TRUE(trigger[0]->_Triggered);
  EXPECT_FALSE(trigger[1]->_Triggered);
  gamekit::expectNoErrors(*game);
}

// ---- the hero warp ----

TEST_F(LevelToolkit, TheWarpFreezesTheHeroAtTheTargetAndGivesItBack750MsLater) {
  Level l = level();
  l.withMovement();
  auto heroAt = l.place(590, 48, 160);
  auto game = l.start();
  auto& level = game->sceneScript<ToolkitLevel>();
  Actor& hero = *game->actor(heroAt);
  game->press("P0right");
  game->step(5);
  const double cx = hero.getXCenter(), cy = hero.getYCenter();

  level._WarpX = 224;
  level._WarpY = 16;
  game->sendToScene("warp");
  // The end's controls, seen by a step made after the warp's own, in the same pass.
  std::vector<std::string> atTheEnd;
  scripts::later(750, [&] { atTheEnd = walkControls(); });
  // Eight pieces about the hero's centre.
  auto pieces = game->actorsOfType(scripts::WARP_PIECE);
  ASSERT_EQ(pieces.size(), 8u);
  for (Actor* p : pieces) {
    EXPECT_GE(p->getX(), cx - 2);
    EXPECT_LE(p->getX(), cx + 2);
    EXPECT_GE(p->getY(), cy - 5);
    EXPECT_LE(p->getY(), cy + 5);
  }
  // The held control is released and pressed again; the others are left alone.
  EXPECT_EQ(walkControls(),
            (std::vector<std::string>{"P0left up", "P0right down pressed released", "P1left up", "P1right up"}));
  EXPECT_FALSE(hero.isBehaviorEnabled(scripts::MOVEMENT));
  EXPECT_FALSE(hero.drawActor);
  EXPECT_TRUE(hero.ignoreGravity);
  EXPECT_EQ(hero.getX(), 224);
  EXPECT_EQ(hero.getY(), 16);
  EXPECT_EQ(hero.getXVelocity(), 0);
  EXPECT_EQ(hero.getYVelocity(), 0);

  game->step(74);
  EXPECT_FALSE(hero.drawActor);
  EXPECT_EQ(hero.getY(), 16);  // frozen in the air
  EXPECT_TRUE(atTheEnd.empty());
  game->step();
  EXPECT_TRUE(hero.isBehaviorEnabled(scripts::MOVEMENT));
  EXPECT_TRUE(hero.drawActor);
  EXPECT_FALSE(hero.ignoreGravity);
  // P0left is tapped; P0right is held, so it is not.
  EXPECT_EQ(atTheEnd,
            (std::vector<std::string>{"P0left up pressed released", "P0right down", "P1left up", "P1right up"}));

  // After an arrow key the warp's end taps nothing.
  game->release("P0right");
  game->press("P1left");
  game->step();
  EXPECT_TRUE(level._ArrowKeys);
  game->sendToScene("warp");
  EXPECT_EQ(walkControls(),
            (std::vector<std::string>{"P0left up", "P0right up", "P1left down pressed released", "P1right up"}));
  scripts::later(750, [&] { atTheEnd = walkControls(); });
  game->step(75);
  EXPECT_EQ(atTheEnd, (std::vector<std::string>{"P0left up", "P0right up", "P1left down", "P1right up"}));
  gamekit::expectNoErrors(*game);
}

TEST_F(LevelToolkit, WithoutALiveHeroTheWarpDoesNothing) {
  for (bool dying : {false, true}) {
    SCOPED_TRACE(dying ? "dying" : "recycled");
    Level l = level();
    l.withMovement();
    auto heroAt = l.place(590, 48, 160);
    auto game = l.start();
    Actor& hero = *game->actor(heroAt);
    if (dying) hero.dying = true;
    else scripts::Script::recycleActor(&hero);
    game->sendToScene("warp");
    game->step(80);
    EXPECT_TRUE(game->actorsOfType(scripts::WARP_PIECE).empty());
    gamekit::expectNoErrors(*game);
  }
}

TEST_F(LevelToolkit, AWarpTriggerWritesTheTargetWheneverTheHeroFieldIsSet) {
  struct Case {
    const char* name;
    bool recycle, clear;
    double target;
    std::size_t pieces;
  };
  for (const Case& c :
       {Case{"live", false, false, 224, 8}, Case{"recycled", true, false, 224, 0}, Case{"empty", false, true, 0, 0}}) {
    SCOPED_TRACE(c.name);
    Level l = level();
    l.withMovement();
    auto heroAt = l.place(590, 48, 160);
    auto game = l.start();
    auto& level = game->sceneScript<ToolkitLevel>();
    if (c.recycle) scripts::Script::recycleActor(game->actor(heroAt));
    if (c.clear) level._Hero = nullptr;
    game->sendToScene("warpTo");
    EXPECT_EQ(level._WarpX, c.target);
    EXPECT_EQ(level._WarpY, c.clear ? 0 : 16);
    EXPECT_EQ(game->actorsOfType(scripts::WARP_PIECE).size(), c.pieces);
    gamekit::expectNoErrors(*game);
  }
}

TEST_F(LevelToolkit, ArrowKeyTrackingFollowsTheLastSetPressed) {
  Level l = level();
  auto game = l.start();
  auto& level = game->sceneScript<ToolkitLevel>();
  struct Step {
    std::vector<const char*> press;
    bool arrowKeys;
  } steps[] = {
      {{"P0left"}, false},                                  // already false
      {{"P1right"}, true},  {{}, true},                     // nothing pressed: unchanged
      {{"P0right"}, false}, {{"P1left", "P0left"}, false},  // both in one step: the player-0 press wins
      {{"P1left"}, true},
  };
  for (const Step& s : steps) {
    for (const char* c : {"P0left", "P0right", "P1left", "P1right"}) game->release(c);
    game->step();
    for (const char* c : s.press) game->press(c);
    game->step();
    EXPECT_EQ(level._ArrowKeys, s.arrowKeys) << (s.press.empty() ? "nothing" : s.press.front());
  }
}

// ---- the view and bodies ----

TEST_F(LevelToolkit, WrapAroundThresholds) {
  Level l = level();
  auto heroAt = l.place(590, 100, 100);
  l.place(scripts::SCREEN_BOTTOM_MARKER, 0, 200);
  auto game = l.start();
  Actor& hero = *game->actor(heroAt);
  // The view is 427 x 240 and stands at the scene's origin here.
  struct Case {
    double x, y;
    double wrappedX, wrappedY;
  } cases[] = {
      {-7, 100, 418, 100}, {-6, 100, -6, 100},   {-6.5, 100, -6, 100},  // -6.5 reads as -6
      {420, 100, -5, 100}, {419, 100, 419, 100}, {100, 235, 100, -8},
      {100, 234, 100, -8},  // past the marker at 200 - 6 as well
      {100, 194, 100, -8}, {100, 193, 100, 193},
  };
  for (const Case& c : cases) {
    hero.setX(c.x);
    hero.setY(c.y);
    scripts::wrapAround(hero);
    EXPECT_EQ(hero.getX(), c.wrappedX) << c.x << ", " << c.y;
    EXPECT_EQ(hero.getY(), c.wrappedY) << c.x << ", " << c.y;
  }
  // Without the marker only the bottom edge counts.
  scripts::Script::recycleActor(&game->first(scripts::SCREEN_BOTTOM_MARKER));
  hero.setY(234);
  scripts::wrapAround(hero);
  EXPECT_EQ(hero.getY(), 234);
}

TEST_F(LevelToolkit, ParkingSensorsStrippedBodiesAndTheCentredCamera) {
  Level l = level();
  l.scene().size(864, 240);
  auto sawAt = l.place(684, 100, 100);
  auto floorAt = l.place(600, 200, 100);
  auto puffAt = l.place(714, 300, 100);  // minimal physics: no body
  auto game = l.start();
  Actor& saw = *game->actor(sawAt);
  saw.setXVelocity(5);
  scripts::park(saw);
  EXPECT_EQ(saw.getXVelocity(), 0);
  EXPECT_EQ(saw.getX(), 1000);

  Actor& floor = *game->actor(floorAt);
  auto fixtures = [](Actor& a) {
    int n = 0, sensors = 0;
    scripts::forEachFixture(a, [&](box2D::dynamics::B2Fixture& f) { ++n, sensors += f.isSensor() ? 1 : 0; });
    return std::make_pair(n, sensors);
  };
  ASSERT_EQ(fixtures(floor), std::make_pair(1, 0));
  scripts::makeSensor(floor);
  EXPECT_EQ(fixtures(floor), std::make_pair(1, 1));
  scripts::makeSensor(floor, false);
  EXPECT_EQ(fixtures(floor), std::make_pair(1, 0));
  scripts::stripBody(floor);
  EXPECT_EQ(fixtures(floor), std::make_pair(0, 0));
  Actor& puff = *game->actor(puffAt);
  scripts::makeSensor(puff);
  scripts::stripBody(puff);
  EXPECT_EQ(fixtures(puff), std::make_pair(0, 0));

  // The view's left edge at 432 less half the 427-pixel screen, cut to 213.
  scripts::centreCamera(0);
  game->step();
  ASSERT_FALSE(game->cameraMoves().empty());
  EXPECT_EQ(game->cameraMoves().back().x, 432 - 213);
  gamekit::expectNoErrors(*game);
}

}  // namespace
