// Levels 66 to 81 in the kit: each trigger fired as its trigger actor would, the trap
// asserted step by step (positions, scales, visibility, creations, sounds, writes to
// the heroes' behaviours).
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "LevelKit.h"
#include "SeriesTimeline.h"
#include "scripts/levels/SceneEvents_66_to_81.h"
#include "zorbyne/behavior/Script.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using levelkit::Level;
using levelkit::seriesStep;
using levelkit::seriesTimeline;
using scripts::Axis;

// The flying hero 692 with its script's stand-in; declared here while the content has
// no such type.
Placement placeFlyer(Level& level, std::int32_t x, std::int32_t y) {
  level.withMovement();
  try {
    return level.place(scripts::FLYER, x, y);
  } catch (const std::runtime_error&) {
    level.scene()
        .actorType(scripts::FLYER)
        .size(16, 16)
        .group(0)
        .behavior("scripts.LevelKitHero692", {}, scripts::FLYER_SCRIPT);
    return level.scene().place(scripts::FLYER, x, y);
  }
}

scripts::LevelKitHero692& flyer(Game& game, Actor& hero) { return game.script<scripts::LevelKitHero692>(hero); }

// ---- one stepped move per trigger: a table ----

struct SteppedMove {
  std::int32_t scene;
  const char* trigger;
  std::int32_t type, x, y;  // the actor moved, where it stands
  Axis axis;
  double by;
  std::int32_t count;
  double rate;
  std::int32_t from;  // 0: scheduled by the event; k: by a task of step k
  std::int32_t sound, channel, soundStep;
};
void PrintTo(const SteppedMove& m, std::ostream* os) { *os << "scene " << m.scene << " " << m.trigger; }

class LevelSteppedMoves : public ::testing::TestWithParam<SteppedMove> {};

TEST_P(LevelSteppedMoves, TheTrapMovesOnePixelPerCallAtItsRate) {
  const SteppedMove& m = GetParam();
  Level level(m.scene);
  const bool flying = m.scene == 75 || m.scene >= 78;
  if (flying) placeFlyer(level, 16, 32);
  auto moved = level.place(m.type, m.x, m.y);
  auto game = level.start();
  Actor& a = *game->actor(moved);
  game->step(3);  // init's stretches are done
  game->sendToScene(m.trigger);
  const double start = m.axis == Axis::X ? m.x : m.y;
  const std::int32_t n = m.from + seriesStep(m.count - 1, m.rate, m.from > 0) + 3;
  auto got = m.axis == Axis::X ? levelkit::xs(*game, a, n) : levelkit::ys(*game, a, n);
  EXPECT_EQ(got, seriesTimeline(m.count, m.rate, n, start, m.by, m.from));
  EXPECT_EQ(got.back(), start + m.by * m.count);
  bool heard = false;
  for (const auto& s : game->sounds())
    if (s.sound == m.sound && s.channel == m.channel) heard = true;
  EXPECT_TRUE(heard) << m.sound << " on " << m.channel;
  gamekit::expectNoErrors(*game);
}

const SteppedMove kMoves[] = {
    // 66: the door creeps 144 px at 7.5 a second; the spikes at x 256 pop up.
    {66, "trigger_1", 598, 300, 160, Axis::X, 1, 144, 7.5, 0, 731, 7, 0},
    {66, "trigger_2", 609, 256, 176, Axis::Y, -1, 16, 100, 0, 732, 7, 0},
    // 69: 750 ms after the trigger the blocks 645 slide 48 px, 5 ms a pixel.
    {69, "trigger_1", 645, 200, 100, Axis::X, 1, 48, 200, 75, 731, 7, 0},
    // 75: the door and the wide blocks lift 48 px.
    {75, "trigger_1", 598, 400, 160, Axis::Y, -1, 48, 100, 0, 731, 7, 0},
    {75, "trigger_1", 600, 200, 160, Axis::Y, -1, 48, 100, 0, 731, 7, 0},
    // 76: the blocks 645 slide 48 px left 250 ms after trigger 2; the key wall lowers.
    {76, "trigger_2", 645, 200, 100, Axis::X, -1, 48, 100, 25, 731, 7, 25},
    {76, "trigger_keys_1", 877, 300, 100, Axis::Y, 1, 16, 150, 0, 731, 7, 0},
    // 77: the pieces step left.
    {77, "trigger_3", 647, 200, 100, Axis::X, -1, 16, 100, 0, 731, 7, 0},
    {77, "trigger_4", 649, 200, 100, Axis::X, -1, 32, 100, 0, 731, 7, 0},
    // 78: the stretched blocks rise 120 px.
    {78, "trigger_2", 645, 100, 200, Axis::Y, -1, 120, 100, 0, 731, 7, 0},
    // 80: the spikes step 15 px right.
    {80, "trigger_2", 609, 100, 176, Axis::X, 1, 15, 100, 0, 732, 7, 0},
    // 81: scenery raised and slid, 20 ms a pixel, the switch C4 lowered 48.
    {81, "trigger_2", 645, 100, 200, Axis::Y, -1, 16, 50, 0, 731, 7, 0},
    {81, "trigger_2", 615, 56, 144, Axis::Y, -1, 16, 50, 0, 731, 7, 0},
    {81, "trigger_4", 661, 448, 64, Axis::Y, 1, 48, 100, 0, 731, 7, 0},
    {81, "trigger_4", 651, 100, 100, Axis::Y, -1, 16, 50, 0, 731, 7, 0},
    {81, "trigger_7", 651, 100, 100, Axis::X, 1, 128, 50, 0, 731, 7, 0},
    {81, "trigger_7", 661, 300, 48, Axis::X, 1, 128, 50, 0, 731, 7, 0},
    {81, "trigger_8", 653, 100, 100, Axis::Y, -1, 64, 50, 0, 731, 7, 0},
};
INSTANTIATE_TEST_SUITE_P(Levels66to81, LevelSteppedMoves, ::testing::ValuesIn(kMoves), [](const auto& info) {
  return "scene_" + std::to_string(info.param.scene) + "_" + info.param.trigger + "_" + std::to_string(info.param.type);
});

// ---- scene 66 ----

TEST(Level66, OnlySpikesRoundingTo256PopUpAndTheDoorStepsAreTruncated) {
  Level level(66);
  auto at256 = level.place(609, 256, 176), at257 = level.place(609, 257, 176);
  auto door = level.place(598, 100, 160);
  auto game = level.start();
  game->actor(at256)->setX(255.5);  // reads 256
  game->actor(at257)->setX(256.5);  // reads 257
  game->sendToScene("trigger_2");
  game->step(20);
  EXPECT_EQ(game->actor(at256)->getY(), 160);
  EXPECT_EQ(game->actor(at257)->getY(), 176);
  // Call 1 after 133 ms runs in the 14th step, call 2 (266 ms) in the 27th.
  game->sendToScene("trigger_1");
  auto xs = levelkit::xs(*game, *game->actor(door), 27);
  EXPECT_EQ(xs[0], 101);
  EXPECT_EQ(xs[12], 101);
  EXPECT_EQ(xs[13], 102);
  EXPECT_EQ(xs[25], 102);
  EXPECT_EQ(xs[26], 103);
}

// ---- scene 67 ----

TEST(Level67, TheExitSlidesAwayThenDropsAndANewDoorRises) {
  Level level(67);
  auto door = level.place(598, 400, 160);  // the exit
  auto floor = level.place(600, 400, 184), spring = level.place(621, 384, 176);
  auto block = level.place(645, 416, 184);
  auto game = level.start();
  game->step(2);
  EXPECT_FALSE(game->actor(floor)->drawsImage());
  EXPECT_FALSE(game->actor(spring)->drawsImage());
  EXPECT_EQ(game->actor(spring)->realScaleX, 2);
  EXPECT_EQ(game->actor(spring)->realScaleY, 1);
  game->sendToScene("trigger_1");
  game->step(24);
  EXPECT_EQ(game->actor(floor)->getXVelocity(), 0);
  EXPECT_TRUE(game->soundsOn(7).empty());
  game->step();
  // The whole exit, door and spring with it, slides right at 5 units (0.5 px a step).
  for (auto p : {door, floor, block, spring}) EXPECT_EQ(game->actor(p)->getXVelocity(), 5);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  game->step(20);
  EXPECT_EQ(game->actor(door)->getX(), 410);
  EXPECT_EQ(game->actor(spring)->getX(), 394);
  game->sendToScene("trigger_2");
  for (auto p : {door, floor, block, spring}) {
    EXPECT_EQ(game->actor(p)->getXVelocity(), 0);
    EXPECT_EQ(game->actor(p)->getYVelocity(), 20);
  }
  game->step(9);
  EXPECT_EQ(game->actorsOfType(598).size(), 1u);
  // 20 units a second is 2 px a step.
  EXPECT_EQ(game->actor(door)->getX(), 410);
  EXPECT_EQ(game->actor(door)->getY(), 178);
  game->step();  // 100 ms: the new door, and its first rise steps (0 and 10 ms) at once
  ASSERT_EQ(game->actorsOfType(598).size(), 2u);
  Actor& fresh = *game->actorsOfType(598).back();
  EXPECT_EQ(fresh.getX(), 448);
  EXPECT_EQ(fresh.getY(), 174);
  game->step(20);
  EXPECT_EQ(fresh.getY(), 160);
  gamekit::expectNoErrors(*game);
}

// ---- scene 68 ----

struct Level68 {
  Level level{68};
  Placement hero, warp, trigger1, hazard128, hazard256, trigger2;
  Level68() {
    level.withMovement();
    hero = level.place(590, 32, 160);
    warp = level.place(619, 96, 120);
    trigger1 = level.place(602, 96, 140);
    hazard128 = level.place(619, 128, 120);
    hazard256 = level.place(619, 256, 120);
    trigger2 = level.place(604, 200, 160);
  }
};

TEST(Level68, TeleportTriggersWarpTheHeroAndSlideWarpAndTriggerOne) {
  Level68 l;
  auto game = l.level.start();
  auto& script = game->sceneScript<scripts::SceneEvents_68>();
  Actor& hero = *game->actor(l.hero);
  EXPECT_EQ(script._Warp.get(), game->actor(l.warp));
  EXPECT_EQ(script._Trigger1.get(), game->actor(l.trigger1));
  game->sendToScene("trigger_2");
  EXPECT_EQ(hero.getX(), 224);
  EXPECT_EQ(hero.getY(), 16);
  EXPECT_FALSE(hero.drawsImage());
  EXPECT_EQ(game->actorsOfType(scripts::WARP_PIECE).size(), 8u);
  EXPECT_EQ(game->actor(l.hazard128)->getX(), 1000);
  EXPECT_EQ(game->actor(l.hazard256)->getX(), 256);
  EXPECT_EQ(game->actor(l.trigger2)->getX(), 1000);
  // 160 calls at 800 a second: the last after 198 ms.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(l.warp), 20), seriesTimeline(160, 800, 20, 96, 1));
  EXPECT_EQ(game->actor(l.trigger1)->getX(), 256);
  // Trigger 5 finds Warp at 256 and sends it away with the hazard there.
  game->step(60);
  game->sendToScene("trigger_5");
  EXPECT_EQ(game->actor(l.hazard256)->getX(), 1000);
  EXPECT_EQ(game->actor(l.warp)->getX(), 1000);
  game->step(20);
  EXPECT_EQ(game->actor(l.warp)->getX(), 1160);
}

TEST(Level68, TriggersThreeAndSixNeverTeleportAndTheTeleportEndsAfter750Ms) {
  Level68 l;
  auto game = l.level.start();
  Actor& hero = *game->actor(l.hero);
  game->step(2);
  game->sendToScene("trigger_3");
  EXPECT_EQ(levelkit::xs(*game, *game->actor(l.trigger1), 9).back(), 32);
  game->sendToScene("trigger_6");
  EXPECT_EQ(levelkit::xs(*game, *game->actor(l.warp), 9).back(), 96);
  EXPECT_TRUE(game->actorsOfType(scripts::WARP_PIECE).empty());
  EXPECT_TRUE(hero.drawsImage());
  game->sendToScene("trigger_1");
  EXPECT_EQ(hero.getX(), 64);
  EXPECT_EQ(hero.getY(), 176);
  EXPECT_FALSE(hero.isBehaviorEnabled(scripts::MOVEMENT));
  game->step(74);
  EXPECT_FALSE(hero.drawsImage());
  game->step();
  EXPECT_TRUE(hero.drawsImage());
  EXPECT_TRUE(hero.isBehaviorEnabled(scripts::MOVEMENT));
}

// ---- scene 69 ----

TEST(Level69, ThePiecesWearTheHeroAndTheDoorLooksLikeTheHeroUntilTouched) {
  Level level(69);
  auto hero = level.place(590, 40, 100);
  auto door = level.place(598, 100, 150);
  auto piece = level.place(682, 300, 40);
  auto tall = level.place(600, 200, 100);
  auto game = level.start();
  EXPECT_FALSE(game->actor(hero)->drawsImage());
  game->step(4);
  EXPECT_NE(game->actor(door)->getAnimation(), "Hero_Dummy");
  game->step();
  EXPECT_EQ(game->actor(door)->getAnimation(), "Hero_Dummy");
  EXPECT_EQ(game->actor(tall)->realScaleY, 7);
  Actor& p = *game->actor(piece);
  EXPECT_EQ(p.getX(), game->actor(hero)->getX());
  // The hero meets the door: the door shows its own look, the pieces vanish.
  game->actor(hero)->setX(100);
  game->actor(hero)->setY(150);
  for (int i = 0; i < 10 && p.drawsImage(); ++i) game->step();
  EXPECT_FALSE(p.drawsImage());
  EXPECT_EQ(game->actor(door)->getAnimation(), "Default");
  // Trigger 1 shakes the tall pieces 8 px right and back.
  game->sendToScene("trigger_1");
  auto xs = levelkit::xs(*game, *game->actor(tall), 28);
  EXPECT_EQ(xs[0], 202);
  EXPECT_EQ(xs[6], 208);
  // Back from 200 ms: the steps made by that task at 0 and 10 ms run in its pass.
  EXPECT_EQ(xs[18], 208);
  EXPECT_EQ(xs[19], 206);
  EXPECT_EQ(xs[20], 205);
  EXPECT_EQ(xs[25], 200);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  gamekit::expectNoErrors(*game);
}

// ---- scene 70 ----

TEST(Level70, TheSawPatrolsWithTheTriggersAndShootsOffWhenSprung) {
  Level level(70);
  auto saw = level.place(684, 340, 160);
  auto trigger = level.place(602, 100, 176);
  auto game = level.start();
  Actor& s = *game->actor(saw);
  EXPECT_EQ(s.getXVelocity(), 7);
  // 7 units a second are 0.7 px a step: 352 is reached in the 18th step.
  for (int i = 0; i < 40 && s.getXVelocity() > 0; ++i) game->step();
  EXPECT_EQ(s.getXVelocity(), -7);
  // The trigger took the x the listener read (352), before the step's move back.
  EXPECT_EQ(game->actor(trigger)->getX(), 352);
  EXPECT_EQ(game->actor(trigger)->getY(), 176);
  game->sendToScene("trigger_1");
  EXPECT_EQ(s.getXVelocity(), 0);
  game->step(60);
  EXPECT_EQ(game->actor(trigger)->getX(), 352);
  EXPECT_GT(s.realScaleX, 1.2);  // swelling since 500 ms
  // The snap back and the look "B" are made by the 500 ms task, so counted from its
  // pass: 300 ms and 310 ms later run in the 79th and 80th step.
  game->step(19);
  EXPECT_NE(s.getAnimation(), "B");
  game->step();
  EXPECT_EQ(s.realScaleX, 1);
  EXPECT_EQ(s.getAnimation(), "B");
  game->step(19);
  EXPECT_TRUE(game->soundsOn(10).empty());
  game->step();
  EXPECT_EQ(s.getXVelocity(), 15);
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
}

// ---- scene 71 ----

TEST(Level71, TheSawFlaresAndShrinksAndRollsLeftThreeSecondsAfterTriggerTwo) {
  Level level(71);
  auto saw = level.place(684, 200, 100);
  auto game = level.start();
  Actor& s = *game->actor(saw);
  game->step(10);
  EXPECT_EQ(s.getAnimation(), "B");
  game->step(100);
  EXPECT_NEAR(s.realScaleX, 1.8, 1e-9);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
  game->step(25);
  EXPECT_NEAR(s.realScaleX, 4, 1e-9);
  game->step(30);
  EXPECT_NEAR(s.realScaleX, 1.8, 1e-9);
  game->sendToScene("trigger_2");
  game->step(60);
  EXPECT_NEAR(s.realScaleX, 0.5, 1e-9);
  game->step(165);  // 2250 ms
  EXPECT_EQ(game->soundsOn(10).size(), 2u);
  game->step(74);
  EXPECT_EQ(s.getXVelocity(), 0);
  game->step();
  EXPECT_EQ(s.getXVelocity(), -5);
}

// ---- scene 72 ----

TEST(Level72, TheSawRacesRightAndIsPutBackAt351WithATriggerAboveIt) {
  Level level(72);
  auto saw = level.place(684, 236, 160);
  auto carried = level.place(602, 100, 176);
  auto game = level.start();
  Actor& s = *game->actor(saw);
  for (int i = 0; i < 20 && s.getXVelocity() > 0; ++i) game->step();
  EXPECT_EQ(s.getXVelocity(), -7);
  EXPECT_NEAR(game->actor(carried)->getX(), s.getX() + 24, 1);
  game->sendToScene("trigger_1");
  game->step(50);
  ASSERT_EQ(game->actorsOfType(604).size(), 1u);
  Actor& above = *game->actorsOfType(604).front();
  EXPECT_EQ(above.getY(), 144);
  game->step(50);
  EXPECT_EQ(s.getXVelocity(), 20);
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
  for (int i = 0; i < 100 && s.getXVelocity() > 0; ++i) game->step();
  EXPECT_EQ(s.getX(), 351);
  EXPECT_EQ(s.getXVelocity(), 0);
  game->step();
  EXPECT_EQ(above.getX(), 351);
  // Trigger 3 raises the saw 16 px, one or two a step.
  game->sendToScene("trigger_3");
  EXPECT_EQ(levelkit::ys(*game, s, 16), seriesTimeline(16, 100, 16, 160, -1));
}

TEST(Level72, TriggerTwoSwellsTheSawRollsItBackAndSinksItAt384) {
  Level level(72);
  auto saw = level.place(684, 300, 160);
  auto game = level.start();
  Actor& s = *game->actor(saw);
  game->sendToScene("trigger_1");  // no patrol from here on
  game->step(3);
  s.setXVelocity(0);
  game->sendToScene("trigger_2");
  game->step(200);
  EXPECT_EQ(s.getAnimation(), "B");
  EXPECT_NEAR(s.realScaleX, 2.8, 1e-9);
  EXPECT_EQ(s.getXVelocity(), -15);
  game->step(200);  // the sink at 3000 ms, the move to 384 at 4000 ms
  EXPECT_EQ(s.getX(), 384);
  EXPECT_NEAR(s.realScaleX, 0.5, 1e-9);
  ASSERT_EQ(game->actorsOfType(615).size(), 1u);
  EXPECT_EQ(game->actorsOfType(615).front()->getX(), 352);
  EXPECT_EQ(game->actorsOfType(615).front()->getY(), s.getY() - 16);
}

// ---- scene 73 ----

TEST(Level73, TheTwoSawsSwapAndDropOnlyWhileTheHeroLives) {
  for (bool heroDies : {false, true}) {
    Level level(73);
    auto hero = level.place(590, 16, 32);
    auto one = level.place(684, 136, 100), two = level.place(684, 104, 100);
    auto game = level.start();
    auto& script = game->sceneScript<scripts::SceneEvents_73>();
    EXPECT_EQ(script._Saw1.get(), game->actor(one));
    EXPECT_EQ(script._Saw2.get(), game->actor(two));
    game->step(2);
    EXPECT_NEAR(game->actor(one)->realScaleX, 1.5, 1e-9);
    game->sendToScene("trigger_1");
    game->step(11);
    EXPECT_EQ(game->actor(one)->getX(), 104);
    EXPECT_EQ(game->actor(two)->getX(), 136);
    if (heroDies) game->actor(hero)->dying = true;
    game->step(200);
    EXPECT_EQ(game->actor(one)->getY(), heroDies ? 100 : 228) << heroDies;
    EXPECT_EQ(game->actor(two)->getY(), heroDies ? 100 : 164) << heroDies;
    EXPECT_EQ(game->soundsOn(10), (std::vector<std::int32_t>{741, 741, 741}));
  }
}

TEST(Level73, TriggerFourRaisesEverySawAt360ShrunkToItsSize) {
  Level level(73);
  auto one = level.place(684, 136, 100), at360 = level.place(684, 360, 150);
  auto game = level.start();
  game->step(2);
  game->sendToScene("trigger_4");
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{732});
  game->step(50);
  EXPECT_EQ(game->actor(one)->getX(), 152);
  // The rise is made by the 500 ms task of step 50.
  const auto expected = seriesTimeline(16, 50, 82, 150, -1, 50);
  EXPECT_EQ(levelkit::ys(*game, *game->actor(at360), 32), std::vector<double>(expected.begin() + 50, expected.end()));
  EXPECT_EQ(game->actor(at360)->realScaleX, 1);
  EXPECT_EQ(game->actor(one)->getY(), 100);
}

// ---- scene 74 ----

TEST(Level74, TheTopSawAndTheBlocksStopAt384AndComeBackSlower) {
  Level level(74);
  auto top = level.place(684, 300, 64), mid = level.place(684, 300, 96), low = level.place(684, 300, 192);
  auto block = level.place(600, 370, 120), far = level.place(600, 390, 140), piece = level.place(647, 100, 200);
  auto game = level.start();
  auto& script = game->sceneScript<scripts::SceneEvents_74>();
  EXPECT_EQ(script._Saw1.get(), game->actor(top));
  EXPECT_EQ(script._Saw2.get(), game->actor(mid));
  EXPECT_EQ(script._Saw3.get(), game->actor(low));
  game->step();
  // A block placed beyond 385 is put back at once and sent left 250 ms later.
  EXPECT_EQ(game->actor(far)->getX(), 384);
  EXPECT_FALSE(game->actor(block)->drawsImage());
  game->step(24);
  EXPECT_EQ(game->actor(far)->getXVelocity(), 0);
  game->step();
  EXPECT_EQ(game->actor(far)->getXVelocity(), -5);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->actor(top)->getXVelocity(), 7);
  EXPECT_EQ(game->actor(block)->getXVelocity(), 7);
  for (int i = 0; i < 200 && game->actor(top)->getXVelocity() > 0; ++i) game->step();
  EXPECT_EQ(game->actor(top)->getX(), 384);
  game->step(30);
  EXPECT_EQ(game->actor(top)->getXVelocity(), -5);
  game->sendToScene("trigger_2");
  game->sendToScene("trigger_3");
  EXPECT_EQ(game->actor(mid)->getXVelocity(), -7);
  EXPECT_EQ(game->actor(low)->getXVelocity(), 7);
  EXPECT_EQ(game->actor(piece)->getXVelocity(), 7);
  EXPECT_TRUE(script._Trigger3);
  EXPECT_EQ(game->soundsOn(10).size(), 3u);
}

// ---- scenes 76 and 77: the rise cap ----

TEST(Levels76And77, ARiseFasterThan30IsCutToThirty) {
  for (std::int32_t id : {76, 77}) {
    Level level(id);
    auto hero = level.place(590, 100, 100);
    auto game = level.start();
    Actor& h = *game->actor(hero);
    h.setYVelocity(-45);
    game->step();
    EXPECT_NEAR(h.getYVelocity(), -30, 1.5) << id;  // capped, then one physics step of gravity
    EXPECT_GT(h.getYVelocity(), -30.0001) << id;
    h.setYVelocity(-20);
    game->step();
    EXPECT_LT(h.getYVelocity(), -18) << id;  // a slower rise is left alone
  }
}

TEST(Level76, TheBlocksSinkAndTheKeySparkles300MsAfterTheKeyTrigger) {
  Level level(76);
  level.withKeys();
  auto block = level.place(600, 100, 100);
  auto key = level.place(875, 300, 100);
  auto game = level.start();
  game->step(2);
  EXPECT_EQ(game->actor(block)->realScaleX, 3);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->actor(block)->getYVelocity(), 14);
  game->sendToScene("trigger_keys_1");
  game->step(29);
  EXPECT_FALSE(levelkit::key(*game, *game->actor(key))._KeyIsVisible);
  game->step();
  EXPECT_TRUE(levelkit::key(*game, *game->actor(key))._KeyIsVisible);
}

TEST(Level77, BarsStretchedAtStartSlideAndNarrowOnTheirTriggers) {
  Level level(77);
  auto bar = level.place(600, 0, 100), narrow = level.place(645, 100, 150), pillar = level.place(649, 300, 100);
  auto game = level.start();
  game->step(2);
  EXPECT_EQ(game->actor(bar)->realScaleX, 25);
  EXPECT_EQ(game->actor(narrow)->realScaleX, 3);
  EXPECT_EQ(game->actor(pillar)->realScaleY, 7);
  game->sendToScene("trigger_1");
  game->sendToScene("trigger_2");
  EXPECT_EQ(game->actor(bar)->getXVelocity(), 5);
  game->step(25);
  EXPECT_NEAR(game->actor(narrow)->realScaleX, 1, 1e-9);
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731}));
}

// ---- the flyer levels ----

TEST(Level75, GravityTurnsDownInTheFirstStepAndTheBlocksWiden) {
  Level level(75);
  auto hero = placeFlyer(level, 16, 32);
  auto block = level.place(600, 100, 100);
  auto game = level.start();
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_75>()._Hero.get(), game->actor(hero));
  game->step();
  EXPECT_EQ(zorbyne::behavior::Script::getGravity()->y, 120);
  EXPECT_EQ(zorbyne::behavior::Script::getGravity()->x, 0);
  EXPECT_EQ(game->actor(block)->realScaleX, 3);
}

TEST(Level78, TheFlyerTurnsAndTheSwitchesCreepAndRollAway) {
  Level level(78);
  auto hero = placeFlyer(level, 16, 32);
  auto old = level.place(661, 200, 160), roller = level.place(647, 100, 100);
  auto game = level.start();
  auto& f = flyer(*game, *game->actor(hero));
  game->sendToScene("trigger_1");
  EXPECT_EQ(f._Direction, "Left");
  game->sendToScene("trigger_2");
  EXPECT_EQ(f._Direction, "Right");
  ASSERT_EQ(game->actorsOfType(615).size(), 1u);
  EXPECT_EQ(game->actorsOfType(615).front()->getX(), 352);
  ASSERT_EQ(game->actorsOfType(661).size(), 2u);
  Actor& made = *game->actorsOfType(661).back();
  EXPECT_EQ(made.getAngle(), -1.5707963267948502);
  game->step(16);
  EXPECT_EQ(made.getX(), 368);
  game->step(2);
  EXPECT_NEAR(game->actorsOfType(615).front()->realScaleY, 9, 1e-9);
  game->sendToScene("trigger_3");
  // The switches at y 160 roll right with the block at 7 units (0.7 px a step); the one
  // made at y 64 stays.
  for (Actor* a : {game->actor(roller), &made, game->actor(old)}) EXPECT_EQ(a->getXVelocity(), 7);
  ASSERT_EQ(game->actorsOfType(617).size(), 1u);
  Actor& high = *game->actorsOfType(661).back();
  EXPECT_EQ(high.getY(), 64);
  EXPECT_EQ(high.getXVelocity(), 0);
  made.makeAlwaysSimulate();  // as its own script does: it rolls on out of the view
  game->step(100);
  EXPECT_EQ(made.getX(), 368 + 70);
  EXPECT_EQ(game->actor(old)->getX(), 200 + 70);
  EXPECT_EQ(game->actor(roller)->getX(), 100 + 70);
  // Parked at x 1000 after 3 s, stopped.
  game->step(200);
  EXPECT_EQ(made.getXVelocity(), 0);
  EXPECT_EQ(made.getX(), 1000);
  EXPECT_EQ(game->actor(old)->getX(), 1000);
  EXPECT_EQ(game->actorsOfType(661).back()->getX(), 368);
  EXPECT_EQ(game->actor(roller)->getX(), 1000);
  EXPECT_EQ(game->actor(roller)->getXVelocity(), 0);
  game->sendToScene("trigger_4");
  EXPECT_EQ(f._Direction, "Left");
  gamekit::expectNoErrors(*game);
}

TEST(Level79, TheFlyerWeakensSecondBySecondWhileTheSpikesDriftToTheLine) {
  Level level(79);
  auto hero = placeFlyer(level, 16, 32);
  auto high = level.place(609, 100, 60), low = level.place(609, 150, 200), on = level.place(609, 200, 120);
  auto door = level.place(598, 400, 100);
  auto game = level.start();
  // The init write finds no script yet: only the framework's warning.
  gamekit::expectNoErrors(*game);
  auto& f = flyer(*game, *game->actor(hero));
  EXPECT_EQ(f._Direction, "Right");
  game->sendToScene("trigger_2");
  game->step(99);
  EXPECT_EQ(f._MaximumRunningSpeed, 12);
  game->step();
  EXPECT_EQ(f._MaximumRunningSpeed, 6);
  EXPECT_EQ(f._JumpingForce, 20);
  EXPECT_EQ(game->actor(high)->getYVelocity(), 0.6);
  EXPECT_EQ(game->actor(low)->getYVelocity(), -0.6);
  EXPECT_EQ(game->actor(on)->getYVelocity(), 0);
  const double steps[][2] = {{5, 18}, {4, 16}, {3, 14}, {2, 12}};
  for (const auto& s : steps) {
    game->step(100);
    EXPECT_EQ(f._MaximumRunningSpeed, s[0]);
    EXPECT_EQ(f._JumpingForce, s[1]);
  }
  game->step(200);  // 7000 ms: the door slides 16 px, 100 ms a pixel
  EXPECT_EQ(game->actor(door)->getX(), 401);
  game->step(150);
  EXPECT_EQ(game->actor(door)->getX(), 416);
  game->step(450);  // 13000 ms: the drift stops
  EXPECT_EQ(game->actor(high)->getYVelocity(), 0);
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731}));
}

TEST(Level80, TheDoorRunsAwayAndComesBackFromTheLeft) {
  Level level(80);
  auto hero = placeFlyer(level, 16, 32);
  auto door = level.place(598, 300, 100), sw = level.place(661, 200, 200);
  auto game = level.start();
  EXPECT_FALSE(game->actor(sw)->drawsImage());
  game->sendToScene("trigger_1");
  EXPECT_TRUE(game->actor(sw)->drawsImage());
  game->step(95);
  EXPECT_EQ(game->actor(door)->getX(), 396);
  game->step(15);  // 1100 ms: at 32, and the slide's steps at 0 and 10 ms at once
  EXPECT_EQ(game->actor(door)->getX(), 34);
  game->step(31);
  EXPECT_EQ(game->actor(door)->getX(), 64);
  game->sendToScene("trigger_2");
  EXPECT_EQ(flyer(*game, *game->actor(hero))._Direction, "Left");
}

TEST(Level81, TheChainCreatesItsSwitchesAndTriggersWhereTheNextStepsFindThem) {
  Level level(81);
  auto hero = placeFlyer(level, 200, 32);
  auto tall = level.place(653, 300, 100);
  auto game = level.start();
  auto& f = flyer(*game, *game->actor(hero));
  game->step(2);
  EXPECT_EQ(game->actor(tall)->realScaleY, 3);
  game->sendToScene("trigger_1");
  EXPECT_EQ(f._Direction, "Left");
  EXPECT_EQ(f._MaximumRunningSpeed, 9);
  ASSERT_EQ(game->actorsOfType(661).size(), 1u);
  Actor& c1 = *game->actorsOfType(661).front();
  EXPECT_EQ(c1.getAngle(), 1.5707963267948502);
  ASSERT_EQ(game->actorsOfType(604).size(), 1u);
  ASSERT_EQ(game->actorsOfType(615).size(), 1u);
  game->sendToScene("trigger_2");
  game->step(30);
  EXPECT_EQ(c1.getY(), 128);
  EXPECT_EQ(game->actorsOfType(615).front()->getY(), 128);
  game->sendToScene("trigger_3");
  EXPECT_EQ(f._Direction, "Right");
  game->sendToScene("trigger_4");
  game->step(50);
  EXPECT_EQ(c1.getY(), 128);  // no longer at 144 or 64
  EXPECT_EQ(game->actorsOfType(661).back()->getY(), 112);
  game->sendToScene("trigger_5");
  game->sendToScene("trigger_6");
  game->sendToScene("trigger_7");
  ASSERT_EQ(game->actorsOfType(675).size(), 1u);
  EXPECT_EQ(game->actorsOfType(661).back()->getAngle(), 3.1415926535897003);
  game->sendToScene("trigger_8");
  EXPECT_EQ(f._Direction, "Left");
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{732, 731, 732, 731, 732, 732, 731, 731}));
  gamekit::expectNoErrors(*game);
}

// ---- a missing hero or actor: one logged error, the level goes on ----

TEST(Levels66to81, AFlyerWriteWithoutAHeroIsLoggedAndTheEventGoesOn) {
  Level level(81);
  auto game = level.start();
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->errorsContaining("of behavior ActorEvents_692: no actor"), 2u);
  EXPECT_EQ(game->actorsOfType(661).size(), 1u);
  EXPECT_EQ(game->actorsOfType(615).size(), 1u);
}

TEST(Levels66to81, ASawFieldLeftEmptyIsLoggedAndTheNextStepsGoOn) {
  Level level(70);
  auto game = level.start();
  game->step(3);
  EXPECT_EQ(game->errorsContaining("Null Object Reference"), 3u);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->errorsContaining("Null Object Reference"), 4u);
  game->step(3);
  EXPECT_EQ(game->errorsContaining("Null Object Reference"), 4u);  // the listener has stopped
}

TEST(Levels66to81, TheDropCallsWithNoHeroPlayTheirSoundAndLogTheMissingHero) {
  Level level(73);
  level.place(684, 136, 100);
  level.place(684, 104, 100);
  auto game = level.start();
  game->sendToScene("trigger_1");
  game->step(150);
  EXPECT_EQ(game->soundsOn(10), (std::vector<std::int32_t>{741, 741, 741}));
  EXPECT_EQ(game->errorsContaining("Null Object Reference"), 2u);
}

}  // namespace
