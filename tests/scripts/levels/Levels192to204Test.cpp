// Level scenes 192 to 204 in the kit: each trigger fired as its trigger actor would,
// the traps' timelines step by step; the crying-face levels as one table; the boss
// level 193 also on its shipped scene, its four traps in the order a player meets them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LevelKit.h"
#include "SeriesTimeline.h"
#include "scripts/levels/SceneEvents_192_to_204.h"
#include "zorbyne/behavior/Script.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::Placement;
using levelkit::Level;
using levelkit::seriesTimeline;

const std::vector<std::int32_t> kTrapSound{731};

scripts::LevelKitHero692& flyer(Game& game, Actor& hero) { return game.script<scripts::LevelKitHero692>(hero); }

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
