// The senders of the levels whose traps wait off the walk can be met in play: the hero
// is driven by its controls, leg by leg, until each trigger fires, and the trigger's
// effect is seen. 153's senders up at y 16 are reached by the carrier's moves up; in
// 154 a walker meets triggers 1, 2, 3 and 5 and one that walks on meets 4 too; in 183
// a walker meets triggers 1 to 5 in turn, and one that jumps sender 2 meets 6.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/Convert.h"
#include "scripts/support/Ids.h"
#include "support/gamekit/Drive.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/behavior/BehaviorManager.h"

namespace {

using gamekit::Actor;
using gamekit::at;
using gamekit::Drive;
using gamekit::Game;

std::string movementText(Actor& hero, const char* field) {
  auto* m = hero.behaviors ? hero.behaviors->getBehavior(scripts::MOVEMENT) : nullptr;
  return m ? runtime::toText(m->getFieldByName(field)) : "";
}

// ---- 183: warps past the pillars, up to the shelf and round the scene ----

TEST(SenderReach, Level183AWalkerMeetsTriggersOneToFiveInTurn) {
  auto game = Game::shipped(183);
  Drive d(*game);
  d.hold({}, 30);
  // Sender 1 on the path warps the hero past the first pillar.
  ASSERT_TRUE(d.fired("trigger_1", {"P1right"}, 200));
  EXPECT_EQ(d.hero().getX(), 176);
  EXPECT_EQ(d.hero().getY(), 176);
  // Sender 2 warps it up onto the shelf.
  ASSERT_TRUE(d.fired("trigger_2", {"P1right"}, 200));
  EXPECT_EQ(d.hero().getX(), 304);
  EXPECT_EQ(d.hero().getY(), 48);
  // Sender 3 on the shelf sends it back over the start, where sender 4 waits under the
  // target: it warps the hero high above the door's side, where sender 5 moves the
  // hazard at (400, 80) out of its fall and plants a sender of 6 in its place.
  ASSERT_TRUE(d.fired("trigger_3", {"P1right"}, 200));
  ASSERT_TRUE(d.fired("trigger_4", {}, 100));
  EXPECT_EQ(d.hero().getX(), 384);
  EXPECT_EQ(d.hero().getY(), 32);
  ASSERT_TRUE(d.fired("trigger_5", {}, 100));
  ASSERT_TRUE(d.hold({}, 60));
  EXPECT_NE(at(*game, 619, 368, 80), nullptr);
  EXPECT_NE(at(*game, 667, 368, 80), nullptr);
  // It falls by the moved hazard; 1.5 s after trigger 3 the figure at (144, 112) was put
  // out of the way. It walks into the door.
  ASSERT_TRUE(d.hold({}, 100));
  EXPECT_EQ(at(*game, 562, 144, 112), nullptr);
  ASSERT_TRUE(d.until(
      {"P1right"}, [&] { return d.said("level_complete"); }, 200));
  EXPECT_FALSE(d.said("trigger_6"));
  gamekit::expectNoErrors(*game);
}

TEST(SenderReach, Level183AHeroThatJumpsSenderTwoMeetsSixAndGoesOnReversedAndSlowed) {
  auto game = Game::shipped(183);
  Drive d(*game);
  d.hold({}, 30);
  ASSERT_TRUE(d.fired("trigger_1", {"P1right"}, 200));
  d.hold({}, 60);
  // A jump from x 180 clears sender 2 and lands on sender 6 behind it.
  ASSERT_TRUE(d.heroAtLeast(180, {"P1right"}, 100));
  ASSERT_TRUE(d.fired("trigger_6", {"P1right", "P1jump"}, 100));
  EXPECT_FALSE(d.said("trigger_2"));
  EXPECT_EQ(d.hero().getX(), 160);
  EXPECT_EQ(d.hero().getY(), 32);
  EXPECT_EQ(movementText(d.hero(), "_LeftControl"), "P1right");
  EXPECT_EQ(movementText(d.hero(), "_RightControl"), "P1left");
  // Left walks it right, slowly: back through sender 2 to the shelf and round to the door.
  ASSERT_TRUE(d.hold({}, 80));
  ASSERT_TRUE(d.fired("trigger_2", {"P1left"}, 400));
  EXPECT_LE(std::abs(d.hero().getXVelocity()), 3);
  ASSERT_TRUE(d.fired("trigger_4", {"P1left"}, 300));
  ASSERT_TRUE(d.hold({}, 150));
  ASSERT_TRUE(d.until(
      {"P1left"}, [&] { return d.said("level_complete"); }, 300));
  gamekit::expectNoErrors(*game);
}

// ---- 154: the door rises with triggers 1, 3 and 4 ----

TEST(SenderReach, Level154AWalkerMeetsOneTwoThreeAndFiveAndReachesTheRaisedDoor) {
  auto game = Game::shipped(154);
  Drive d(*game);
  Actor& door = game->first(scripts::EXIT_DOOR);
  d.hold({}, 30);
  ASSERT_TRUE(d.fired("trigger_1", {"P1right"}, 100));
  ASSERT_TRUE(d.fired("trigger_2", {"P1right"}, 100));
  ASSERT_TRUE(d.fired("trigger_3", {"P1right"}, 100));
  ASSERT_TRUE(d.fired("trigger_5", {"P1right"}, 100));
  // Over sender 4, then wait for the hazard to land before the door and jump it.
  ASSERT_TRUE(d.heroAtLeast(208, {"P1right"}, 50));
  ASSERT_TRUE(d.hold({"P1right", "P1jump"}, 18));
  ASSERT_TRUE(d.heroAtLeast(330, {"P1right"}, 100));
  ASSERT_TRUE(d.until(
      {}, [&] { return game->first(684).getY() == 176; }, 200));
  // Triggers 1 and 3 have lifted the door 16 and 32.
  EXPECT_EQ(door.getY(), 184 - 16 - 32);
  ASSERT_TRUE(d.heroAtLeast(345, {"P1right"}, 30));
  ASSERT_TRUE(d.until(
      {"P1right", "P1jump"}, [&] { return d.said("level_complete"); }, 60));
  EXPECT_FALSE(d.said("trigger_4"));
  gamekit::expectNoErrors(*game);
}

TEST(SenderReach, Level154SenderFourOnThePathLiftsTheDoorAndTheColumnsFurther) {
  auto game = Game::shipped(154);
  Drive d(*game);
  Actor& door = game->first(scripts::EXIT_DOOR);
  Actor& column = game->first(649);
  const double columnY = column.getY();
  d.hold({}, 30);
  ASSERT_TRUE(d.fired("trigger_4", {"P1right"}, 300));
  ASSERT_TRUE(d.hold({}, 210));
  // Triggers 1, 3 and 4: the door 80 up; the 649 columns 64 up by 2.1 s after 4.
  EXPECT_EQ(door.getY(), 184 - 80);
  EXPECT_EQ(column.getY(), columnY - 64);
  // The switch at x 384 went with trigger 4.
  for (Actor* sw : game->actorsOfType(661)) EXPECT_NE(sw->getX(), 384);
  gamekit::expectNoErrors(*game);
}

// ---- 153: the carrier takes the hero up to the senders at y 16 ----

TEST(SenderReach, Level153TheCarrierMovesTheHeroUpToTheSendersAtY16) {
  auto game = Game::shipped(153);
  Drive d(*game);
  // Nine moves up, 16 pixels each, once the carrier is made at 1010 ms.
  ASSERT_TRUE(d.hold({}, 110));
  ASSERT_TRUE(d.until(
      {"P1jump"}, [&] { return d.hero().getY() == 16; }, 400));
  // Along the row to trigger 2's sender at x 176, which warps the hero to (176, 128).
  ASSERT_TRUE(d.fired("trigger_2", {"P1right"}, 600));
  ASSERT_TRUE(d.hold({}, 30));
  EXPECT_EQ(d.hero().getX(), 176);
  EXPECT_EQ(d.hero().getY(), 128);
  gamekit::expectNoErrors(*game);
}

}  // namespace
