// Level scenes 168 to 179 in the kit. The homing bullets of 169, 170 and 190 are one
// table (HomingTable.h), run here and in Levels180to191Test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HomingTable.h"
#include "LevelKit.h"
#include "SeriesTimeline.h"
#include "TrapTable.h"
#include "runtime/Convert.h"
#include "scripts/levels/SceneEvents_168_to_179.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using levelkit::Level;
using levelkit::seriesTimeline;
using scripts::Script;
using traptable::Put;
using traptable::Started;

// The body is tested first, since an actor without one can't be asked for its fixtures. Callers
// use this to tell a removed shape from one that has merely become passable.
bool hasFixtures(Actor& a) { return a.getBody() && a.getBody()->getFixtureList(); }

// Whether every fixture of the actor's body is a sensor (false without fixtures).
bool allSensors(Actor& a) {
  // Without this check an actor with no fixtures would skip the loop and count as passable.
  if (!hasFixtures(a)) return false;
  bool all = true;
  for (auto* f = a.getBody()->getFixtureList(); f; f = f->getNext()) all = all && f->isSensor();
  return all;
}

// The group ID every fixture of the actor's body carries (-1 when they differ).
std::int32_t fixtureGroup(Actor& a) {
  // -2 stands for "nothing seen yet". Groups 12, 12 and 5 take it from -2 to 12, keep it at 12 and
  // end at -1. A body without fixtures gives -2, which matches no group a test asks for. The actor
  // must have a body.
  std::int32_t id = -2;
  for (auto* f = a.getBody()->getFixtureList(); f; f = f->getNext())
    id = id == -2 || id == f->groupID ? f->groupID : -1;
  return id;
}

// ---- scene 168 ----

TEST(Level168, InitStretchesHidesMakesPassableAndSendsTheFloorTurretsBackAfter100Ms) {
  // The live actors come back in the order of this list, so s.actors[4] is the turret at y 144.
  // That one is sent back, while the turret at y 100 must keep its depth.
  Started s(168, {{600, 100, 40}, {645, 150, 40}, {647, 200, 40}, {871, 300, 100}, {871, 340, 144}});
  Game& game = *s.game;
  EXPECT_FALSE(s.actors[1]->drawActor);
  EXPECT_TRUE(allSensors(*s.actors[2]));
  game.step();
  EXPECT_EQ(s.actors[0]->realScaleX, 14);
  EXPECT_EQ(s.actors[0]->realScaleY, 1);
  // This makes nine steps, 90 ms. The depth is still unchanged here and becomes 0 in the tenth,
  // which fixes the delay at 100 ms.
  game.step(8);
  EXPECT_NE(s.actors[4]->getZIndex(), 0);
  game.step();
  EXPECT_EQ(s.actors[4]->getZIndex(), 0);
  EXPECT_NE(s.actors[3]->getZIndex(), 0);
  gamekit::expectNoErrors(game);
}

TEST(Level168, TheUpperTurretsFireTowardsTheMiddleOnTheBackOrTheFrontLayer) {
  // Both triggers fire the same three bullets and differ in the layer, so one body checks both,
  // each in a fresh game.
  for (const char* trigger : {"trigger_1", "trigger_2"}) {
    SCOPED_TRACE(trigger);
    // Half the width of the 432-pixel scene is 216: from there on the bullet flies left.
    Started s(168, {{871, 100, 128}, {871, 216, 100}, {871, 300, 143}, {871, 100, 144}});
    Game& game = *s.game;
    game.sendToScene(trigger);
    const auto bullets = game.actorsOfType(869);
    // Four turrets stand in the scene but three fire: the one at y 144 belongs to the floor
    // turrets, while 143 still counts as upper.
    ASSERT_EQ(bullets.size(), 3u);
    // Each row is x, y and x speed. No step has run since the trigger, so the bullets still stand
    // where their turrets are.
    const double expected[][3] = {{100, 128, 12}, {216, 100, -12}, {300, 143, -12}};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(bullets[i]->getX(), expected[i][0]);
      EXPECT_EQ(bullets[i]->getY(), expected[i][1]);
      EXPECT_EQ(bullets[i]->getXVelocity(), expected[i][2]);
      // The comparison has to be true for trigger_2 and false for trigger_1, so one line covers
      // both layers.
      EXPECT_EQ(bullets[i]->getLayerID() == s.actors[0]->getLayerID(), std::string(trigger) == "trigger_2");
    }
    EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{890, 890, 890}));
    gamekit::expectNoErrors(game);
  }
}

TEST(Level168, TriggerThreeSlidesTheScenerySwapsTheTurretPairAndFiresASecondLater) {
  // The first two turrets stand 32 pixels apart in height and change places, 80 to 112 and 112 to
  // 80. The third at y 96 isn't part of the pair and must stay.
  Started s(168, {{600, 100, 40}, {871, 200, 80}, {871, 232, 112}, {871, 264, 96}});
  Game& game = *s.game;
  game.sendToScene("trigger_3");
  // 32 one-pixel steps 5 ms apart: both turrets are home after 16 steps.
  EXPECT_EQ(levelkit::ys(game, *s.actors[1], 16), seriesTimeline(32, 200, 16, 80, 1));
  EXPECT_EQ(s.actors[2]->getY(), 80);
  EXPECT_EQ(s.actors[3]->getY(), 96);
  game.step(14);
  EXPECT_EQ(s.actors[0]->getX(), 84);
  // 16, 14 and 69 steps make 99, so nothing may have been fired yet; the next step completes the
  // second.
  game.step(69);
  EXPECT_TRUE(game.actorsOfType(869).empty());
  game.step();
  EXPECT_EQ(game.actorsOfType(869).size(), 3u);
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 890, 890, 890}));
}

TEST(Level168, TriggerFourFiresTwoSecondsLaterWithoutASoundOfItsOwn) {
  Started s(168, {{871, 100, 128}});
  s.game->sendToScene("trigger_4");
  // One step short of two seconds. The single sound afterwards is the shot's own, so the trigger
  // itself was silent.
  s.game->step(199);
  EXPECT_TRUE(s.game->actorsOfType(869).empty());
  s.game->step();
  EXPECT_EQ(s.game->actorsOfType(869).size(), 1u);
  EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{890});
}

TEST(Level168, TriggerFiveSendsTheDoorOffAndBackFromTheLeftAndTheFloorTurretsFireLeft) {
  Started s(168, {{598, 300, 100}, {871, 100, 144}, {871, 300, 144}, {871, 100, 128}});
  Game& game = *s.game;
  game.sendToScene("trigger_5");
  // 80 right 5 ms apart; at 500 ms x -16 and 96 right, made in that pass.
  const auto expected =
      levelkit::thenFrom(seriesTimeline(80, 200, 100, 300, 1), 50, seriesTimeline(96, 200, 100, -16, 1, 50));
  // The last expected value is left out because just 99 steps are run here; the hundredth is taken
  // below, where the shots are due.
  EXPECT_EQ(levelkit::xs(game, *s.actors[0], 99), std::vector<double>(expected.begin(), expected.end() - 1));
  EXPECT_EQ(s.actors[0]->getX(), 80);
  EXPECT_TRUE(game.actorsOfType(869).empty());
  game.step();
  const auto bullets = game.actorsOfType(869);
  ASSERT_EQ(bullets.size(), 2u);
  // Both floor turrets shoot left, even the one at x 100 in the left half, unlike the upper
  // turrets, whose direction depends on the side. The turret at y 128 doesn't take part.
  for (Actor* b : bullets) EXPECT_EQ(b->getXVelocity(), -12);
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 890, 890}));
}

// ---- scene 169 ----

TEST(Level169, InitHidesAndKeepsTheFigureAt304And64PassableEvery100Ms) {
  Started s(169, {{645, 100, 40}, {562, 304, 64}, {562, 200, 64}});
  Game& game = *s.game;
  EXPECT_FALSE(s.actors[0]->drawActor);
  // After 90 ms the repeating task hasn't run yet. Its first run is step 10, and it touches the
  // figure at x 304 but not its neighbour at x 200.
  game.step(9);
  EXPECT_FALSE(allSensors(*s.actors[1]));
  game.step();
  EXPECT_TRUE(allSensors(*s.actors[1]));
  EXPECT_FALSE(allSensors(*s.actors[2]));
  // A figure that comes to the spot later is made passable at the next run.
  s.actors[2]->setX(304);
  // Ten more steps reach the next run, which looks at the positions afresh.
  game.step(10);
  EXPECT_TRUE(allSensors(*s.actors[2]));
  gamekit::expectNoErrors(game);
}

TEST(Level169, TriggerOneRaisesTheTurretsAt176AndEachFiresRightHalfASecondLater) {
  Started s(169, {{871, 100, 176}, {871, 200, 176}, {871, 300, 160}});
  Game& game = *s.game;
  game.sendToScene("trigger_1");
  // Sixteen pixels at 50 a second take the first 300 ms, so the turret has been waiting at 160 for
  // a while when it fires at step 50.
  EXPECT_EQ(levelkit::ys(game, *s.actors[0], 49), seriesTimeline(16, 50, 49, 176, -1));
  EXPECT_EQ(s.actors[2]->getY(), 160);
  EXPECT_TRUE(game.actorsOfType(869).empty());
  game.step();
  const auto bullets = game.actorsOfType(869);
  // The turret that began at y 160 neither rises nor fires, although the others end at the same
  // height. The choice is made by the height at the time of the trigger.
  ASSERT_EQ(bullets.size(), 2u);
  EXPECT_EQ(bullets[0]->getY(), 160);
  EXPECT_EQ(bullets[1]->getX(), 200 + 2);  // made in the task pass, moved by the step's physics
  EXPECT_EQ(bullets[1]->getXVelocity(), 20);
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 890, 890}));
}

TEST(Level169, TriggerTwoRaisesTheSceneryThenEveryTurretAndKeepsTheLastBullet) {
  Started s(169, {{600, 100, 100}, {871, 100, 176}, {871, 200, 40}});
  Game& game = *s.game;
  auto& script = game.sceneScript<scripts::SceneEvents_169>();
  game.sendToScene("trigger_2");
  // The scenery's rise is over well before the first second ends, and the turret must not have
  // moved until then.
  EXPECT_EQ(levelkit::ys(game, *s.actors[0], 99), seriesTimeline(16, 50, 99, 100, -1));
  EXPECT_EQ(s.actors[1]->getY(), 176);
  game.step();  // 1000 ms: the cue and the turrets' rise, made in the pass
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  // The expected run is built from the trigger on and its first 100 entries are dropped, because
  // those steps have already been taken. What remains are steps 101 to 148.
  EXPECT_EQ(levelkit::ys(game, *s.actors[2], 48), levelkit::after(seriesTimeline(16, 50, 148, 40, -1, 100), 100));
  EXPECT_TRUE(game.actorsOfType(869).empty());
  game.step();  // 500 ms after, counted down in the pass that made it: step 149
  const auto bullets = game.actorsOfType(869);
  ASSERT_EQ(bullets.size(), 2u);
  // Each shot replaces the one held before, so the field ends up with the last bullet made, the
  // one from the turret that rose from 40 to 24.
  EXPECT_EQ(script._Bullet.get(), bullets[1]);
  EXPECT_EQ(bullets[1]->getY(), 24);
  // The bullets must carry the ID of group 12 on every fixture, since Box2D contacts are made
  // between fixtures and not between actors.
  const std::int32_t group12 = Script::getActorGroup(12)->ID;
  for (Actor* b : bullets) {
    EXPECT_EQ(b->getXVelocity(), 20);
    EXPECT_EQ(fixtureGroup(*b), group12);
  }
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 731, 890, 890}));
  gamekit::expectNoErrors(game);
}

TEST(Level169, TriggerThreeStopsTheBulletAndWithoutOneOnlyClearsTheFlag) {
  Started s(169, {{869, 200, 100}});
  Game& game = *s.game;
  auto& script = game.sceneScript<scripts::SceneEvents_169>();
  // The field for the bullet is still empty at this point, so the trigger has to clear the flag
  // without touching an actor.
  script._BulletFollowing = true;
  game.sendToScene("trigger_3");
  EXPECT_FALSE(script._BulletFollowing);
  // Now a bullet is held and given speed on both axes, so the zeros below prove that it was
  // stopped.
  script._Bullet = s.actors[0];
  script._BulletFollowing = true;
  s.actors[0]->setXVelocity(3);
  s.actors[0]->setYVelocity(-2);
  game.sendToScene("trigger_3");
  EXPECT_FALSE(script._BulletFollowing);
  EXPECT_EQ(s.actors[0]->getXVelocity(), 0);
  EXPECT_EQ(s.actors[0]->getYVelocity(), 0);
  // A stopped bullet at x 384 is not caught again: its x speed is not 20.
  game.step(5);
  EXPECT_FALSE(script._BulletFollowing);
  gamekit::expectNoErrors(game);
}

// ---- the homing bullets of 169 and 170 (190 in the other range's file) ----

TEST_P(LevelHoming, ACaughtBulletHeadsForTheHeroEveryStep) {
  const homing::Row& r = GetParam();
  Level l(r.scene);
  const Placement hero = l.place(r.heroType, 100, 150), bullet = l.place(869, r.x, 40);
  auto game = l.start();
  Actor& b = *game->actor(bullet);
  // Scene 169 watches the bullet held in a field, so the test writes it there by name. Rows for
  // scene 170 have no field name and skip this.
  if (r.field)
    runtime::notNull(scripts::sceneBehaviorScript("SceneEvents_" + std::to_string(r.scene)))
        .setFieldByName(r.field, runtime::toDynamic(&b));
  Actor& h = *game->actor(hero);
  // The hero is removed before the first step, so the level gets no chance to aim at it even once.
  if (!r.heroAlive) Script::recycleActor(&h);
  b.setXVelocity(r.speed);
  for (int step = 0; step < 3; ++step) {
    // The positions are read before the step because the level aims before physics moves the
    // bullet. Read afterwards, they would give a slightly different direction and the exact
    // comparison would fail.
    const double bx = b.getX(), by = b.getY(), hx = h.getX(), hy = h.getY();
    game->step();
    // A bullet that isn't caught keeps its straight flight. One step shows that, so the loop ends.
    if (!r.caught) {
      EXPECT_EQ(b.getXVelocity(), r.speed);
      EXPECT_EQ(b.getYVelocity(), 0);
      break;
    }
    const auto v = homing::aimed(bx, by, hx, hy, r.homingSpeed);
    EXPECT_DOUBLE_EQ(b.getXVelocity(), v.first) << "step " << step;
    EXPECT_DOUBLE_EQ(b.getYVelocity(), v.second) << "step " << step;
  }
  gamekit::expectNoErrors(*game);
}

// Scene 169 catches at x 384 and speed 20, so 383 and speed 19 fail. Scene 170 catches strictly
// between 96 and 416 at speed 10: 97 and 415 work, 96 and 416 don't. The final false in the last
// two rows takes the hero away, in places where the bullet would otherwise be caught.
const homing::Row kHoming168to179[] = {
    {169, "exactly at x 384 at speed 20", 590, "_Bullet", 384, 20, true, 4},
    {169, "one pixel short", 590, "_Bullet", 383, 20, false, 4},
    {169, "not at speed 20", 590, "_Bullet", 384, 19, false, 4},
    {170, "just right of x 96", 590, nullptr, 97, 10, true, 3.5},
    {170, "at x 96", 590, nullptr, 96, 10, false, 3.5},
    {170, "just left of x 416", 590, nullptr, 415, 10, true, 3.5},
    {170, "at x 416", 590, nullptr, 416, 10, false, 3.5},
    {170, "not at speed 10", 590, nullptr, 200, 9, false, 3.5},
    {169, "with the hero gone", 590, "_Bullet", 384, 20, false, 4, false},
    {170, "with the hero gone", 590, nullptr, 200, 10, false, 3.5, false},
};
INSTANTIATE_TEST_SUITE_P(Scenes168to179, LevelHoming, ::testing::ValuesIn(kHoming168to179), homing::rowName);

TEST(Level170, OnceOneBulletIsCaughtEveryBulletLeftOf520HomesWithoutStopping) {
  Level l(170);
  // A wider scene leaves room for the bullet at x 520.
  l.scene().size(800, 240);
  const Placement hero = l.place(590, 300, 100);
  const Placement caught = l.place(869, 400, 40), flying = l.place(869, 300, 40), far = l.place(869, 520, 40);
  auto game = l.start();
  // The view (and with it the physics that runs) over the three bullets.
  game->engine().moveCamera(470, 120);
  for (const Placement& p : {caught, flying, far}) game->actor(p)->setXVelocity(10);
  // At speed 11 this bullet doesn't meet the catching rule itself. If it homes in the second step,
  // that is due to the flag raised by the bullet at x 400.
  game->actor(flying)->setXVelocity(11);
  game->step();
  EXPECT_TRUE(game->sceneScript<scripts::SceneEvents_170>()._BulletFollowing);
  // The first step has raised the flag. The aim of the second step is worked out from where things
  // stand now, before it runs.
  const double bx = game->actor(flying)->getX(), by = game->actor(flying)->getY();
  const double hx = game->actor(hero)->getX(), hy = game->actor(hero)->getY();
  game->step();
  const auto v = homing::aimed(bx, by, hx, hy, 3.5);
  EXPECT_DOUBLE_EQ(game->actor(flying)->getXVelocity(), v.first);
  EXPECT_DOUBLE_EQ(game->actor(flying)->getYVelocity(), v.second);
  // The bullet that started at 520 flies straight on, since homing covers what is left of that x.
  EXPECT_EQ(game->actor(far)->getXVelocity(), 10);
  EXPECT_EQ(game->actor(far)->getYVelocity(), 0);
}

// ---- scene 170 ----

TEST(Level170, InitSetsTheHomingSpeedAndStretchesThreeTypes) {
  Level l(170);
  const Placement thin = l.place(645, 100, 100), tall = l.place(653, 140, 100), tall2 = l.place(655, 180, 100);
  auto game = l.start();
  game->step();
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_170>()._BulletSpeed, 3.5);
  // 0.3 has no exact binary form, so this comparison allows for rounding, while the whole numbers
  // beside it are compared exactly.
  EXPECT_DOUBLE_EQ(game->actor(thin)->realScaleX, 0.3);
  EXPECT_EQ(game->actor(thin)->realScaleY, 6);
  for (const Placement& p : {tall, tall2}) {
    EXPECT_EQ(game->actor(p)->realScaleX, 1);
    EXPECT_EQ(game->actor(p)->realScaleY, 2);
  }
}

TEST(Level170, TriggerOneFiresFromTheLeftTurretsAndRaisesTheNextSenderLater) {
  // The pairs at 263 and 264 and at 384 and 383 sit on either side of a limit: the turret at 263
  // fires and the one at 264 doesn't; the sender at 384 rises and the one at 383 stays.
  Started s(170, {{645, 40, 100},
                  {871, 100, 150},
                  {871, 263, 120},
                  {871, 264, 120},
                  {604, 200, 208},
                  {661, 384, 208},
                  {661, 383, 208}});
  Game& game = *s.game;
  auto& script = game.sceneScript<scripts::SceneEvents_170>();
  game.sendToScene("trigger_1");
  const auto bullets = game.actorsOfType(869);
  ASSERT_EQ(bullets.size(), 2u);
  // Both turrets write the same field in turn, so it holds the second bullet.
  EXPECT_EQ(script._Bullet1.get(), bullets[1]);
  const std::int32_t group12 = Script::getActorGroup(12)->ID;
  for (Actor* b : bullets) {
    EXPECT_EQ(b->getXVelocity(), 10);
    EXPECT_EQ(fixtureGroup(*b), group12);
  }
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 890, 890}));
  // 149 steps stop just before 1500 ms. The row has long finished its 16 pixels by then, and the
  // sender must still be at 208.
  EXPECT_EQ(levelkit::ys(game, *s.actors[0], 149), seriesTimeline(16, 50, 149, 100, -1));
  EXPECT_EQ(s.actors[4]->getY(), 208);
  // 1500 ms: 32 up, 10 ms apart, made in the pass.
  EXPECT_EQ(levelkit::ys(game, *s.actors[4], 32), levelkit::after(seriesTimeline(32, 100, 181, 208, -1, 150), 149));
  EXPECT_EQ(s.actors[5]->getY(), 176);
  EXPECT_EQ(s.actors[6]->getY(), 208);
}

TEST(Level170, FromAMinuteAfterTriggerOneEverySecondSetsTheBulletDodgerAndSendsItWithoutASave) {
  Started s(170, {});
  Game& game = *s.game;
  auto& script = game.sceneScript<scripts::SceneEvents_170>();
  game.sendToScene("trigger_1");
  // One step short of a minute. The timer counts whole seconds and stands at 59, so nothing may
  // have been sent yet.
  game.step(5999);
  EXPECT_EQ(script._Timer, 59);
  // The attribute may be unset or false at this point; both mean that the achievement isn't held.
  EXPECT_TRUE(game.storeCalls().empty());
  EXPECT_TRUE(game.gameAttribute("Steam_Ach_Bullet_Dodger").isNull() ||
              !runtime::toBool(game.gameAttribute("Steam_Ach_Bullet_Dodger")));
  game.step();
  EXPECT_EQ(script._Timer, 60);
  EXPECT_TRUE(runtime::toBool(game.gameAttribute("Steam_Ach_Bullet_Dodger")));
  const platform::SteamWrap::Call dodger{"setAchievement", "Bullet_Dodger"};
  EXPECT_EQ(game.storeCalls(), std::vector<platform::SteamWrap::Call>{dodger});
  // The timer goes on, and each of its later runs sets the flag and sends it again.
  game.step(300);
  EXPECT_EQ(script._Timer, 63);
  // The runs at 60, 61, 62 and 63 send once each, which gives four equal calls.
  EXPECT_EQ(game.storeCalls(), std::vector<platform::SteamWrap::Call>(4, dodger));
  // The level itself saves nothing.
  EXPECT_FALSE(game.saved());
  gamekit::expectNoErrors(game);
}

TEST(Level170, TheTimerCountsEachTriggerOneAndNoneRunsOnceTheAchievementIsHeld) {
  {
    Started s(170, {});
    s.game->sendToScene("trigger_1");
    s.game->sendToScene("trigger_1");
    // Thirty seconds with two timers running give 60 counts, the number a single timer would need
    // a minute for.
    s.game->step(3000);
    // Two timers: the count passes 59 and 60 in the same second, the second timer's
    // run sends the achievement.
    EXPECT_EQ(s.game->sceneScript<scripts::SceneEvents_170>()._Timer, 60);
    EXPECT_EQ(s.game->storeCalls().size(), 1u);
  }
  {
    // The attribute is set before the scene starts. Two seconds would normally bring the count to
    // 2, so a count of 0 shows that no timer was made.
    Started s(170, {}, [](Level& l) { l.scene().gameAttribute("Steam_Ach_Bullet_Dodger", true); });
    s.game->sendToScene("trigger_1");
    s.game->step(200);
    EXPECT_EQ(s.game->sceneScript<scripts::SceneEvents_170>()._Timer, 0);
    EXPECT_TRUE(s.game->storeCalls().empty());
  }
}

TEST(Level170, TheOtherTriggersRaiseOrSlideTheirRows) {
  // Each case is one piece, the total distance it must have moved and the steps allowed for it. A
  // distance of 0 marks a piece that the trigger has to leave alone.
  struct Case {
    const char* trigger;
    Put piece;
    double dx, dy;
    std::int32_t steps;
  } cases[] = {
      {"trigger_2", {645, 40, 100}, 0, -16, 40},   {"trigger_2", {615, 100, 208}, 0, -32, 240},
      {"trigger_2", {661, 208, 208}, 0, -32, 240}, {"trigger_2", {661, 384, 208}, 0, 0, 240},
      {"trigger_3", {645, 40, 100}, 0, -48, 100},  {"trigger_6", {653, 40, 100}, 64, 0, 130},
      {"trigger_7", {655, 140, 100}, -64, 0, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trigger) + " type " + std::to_string(c.piece.type));
    // Each case gets its own game with a single piece, so no earlier trigger can have moved it.
    Started s(170, {c.piece});
    s.game->sendToScene(c.trigger);
    s.game->step(c.steps);
    EXPECT_EQ(s.actors[0]->getX(), c.piece.x + c.dx);
    EXPECT_EQ(s.actors[0]->getY(), c.piece.y + c.dy);
    // The trigger plays its sound once, even in the case where its piece stays where it is.
    EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  }
}

// ---- scene 171 ----

TEST(Level171, InitWidensTheRowsByTheirExactHeight) {
  // The width grows by 2 for each row of 16 pixels: y 144 gives 3 and y 208, four rows further,
  // gives 3 + 8 = 11. The last entry is one pixel off a row and keeps the width of 1.
  const double ys[] = {144, 160, 176, 192, 208, 145};
  const double widths[] = {3, 5, 7, 9, 11, 1};
  std::vector<Put> puts;
  for (double y : ys) puts.push_back({600, 100, static_cast<std::int32_t>(y)});
  Started s(171, puts);
  s.game->step();
  for (std::size_t i = 0; i < puts.size(); ++i) {
    EXPECT_EQ(s.actors[i]->realScaleX, widths[i]) << "y " << ys[i];
    EXPECT_EQ(s.actors[i]->realScaleY, 1);
  }
}

TEST(Level171, TriggerOneLiftsThreeTypesShakesAndPlantsTriggerTwoAtTwoSeconds) {
  Started s(171, {{600, 100, 300}, {824, 140, 300}, {609, 180, 300}});
  Game& game = *s.game;
  game.sendToScene("trigger_1");
  // 128 pixels at 50 a second take about 2.5 seconds, so the lift is still under way when this run
  // stops one step before two seconds.
  EXPECT_EQ(levelkit::ys(game, *s.actors[2], 199), seriesTimeline(128, 50, 199, 300, -1));
  ASSERT_EQ(game.shakes().size(), 1u);
  EXPECT_EQ(game.shakes()[0].intensity, 0.005);
  EXPECT_EQ(game.shakes()[0].ms, 2500);
  EXPECT_TRUE(game.actorsOfType(604).empty());
  game.step();
  ASSERT_EQ(game.actorsOfType(604).size(), 1u);
  EXPECT_EQ(game.first(604).getX(), 312);
  EXPECT_EQ(game.first(604).getY(), 104);
  // Step 260 is past the last pixel at 2540 ms, so all three types have reached 300 - 128 = 172.
  game.step(60);
  for (Actor* a : s.actors) EXPECT_EQ(a->getY(), 172);
  EXPECT_EQ(game.soundsOn(7), std::vector<std::int32_t>{731});
}

TEST(Level171, TriggerTwoLowersInThreeWavesWithAShortShakeBetween) {
  Started s(171, {{600, 100, 100}, {824, 140, 100}, {609, 180, 100}});
  Game& game = *s.game;
  game.sendToScene("trigger_2");
  // One step before the second wave, the first has lowered the third actor by 16 and left the
  // first where it was.
  game.step(119);
  EXPECT_EQ(s.actors[2]->getY(), 116);
  EXPECT_EQ(s.actors[0]->getY(), 100);
  game.step();  // 1200 ms: the second wave, made in the pass
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  // The wave was made in step 120 and its delays were already counted down there, so 350 ms end at
  // step 120 + 35 - 1 = 154. This run stops at 153.
  game.step(33);
  EXPECT_TRUE(game.shakes().empty());
  game.step();  // 350 ms after the wave
  ASSERT_EQ(game.shakes().size(), 1u);
  EXPECT_EQ(game.shakes()[0].ms, 250);
  // By the same count the third wave, 1400 ms after the second, comes at step 259, and this stops
  // at 258.
  game.step(104);
  EXPECT_EQ(game.soundsOn(7).size(), 2u);
  game.step();  // 1400 ms after the wave: the third
  EXPECT_EQ(game.soundsOn(7).size(), 3u);
  // The heights are read 200 ms into the third wave, at step 279.
  game.step(20);
  EXPECT_EQ(s.actors[0]->getY(), 128);
  EXPECT_EQ(s.actors[1]->getY(), 144);
  EXPECT_EQ(s.actors[2]->getY(), 144);
}

TEST(Level171, TriggerThreeJumpsFromTheRightAt150PixelsASecond) {
  // The scene is 432 wide: at x 282 the jump comes at 1000 ms; at 432 at once.
  Started s(171, {{824, 282, 100}, {824, 432, 100}, {824, 132, 100}});
  Game& game = *s.game;
  game.sendToScene("trigger_3");
  EXPECT_TRUE(game.soundsOn(7).empty());
  game.step();
  EXPECT_EQ(s.actors[1]->getY(), 84);
  EXPECT_EQ(game.soundsOn(7), std::vector<std::int32_t>{731});
  // Together with the first step this makes 99, one short of the second that the 150 pixels from x
  // 282 to the right edge take.
  game.step(98);
  EXPECT_EQ(s.actors[0]->getY(), 100);
  game.step();
  EXPECT_EQ(s.actors[0]->getY(), 84);
  // The actor at x 132 is 300 pixels from the edge and jumps after two seconds, at step 200. Each
  // jump has its own sound, so there are three.
  game.step(100);
  EXPECT_EQ(s.actors[2]->getY(), 84);
  EXPECT_EQ(game.soundsOn(7).size(), 3u);
}

// ---- scene 172 ----

TEST(Level172, TheSimpleTriggersMoveTheirPairsAndSlidersByExactX) {
  // The pieces are chosen by exact x, so cases with a distance of 0 are placed at an x that the
  // trigger doesn't know. Trigger_3 undoes the rise of the piece at 256 that trigger_2 lifted.
  struct Case {
    const char* trigger;
    Put piece;
    double dx, dy;
  } cases[] = {
      {"trigger_1", {609, 144, 100}, 0, -16}, {"trigger_1", {609, 160, 100}, 0, -16},
      {"trigger_1", {609, 176, 100}, 0, 0},   {"trigger_1", {824, 96, 100}, 96, 0},
      {"trigger_2", {609, 240, 100}, 0, -16}, {"trigger_2", {609, 256, 100}, 0, -16},
      {"trigger_3", {609, 256, 100}, 0, 16},  {"trigger_3", {824, 192, 100}, 32, 0},
      {"trigger_3", {824, 96, 100}, 0, 0},    {"trigger_5", {609, 336, 100}, 0, -16},
      {"trigger_5", {609, 352, 100}, 0, -16}, {"trigger_5", {609, 144, 100}, 0, 0},
      {"trigger_8", {824, 300, 100}, 0, -16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trigger) + " at " + std::to_string(c.piece.x));
    Started s(172, {c.piece});
    s.game->sendToScene(c.trigger);
    s.game->step(100);
    EXPECT_EQ(s.actors[0]->getX(), c.piece.x + c.dx);
    EXPECT_EQ(s.actors[0]->getY(), c.piece.y + c.dy);
    EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  }
}

TEST(Level172, TriggerEightRecyclesEverySenderOfItsType) {
  Started s(172, {{675, 100, 100}, {675, 200, 100}});
  s.game->sendToScene("trigger_8");
  // No step is run, so both senders have to be gone by the time the message returns.
  EXPECT_TRUE(s.game->actorsOfType(675).empty());
}

TEST(Level172, TriggerFourTurnsSlidesAndOnlyWithALiveHeroTurnsBackAndRises) {
  for (bool heroAlive : {true, false}) {
    SCOPED_TRACE(heroAlive ? "hero alive" : "hero gone");
    Started s(172, {{590, 20, 20}, {600, 100, 100}, {824, 200, 100}});
    Game& game = *s.game;
    // The hero is removed before the trigger. The first turn and the slide must happen all the
    // same; only the way back depends on the hero.
    if (!heroAlive) Script::recycleActor(s.actors[0]);
    game.sendToScene("trigger_4");
    EXPECT_EQ(levelkit::ys(game, *s.actors[1], 11), seriesTimeline(6, 50, 11, 100, -1));
    game.step(88);
    // 90 one-degree steps, the last at 988 ms.
    EXPECT_NEAR(s.actors[2]->getAngle() * Actor::RAD_TO_DEG, 90, 1e-9);
    game.step();  // 1000 ms: the cue; nine tiles of 16 at 70 a second, and 32 left at 25
    EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 731}));
    // The 144 pixels at 70 a second end after about 2043 ms and the 32 at 25 a second after 1240
    // ms, so both slides are over within these 2490 ms.
    game.step(249);
    EXPECT_EQ(s.actors[2]->getX(), 200 + 144);
    EXPECT_EQ(s.actors[1]->getX(), 100 - 32);
    game.step(100);  // 3500 ms
    game.step(60);
    EXPECT_NEAR(s.actors[2]->getAngle() * Actor::RAD_TO_DEG, heroAlive ? 0 : 90, 1e-9);
    game.step(130);
    // The third sound belongs to the return. Without a hero it is missing, and the piece stays
    // turned and at its old height.
    EXPECT_EQ(game.soundsOn(7).size(), heroAlive ? 3u : 2u);
    EXPECT_EQ(s.actors[2]->getY(), heroAlive ? 100 - 144 : 100);
  }
}

// ---- scene 173 ----

TEST(Level173, TheWallsStretchAndKeep208PixelsEitherSideOfTheLiveHero) {
  Started s(173, {{590, 150, 20}, {600, 0, 40}, {645, 0, 40}});
  Game& game = *s.game;
  game.step();
  EXPECT_EQ(s.actors[1]->realScaleX, 25);
  EXPECT_EQ(s.actors[1]->realScaleY, 11);
  EXPECT_EQ(s.actors[2]->realScaleY, 11);
  for (int i = 0; i < 3; ++i) {
    // The hero's x is read before the step because the walls are placed from it before physics
    // runs. Moving the hero by 7 each round makes sure that the walls follow instead of being set
    // once.
    const double h = s.actors[0]->getX();
    game.step();
    EXPECT_EQ(s.actors[1]->getX(), h - 208);
    EXPECT_EQ(s.actors[2]->getX(), h + 208);
    s.actors[0]->setX(h + 7);
  }
  // With the hero gone, the wall has to stay where it last was and the step must not fail for want
  // of an actor.
  Script::recycleActor(s.actors[0]);
  const double left = s.actors[1]->getX();
  game.step(3);
  EXPECT_EQ(s.actors[1]->getX(), left);
}

TEST(Level173, TheFiguresAtTwoPlacesLoseTheirShapesEvery150Ms) {
  Started s(173, {{562, 80, 128}, {562, 128, 48}, {562, 80, 129}});
  Game& game = *s.game;
  // 14 steps are 140 ms, one short of the first run. Here the fixtures are taken away altogether,
  // so the check is for their absence and not for sensors.
  game.step(14);
  EXPECT_TRUE(hasFixtures(*s.actors[0]));
  game.step();
  EXPECT_FALSE(hasFixtures(*s.actors[0]));
  EXPECT_FALSE(hasFixtures(*s.actors[1]));
  EXPECT_TRUE(hasFixtures(*s.actors[2]));
  // Moved up by one pixel, the third figure now matches a listed place, and the run at 300 ms
  // takes its shape as well.
  s.actors[2]->setY(128);
  game.step(15);
  EXPECT_FALSE(hasFixtures(*s.actors[2]));
  gamekit::expectNoErrors(game);
}

TEST(Level173, TheTriggersSlideDropAndStopTheFigures) {
  // The figures at 208 and 209 differ by one pixel: the first slides 64 to the right and the
  // second stays.
  Started s(173, {{562, 192, 48}, {562, 208, 48}, {562, 320, 48}, {562, 448, 90}, {562, 209, 48}});
  Game& game = *s.game;
  game.sendToScene("trigger_1");
  game.sendToScene("trigger_3");
  game.step(63);
  EXPECT_EQ(s.actors[0]->getX(), 256);
  EXPECT_EQ(s.actors[1]->getX(), 272);
  EXPECT_EQ(s.actors[4]->getX(), 209);
  EXPECT_EQ(s.actors[3]->getX(), 432);
  game.sendToScene("trigger_2");
  EXPECT_EQ(s.actors[2]->getYVelocity(), 20);
  EXPECT_EQ(s.actors[0]->getYVelocity(), 0);
  // A tiny upward speed serves as a marker. It has to survive 499 steps and be cleared in the five
  // hundredth, which shows that the stop comes five seconds after trigger_2 and also covers
  // figures that weren't dropped.
  s.actors[0]->setYVelocity(-0.01);
  game.step(499);
  EXPECT_EQ(s.actors[0]->getYVelocity(), -0.01);
  game.step();
  // Every figure, the one that fell out of the scene aside.
  for (int i : {0, 1, 3, 4}) EXPECT_EQ(s.actors[i]->getYVelocity(), 0);
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 731, 731}));
}

// ---- scene 175 (tile width 16) ----

TEST(Level175, TheWallsSlideByTilesAndTriggerTwoPlantsTriggerThree) {
  // Distances are whole tiles: 256 is 16 of them and 192 is 12. The wall at -15 is one pixel off
  // its place and has to stay.
  struct Case {
    const char* trigger;
    Put piece;
    double dx, dy;
    std::int32_t steps;
  } cases[] = {
      {"trigger_1", {609, -16, 100}, 256, 0, 860},  {"trigger_1", {609, -15, 100}, 0, 0, 860},
      {"trigger_1", {600, 40, 100}, 256, 0, 860},   {"trigger_2", {609, 528, 100}, -256, 0, 640},
      {"trigger_2", {649, 40, 100}, -256, 0, 640},  {"trigger_2", {598, 300, 100}, -192, 0, 640},
      {"trigger_2", {645, 300, 100}, -192, 0, 640}, {"trigger_3", {647, 40, 100}, 0, -16, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trigger) + " type " + std::to_string(c.piece.type));
    Started s(175, {c.piece});
    s.game->sendToScene(c.trigger);
    s.game->step(c.steps);
    EXPECT_EQ(s.actors[0]->getX(), c.piece.x + c.dx);
    EXPECT_EQ(s.actors[0]->getY(), c.piece.y + c.dy);
    EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
    // The planted sender depends on the trigger and not on which wall is in the scene, so each
    // trigger_2 case has one and the others have none.
    EXPECT_EQ(s.game->actorsOfType(615).size(), std::string(c.trigger) == "trigger_2" ? 1u : 0u);
  }
  // A separate start checks the stretch of two types and the place of the planted sender.
  Started s(175, {{600, 40, 100}, {649, 40, 100}});
  s.game->step();
  for (Actor* a : s.actors) {
    EXPECT_EQ(a->realScaleX, 15);
    EXPECT_EQ(a->realScaleY, 12);
  }
  s.game->sendToScene("trigger_2");
  EXPECT_EQ(s.game->first(615).getX(), 400);
  EXPECT_EQ(s.game->first(615).getY(), 32);
}

TEST(Level175, TriggerFourSlidesOutAndBackFromASecondAfterTheEvent) {
  Started s(175, {{651, 40, 100}});
  s.game->sendToScene("trigger_4");
  // The way out runs at 100 pixels a second and is over after 16 steps; the way back starts from
  // 56 at step 100 and goes at half that rate, ending at 40 by step 130.
  const auto expected =
      levelkit::thenFrom(seriesTimeline(16, 100, 140, 40, 1), 100, seriesTimeline(16, 50, 140, 56, -1, 100));
  EXPECT_EQ(levelkit::xs(*s.game, *s.actors[0], 140), expected);
}

// ---- scene 176 ----

TEST(Level176, TheBlocksAtTheFourPlacesLoseTheirShapesUntilTriggerFive) {
  // Four blocks stand exactly on the listed places and the fifth is one pixel lower, so it keeps
  // its shape.
  Started s(176, {{562, 272, 160}, {562, 288, 160}, {562, 192, 96}, {562, 176, 96}, {562, 272, 161}, {684, 40, 40}});
  Game& game = *s.game;
  EXPECT_TRUE(game.sceneScript<scripts::SceneEvents_176>()._DeCollisioning);
  game.step(14);
  EXPECT_TRUE(hasFixtures(*s.actors[0]));
  game.step();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(hasFixtures(*s.actors[i]));
  EXPECT_TRUE(hasFixtures(*s.actors[4]));
  EXPECT_DOUBLE_EQ(s.actors[5]->realScaleX, 0.95);
  game.sendToScene("trigger_5");
  EXPECT_TRUE(game.soundsOn(7).empty());
  // The fifth block is put on a listed place after trigger_5. Thirty steps would hold two runs of
  // the 150 ms task, so a block that keeps its shape shows that the task has been switched off.
  s.actors[4]->setY(160);
  game.step(30);
  EXPECT_TRUE(hasFixtures(*s.actors[4]));
  gamekit::expectNoErrors(game);
}

TEST(Level176, TriggerOneSlidesOneBlockAndShrinksTheSceneryAway) {
  Started s(176, {{562, 208, 144}, {600, 100, 40}});
  Game& game = *s.game;
  game.sendToScene("trigger_1");
  // Nothing may happen for the first 490 ms, neither sound nor movement.
  game.step(49);
  EXPECT_TRUE(game.soundsOn(7).empty());
  EXPECT_EQ(s.actors[0]->getX(), 208);
  game.step();
  EXPECT_EQ(game.soundsOn(7), std::vector<std::int32_t>{731});
  // The shrinking began in step 50 and was counted down there, so its 500 ms end at step 99. This
  // stops at 98, with the scenery still in its place.
  game.step(48);
  EXPECT_EQ(s.actors[1]->getX(), 100);
  game.step();  // 500 ms after the shrink began, counted down in its pass
  EXPECT_EQ(s.actors[1]->getX(), 1000);
  game.step();
  EXPECT_EQ(s.actors[1]->realScaleX, 0);
  game.step(500);
  // After the long run the block has gone 15 tiles of 16 pixels and stands left of the scene's
  // edge.
  EXPECT_EQ(s.actors[0]->getX(), 208 - 240);
}

TEST(Level176, TriggerTwoLiftsShiftsAndLowersOneTile) {
  Started s(176, {{645, 100, 100}});
  s.game->sendToScene("trigger_2");
  // The three moves come one after the other: the lift is done at 300 ms, the shift starts at 500
  // ms, and by one second the block is also down again.
  s.game->step(30);
  EXPECT_EQ(s.actors[0]->getY(), 84);
  s.game->step(20);
  EXPECT_EQ(s.actors[0]->getX(), 102);  // the first two steps of a move made in a pass
  s.game->step(50);
  EXPECT_EQ(s.actors[0]->getX(), 116);
  EXPECT_EQ(s.actors[0]->getY(), 100);
}

TEST(Level176, TriggerThreeMakesSixBlocksRightToLeftWhileTheHeroLives) {
  for (bool dies : {false, true}) {
    SCOPED_TRACE(dies ? "the hero dies at 1700 ms" : "the hero lives");
    Started s(176, {{590, 20, 20}});
    Game& game = *s.game;
    game.sendToScene("trigger_3");
    game.step(149);
    EXPECT_TRUE(game.actorsOfType(562).empty());
    game.step();
    // The hero is removed at step 170, between the second block and the third. The two that exist
    // stay, and no more may follow.
    game.step(20);
    if (dies) Script::recycleActor(s.actors[0]);
    game.step(100);
    const auto blocks = game.actorsOfType(562);
    // Blocks are made from right to left, 16 pixels apart, and the list keeps that order.
    const std::vector<double> xs = {304, 288, 272, 256, 240, 224};
    ASSERT_EQ(blocks.size(), dies ? 2u : 6u);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i]->getX(), xs[i]);
      EXPECT_EQ(blocks[i]->getY(), 80);
    }
    EXPECT_EQ(game.soundsOn(7).size(), blocks.size());
  }
}

TEST(Level176, TriggerFourSendsTheHazards30TilesRight) {
  Started s(176, {{684, 40, 100}});
  s.game->sendToScene("trigger_4");
  // 480 steps at 150 a second: the last at 3193 ms.
  s.game->step(319);
  // One step before the end the hazard is a single pixel short of 40 + 480.
  EXPECT_EQ(s.actors[0]->getX(), 519);
  s.game->step();
  EXPECT_EQ(s.actors[0]->getX(), 520);
}

// ---- scene 177 ----

TEST(Level177, InitStretchesAndTheSlidesMoveEachTheirType) {
  // The distance also gives the direction: divided by 16 it becomes the step of +1 or -1 that the
  // expected run is built with.
  struct Case {
    const char* trigger;
    std::int32_t type;
    double scaleX, dx;
  } cases[] = {{"trigger_1", 600, 1, 16},
               {"trigger_2", 645, 2, 16},
               {"trigger_3", 645, 2, 16},
               {"trigger_5", 647, 1, -16},
               {"trigger_6", 649, 1, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    Started s(177, {{c.type, 100, 100}});
    s.game->step();
    EXPECT_EQ(s.actors[0]->realScaleX, c.scaleX);
    EXPECT_DOUBLE_EQ(s.actors[0]->realScaleY, 2.99);
    s.game->sendToScene(c.trigger);
    EXPECT_EQ(levelkit::xs(*s.game, *s.actors[0], 40), seriesTimeline(16, 50, 40, 100, c.dx / 16));
    EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  }
}

TEST(Level177, TriggerFourSendsTheDoorOffAndInFromTheLeftAndPlantsTwoTriggers) {
  // The doors start at different places, but both are put at -16 before they come in, so both end
  // at -16 + 96 = 80.
  Started s(177, {{598, 300, 100}, {598, 200, 100}});
  Game& game = *s.game;
  game.sendToScene("trigger_4");
  ASSERT_EQ(game.actorsOfType(665).size(), 1u);
  EXPECT_EQ(game.first(665).getX(), 352);
  EXPECT_EQ(game.first(665).getY(), 148);
  EXPECT_EQ(game.first(667).getX(), 150);
  // The first leg is 96 pixels to the right from 300. At step 75 the door jumps to -16, and the
  // second leg runs at the same rate.
  const auto expected =
      levelkit::thenFrom(seriesTimeline(96, 150, 150, 300, 1), 75, seriesTimeline(96, 150, 150, -16, 1, 75));
  EXPECT_EQ(levelkit::xs(game, *s.actors[0], 150), expected);
  EXPECT_EQ(s.actors[1]->getX(), 80);
}

// ---- scene 178 ----

TEST(Level178, TheTriggersMoveTheWallBlocksByTheirKeys) {
  // A block can match by x, by y or by both. In trigger_7 the one at (368, 32) matches two rules
  // and moves 208 left and 16 down, while (100, 32) only drops and (368, 100) only slides.
  struct Case {
    const char* trigger;
    Put piece;
    double dx, dy;
  } cases[] = {
      {"trigger_1", {609, 40, 40}, 0, 16},     {"trigger_2", {609, 304, 112}, 16, 0},
      {"trigger_2", {609, 352, 112}, -16, 0},  {"trigger_2", {609, 304, 113}, 0, 0},
      {"trigger_3", {609, 320, 112}, -16, 0},  {"trigger_3", {609, 336, 112}, 16, 0},
      {"trigger_4", {609, 304, 112}, -80, 0},  {"trigger_6", {609, 240, 48}, 0, -16},
      {"trigger_7", {609, 100, 32}, 0, 16},    {"trigger_7", {609, 368, 32}, -208, 16},
      {"trigger_7", {609, 368, 100}, -208, 0}, {"trigger_8", {609, 368, 100}, -208, 0},
      {"trigger_8", {609, 367, 100}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trigger) + " at " + std::to_string(c.piece.x) + ", " + std::to_string(c.piece.y));
    Started s(178, {c.piece});
    s.game->sendToScene(c.trigger);
    s.game->step(420);
    EXPECT_EQ(s.actors[0]->getX(), c.piece.x + c.dx);
    EXPECT_EQ(s.actors[0]->getY(), c.piece.y + c.dy);
    EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  }
}

TEST(Level178, TriggerEightSlides13TilesIn2070Ms) {
  Started s(178, {{609, 368, 100}});
  s.game->sendToScene("trigger_8");
  // 208 pixels at 100 a second: the first goes at once and the last 2070 ms later, at step 207.
  // The three steps after it show that the block then stands still.
  EXPECT_EQ(levelkit::xs(*s.game, *s.actors[0], 210), seriesTimeline(208, 100, 210, 368, -1));
}

TEST(Level178, TheKeyTriggerRevealsTheKeyAndSendsItLeftThenUp) {
  Level l(178);
  const Placement wall = l.place(877, 100, 40), key = l.place(1119, 300, 100);
  l.withKeys(1119);
  auto game = l.start();
  game->step();
  EXPECT_EQ(game->actor(wall)->realScaleX, 10);
  EXPECT_EQ(game->actor(wall)->realScaleY, 9);
  game->sendToScene("trigger_keys_1");
  EXPECT_TRUE(levelkit::key(*game, *game->actor(key))._KeyIsVisible);
  // The key moves a pixel at once and one more in each step, so after 174 steps it has gone 175.
  // The full way of 176 is 11 tiles.
  game->step(174);
  EXPECT_EQ(game->actor(wall)->getX(), 260);
  EXPECT_EQ(game->actor(key)->getX(), 300 - 175);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  game->step();  // 1750 ms: the last step left and the cue of the rise
  EXPECT_EQ(game->actor(key)->getX(), 300 - 176);
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  game->step(20);
  EXPECT_EQ(game->actor(key)->getY(), 84);
  gamekit::expectNoErrors(*game);
}

// Revealing the key fails because it has no script to write to. That must cost one log entry and
// not the slide, which still covers its 176 pixels.
TEST(Level178, AKeyWithoutItsScriptIsOneLoggedErrorAndStillMoves) {
  Started s(178, {{1119, 300, 100}});
  s.game->sendToScene("trigger_keys_1");
  s.game->step(200);
  EXPECT_EQ(s.actors[0]->getX(), 300 - 176);
  EXPECT_EQ(s.game->errors().size(), 1u);
}

// ---- scene 179 ----

TEST(Level179, InitTellsTheSawsApartByPosition) {
  // Saws of one type get different roles from where they stand. The one at (192, 176) becomes the
  // patrolling saw, the two at x 256 are made large, and the one at x 300 keeps its size.
  Started s(179, {{684, 100, 40}, {684, 192, 176}, {684, 256, -32}, {684, 256, 48}, {684, 300, 40}, {600, 40, 40}});
  Game& game = *s.game;
  auto& script = game.sceneScript<scripts::SceneEvents_179>();
  // The patrolling saw is picked during the start, so the field is filled before any step.
  EXPECT_EQ(script._SawPatrolling.get(), s.actors[1]);
  game.step();
  EXPECT_DOUBLE_EQ(s.actors[0]->realScaleX, 0.9);
  for (int i : {2, 3}) {
    EXPECT_EQ(s.actors[i]->realScaleX, 2);
    EXPECT_EQ(s.actors[i]->getAnimation(), "B");
    EXPECT_EQ(s.actors[i]->getAngularVelocity(), -6.283185307179401);
  }
  EXPECT_EQ(s.actors[4]->realScaleX, 1);
  EXPECT_EQ(s.actors[5]->realScaleX, 0.5);
  EXPECT_EQ(s.actors[5]->realScaleY, 7);
}

TEST(Level179, TheSawPatrolsBetween192And320CarryingTriggerTwoUntilTriggerTwo) {
  Started s(179, {{684, 192, 176}, {604, 40, 150}});
  Game& game = *s.game;
  game.step();
  EXPECT_EQ(s.actors[0]->getXVelocity(), 5);
  EXPECT_EQ(s.actors[1]->getX(), 192);  // where the saw stood before the step's physics
  // The saw is put on the right edge by hand instead of waiting for it to get there.
  s.actors[0]->setX(320);
  game.step();
  EXPECT_EQ(s.actors[0]->getXVelocity(), -5);
  // Between the edges the level must leave the speed alone. The odd value of -1 would be lost if
  // it were written in every step.
  s.actors[0]->setX(250);
  s.actors[0]->setXVelocity(-1);
  game.step();
  EXPECT_EQ(s.actors[0]->getXVelocity(), -1);
  game.sendToScene("trigger_2");
  // After trigger_2 the saw is no longer turned, not even left of 192, so the speed stays at -1.
  // The sender is still carried along, as its x of 150 shows.
  s.actors[0]->setX(150);
  game.step();
  EXPECT_EQ(s.actors[0]->getXVelocity(), -1);
  EXPECT_EQ(s.actors[1]->getX(), 150);
}

TEST(Level179, TriggerTwoHaltsSwellsAndRollsThePatrollingSaw) {
  Started s(179, {{684, 192, 176}});
  Game& game = *s.game;
  game.step();
  game.sendToScene("trigger_2");
  EXPECT_TRUE(game.sceneScript<scripts::SceneEvents_179>()._Trigger2);
  // The saw keeps moving for 490 ms after the trigger and stops in the step that completes half a
  // second.
  game.step(49);
  EXPECT_EQ(s.actors[0]->getXVelocity(), 5);
  game.step();
  EXPECT_EQ(s.actors[0]->getXVelocity(), 0);
  game.step(99);
  // The saw stands still at this point, so its x is the start of the roll, and 64 pixels are added
  // to it by the end.
  const double x = s.actors[0]->getX();
  game.step();  // 1500 ms: the cue and the roll, made in the pass
  EXPECT_EQ(s.actors[0]->realScaleX, 3);
  EXPECT_EQ(game.soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  game.step(63);
  EXPECT_EQ(s.actors[0]->getX(), x + 64);
}

// No saw stands at (192, 176), so the field stays empty. Both the steps and trigger_2 must cope
// with that, and the sender has nothing to follow and stays at 40.
TEST(Level179, WithoutAPatrollingSawTheLevelDoesNothingOfItAndLogsNothing) {
  Started s(179, {{604, 40, 150}});
  s.game->step(3);
  s.game->sendToScene("trigger_2");
  s.game->step(300);
  EXPECT_EQ(s.actors[0]->getX(), 40);
  gamekit::expectNoErrors(*s.game);
}

TEST(Level179, TriggerOneDropsTheStaircaseSawByTimeAndSinksTheRest) {
  Started s(179, {{684, 64, 32}, {684, 80, 48}, {684, 96, 64}, {684, 112, 80}, {684, 256, -32}, {600, 40, 100}});
  Game& game = *s.game;
  game.sendToScene("trigger_1");
  // After 140 ms the first saw of the staircase has dropped its 8 pixels and the second hasn't
  // begun, so they fall in turn.
  game.step(14);
  EXPECT_EQ(s.actors[0]->getY(), 40);
  EXPECT_EQ(s.actors[1]->getY(), 48);
  game.step(35);
  game.step();  // 500 ms: only the saw at (80, 48) plays
  EXPECT_EQ(game.soundsOn(7).size(), 2u);
  game.step(50);  // 1000 ms: each of the six saws plays
  EXPECT_EQ(game.soundsOn(7).size(), 2u + 5u);
  game.step(50);
  EXPECT_EQ(game.soundsOn(7).size(), 2u + 5u + 5u);
  game.step(20);
  // Each of the four has dropped by 8: 32 to 40, 48 to 56, 64 to 72 and 80 to 88.
  const double ys[] = {40, 56, 72, 88};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.actors[i]->getY(), ys[i]);
  // 170 steps have run so far, so this brings the time since the trigger to eight seconds. By then
  // the saw at x 256 and the scenery have both sunk by 80.
  game.step(800 - 170);
  EXPECT_EQ(s.actors[4]->getY(), 48);
  EXPECT_EQ(s.actors[5]->getY(), 180);
}

TEST(Level179, TriggersThreeAndFourDropOneSawAndRollTheOneAt256And48) {
  Started s(179, {{684, 400, 88}, {684, 256, 48}});
  Game& game = *s.game;
  game.sendToScene("trigger_3");
  game.step(15);
  EXPECT_EQ(s.actors[0]->getY(), 104);
  game.sendToScene("trigger_4");
  // One sound so far, the one of trigger_3: trigger_4 stays silent until two seconds have passed
  // and then adds two.
  game.step(199);
  EXPECT_EQ(game.soundsOn(7).size(), 1u);
  game.step();
  EXPECT_EQ(game.soundsOn(7).size(), 3u);
  game.step(180);
  // The saw at (256, 48) rolls 16 tiles to the right, while the one that trigger_3 dropped keeps
  // its x.
  EXPECT_EQ(s.actors[1]->getX(), 256 + 256);
  EXPECT_EQ(s.actors[0]->getX(), 400);
}

}  // namespace
