// The items demo (907) alone and after a user takes it over with the arrow keys: the
// weapon slot's label shows from the first round on, and what the user picks up stays
// the user's when the walk comes back to the start, where the driver would start a
// new round.
#include <gtest/gtest.h>

#include <string>

#include "PackDemoTakeOver.h"
#include "runtime/Convert.h"
#include "scripts/pack/items/Equipment.h"
#include "scripts/pack/items/PackDemoItems.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using packtest::amountOf;
using packtest::DemoRun;
using packtest::moneyOf;
using packtest::weaponOf;

constexpr int PLAYER = 9070, COIN = 9072, GEM = 9074, SWORD = 9076;

// Whether anything is painted on the equipment canvas between the two columns: the
// slot's label lies left of x 50 on it, the equipped item's name from 50 on.
bool paintedBetween(Game& game, Actor& player, int fromX, int toX) {
  const auto picture = game.script<scripts::Design_691_691_Equipment>(player)._DisplayImage.picture();
  if (!picture) return false;
  for (int y = 0; y < picture->height(); ++y)
    for (int x = fromX; x < toX && x < picture->width(); ++x)
      if ((picture->getPixel32(x, y) >> 24) != 0) return true;
  return false;
}

TEST(PackDemoItems, TheWeaponSlotIsLabelledInEveryRound) {
  DemoRun run(907);
  Game& game = *run.game;
  Actor& player = game.first(PLAYER);
  game.step(30);
  ASSERT_FALSE(game.actorsOfType(SWORD).empty()) << "the sword was picked up already";
  EXPECT_TRUE(paintedBetween(game, player, 0, 50)) << "no \"Weapon\" label in the first round";
  EXPECT_TRUE(paintedBetween(game, player, 50, 120)) << "nothing beside the label in the first round";
  const auto& driver = game.sceneScript<scripts::PackDemoItems>();
  for (int i = 0; i < 6000 && driver._Rounds < 1; ++i) game.step();
  ASSERT_GE(driver._Rounds, 1) << "the driver started no second round";
  game.step(2);
  EXPECT_EQ(weaponOf(player), "-");
  EXPECT_TRUE(paintedBetween(game, player, 0, 50)) << "no \"Weapon\" label in the second round";
  EXPECT_FALSE(run.handedOver());
  run.expectDataFolderUnchanged("alone");
  gamekit::expectCleanLog(game);
}

// 30 s alone, then → held for 10 s picks up the rest of the round, and ← held back to
// the start keeps it all: 3 gems, the sword, equipped, and 55 coins (15 from the three
// coins before the sword, then twice the crate's 5 + 5 + 10 with the sword's doubled
// money).
TEST(PackDemoItems, WhatTheUserPicksUpStaysTheirsBackAtTheStart) {
  DemoRun run(907);
  Game& game = *run.game;
  Actor& player = game.first(PLAYER);
  game.step(3000);
  EXPECT_FALSE(run.handedOver());
  game.press("P1right");
  game.step(1000);
  game.release("P1right");
  EXPECT_TRUE(run.handedOver());
  for (int type : {COIN, GEM, SWORD}) EXPECT_TRUE(game.actorsOfType(type).empty()) << "left on the ground: " << type;
  auto expectTheRoundsThings = [&](const std::string& when) {
    EXPECT_EQ(amountOf(player, "Gem"), 3) << when;
    EXPECT_EQ(amountOf(player, "Sword"), 1) << when;
    EXPECT_EQ(weaponOf(player), "Sword") << when;
    EXPECT_EQ(moneyOf(player), 55) << when;
  };
  expectTheRoundsThings("after holding right");
  game.press("P1left");
  game.step(1000);
  game.release("P1left");
  game.step(300);
  const auto& driver = game.sceneScript<scripts::PackDemoItems>();
  EXPECT_LE(player.getX(), driver._BackX + 8) << "the walk did not come back to the start";
  expectTheRoundsThings("back at the start");
  for (int type : {COIN, GEM, SWORD}) EXPECT_TRUE(game.actorsOfType(type).empty()) << "laid out again: " << type;
  run.expectDataFolderUnchanged("after the user's walk");
  gamekit::expectCleanLog(game);
}

}  // namespace
