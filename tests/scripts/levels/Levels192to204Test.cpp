// Level scenes 192 to 204 in the kit: each trigger fired as its trigger actor would,
// the traps' timelines step by step; the crying-face levels as one table; the boss
// level 193 also on its shipped scene, its four traps in the order a player meets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "LevelKit.h"
#include "SeriesTimeline.h"
#include "TrapTable.h"
#include "platform/steam/SteamWrap.h"
#include "runtime/Convert.h"
#include "scripts/levels/SceneEvents_192_to_204.h"
#include "scripts/levels/kit/Bullets.h"
#include "scripts/levels/kit/HazardHalt.h"
#include "scripts/levels/kit/JetpackSwap.h"
#include "scripts/support/Ids.h"
#include "zorbyne/behavior/Script.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using levelkit::Level;
using levelkit::seriesTimeline;

const std::vector<std::int32_t> kTrapSound{731};

scripts::LevelKitHero692& flyer(Game& game, Actor& hero) { return game.script<scripts::LevelKitHero692>(hero); }

// ---- scene 192 ----

TEST(Level192, TheControlsAreWrittenInStep5AndTheArmedClockSwapsThemEvery120Steps) {
  Level l(192);
  l.withMovement();
  auto hero = l.place(590, 24, 160);
  auto piece = l.place(863, 232, 16);
  auto game = l.start();
  auto& move = levelkit::movement(*game, *game->actor(hero));
  move._LeftControl = "none";
  game->step(4);
  EXPECT_EQ(move._LeftControl, "none");
  game->step();
  EXPECT_EQ(move._LeftControl, "P1left");
  EXPECT_EQ(move._RightControl, "P1right");
  game->step(114);
  EXPECT_EQ(move._LeftControl, "P1left");
  EXPECT_TRUE(game->soundsOn(7).empty());
  game->step();  // step 120: the first tick already swaps
  EXPECT_EQ(move._LeftControl, "P1right");
  EXPECT_EQ(move._RightControl, "P1left");
  EXPECT_TRUE(game->sceneScript<scripts::SceneEvents_192>()._OppositeDirection);
  EXPECT_EQ(game->soundsOn(7), kTrapSound);
  ASSERT_EQ(game->shakes().size(), 1u);
  EXPECT_EQ(game->shakes()[0].intensity, 0.004);
  EXPECT_EQ(game->shakes()[0].ms, 200);
  game->step(120);
  EXPECT_EQ(move._LeftControl, "P1left");
  // Trigger 1: the sound at once, the falling piece 150 steps later.
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7).size(), 3u);
  game->step(149);
  EXPECT_EQ(game->actor(piece)->getYVelocity(), 0);
  game->step();
  EXPECT_EQ(game->actor(piece)->getYVelocity(), 4);
}

// ---- scenes 194 to 198: one design, five classes ----

struct CryingRow {
  std::int32_t scene;
  bool criesFromStart;
};
void PrintTo(const CryingRow& r, std::ostream* os) { *os << "scene " << r.scene; }
class CryingFace : public ::testing::TestWithParam<CryingRow> {};

std::vector<std::int32_t> criesAt(Game& game, bool said) {
  std::vector<std::int32_t> steps;
  for (const gamekit::Message& m : game.messages())
    if (m.message == "_customEvent_cry" && (m.behavior == "ActorEvents_832") == said) steps.push_back(m.step);
  return steps;
}

TEST_P(CryingFace, ThePanelsGoTheFaceCriesOnItsBeatsAndTheHeroStaysInTheView) {
  const CryingRow& row = GetParam();
  Level l(row.scene);
  auto hero = l.place(590, 24, 160);
  auto upper = l.place(710, 0, 0), lower = l.place(712, 0, 120);
  l.place(832, 200, 48);
  auto game = l.start();
  game->step(9);
  EXPECT_TRUE(game->actor(upper)->drawActor);
  game->step();
  EXPECT_FALSE(game->actor(upper)->drawActor);
  EXPECT_FALSE(game->actor(lower)->drawActor);
  EXPECT_EQ(game->actor(upper)->alpha, 0);  // fully opaque: made transparent
  game->step(390);
  const std::vector<std::int32_t> fromStart =
      row.criesFromStart ? std::vector<std::int32_t>{20, 200, 400} : std::vector<std::int32_t>{};
  EXPECT_EQ(criesAt(*game, false), fromStart);
  game->sendToScene("trigger_1");
  const std::int32_t at = 400;
  game->step(200);
  EXPECT_EQ(criesAt(*game, true), (std::vector<std::int32_t>{at, at + 200}));
  Actor& h = *game->actor(hero);
  h.setScreenX(2);
  game->step();
  EXPECT_EQ(h.getScreenX(), 4);
  h.setScreenX(5);
  game->step();
  EXPECT_EQ(h.getScreenX(), 5);
}

const CryingRow kCryingFaces[] = {{194, false}, {195, true}, {196, true}, {197, true}, {198, true}};
INSTANTIATE_TEST_SUITE_P(Levels192to204, CryingFace, ::testing::ValuesIn(kCryingFaces), levelkit::sceneName);

// ---- scene 199 ----

TEST(Level199, TheHeroSlowsBandByBandAndIsHeldAtX432) {
  Level l(199);
  auto hero = l.place(590, 100, 160);
  auto game = l.start();
  Actor& h = *game->actor(hero);
  h.makeAlwaysSimulate();
  game->step();
  h.setXVelocity(10);
  game->step();
  EXPECT_EQ(h.getXVelocity(), 8);
  h.setX(150);
  game->step();  // the cap of x 150 (7) is set now and holds from the next step
  h.setXVelocity(10);
  game->step();
  EXPECT_EQ(h.getXVelocity(), 7);
  h.setXVelocity(-20);
  game->step();
  EXPECT_EQ(h.getXVelocity(), -20);
  h.setXVelocity(0);
  h.setX(440);
  game->step();
  EXPECT_EQ(h.getX(), 432);
  // From x 416 on the cap stays what it was (7 here, from x 150).
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_199>()._HeroSpeed, 7);
}

TEST(Level199, TriggerOneEndsTheSpeedrunAndGrowsTheBannerFromNothing) {
  Level l(199);
  l.scene().gameAttribute("Speedrunning", true);
  l.scene().gameAttribute("Speedrun_Timer_2", 61.5);
  l.place(590, 24, 160);
  auto game = l.start();
  EXPECT_EQ(game->actorsOfType(751).size(), 1u);
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_199>()._SpeedrunTimer, 61.5);
  game->step(2);
  game->sendToScene("trigger_1");
  EXPECT_FALSE(runtime::toBool(game->gameAttribute("Speedrunning")));
  EXPECT_EQ(game->soundsOn(7), kTrapSound);
  Actor& banner = game->first(1100);
  EXPECT_EQ(banner.getX(), 142);
  EXPECT_EQ(banner.getY(), 137);
  EXPECT_FALSE(banner.drawActor);
  game->step(5);
  EXPECT_TRUE(banner.drawActor);
  game->step(30);
  EXPECT_EQ(banner.realScaleX, 1);
  EXPECT_EQ(banner.realScaleY, 1);
}

// ---- scene 200 ----

TEST(Level200, TheInterfaceGoesInStep10ThePauseButtonInStep409AndTheSceneryFadesIn) {
  Level l(200);
  l.place(590, 24, 160);
  auto scenery = l.place(928, 200, 80), pip = l.place(848, 0, 0), hint = l.place(625, 40, 40);
  auto pause = l.place(759, 12, 12);
  auto game = l.start();
  EXPECT_EQ(game->actor(scenery)->alpha, 0);
  game->step(10);
  EXPECT_FALSE(game->actor(pip)->drawActor);
  EXPECT_FALSE(game->actor(hint)->drawActor);
  EXPECT_TRUE(game->actor(pause)->drawActor);
  game->step(190);
  EXPECT_EQ(game->actor(scenery)->alpha, 0);
  game->step(208);
  EXPECT_TRUE(game->actor(pause)->drawActor);
  game->step();
  EXPECT_FALSE(game->actor(pause)->drawActor);
  game->step(200);
  EXPECT_EQ(game->actor(scenery)->alpha, 1);
}

// ---- scenes 201 and 203: stretches and the traps that only move pieces ----

const traptable::Stretch kStretches[] = {
    {201,
     {{600, 128, 96}, {645, 176, 96}, {647, 192, 64}, {649, 300, 96}},
     {{1, 2}, {1, 2}, {1, 2}, {1, 2}},
     {true, true, true, true}},
    {203,
     {{937, 16, 80},
      {937, 40, 80},
      {600, 480, 40},
      {645, 560, -200},
      {645, 600, -200},
      {647, 640, 80},
      {649, 720, 40},
      {651, 800, 40},
      {655, 880, 16},
      {852, 960, 96},
      {684, 1040, 16}},
     {{1.5, 1.5}, {1, 1}, {1, 11}, {17, 9}, {1, 1}, {3, 1}, {1, 11}, {1, 11}, {4, 1}, {2, 0.99}, {2.75, 2.75}},
     {true, true, true, true, true, true, true, true, true, true, true}},
};
INSTANTIATE_TEST_SUITE_P(Levels192to204, LevelStretch, ::testing::ValuesIn(kStretches), levelkit::sceneName);

// Up 32 at 5 ms ends in step 16; a stage started by a task in step s ends 15 steps on.
const traptable::Trap kTraps[] = {
    {201, "trigger_1", {{600, 128, 96, 128, 96}}, 65, {731, 731}},
    // The piece at 256: up from step 50, left 32 at 150 a second from step 79, down from
    // step 149, to stand 32 px left; the one at 192 bobs; the one at 200 stays.
    {201,
     "trigger_3",
     {{647, 192, 64, 192, 64}, {647, 256, 64, 224, 64}, {647, 200, 64, 200, 64}},
     164,
     {731, 731, 731, 731, 731}},
    {201, "trigger_4", {{649, 300, 96, 332, 96}}, 65, {731}},
    // Left 16, and from 2000 ms right 64: 48 px right.
    {203, "trigger_2", {{609, 336, 16, 384, 16}, {609, 337, 16, 337, 16}}, 262, {731, 731}},
    {203, "trigger_9", {{609, 1296, 16, 1296, 48}, {609, 1200, 16, 1200, 16}, {655, 880, 16, 880, 48}}, 80, {731, 731}},
};
INSTANTIATE_TEST_SUITE_P(Levels192to204, LevelTrap, ::testing::ValuesIn(kTraps), traptable::trapName);

TEST(Level203, TheFirstVisitGrantsTheAchievementOnceAndRecyclesTheKeyCounters) {
  Level l(203);
  l.place(590, 24, 160);
  auto counter = l.place(scripts::KEY_COUNTER, 300, 8);
  auto game = l.start();
  EXPECT_TRUE(runtime::toBool(game->gameAttribute("Steam_Ach_Secret_Level")));
  const auto calls = game->storeCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), platform::SteamWrap::Call{"setAchievement", "Secret_Level"}), 1);
  Actor& c = *game->actor(counter);
  game->step(19);
  EXPECT_FALSE(c.recycled);
  game->step();
  EXPECT_TRUE(c.recycled);
}

TEST(Level203, AHazardRollingPastTheHerosCentreStops) {
  Level l(203);
  l.scene().size(1456, 240);
  auto hero = l.place(590, 300, 160);
  auto hazard = l.place(scripts::SPLITTING_HAZARD, 280, 100);
  auto game = l.start();
  Actor& z = *game->actor(hazard);
  z.makeAlwaysSimulate();
  game->step();
  z.setXVelocity(3);
  for (int i = 0; i < 200 && z.getXVelocity() != 0; ++i) game->step();
  EXPECT_EQ(z.getXVelocity(), 0);
  EXPECT_GT(z.getX() + z.getWidth() / 2, game->actor(hero)->getX() + game->actor(hero)->getWidth() / 2);
  EXPECT_EQ(game->soundsOn(7), kTrapSound);
}

// ---- scene 204 ----

TEST(Level204, TheInterfaceIsPinnedToTheScreenAndTheCameraFollowsTheHerosHeight) {
  Level l(204);
  l.scene().size(432, 720);
  auto hero = l.place(590, 200, 600);
  auto pause = l.place(759, 0, 0), restart = l.place(796, 0, 0), timer = l.place(768, 0, 0);
  auto pip = l.place(848, 0, 0);
  auto game = l.start();
  EXPECT_FALSE(game->actor(pip)->drawActor);
  game->step(2);
  // Pinned against the view of the step before: the camera no longer moves, the hero
  // standing still.
  EXPECT_EQ(game->actor(pause)->getScreenX(), 12);
  EXPECT_EQ(game->actor(pause)->getScreenY(), 12);
  EXPECT_EQ(game->actor(restart)->getScreenX(), 40);
  EXPECT_EQ(game->actor(restart)->getScreenY(), 12);
  EXPECT_EQ(game->actor(timer)->getScreenX(), 76);
  EXPECT_EQ(game->actor(timer)->getScreenY(), 0);
  // The view is low in the scene, at the hero's height, not at its top.
  EXPECT_GT(game->actor(pause)->getY(), 300);
  (void)hero;
}

// ---- scene 193 ----

// The boss level in its own wide scene: ground along row 12, the hero's movement stand-in.
Level bossLevel() {
  Level l(193);
  l.scene().size(2800, 240);
  l.scene().tiles({std::string(175, '#')}, 12);
  l.withMovement();
  return l;
}

scripts::SceneEvents_193& boss(Game& game) { return game.sceneScript<scripts::SceneEvents_193>(); }

TEST(Level193, TheStartShapesThePiecesByTheirPlacesAndNarrowsTheFinalGate) {
  Level l = bossLevel();
  l.place(590, 24, 160);
  auto bar = l.place(600, 176, 176), above = l.place(600, 176, 144), hidden = l.place(600, 424, 160);
  auto tall = l.place(645, 672, 96), twice = l.place(645, 992, 96), plain = l.place(645, 700, 96);
  auto wide = l.place(649, 2008, 176), gate = l.place(657, 496, 96), upper = l.place(657, 2524, 128);
  auto jetpack = l.place(scripts::JETPACK_HERO, 2300, 100);
  auto game = l.start();
  game->step(2);
  const auto scale = [&](const gamekit::Placement& p) {
    return std::pair{game->actor(p)->realScaleX, game->actor(p)->realScaleY};
  };
  EXPECT_EQ(boss(*game)._SceneNumber, 1);
  EXPECT_EQ(scale(bar), std::pair(9.0, 1.0));
  EXPECT_EQ(scale(above), std::pair(1.0, 1.0));
  EXPECT_EQ(scale(hidden), std::pair(3.0, 0.25));
  EXPECT_FALSE(game->actor(hidden)->drawActor);
  EXPECT_EQ(scale(tall), std::pair(1.0, 4.0));
  EXPECT_EQ(scale(twice), std::pair(1.0, 2.0));
  EXPECT_EQ(scale(plain), std::pair(1.0, 1.0));
  EXPECT_EQ(scale(wide), std::pair(4.0, 1.0));
  EXPECT_EQ(scale(gate), std::pair(1.0, 2.0));
  EXPECT_EQ(scale(upper), std::pair(0.5, 1.0));
  EXPECT_FALSE(game->actor(jetpack)->drawActor);
  gamekit::expectNoErrors(*game);
}

TEST(Level193, EachStageRunsOnceAtItsXAndAJumpPastThemAllRunsThemInOneStep) {
  Level l = bossLevel();
  auto hero = l.place(590, 527, 160);
  auto first = l.place(657, 496, 96), last = l.place(657, 2144, 96);
  auto game = l.start();
  Actor& h = *game->actor(hero);
  game->step(3);
  EXPECT_EQ(boss(*game)._SceneNumber, 1);
  EXPECT_TRUE(game->soundsOn(7).empty());
  h.setX(528);
  game->step();
  EXPECT_EQ(boss(*game)._SceneNumber, 2);
  EXPECT_EQ(game->soundsOn(7), kTrapSound);
  // Down 32 at 5 ms: two pixels a step; a second later, 80 right at 75 a second.
  EXPECT_EQ(levelkit::ys(*game, *game->actor(first), 16).back(), 128);
  game->step(83);
  EXPECT_EQ(game->actor(first)->getX(), 496);
  game->step(110);
  EXPECT_EQ(game->actor(first)->getX(), 576);
  auto& move = levelkit::movement(*game, h);
  h.setX(2190);
  game->step();
  auto& script = boss(*game);
  EXPECT_EQ(script._SceneNumber, 5);
  EXPECT_EQ(move._MaxJumpSpeed, 30);
  EXPECT_EQ(move._JumpingForce, 18);
  EXPECT_EQ(move._MaxFallSpeed, 20);
  EXPECT_EQ(scripts::Script::getGravity()->y, 80);
  // Stages 2 and 3 once each, stage 4 once per gate piece.
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731, 731, 731, 731, 731}));
  ASSERT_TRUE(script._Hero);
  EXPECT_EQ(script._Hero->typeID, scripts::JETPACK_HERO);
  EXPECT_EQ(script._Hero->getX(), 2192);
  EXPECT_TRUE(game->actorsOfType(590).empty() || h.recycled);
  EXPECT_EQ(levelkit::ys(*game, *game->actor(last), 16).back(), 128);
}

TEST(Level193, TheFinalGateOpensOnlyOnExactly51Coins) {
  Level l = bossLevel();
  l.place(590, 24, 160);
  auto upper = l.place(657, 2524, 128), lower = l.place(657, 2524, 144);
  auto game = l.start();
  auto& script = boss(*game);
  script._CoinsPickedUp = 52;
  game->step(100);
  EXPECT_FALSE(script._FinalGateOpened);
  script._CoinsPickedUp = 51;
  game->step(50);
  ASSERT_TRUE(script._FinalGateOpened);
  EXPECT_EQ(game->soundsOn(7), kTrapSound);
  ASSERT_EQ(game->shakes().size(), 1u);
  EXPECT_EQ(game->shakes()[0].intensity, 0.005);
  game->step(60);
  EXPECT_EQ(game->actor(upper)->getY(), 112);
  EXPECT_EQ(game->actor(lower)->getY(), 160);
}

TEST(Level193, TheTurretsShotGoesRightThenHomesOnTheHeroAtTheLatestSpeed) {
  Level l = bossLevel();
  auto hero = l.place(590, 1320, 160);
  auto turret = l.place(scripts::TURRET, 1280, 176);
  auto game = l.start();
  game->step(2);
  // Stages 1 and 2 have run for a hero this far right: their two sounds.
  const std::vector<std::int32_t> stages{731, 731};
  ASSERT_EQ(game->soundsOn(7), stages);
  game->sendToScene("trigger_3");
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731, 731}));
  game->step(100);
  auto& script = boss(*game);
  ASSERT_TRUE(script._Bullet);
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731, 731, 890}));
  EXPECT_EQ(script._Bullet->typeID, scripts::TURRET_BULLET);
  EXPECT_EQ(script._Bullet->getY(), 160);  // at the turret, which has risen 16
  EXPECT_EQ(script._Bullet->getXVelocity(), 5);
  EXPECT_FALSE(script._BulletFollowing);
  game->step(50);
  EXPECT_TRUE(script._BulletFollowing);
  // Straight above the hero at speed 7: down, 90 degrees.
  Actor& h = *game->actor(hero);
  script._Bullet->setX(h.getX());
  script._Bullet->setY(h.getY() - 64);
  script._BulletVelocity = 7;
  game->step();
  EXPECT_NEAR(script._Bullet->getXVelocity(), 0, 1e-9);
  EXPECT_NEAR(script._Bullet->getYVelocity(), 7, 1e-9);
  (void)turret;
}

TEST(Level193, TheCollapseNarrowsARowASecondApartAndTheLatePushMarksTheLastTrigger) {
  Level l = bossLevel();
  l.withTriggers({617});
  l.place(590, 1670, 160);
  auto firstPiece = l.place(649, 1664, 176), lastPiece = l.place(649, 2008, 176);
  auto trigger = l.place(617, 1989, 176);
  auto game = l.start();
  game->step(2);
  // Stages 1 to 3 have run for a hero this far right: three sounds.
  const std::size_t before = game->soundsOn(7).size();
  ASSERT_EQ(before, 3u);
  game->sendToScene("trigger_4");
  EXPECT_EQ(game->soundsOn(7).size(), before);
  game->step(100);
  // One sound per live piece each second.
  EXPECT_EQ(game->soundsOn(7).size(), before + 2);
  Actor& first = *game->actor(firstPiece);
  game->step(75);
  EXPECT_LT(first.realScaleX, 3);
  game->step(200);
  EXPECT_TRUE(first.recycled);
  game->step(425);  // 8000 ms
  EXPECT_TRUE(levelkit::trigger(*game, *game->actor(trigger))._Triggered);
  game->step(32);
  EXPECT_EQ(game->actor(lastPiece)->getX(), 2072);
  game->step(20);
  EXPECT_EQ(game->actor(lastPiece)->getY(), 177);
}

// The shipped level played as a player does: walking right, a jump over the gap the last
// piece leaves, and the jetpack hero lifted onto the ledge before the final gate. Its four
// traps come in order; the rumbles of trigger 2 follow the places the hero reaches; the
// jetpack hero, with every coin of the floor, opens the gate and leaves for scene 199.
TEST(Level193, APlayerMeetsTheFourTrapsInOrderAndTheJetpackHeroOpensTheGate) {
  auto game = Game::shipped(193);
  std::vector<std::string> firstOrder;
  std::vector<gamekit::Shake> rumbles;
  bool jetpackSeen = false;
  for (std::int32_t step = 1; step <= 2800 && game->switches().empty(); ++step) {
    if (step == 31) game->press("P1right");
    for (std::int32_t jump : {1585, 2080}) {
      if (step == jump) game->press("P1jump");
      if (step == jump + 24) game->release("P1jump");
    }
    game->step();
    const std::vector<std::string> shouts = game->shouts();
    for (const std::string& m : shouts)
      if (m.rfind("trigger_", 0) == 0 && std::find(firstOrder.begin(), firstOrder.end(), m) == firstOrder.end())
        firstOrder.push_back(m);
    ASSERT_TRUE(std::find(shouts.begin(), shouts.end(), "game_over") == shouts.end())
        << "the hero died in step " << step;
    auto& script = boss(*game);
    if (!jetpackSeen && script._SceneNumber == 5) {
      jetpackSeen = true;
      ASSERT_TRUE(script._Hero);
      EXPECT_EQ(script._Hero->typeID, scripts::JETPACK_HERO);
      EXPECT_EQ(script._CoinsPickedUp, 0);
    }
  }
  EXPECT_EQ(firstOrder, (std::vector<std::string>{"trigger_1", "trigger_2", "trigger_3", "trigger_4"}));
  for (const gamekit::Shake& s : game->shakes())
    if (s.ms == 300000) rumbles.push_back(s);
  // The hero reaches (608, 656), then (704, 752), then (768, 815): 0.005, 0.01, 0.0025.
  ASSERT_EQ(rumbles.size(), 3u);
  EXPECT_EQ(rumbles[0].intensity, 0.005);
  EXPECT_EQ(rumbles[1].intensity, 0.01);
  EXPECT_EQ(rumbles[2].intensity, 0.0025);
  EXPECT_TRUE(jetpackSeen);
  EXPECT_EQ(boss(*game)._CoinsPickedUp, 51);
  EXPECT_TRUE(boss(*game)._FinalGateOpened);
  ASSERT_FALSE(game->switches().empty());
  EXPECT_EQ(game->switches().front().scene, 199);
  gamekit::expectNoErrors(*game);
}

// ---- scene 202 ----

TEST(Level202, TheFlyerIsTheHeroThePiecesStretchAndGravityTurnsTo120InTheFirstStep) {
  Level l(202);
  l.withMovement();
  auto hero = l.place(scripts::FLYER, 16, 96);
  auto wide = l.place(600, 384, 192), big = l.place(645, 200, 300);
  auto game = l.start();
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_202>()._Hero.get(), game->actor(hero));
  game->step();
  EXPECT_EQ(scripts::Script::getGravity()->x, 0);
  EXPECT_EQ(scripts::Script::getGravity()->y, 120);
  game->step();
  EXPECT_EQ(game->actor(wide)->realScaleX, 3);
  EXPECT_EQ(game->actor(wide)->realScaleY, 1);
  EXPECT_EQ(game->actor(big)->realScaleX, 35);
  EXPECT_EQ(game->actor(big)->realScaleY, 11);
  gamekit::expectNoErrors(*game);
}

TEST(Level202, TriggerOneTurnsTheFlyerLeftAndShrinksTheWidePiecesBackASecondLater) {
  Level l(202);
  l.withMovement();
  auto hero = l.place(scripts::FLYER, 16, 96);
  auto wide = l.place(600, 384, 192);
  auto game = l.start();
  game->step(2);
  game->sendToScene("trigger_1");
  EXPECT_EQ(flyer(*game, *game->actor(hero))._Direction, "Left");
  game->step(100);  // the 1000 ms task starts the shrink over 1 s
  EXPECT_GT(game->actor(wide)->realScaleX, 2.9);
  game->step(101);
  EXPECT_EQ(game->actor(wide)->realScaleX, 1);
  EXPECT_TRUE(game->soundsOn(7).empty());
}

TEST(Level202, TriggerTwoSlowsTheFlyerEverySecondDriftsThePiecesToTheLineAndSlidesTheDoor) {
  Level l(202);
  l.withMovement();
  auto hero = l.place(scripts::FLYER, 16, 96);
  auto high = l.place(609, 100, 60), low = l.place(645, 150, 200), on = l.place(609, 200, 120);
  auto door = l.place(598, 400, 168), wide = l.place(600, 384, 192);
  auto game = l.start();
  auto& f = flyer(*game, *game->actor(hero));
  game->step(2);
  game->sendToScene("trigger_1");
  game->sendToScene("trigger_2");
  EXPECT_EQ(f._Direction, "Right");
  game->step(99);
  EXPECT_EQ(f._MaximumRunningSpeed, 12);  // the stand-in's own value still
  game->step();
  EXPECT_EQ(f._MaximumRunningSpeed, 6);
  EXPECT_EQ(f._JumpingForce, 20);
  EXPECT_EQ(game->actor(high)->getYVelocity(), 0.6);
  EXPECT_EQ(game->actor(low)->getYVelocity(), -0.6);
  EXPECT_EQ(game->actor(on)->getYVelocity(), 0);  // on the line: left alone
  const double written[][2] = {{5, 18}, {4, 16}, {3, 14}, {2, 12}};
  for (const auto& w : written) {
    game->step(100);
    EXPECT_EQ(f._MaximumRunningSpeed, w[0]);
    EXPECT_EQ(f._JumpingForce, w[1]);
  }
  // 7000 ms: the door and the piece 16 px right, a pixel every 100 ms from that pass.
  game->step(199);
  const double doorX = game->actor(door)->getX(), pieceX = game->actor(wide)->getX();
  EXPECT_EQ(levelkit::xs(*game, *game->actor(door), 151), seriesTimeline(16, 10, 151, doorX, 1, 1));
  EXPECT_EQ(game->actor(wide)->getX(), pieceX + 16);
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  // 13000 ms: the drift stops.
  game->step(449);
  EXPECT_EQ(game->actor(high)->getYVelocity(), 0.6);
  game->step();
  EXPECT_EQ(game->actor(high)->getYVelocity(), 0);
  EXPECT_EQ(game->actor(low)->getYVelocity(), 0);
  gamekit::expectNoErrors(*game);
}

}  // namespace
