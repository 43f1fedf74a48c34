// The level-test harness itself: a shipped level rebuilt in the kit with only its
// script running, and its faults; and the runners of the trap tables (TrapTable.h),
// whose rows live with each level range.
#include <gtest/gtest.h>

#include "LevelKit.h"
#include "TrapTable.h"
#include "scripts/levels/SceneEvents_14_to_30.h"

namespace {

using levelkit::Level;

TEST(LevelKit, AShippedLevelIsRebuiltWithOnlyItsScriptRunning) {
  Level level = Level::shipped(14);
  auto game = level.start();
  EXPECT_EQ(game->sceneID(), 14);
  EXPECT_EQ(scripts::Script::getCurrentSceneName(), "Pits_1");
  EXPECT_EQ(scripts::Script::getSceneWidth(), 432);
  // The placements of scene 14, in its order.
  ASSERT_EQ(level.placed(600).size(), 1u);
  EXPECT_EQ(game->actor(level.placed(600)[0])->getX(), 208);
  EXPECT_EQ(game->actor(level.placed(600)[0])->getY(), 192);
  gamekit::Actor& hero = *game->actor(level.placed(590).at(0));
  EXPECT_EQ(game->sceneScript<scripts::SceneEvents_14>()._Hero.get(), &hero);
  // No hero script: no entrance hides it; no scene manager: no curtain.
  EXPECT_TRUE(hero.drawActor);
  EXPECT_TRUE(game->actorsOfType(710).empty());
  // The map is the shipped one: the hero lands on the ground row at y = 144.
  game->step(100);
  EXPECT_EQ(hero.getY() + hero.getHeight(), 144);
  // The trap, fired as trigger actor 602 would.
  gamekit::Actor& floor = *game->actor(level.placed(600)[0]);
  game->sendToScene("trigger_1");
  EXPECT_EQ(floor.getYVelocity(), 20);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  gamekit::expectNoErrors(*game);
}

TEST(LevelKit, FaultsAreReportedAtOnce) {
  EXPECT_THROW(Level::shipped(9999), std::runtime_error);
  Level level(14);
  EXPECT_THROW(level.place(123456, 0, 0), std::runtime_error);
  auto game = level.start();
  EXPECT_THROW(level.start(), std::logic_error);
}

}  // namespace

// ---- the trap tables ----

using traptable::Actor;
using traptable::Started;

TEST_P(LevelTrap, ThePiecesStandWhereTheTrapLeavesThem) { traptable::run(GetParam()); }

TEST_P(LevelStretch, InitStretchesAndHidesThePieces) {
  const traptable::Stretch& row = GetParam();
  Started s(row.scene, row.actors);
  s.game->step(2);
  for (std::size_t i = 0; i < s.actors.size(); ++i) {
    EXPECT_EQ(s.actors[i]->realScaleX, row.scales[i].first) << "placement " << i;
    EXPECT_EQ(s.actors[i]->realScaleY, row.scales[i].second) << "placement " << i;
    EXPECT_EQ(s.actors[i]->drawActor, row.drawn[i]) << "placement " << i;
  }
  gamekit::expectNoErrors(*s.game);
}

TEST_P(LevelMove, ThePiecesMoveOnePixelAStepOnTime) {
  const traptable::Move& row = GetParam();
  Started s(row.scene, row.actors);
  s.game->step(2);
  s.game->sendToScene(row.message);
  EXPECT_EQ(s.game->soundsOn(7), row.soundsAtOnce);
  std::int32_t step = 0;
  for (const traptable::At& at : row.checks) {
    s.game->step(at.step - step);
    step = at.step;
    Actor& a = *s.actors.at(at.actor);
    EXPECT_EQ(a.getX(), at.x) << "placement " << at.actor << " after step " << at.step;
    EXPECT_EQ(a.getY(), at.y) << "placement " << at.actor << " after step " << at.step;
  }
  EXPECT_EQ(s.game->soundsOn(7), row.soundsAtEnd);
  gamekit::expectNoErrors(*s.game);
}

TEST_P(LevelSpeed, ThePieceGoesForTwoSeconds) {
  const traptable::Speed& row = GetParam();
  Started s(row.scene, row.actors);
  Actor& a = *s.actors.at(row.actor);
  a.makeAlwaysSimulate();
  s.game->step(2);
  s.game->sendToScene(row.message);
  auto speed = [&] { return row.horizontal ? a.getXVelocity() : a.getYVelocity(); };
  auto other = [&] { return row.horizontal ? a.getYVelocity() : a.getXVelocity(); };
  EXPECT_EQ(speed(), row.speed);
  EXPECT_EQ(other(), 0);
  EXPECT_EQ(s.game->soundsOn(7), std::vector<std::int32_t>{731});
  s.game->step(199);
  EXPECT_EQ(speed(), row.speed);
  s.game->step();
  EXPECT_EQ(speed(), 0);
  for (std::size_t i = 0; i < s.actors.size(); ++i)
    if (i != row.actor) EXPECT_EQ(s.actors[i]->getYVelocity(), 0) << "placement " << i;
  gamekit::expectNoErrors(*s.game);
}
