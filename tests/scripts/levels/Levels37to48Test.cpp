// Levels 37 to 48 in the kit: each trigger fired as its trigger actor would, and what
// the level does at the steps it does it. The pure moves are one table (TrapTable.h);
// speeds, bounds, sizes, collision groups and the hero's controls have tests of their own.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelKit.h"
#include "TrapTable.h"
#include "scripts/levels/SceneEvents_37_to_48.h"

namespace {

using gamekit::Actor;
using levelkit::Level;
using traptable::Piece;
using traptable::Trap;
using zorbyne::behavior::Script;

// The spikes of scene 37: one at y 85, the pairs and the trio the triggers pick by x,
// and one at x 400 that no trigger picks.
std::vector<Piece> spikes37(std::int32_t dy1, std::int32_t dy2, std::int32_t dy3, std::int32_t dy4) {
  return {{609, 100, 85, 100, 85 + dy1},   {609, 176, 100, 176, 100 + dy2}, {609, 192, 100, 192, 100 + dy2},
          {609, 272, 100, 272, 100 + dy3}, {609, 288, 100, 288, 100 + dy3}, {609, 352, 50, 352, 50 + dy4},
          {609, 368, 50, 368, 50 + dy4},   {609, 384, 50, 384, 50 + dy4},   {609, 400, 50, 400, 50}};
}

// Pixel glides: N steps d ms apart end in step max(1, (N - 1) * d / 10) after the message.
const Trap kTraps[] = {
    {37, "trigger_1", spikes37(-5, 0, 0, 0), 8, {}},
    {37, "trigger_2", spikes37(0, -5, 0, 0), 8, {}},
    {37, "trigger_3", spikes37(0, 0, -5, 0), 8, {}},
    // The sound once for every spike, picked or not.
    {37, "trigger_4", spikes37(0, 0, 0, 5), 8, std::vector<std::int32_t>(9, 732)},
    {39,
     "trigger_1",
     {{600, 50, 100, 66, 100}, {600, 80, 60, 96, 60}, {621, 144, 150, 160, 150}, {621, 145, 120, 145, 120}},
     15,
     {731}},
    {39, "trigger_2", {{609, 256, 50, 256, 60}, {609, 272, 50, 272, 60}, {609, 288, 50, 288, 50}}, 9, {732}},
    {39,
     "trigger_3",
     {{645, 10, 10, 26, 10},
      {647, 40, 200, 40, 168},
      {621, 304, 160, 320, 160},
      {621, 304, 144, 304, 112},
      {621, 304, 100, 304, 100},
      {609, 362, 30, 362, 14},
      {609, 256, 30, 256, 30}},
     124,
     {731}},
    // The tall block is the one at x 96 when the level starts.
    {42,
     "trigger_1",
     {{600, 96, 50, 80, 50}, {600, 200, 50, 200, 50}, {621, 96, 150, 80, 150}, {621, 200, 150, 200, 150}},
     15,
     {731}},
    {42,
     "trigger_2",
     {{609, 10, 10, 10, 15}, {609, 300, 10, 300, 15}, {621, 384, 150, 384, 134}, {621, 96, 150, 96, 150}},
     15,
     {731}},
    {43, "trigger_1", {{609, 352, 100, 368, 100}, {609, 353, 60, 353, 60}}, 15, {}},
    {45, "trigger_1", {{600, 100, 100, 116, 100}, {621, 192, 150, 208, 150}, {645, 10, 10, 10, 10}}, 15, {731}},
    {45, "trigger_2", {{600, 100, 100, 84, 100}, {621, 192, 150, 176, 150}}, 15, {731}},
    {45, "trigger_3", {{600, 100, 100, 116, 100}, {621, 336, 150, 352, 150}}, 15, {731}},
    {45, "trigger_4", {{600, 100, 100, 116, 100}, {621, 10, 150, 26, 150}}, 15, {731}},
    {45, "trigger_keys_2", {{877, 384, 56, 400, 56}, {600, 100, 100, 100, 100}}, 15, {731}},
    // q = 75: the 32nd step after 413 ms.
    {47, "trigger_2", {{647, 300, 50, 268, 50}, {647, 100, 80, 68, 80}, {645, 10, 10, 10, 10}}, 42, {731}},
};
INSTANTIATE_TEST_SUITE_P(Levels37to48, LevelTrap, ::testing::ValuesIn(kTraps), traptable::trapName);

// ---- 38: sliding pieces held inside bounds ----

TEST(Level38, TheFakeFloorAndSpringSlideRightToX368AndTheCopyLeftToX144) {
  Level level(38);
  auto spring = level.place(621, 320, 150);
  auto fake = level.place(600, 300, 150);
  auto game = level.start();
  auto& script = game->sceneScript<scripts::SceneEvents_38>();
  Actor& f = *game->actor(fake);
  Actor& s = *game->actor(spring);
  EXPECT_EQ(script._Fake1.get(), &f);
  EXPECT_EQ(script._Spring1.get(), &s);
  game->step(2);
  EXPECT_EQ(s.realScaleX, 1.5);

  game->sendToScene("trigger_1");
  EXPECT_EQ(f.getXVelocity(), 5);
  EXPECT_EQ(s.getXVelocity(), 5);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  f.makeAlwaysSimulate();
  s.makeAlwaysSimulate();
  // 5 units a second is 0.5 px a step: the spring's 48 px take 96 steps, the block's
  // 68 px 136 steps; the bound then holds each at 368.
  game->step(60);
  EXPECT_EQ(s.getX(), 350);
  EXPECT_EQ(f.getX(), 330);
  game->step(100);
  EXPECT_EQ(s.getX(), 368);
  EXPECT_EQ(s.getXVelocity(), 0);
  EXPECT_EQ(f.getX(), 368);
  EXPECT_EQ(f.getXVelocity(), 0);

  game->sendToScene("trigger_2");
  EXPECT_FALSE(f.drawActor);
  auto fakes = game->actorsOfType(600);
  ASSERT_EQ(fakes.size(), 2u);
  Actor& copy = *fakes.back();
  EXPECT_EQ(copy.getX(), 368);
  EXPECT_EQ(copy.getY(), 150);
  EXPECT_EQ(copy.getXVelocity(), -10);
  copy.makeAlwaysSimulate();
  game->step(400);
  EXPECT_EQ(copy.getX(), 144);
  EXPECT_EQ(copy.getXVelocity(), 0);
  EXPECT_EQ(f.getX(), 368);
  gamekit::expectNoErrors(*game);
}

// On the shipped scene, with its own script, the spring still throws the hero while it
// slides: an impulse of 90 on the hero of mass 1.
TEST(Level38, TheSlidingSpringStillThrowsTheHero) {
  auto game = gamekit::Game::shipped(38);
  game->step(40);
  game->sendToScene("trigger_1");
  Actor& spring = game->first(621);
  Actor& hero = game->first(590);
  EXPECT_EQ(spring.getXVelocity(), 5);
  hero.setXY(spring.getX(), spring.getY() - 20);
  double fastest = 0;
  for (std::int32_t i = 0; i < 30; ++i) {
    game->step();
    fastest = std::min(fastest, hero.getYVelocity());
  }
  EXPECT_LE(fastest, -90 + 14);
  EXPECT_LT(hero.getY(), spring.getY() - 40);
  gamekit::expectNoErrors(*game);
}

TEST(Level38, WithoutAFakeFloorATriggerIsOneLoggedErrorAndTheLevelGoesOn) {
  Level level(38);
  level.place(621, 100, 150);
  auto game = level.start();
  game->sendToScene("trigger_1");
  game->step(3);
  EXPECT_EQ(game->errorsContaining("Null Object Reference"), 1u);
  // The bound at 144 still holds for a type-600 piece made later.
  scripts::create(600, 100, 100, 0);
  game->step();
  EXPECT_EQ(game->actorsOfType(600).front()->getX(), 144);
}

// ---- 40: blocks falling in turn ----

TEST(Level40, BlocksFallTypeByTypeAndTheTallOnesRise) {
  Level level(40);
  std::vector<gamekit::Placement> blocks;
  std::int32_t x = 20;
  for (std::int32_t type : {600, 645, 647, 649, 651, 653, 655}) blocks.push_back(level.place(type, x += 50, 100));
  auto game = level.start();
  game->step(2);
  for (auto& b : blocks) EXPECT_EQ(game->actor(b)->realScaleX, 2);

  game->sendToScene("trigger_1");
  // 600 after 600 ms, then every 300 ms one more type.
  const std::int32_t due[] = {60, 90, 120, 150, 180};
  std::int32_t at = 0;
  for (std::int32_t i = 0; i < 5; ++i) {
    game->step(due[i] - 1 - at);
    EXPECT_EQ(game->actor(blocks[i])->getYVelocity(), 0) << i;
    game->step();
    at = due[i];
    EXPECT_EQ(game->actor(blocks[i])->getYVelocity(), 15) << i;
    EXPECT_EQ(game->soundsOn(7).size(), std::size_t(i + 1));
  }

  Actor& tall = *game->actor(blocks[5]);
  tall.setYVelocity(0);
  const double y0 = tall.getY();
  game->sendToScene("trigger_2");
  game->step(49);
  EXPECT_EQ(tall.getY(), y0);
  EXPECT_EQ(game->soundsOn(7).size(), 5u);
  // At 500 ms the sound and the first pixel; the rest every 20 ms, the last 620 ms on.
  game->step();
  EXPECT_EQ(tall.getY(), y0 - 1);
  EXPECT_EQ(game->soundsOn(7).size(), 6u);
  game->step(60);
  EXPECT_EQ(tall.getY(), y0 - 31);
  game->step();
  EXPECT_EQ(tall.getY(), y0 - 32);

  game->sendToScene("trigger_3");
  EXPECT_EQ(game->actor(blocks[6])->getYVelocity(), 18);
  EXPECT_EQ(game->soundsOn(7).size(), 7u);
  gamekit::expectNoErrors(*game);
}

}  // namespace

namespace {

using gamekit::Actor;
using levelkit::Level;

// ---- 41: blocks that vanish into the doodad group and come back ----

// The collision group of every shape of the block's body.
std::vector<std::int32_t> groupsOf(Actor& a) {
  std::vector<std::int32_t> out;
  scripts::forEachFixture(a, [&](box2D::dynamics::B2Fixture& f) { out.push_back(f.groupID); });
  return out;
}

TEST(Level41, TriggerOneHidesEveryBlockAndTriggerTwoBringsThemBackInTurn) {
  Level level(41);
  std::vector<gamekit::Placement> blocks;
  std::int32_t x = 0;
  for (std::int32_t type : {600, 645, 647, 649, 651}) blocks.push_back(level.place(type, x += 48, 100));
  auto t1 = level.place(615, 300, 20);
  auto t2 = level.place(615, 340, 20);
  auto game = level.start();
  game->step(2);

  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  game->step(11);
  for (auto& b : blocks) {
    EXPECT_EQ(game->actor(b)->realScaleX, 0);
    for (std::int32_t g : groupsOf(*game->actor(b))) EXPECT_EQ(g, 2);
  }

  game->sendToScene("trigger_2");
  traptable::Clock clock{*game};
  const auto to = [&](std::int32_t step) { clock.to(step); };
  const auto width = [&](std::size_t i) { return game->actor(blocks[i])->realScaleX; };
  // Each restore's 0.1 s widening is over 11 steps after it starts.
  to(11);
  EXPECT_NEAR(width(0), 1.1, 1e-9);
  for (std::int32_t g : groupsOf(*game->actor(blocks[0]))) EXPECT_EQ(g, 3);
  EXPECT_EQ(width(1), 0);
  // 645 at 1500 ms, the triggers of type 615 recycled at 2000, 647 at 3000, 649 at 4500.
  to(161);
  EXPECT_NEAR(width(1), 1.1, 1e-9);
  to(199);
  EXPECT_TRUE(scripts::isLive(game->actor(t1)));
  to(200);
  EXPECT_FALSE(scripts::isLive(game->actor(t1)));
  EXPECT_FALSE(scripts::isLive(game->actor(t2)));
  to(299);
  EXPECT_EQ(width(2), 0);
  to(311);
  EXPECT_NEAR(width(2), 1.1, 1e-9);
  to(461);
  EXPECT_NEAR(width(3), 1.1, 1e-9);
  // 651 at 7000 ms: on its way to half width, squeezed to none 100 ms later, its
  // shapes still in the doodad group; back 1000 ms after 7000.
  Actor& last = *game->actor(blocks[4]);
  to(705);
  EXPECT_GT(last.realScaleX, 0);
  EXPECT_LT(last.realScaleX, 0.5);
  to(725);
  EXPECT_EQ(last.realScaleX, 0);
  for (std::int32_t g : groupsOf(last)) EXPECT_EQ(g, 2);
  to(811);
  EXPECT_NEAR(last.realScaleX, 1.1, 1e-9);
  for (std::int32_t g : groupsOf(last)) EXPECT_EQ(g, 3);
  // Trigger 1's sound, one per block restored and two for the 651 block.
  EXPECT_EQ(game->soundsOn(7).size(), 1u + 4u + 2u);

  game->sendToScene("trigger_3");
  EXPECT_TRUE(game->sceneScript<scripts::SceneEvents_41>()._Continue);
  gamekit::expectNoErrors(*game);
}

TEST(Level41, TriggerFourHidesThreeTypesHalfASecondApart) {
  Level level(41);
  auto a = level.place(600, 40, 100);
  auto b = level.place(645, 80, 100);
  auto c = level.place(647, 120, 100);
  auto d = level.place(649, 160, 100);
  auto game = level.start();
  game->step(2);
  game->sendToScene("trigger_4");
  const auto width = [&](gamekit::Placement p) { return game->actor(p)->realScaleX; };
  game->step(49);
  EXPECT_EQ(width(a), 1);
  game->step(11);
  EXPECT_EQ(width(a), 0);
  EXPECT_EQ(width(b), 1);
  game->step(50);
  EXPECT_EQ(width(b), 0);
  EXPECT_EQ(width(c), 1);
  game->step(50);
  EXPECT_EQ(width(c), 0);
  EXPECT_EQ(width(d), 1);
  EXPECT_EQ(game->soundsOn(7).size(), 3u);
}

// ---- 43, 44, 48: the hero's controls and jump ----

TEST(LevelControls, TheHerosControlsAreRewrittenAfterTheLevelsDelay) {
  struct Case {
    std::int32_t scene, delaySteps;
    const char *left, *right, *jump;
    double force, maxJump;
  };
  for (const Case& c :
       {Case{43, 5, "P1right", "P1left", "P1jump", 25, 30}, Case{44, 5, "P1right", "P1left", "4", 25, 30},
        Case{48, 10, "P1left", "P1right", "P1jump", 100, 100}}) {
    SCOPED_TRACE(c.scene);
    Level level(c.scene);
    level.withMovement();
    auto hero = level.place(590, 40, 100);
    auto game = level.start();
    auto& m = levelkit::movement(*game, *game->actor(hero));
    game->step(c.delaySteps - 1);
    EXPECT_EQ(std::string(m._LeftControl), "P1left");
    EXPECT_EQ(m._JumpingForce, 25);
    game->step();
    EXPECT_EQ(std::string(m._LeftControl), c.left);
    EXPECT_EQ(std::string(m._RightControl), c.right);
    EXPECT_EQ(std::string(m._JumpControl), c.jump);
    EXPECT_EQ(m._JumpingForce, c.force);
    EXPECT_EQ(m._MaxJumpSpeed, c.maxJump);
    gamekit::expectNoErrors(*game);
  }
}

TEST(LevelControls, AHeroWithoutItsMovementIsOneLoggedErrorPerWrite) {
  Level level(43);
  level.place(590, 40, 100);
  auto spike = level.place(609, 352, 60);
  auto game = level.start();
  game->step(5);
  EXPECT_EQ(game->errors().size(), 2u);
  // The level goes on.
  game->sendToScene("trigger_1");
  game->step(15);
  EXPECT_EQ(game->actor(spike)->getX(), 368);
}

TEST(Level44, EveryJumpPressThrowsTheRestingSpikesAndTheyAreCaughtAtY112) {
  Level level(44);
  auto resting = level.place(609, 100, 112);
  auto hidden = level.place(609, 400, 112);
  auto high = level.place(609, 200, 60);
  auto game = level.start();
  Actor& s = *game->actor(resting);
  EXPECT_FALSE(game->actor(hidden)->drawActor);
  EXPECT_TRUE(s.drawActor);
  game->step(2);
  // Both jump controls in one step: two throws of each resting spike, hidden or not.
  game->press("P1jump");
  game->press("P0jump");
  game->step();
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>(4, 732));
  EXPECT_FALSE(s.ignoreGravity);
  EXPECT_FALSE(game->actor(hidden)->ignoreGravity);
  EXPECT_EQ(game->actor(high)->getY(), 60);
  game->release("P1jump");
  game->release("P0jump");
  // Two impulses of 35 on a spike of mass 1: 70 units a second upward, less one step of
  // gravity (85 / 100).
  EXPECT_NEAR(s.getYVelocity(), -70, 0.9);
  s.makeAlwaysSimulate();  // as its own script does: it keeps flying above the view

  // It rises 70² / (2 × 85) units (288 px) and falls back; the first step below the
  // line catches it at 112, still, without gravity, after about 2 × 70 / 85 s.
  struct Flight {
    double top = 112;
    std::int32_t steps = 0;
  };
  auto fly = [&] {
    Flight f;
    while (f.steps < 400 && !s.ignoreGravity) {
      game->step();
      ++f.steps;
      f.top = std::min(f.top, s.getY());
    }
    return f;
  };
  Flight twice = fly();
  EXPECT_NEAR(twice.top, 112 - 288, 5);
  EXPECT_NEAR(twice.steps, 165, 2);
  EXPECT_EQ(s.getY(), 112);
  EXPECT_EQ(s.getYVelocity(), 0);
  EXPECT_TRUE(s.ignoreGravity);
  game->step(5);
  EXPECT_EQ(s.getY(), 112);

  // One press, one impulse: 35² / (2 × 85) units (72 px) up, back after about 82 steps.
  game->press("P1jump");
  game->step();
  game->release("P1jump");
  Flight once = fly();
  EXPECT_NEAR(once.top, 112 - 72, 3);
  EXPECT_NEAR(once.steps, 82, 2);
  EXPECT_EQ(s.getY(), 112);
  EXPECT_EQ(s.getYVelocity(), 0);
  // The spike that hangs higher than the line is never thrown.
  EXPECT_EQ(game->actor(high)->getY(), 60);
  game->sendToScene("trigger_1");
  EXPECT_TRUE(game->actor(hidden)->drawActor);
  gamekit::expectNoErrors(*game);
}

// ---- 45: the key chain ----

TEST(Level45, TheKeyTriggersPlaceTheSecondTriggerAndRevealTheKeys) {
  Level level(45);
  level.withKeys();
  auto spring = level.place(621, 240, 150);
  auto key = level.place(875, 408, 80);
  auto game = level.start();
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_45>()._Spring2.get(), game->actor(spring));
  game->sendToScene("trigger_keys_1");
  auto made = game->actorsOfType(883);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->getX(), 144);
  EXPECT_EQ(made[0]->getY(), 128);
  EXPECT_TRUE(game->sounds().empty());
  game->sendToScene("trigger_keys_2");
  game->step(49);
  EXPECT_FALSE(levelkit::key(*game, *game->actor(key))._KeyIsVisible);
  game->step();
  EXPECT_TRUE(levelkit::key(*game, *game->actor(key))._KeyIsVisible);
}

// ---- 46: five blocks set off in turn and stopped at x 256 ----

TEST(Level46, EachBlockStopsAtX256AndAllFallIfTheHeroLives) {
  for (bool heroLives : {true, false}) {
    SCOPED_TRACE(heroLives ? "hero alive" : "hero gone");
    Level level(46);
    auto hero = level.place(590, 10, 10);
    auto floor = level.place(600, 40, 200);
    auto a = level.place(645, 300, 100);
    auto b = level.place(647, 200, 100);
    auto c = level.place(649, 300, 140);
    auto d = level.place(651, 200, 128);
    auto e = level.place(653, 300, 180);
    auto game = level.start();
    for (auto p : {a, b, c, d, e}) game->actor(p)->makeAlwaysSimulate();
    game->step(2);
    EXPECT_EQ(game->actor(a)->realScaleX, 3);
    if (!heroLives) scripts::Script::recycleActor(game->actor(hero));
    game->sendToScene("trigger_1");
    EXPECT_EQ(game->actor(a)->getXVelocity(), -7);
    // 44 px at 0.7 px a step: stopped within 70 steps, at x 256.
    traptable::Clock clock{*game};
    const auto to = [&](std::int32_t step) { clock.to(step); };
    // 44 px at 0.7 px a step: stopped within 70 steps, at x 256.
    to(120);
    EXPECT_EQ(game->actor(a)->getX(), 256);
    EXPECT_EQ(game->actor(a)->getXVelocity(), 0);
    to(124);
    EXPECT_EQ(game->actor(b)->getXVelocity(), 0);
    to(125);
    EXPECT_EQ(game->actor(b)->getXVelocity(), 7);
    to(600);
    for (auto p : {b, c, d, e}) EXPECT_EQ(game->actor(p)->getX(), 256);
    to(650);
    const double fall = heroLives ? 15 : 0;
    for (auto p : {floor, a, b, c, d, e}) EXPECT_EQ(game->actor(p)->getYVelocity(), fall);
    // One sound per block set off, one per floor piece at 6500 ms, and the fall's own.
    EXPECT_EQ(game->soundsOn(7).size(), heroLives ? 7u : 6u);
    gamekit::expectNoErrors(*game);
  }
}

// ---- 47: the chain of trigger 1 ----

TEST(Level47, TriggerOneRaisesAndSlidesTheSecondBlockThenSlidesTheFirst) {
  for (bool heroLives : {true, false}) {
    SCOPED_TRACE(heroLives ? "hero alive" : "hero gone");
    Level level(47);
    auto hero = level.place(590, 10, 10);
    auto big = level.place(600, 300, 40);
    auto small = level.place(645, 100, 150);
    auto game = level.start();
    Actor& f1 = *game->actor(big);
    Actor& f2 = *game->actor(small);
    f2.makeAlwaysSimulate();
    game->step(2);
    EXPECT_EQ(f1.realScaleX, 5);
    EXPECT_EQ(f1.realScaleY, 7);
    EXPECT_EQ(f2.realScaleX, 2);
    if (!heroLives) scripts::Script::recycleActor(game->actor(hero));
    game->sendToScene("trigger_1");
    game->step(15);
    EXPECT_EQ(f2.getY(), 134);
    // At 750 ms the slide right of 32 starts: done 310 ms later.
    game->step(75 - 15 + 31);
    EXPECT_EQ(f2.getX(), 132);
    // At 1750 ms: the first block slides left 80 and the second gets its speed, each
    // only with the hero alive.
    game->step(175 - 106 + 79);
    EXPECT_EQ(f1.getX(), heroLives ? 220 : 300);
    EXPECT_EQ(f2.getXVelocity(), heroLives ? 6 : 0);
    EXPECT_EQ(game->soundsOn(7).size(), heroLives ? 4u : 3u);
    gamekit::expectNoErrors(*game);
  }
}

TEST(Level47, WithoutAHeroTheCheckIsOneLoggedErrorAndTheRestRuns) {
  Level level(47);
  auto small = level.place(645, 100, 150);
  auto game = level.start();
  game->step(2);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->errorsContaining("Null Object Reference"), 1u);
  game->step(15);
  EXPECT_EQ(game->actor(small)->getY(), 134);
}

}  // namespace
