// Levels 50 to 65 in the kit: each trigger fired as its trigger actor would, and what
// the level does at the steps it does it. The pure moves are one table (TrapTable.h);
// the hero's size and controls, the warps, creations and speeds have tests of their own.
#include <gtest/gtest.h>

#include "LevelKit.h"
#include "TrapTable.h"
#include "scripts/levels/SceneEvents_50_to_65.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using levelkit::Level;
using traptable::Piece;
using traptable::Trap;

// The doors and hidden pieces of scene 65 at x 96 ... 256, one door at 400; `lifted`
// is the x whose pair rises 16.
std::vector<Piece> doors65(std::int32_t lifted) {
  std::vector<Piece> out;
  for (std::int32_t x = 96; x <= 256; x += 32) {
    const std::int32_t dy = x == lifted ? -16 : 0;
    out.push_back({598, x, 168, x, 168 + dy});
    out.push_back({600, x, 192, x, 192 + dy});
  }
  out.push_back({598, 400, 168, 400, 168});
  return out;
}

const Trap kTraps[] = {
    // q = 200: 5 ms apart, the last after 155 ms.
    {53, "trigger_keys_1", {{877, 384, 56, 352, 56}, {877, 400, 56, 368, 56}, {600, 10, 10, 10, 10}}, 16, {731}},
    {55, "trigger_2", {{609, 224, 100, 224, 116}, {609, 225, 100, 225, 100}}, 30, {732}},
    {56, "trigger_3", {{621, 272, 150, 272, 134}, {621, 288, 150, 288, 150}}, 15, {}},
    {58, "trigger_2", {{661, 256, 100, 256, 106}, {661, 240, 100, 240, 100}}, 5, {731}},
    {58, "trigger_3", {{609, 202, 60, 208, 60}, {609, 310, 160, 304, 160}, {609, 310, 96, 310, 96}}, 5, {732}},
    {58, "trigger_4", {{609, 218, 60, 224, 60}, {609, 310, 96, 304, 96}, {609, 310, 160, 310, 160}}, 5, {732}},
    // Springs first, then the floor pieces, each with its sound.
    {58, "trigger_6", {{621, 360, 150, 360, 144}, {645, 176, 64, 192, 64}}, 15, {732, 731}},
    {59, "trigger_2", {{645, 320, 160, 304, 160}}, 15, {}},
    {59, "trigger_4", {{661, 248, 176, 248, 80}, {661, 200, 176, 200, 176}, {665, 392, 160, 392, 64}}, 95, {}},
    {60, "trigger_4", {{619, 352, 100, 384, 100}, {619, 353, 100, 353, 100}}, 31, {}},
    {62, "trigger_2", {{645, 208, 192, 192, 192}, {645, 100, 100, 84, 100}}, 15, {731, 731}},
    {62, "trigger_3", {{619, 160, 176, 80, 176}, {619, 352, 176, 352, 176}}, 79, {731}},
    {62, "trigger_4", {{600, 272, 192, 256, 192}}, 15, {731}},
    // The sound for every hazard, moved or not.
    {62,
     "trigger_6",
     {{619, 352, 176, 320, 176}, {619, 384, 176, 368, 176}, {619, 100, 100, 100, 100}},
     31,
     {731, 731, 731}},
    {64, "trigger_2", {{598, 352, 168, 384, 168}, {598, 100, 168, 132, 168}}, 31, {732, 732}},
    // q = 150: the 96th step after 633 ms.
    {64, "trigger_5", {{609, 256, 100, 160, 100}, {609, 255, 100, 255, 100}}, 64, {732}},
    {65, "trigger_1", doors65(256), 15, {731}},
    {65, "trigger_2", doors65(224), 15, {731}},
    {65, "trigger_3", doors65(192), 15, {731}},
    {65, "trigger_4", doors65(160), 15, {731}},
    {65, "trigger_5", doors65(128), 15, {731}},
    {65, "trigger_6", doors65(96), 15, {731}},
};
INSTANTIATE_TEST_SUITE_P(Levels50to65, LevelTrap, ::testing::ValuesIn(kTraps), traptable::trapName);

// ---- 50 ----

TEST(Level50, TheWideBlockSlides256PixelsFasterAndFasterAndTheColumnsPopUp) {
  Level level(50);
  auto wide = level.place(600, 344, 88);
  auto column = level.place(645, 240, 150);
  auto game = level.start();
  auto& script = game->sceneScript<scripts::SceneEvents_50>();
  Actor& w = *game->actor(wide);
  EXPECT_EQ(script._Fake1.get(), &w);
  EXPECT_EQ(script._Fake1xPos, 344);
  game->step(2);
  EXPECT_EQ(w.realScaleX, 17);
  EXPECT_EQ(w.realScaleY, 5);
  EXPECT_EQ(game->actor(column)->realScaleY, 7);

  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  traptable::Clock c{*game};
  // At 500 ms the first step; the gaps shrink from about 20 ms to under 5: steps 0 and
  // 1 (19 ms) fall in passes 50 and 51, the last (2524 ms) in pass 50 + 252.
  c.to(49);
  EXPECT_EQ(w.getX(), 344);
  c.to(50);
  EXPECT_EQ(w.getX(), 343);
  c.to(51);
  EXPECT_EQ(w.getX(), 342);
  c.to(301);
  EXPECT_EQ(w.getX(), 89);
  c.to(302);
  EXPECT_EQ(w.getX(), 88);
  c.to(320);
  EXPECT_EQ(w.getX(), 88);

  game->sendToScene("trigger_2");
  Actor& col = *game->actor(column);
  game->step(31);
  EXPECT_EQ(col.getY(), 118);
  // Back down from 500 ms: 32 steps, the last 310 ms after.
  game->step(49 + 30 - 31);
  EXPECT_EQ(col.getY(), 149);
  game->step();
  EXPECT_EQ(col.getY(), 150);
  EXPECT_EQ(game->soundsOn(7).size(), 1u);
  gamekit::expectNoErrors(*game);
}

// ---- 52: controls swapped, restored and swapped again, each with a shake ----

TEST(Level52, TheTriggersSwapTheControlsBackAndForthWithALightShake) {
  Level level(52);
  level.withMovement();
  auto hero = level.place(590, 40, 100);
  auto pillar = level.place(600, 208, 40);
  auto game = level.start();
  auto& m = levelkit::movement(*game, *game->actor(hero));
  game->step(5);
  EXPECT_EQ(game->actor(pillar)->realScaleY, 10);
  const auto controls = [&] { return std::string(m._LeftControl) + " " + std::string(m._RightControl); };
  EXPECT_EQ(controls(), "P1right P1left");
  struct Step {
    const char* message;
    const char* controls;
  };
  for (const Step& s : {Step{"trigger_1", "P1left P1right"}, Step{"trigger_2", "P1right P1left"},
                        Step{"trigger_3", "P1left P1right"}, Step{"trigger_4", "P1left P1right"}}) {
    SCOPED_TRACE(s.message);
    game->sendToScene(s.message);
    EXPECT_EQ(controls(), s.controls);
    game->step();
  }
  ASSERT_EQ(game->shakes().size(), 4u);
  for (const auto& shake : game->shakes()) {
    EXPECT_EQ(shake.intensity, 0.004);
    EXPECT_EQ(shake.ms, 200);
  }
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>(4, 732));
  // With the hero gone the controls stay; the shake and sound come all the same.
  scripts::Script::recycleActor(game->actor(hero));
  game->sendToScene("trigger_2");
  EXPECT_EQ(controls(), "P1left P1right");
  game->step();
  EXPECT_EQ(game->shakes().size(), 5u);
  gamekit::expectNoErrors(*game);
}

// ---- 53: coins pushed while the hero lives; the keys revealed ----

TEST(Level53, TheCoinsArePushed150TimesASecondForAsLongAsTheTrapRuns) {
  Level level(53);
  level.withKeys();
  level.place(590, 40, 100);
  auto key = level.place(875, 408, 80);
  auto coin = level.place(659, 160, 160);
  auto game = level.start();
  game->step(2);
  Actor& c = *game->actor(coin);
  c.makeAlwaysSimulate();  // as its own script does
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  // Each push, a force of 1 for one 10 ms step on a coin of mass 0.1, adds 0.1 units a
  // second: 150 pushes a second speed it up by 15 units (150 px) a second each second.
  game->step(100);
  EXPECT_NEAR(c.getXVelocity(), 15, 0.2);
  EXPECT_NEAR(c.getX(), 160 + 75, 3);
  EXPECT_EQ(c.getYVelocity(), 0);
  EXPECT_EQ(c.getY(), 160);
  // After all 1000 pushes (the last at 6660 ms): 100 units a second, and no more.
  game->step(600);
  EXPECT_NEAR(c.getXVelocity(), 100, 1e-4);
  game->step(10);
  EXPECT_NEAR(c.getXVelocity(), 100, 1e-4);
  gamekit::expectNoErrors(*game);
  EXPECT_TRUE(scripts::isLive(&c));

  game->sendToScene("trigger_keys_1");
  game->step(49);
  EXPECT_FALSE(levelkit::key(*game, *game->actor(key))._KeyIsVisible);
  game->step();
  EXPECT_TRUE(levelkit::key(*game, *game->actor(key))._KeyIsVisible);
}

// On the shipped scene, with its own script, a coin the hero reaches is still picked up.
TEST(Level53, APushedCoinIsStillPickedUp) {
  auto game = gamekit::Game::shipped(53);
  game->step(40);
  game->sendToScene("trigger_1");
  game->step(30);
  Actor* coin = game->actorsOfType(659).front();
  EXPECT_GT(coin->getXVelocity(), 0);
  Actor& hero = game->first(590);
  hero.setXY(coin->getX(), coin->getY() - 8);
  game->step(3);
  EXPECT_FALSE(scripts::isLive(coin));
  EXPECT_EQ(game->actorsOfType(659).size(), 1u);
  gamekit::expectNoErrors(*game);
}

TEST(Level53, WithoutAHeroTheTrapOnlyPlaysItsSound) {
  Level level(53);
  auto coin = level.place(659, 160, 160);
  auto game = level.start();
  game->actor(coin)->makeAlwaysSimulate();
  game->sendToScene("trigger_1");
  game->step(50);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  EXPECT_EQ(game->actor(coin)->getX(), 160);
  EXPECT_EQ(game->actor(coin)->getXVelocity(), 0);
}

// ---- 55 to 59: the hero's size ----

struct Size {
  std::int32_t scene;
  const char* message;
  double scaleX, scaleY;
  // Steps until the tween is over.
  std::int32_t steps;
};
void PrintTo(const Size& s, std::ostream* os) { *os << "scene " << s.scene << " " << s.message; }

class LevelHeroSize : public ::testing::TestWithParam<Size> {};

TEST_P(LevelHeroSize, TheHeroGrowsToTheSizeOverTheTime) {
  const Size& s = GetParam();
  for (bool heroLives : {true, false}) {
    SCOPED_TRACE(heroLives ? "hero alive" : "hero gone");
    Level level(s.scene);
    auto hero = level.place(590, 40, 100);
    auto game = level.start();
    Actor& h = *game->actor(hero);
    game->step(2);
    if (!heroLives) scripts::Script::recycleActor(&h);
    game->sendToScene(s.message);
    game->step(s.steps / 2);
    if (heroLives && (s.scaleX != 1 || s.scaleY != 1))
      EXPECT_TRUE(h.realScaleX != s.scaleX || h.realScaleY != s.scaleY);
    game->step(s.steps - s.steps / 2 + 1);
    EXPECT_NEAR(h.realScaleX, heroLives ? s.scaleX : 1, 1e-9);
    EXPECT_NEAR(h.realScaleY, heroLives ? s.scaleY : 1, 1e-9);
    gamekit::expectNoErrors(*game);
  }
}

const Size kSizes[] = {
    {55, "trigger_1", 1, 3.5, 200}, {55, "trigger_2", 1, 0.5, 50},     {55, "trigger_3", 1, 12, 250},
    {56, "trigger_1", 0.2, 1, 100}, {56, "trigger_3", 10, 1, 100},     {56, "trigger_4", 0.25, 0.25, 10},
    {56, "trigger_5", 1, 1, 50},    {57, "trigger_1", 20, 1, 600},     {58, "trigger_1", 0.5, 0.5, 50},
    {58, "trigger_3", 16, 1, 500},  {58, "trigger_4", 2, 2, 50},       {58, "trigger_6", 1, 1, 50},
    {59, "trigger_1", 6, 6, 50},    {59, "trigger_2", 0.25, 0.25, 25}, {59, "trigger_4", 50, 50, 600},
    {59, "trigger_5", 1, 1, 20},
};
INSTANTIATE_TEST_SUITE_P(Levels55to59, LevelHeroSize, ::testing::ValuesIn(kSizes), [](const auto& info) {
  return "scene_" + std::to_string(info.param.scene) + "_" + info.param.message;
});

TEST(Level57, TriggerTwoWidensTheHeroAndAfter2500MsShrinksItBack) {
  Level level(57);
  auto hero = level.place(590, 40, 100);
  auto game = level.start();
  Actor& h = *game->actor(hero);
  game->sendToScene("trigger_2");
  game->step(21);
  EXPECT_NEAR(h.realScaleX, 28, 1e-9);
  game->step(250 - 21 + 101);
  EXPECT_NEAR(h.realScaleX, 1, 1e-9);
}

TEST(Level57, TheLowSpikesRiseInAWaveFromLeftToRight) {
  Level level(57);
  auto first = level.place(609, 0, 200);
  auto second = level.place(609, 108, 200);
  auto third = level.place(609, 216, 129);
  auto high = level.place(609, 300, 128);
  auto game = level.start();
  game->step(2);
  game->sendToScene("trigger_1");
  // x / 108 s after the message, then 16 pixels in 500 ms (k / 30 s apart).
  traptable::Clock c{*game};
  c.to(1);
  EXPECT_EQ(game->actor(first)->getY(), 199);
  c.to(50);
  EXPECT_EQ(game->actor(first)->getY(), 184);
  c.to(99);
  EXPECT_EQ(game->actor(second)->getY(), 200);
  c.to(100);
  EXPECT_EQ(game->actor(second)->getY(), 199);
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{732, 732}));
  c.to(250);
  EXPECT_EQ(game->actor(second)->getY(), 184);
  EXPECT_EQ(game->actor(third)->getY(), 113);
  EXPECT_EQ(game->actor(high)->getY(), 128);
  EXPECT_EQ(game->soundsOn(7).size(), 3u);
}

// ---- 58: the chained switches and triggers ----

TEST(Level58, TriggersThreeAndFiveMakeUpsideDownSwitchesWithTheNextTrigger) {
  Level level(58);
  auto floor = level.place(600, 128, 192);
  auto game = level.start();
  game->step(2);
  game->sendToScene("trigger_1");
  game->step(25 + 5);
  EXPECT_EQ(game->actor(floor)->getX(), 122);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});

  game->sendToScene("trigger_3");
  game->step(74);
  EXPECT_TRUE(game->actorsOfType(661).empty());
  game->step();
  auto switches = game->actorsOfType(661);
  ASSERT_EQ(switches.size(), 1u);
  EXPECT_EQ(switches[0]->getX(), 240);
  EXPECT_EQ(switches[0]->getY(), 144);
  EXPECT_EQ(switches[0]->getAngle(), 3.1415926535897003);
  ASSERT_EQ(game->actorsOfType(665).size(), 1u);
  EXPECT_EQ(game->actorsOfType(665)[0]->getY(), 140);

  game->sendToScene("trigger_5");
  game->step(75);
  switches = game->actorsOfType(661);
  ASSERT_EQ(switches.size(), 2u);
  EXPECT_EQ(switches[1]->getX(), 273);
  ASSERT_EQ(game->actorsOfType(667).size(), 1u);
  EXPECT_EQ(game->actorsOfType(667)[0]->getX(), 273);
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 732, 732}));
  gamekit::expectNoErrors(*game);
}

// ---- 56: the floor pieces pushed right, the second push only with the hero alive ----

TEST(Level56, TriggerTwoPushesTheFloorSixPixelsThen58MoreIfTheHeroLives) {
  for (bool heroLives : {true, false}) {
    SCOPED_TRACE(heroLives ? "hero alive" : "hero gone");
    Level level(56);
    auto hero = level.place(590, 40, 100);
    auto floor = level.place(600, 160, 192);
    auto game = level.start();
    game->step(2);
    EXPECT_EQ(game->actor(floor)->realScaleX, 5);
    EXPECT_EQ(game->actor(floor)->realScaleY, 2);
    game->sendToScene("trigger_2");
    EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
    game->step(10);
    EXPECT_EQ(game->actor(floor)->getX(), 166);
    if (!heroLives) scripts::Script::recycleActor(game->actor(hero));
    // From 1000 ms, 58 steps 10 ms apart made in the task pass: the last in pass 156.
    game->step(156 - 10);
    EXPECT_EQ(game->actor(floor)->getX(), heroLives ? 224 : 166);
  }
}

// ---- 60, 62, 63: the warps ----

TEST(LevelWarps, EachWarpTriggerPutsTheHeroAtItsPoint) {
  struct Case {
    std::int32_t scene;
    const char* message;
    std::int32_t x, y;
  };
  for (const Case& c : {Case{60, "trigger_1", 240, 32}, Case{60, "trigger_2", 336, 32}, Case{60, "trigger_5", 432, 32},
                        Case{62, "trigger_1", 296, 32}, Case{62, "trigger_5", 336, 32}, Case{62, "trigger_7", 432, 32},
                        Case{63, "trigger_1", 72, 96}, Case{63, "trigger_2", 104, 96}, Case{63, "trigger_3", 136, 96},
                        Case{63, "trigger_4", 168, 96}, Case{63, "trigger_5", 200, 96}, Case{63, "trigger_6", 232, 96},
                        Case{63, "trigger_8", 320, 96}}) {
    SCOPED_TRACE(std::to_string(c.scene) + " " + c.message);
    Level level(c.scene);
    level.withMovement();
    auto hero = level.place(590, 24, 160);
    auto game = level.start();
    game->step(2);
    game->sendToScene(c.message);
    Actor& h = *game->actor(hero);
    EXPECT_EQ(h.getX(), c.x);
    EXPECT_EQ(h.getY(), c.y);
    EXPECT_FALSE(h.drawActor);
    EXPECT_EQ(game->actorsOfType(scripts::WARP_PIECE).size(), 8u);
    game->step(75);
    EXPECT_TRUE(h.drawActor);
    gamekit::expectNoErrors(*game);
  }
}

TEST(Level60, TheHazardsMoveStopAndDrop) {
  Level level(60);
  auto runner = level.place(619, 136, 176);
  auto other = level.place(619, 200, 176);
  auto dropper = level.place(619, 256, 80);
  auto game = level.start();
  game->step(2);
  // No hero: the warp step is skipped and the rest runs.
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->actor(runner)->getXVelocity(), 2);
  EXPECT_EQ(game->actor(other)->getXVelocity(), 0);
  auto made = game->actorsOfType(604);
  ASSERT_EQ(made.size(), 1u);
  Actor& trigger = *made[0];
  EXPECT_EQ(trigger.getX(), 136);
  EXPECT_EQ(trigger.getY(), 176);
  EXPECT_EQ(trigger.getXVelocity(), 2);
  // 2 units a second is 0.2 px a step: the trigger slides along with the hazard.
  game->step(50);
  EXPECT_EQ(trigger.getX(), 146);
  EXPECT_EQ(game->actor(runner)->getX(), 146);
  // Trigger 2 stops the hazards; the trigger made by trigger 1 keeps moving.
  game->sendToScene("trigger_2");
  EXPECT_EQ(game->actor(runner)->getXVelocity(), 0);
  EXPECT_EQ(trigger.getXVelocity(), 2);
  game->step(50);
  EXPECT_EQ(game->actor(runner)->getX(), 146);
  EXPECT_EQ(trigger.getX(), 156);
  game->sendToScene("trigger_3");
  EXPECT_EQ(game->actor(dropper)->getYVelocity(), 30);
  EXPECT_TRUE(game->sounds().empty());
  gamekit::expectNoErrors(*game);
}

TEST(Level62, TheHazardsAt432GoToTheBackAndTheDoorsToTheFront) {
  Level level(62);
  auto door = level.place(598, 448, 168);
  level.place(619, 100, 176);
  auto low = level.place(619, 432, 176);
  auto game = level.start();
  game->step(2);
  game->sendToScene("trigger_7");
  game->step(31);
  EXPECT_EQ(game->actor(low)->getY(), 144);
  EXPECT_TRUE(game->actor(door)->drawActor);
  gamekit::expectNoErrors(*game);
}

TEST(Level63, TheWarpsTakeAwayTheNextHazardShowTheOneAfterAndDropTheBlocks) {
  Level level(63);
  level.withMovement();
  level.place(590, 24, 160);
  std::vector<gamekit::Placement> hazards;
  for (std::int32_t x = 104; x <= 296; x += 32) hazards.push_back(level.place(619, x, 96));
  auto floor = level.place(600, 72, 112);
  auto sinking = level.place(653, 232, 112);
  auto wide = level.place(655, 304, 112);
  auto loose = level.place(657, 264, 112);
  auto game = level.start();
  game->step(2);
  const auto hazard = [&](std::size_t i) -> Actor& { return *game->actor(hazards[i]); };
  EXPECT_TRUE(hazard(0).drawActor);
  EXPECT_FALSE(hazard(1).drawActor);
  EXPECT_EQ(game->actor(wide)->realScaleX, 7);

  game->sendToScene("trigger_1");
  EXPECT_EQ(hazard(0).getX(), 1000);
  EXPECT_TRUE(hazard(1).drawActor);
  EXPECT_FALSE(hazard(2).drawActor);
  game->step(119);
  EXPECT_EQ(game->actor(floor)->getYVelocity(), 0);
  game->step();
  EXPECT_EQ(game->actor(floor)->getYVelocity(), 10);

  game->sendToScene("trigger_6");
  EXPECT_EQ(hazard(5).getX(), 1000);
  EXPECT_TRUE(hazard(6).drawActor);
  // 1200 ms: the block sinks 80 px over 790 ms; 1500 ms after the sinking starts the
  // hazard and trigger 8 appear 32 px left of and 16 px above it.
  game->step(120 + 79);
  EXPECT_EQ(game->actor(sinking)->getY(), 192);
  game->step(149 - 79 - 1);
  EXPECT_TRUE(game->actorsOfType(675).empty());
  game->step();
  auto triggers = game->actorsOfType(675);
  ASSERT_EQ(triggers.size(), 1u);
  EXPECT_EQ(triggers[0]->getX(), 200);
  EXPECT_EQ(triggers[0]->getY(), 176);
  EXPECT_EQ(game->actorsOfType(619).back()->getX(), 200);

  game->sendToScene("trigger_7");
  EXPECT_EQ(hazard(6).getX(), 1000);
  EXPECT_EQ(game->actor(wide)->getXVelocity(), 100);
  EXPECT_EQ(game->actor(loose)->getX(), 1000);
  gamekit::expectNoErrors(*game);
}

// ---- 64, 65: the moving doors ----

TEST(Level64, TriggerOneLeavesASpikeWhereTheDoorStoodAndTriggerFourBringsTheDoorBack) {
  Level level(64);
  auto door = level.place(598, 352, 168);
  auto game = level.start();
  game->step(2);
  game->sendToScene("trigger_1");
  auto spikes = game->actorsOfType(609);
  ASSERT_EQ(spikes.size(), 1u);
  EXPECT_EQ(spikes[0]->getX(), 352);
  EXPECT_EQ(spikes[0]->getY(), 168);
  EXPECT_EQ(spikes[0]->getLayerID(), 2);
  game->step(15);
  EXPECT_EQ(game->actor(door)->getX(), 368);

  game->sendToScene("trigger_4");
  auto made = game->actorsOfType(665);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->getX(), 192);
  EXPECT_EQ(made[0]->getY(), 144);
  game->step(20);
  EXPECT_EQ(game->actor(door)->getX(), 140);
  EXPECT_EQ(game->actor(door)->getY(), 184);
  game->step(20);
  EXPECT_EQ(game->actor(door)->getY(), 168);
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{732, 731}));
  gamekit::expectNoErrors(*game);
}

TEST(Level65, TriggerSevenSinksTheDoorsSlowlyAndLiftsTheOneAt400) {
  Level level(65);
  auto door = level.place(598, 96, 168);
  auto exitDoor = level.place(598, 400, 168);
  auto piece = level.place(600, 96, 192);
  auto game = level.start();
  game->step(2);
  EXPECT_FALSE(game->actor(piece)->drawActor);
  game->sendToScene("trigger_7");
  traptable::Clock c{*game};
  c.to(60);
  EXPECT_EQ(game->actor(exitDoor)->getY(), 152);
  EXPECT_EQ(game->actor(door)->getY(), 169);
  EXPECT_EQ(game->actor(piece)->getY(), 194);
  // The sixteenth steps: the piece after 7500 ms, the door after 10000.
  c.to(750);
  EXPECT_EQ(game->actor(piece)->getY(), 208);
  c.to(999);
  EXPECT_EQ(game->actor(door)->getY(), 183);
  c.to(1000);
  EXPECT_EQ(game->actor(door)->getY(), 184);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  gamekit::expectNoErrors(*game);
}

}  // namespace
