// Level scenes 142 and 144 to 153 in the kit; the carrier levels as one table.
#include <gtest/gtest.h>

#include <cstdint>

#include "LevelKit.h"
#include "SeriesTimeline.h"
#include "scripts/levels/SceneEvents_142_to_153.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using levelkit::Level;
using levelkit::seriesTimeline;
using scripts::Script;

// Recycled (or no longer there at all).
bool gone(Game& game, const gamekit::Placement& p) {
  // The null check has to come first: game.actor(p) may give nothing for a placement, and only an
  // actor that is still there can be asked for its recycled flag. Either answer counts as gone.
  Actor* a = game.actor(p);
  return !a || a->recycled;
}

// ---- the carrier levels ----

struct CarrierRow {
  std::int32_t scene;
  // Whether the player-0 controls move the carrier too (all but 142).
  bool playerZero;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// CarrierRow. Without it a failing case would print the row as raw bytes instead of "scene 142".
void PrintTo(const CarrierRow& r, std::ostream* os) { *os << "scene " << r.scene; }
// The fixture holds no state; each test builds its own level from GetParam(), so the rows can't
// influence one another.
class CarrierLevel : public ::testing::TestWithParam<CarrierRow> {};

// Steps from the press until the carrier has made a key move's 16 pixels (delays 0 ... 150).
constexpr std::int32_t MOVE_STEPS = 15;
// A held control starts the next move when the 350 ms lock has run out.
constexpr std::int32_t LOCK_STEPS = 35;

TEST_P(CarrierLevel, TheHeroRidesACarrierMadeAt1010MsAndMovedSixteenPixelsAKeyMove) {
  Level l(GetParam().scene);
  auto placed = l.place(590, 64, 96);
  l.withMovement();
  auto game = l.start();
  Actor& hero = *game->actor(placed);
  EXPECT_TRUE(hero.ignoreGravity);
  // A step is 10 ms, so 100 steps end at 1000 ms, one step short of the carrier's creation. The
  // pair of checks pins the delay to that single step.
  game->step(100);
  EXPECT_TRUE(game->actorsOfType(861).empty());
  game->step();  // 1010 ms
  // An ASSERT, because first(861) below needs an actor to refer to; going on after a failure would
  // make the rest of the test meaningless.
  ASSERT_EQ(game->actorsOfType(861).size(), 1u);
  Actor& carrier = game->first(861);
  EXPECT_EQ(carrier.getX(), 64);
  EXPECT_EQ(carrier.getY(), 96);
  EXPECT_FALSE(carrier.drawActor);
  EXPECT_TRUE(carrier.ignoreGravity);
  // With the hero's own movement behaviour off, the positions checked below come from riding the
  // carrier and not from the hero walking.
  EXPECT_FALSE(hero.isBehaviorEnabled(scripts::MOVEMENT));

  // Right and left held together: only the right move starts, then again after the lock.
  game->press("P1right");
  game->press("P1left");
  // This first step starts the move and makes its sound. The MOVE_STEPS after it bring the carrier
  // from 64 to 80.
  game->step();
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{720});
  game->step(MOVE_STEPS);
  EXPECT_EQ(carrier.getX(), 80);
  EXPECT_EQ(hero.getX(), 80);
  EXPECT_EQ(hero.getY(), 96);
  // 1 + 15 + 19 makes 35 steps since the press, the last one inside the lock, so there is still
  // one sound. The 36th step starts the second move.
  game->step(LOCK_STEPS - MOVE_STEPS - 1);
  EXPECT_EQ(game->soundsOn(7).size(), 1u);
  game->step();
  EXPECT_EQ(game->soundsOn(7).size(), 2u);
  // The second move has already started, so letting go doesn't cut it short: it still runs its 16
  // pixels, from 80 to 96.
  game->release("P1right");
  game->release("P1left");
  // Long enough for both the move and its lock to end; otherwise the jump press below would fall
  // inside the lock and start nothing.
  game->step(LOCK_STEPS + MOVE_STEPS);
  EXPECT_EQ(carrier.getX(), 96);

  // Up, on the jump control; the player-0 set only where the level tests it.
  game->press("P1jump");
  // One step to start the move and MOVE_STEPS to finish it, which takes y from 96 up to 80.
  game->step(MOVE_STEPS + 1);
  game->release("P1jump");
  EXPECT_EQ(carrier.getY(), 80);
  EXPECT_EQ(hero.getY(), 80);
  game->step(LOCK_STEPS);
  game->press("P0right");
  game->step(MOVE_STEPS + 1);
  // A level that reads the player-0 controls goes 16 further, 96 to 112; scene 142 must stay at
  // 96.
  EXPECT_EQ(carrier.getX(), GetParam().playerZero ? 112 : 96);
  gamekit::expectNoErrors(*game);
}

TEST_P(CarrierLevel, BeforeTheCarrierExistsAKeyMoveSoundsAndLocksButMovesNothing) {
  Level l(GetParam().scene);
  auto placed = l.place(590, 64, 96);
  l.withMovement();
  auto game = l.start();
  game->press("P1right");
  // Stops at 1000 ms, just before the carrier is made at 1010 ms, with the control held all the
  // way.
  game->step(100);
  // Moves start in steps 1, 36 and 71.
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{720, 720, 720}));
  // The hero still stands where it was placed, so three sounded moves have left no trace on its x.
  EXPECT_EQ(game->actor(placed)->getX(), 64);
}

// Each row runs through both CarrierLevel tests, so a new carrier level needs only a row here. The
// flag must say whether P0right moves its carrier.
const CarrierRow kCarrierLevels[] = {{142, false}, {148, true}, {150, true}, {151, true}, {153, true}};
INSTANTIATE_TEST_SUITE_P(Levels, CarrierLevel, ::testing::ValuesIn(kCarrierLevels), levelkit::sceneName);

// ---- scene 142 ----

TEST(Level142, TriggerOneSpeedsTheMoversUpInStagesAndTriggerThreeSendsTheHazardsOnTheHerosSide) {
  Level l(142);
  auto hero = l.place(590, 64, 120);
  // 159 and 160 sit on either side of the limit: the first is set moving at once, the second is
  // still at rest when the message returns.
  auto mover = l.place(600, 100, 20), early = l.place(609, 159, 20), late = l.place(609, 160, 20);
  auto above = l.place(684, 300, 40), below = l.place(684, 300, 200), onLine = l.place(684, 300, 96);
  auto game = l.start();
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->actor(mover)->getXVelocity(), 1);
  EXPECT_EQ(game->actor(early)->getXVelocity(), 1);
  EXPECT_EQ(game->actor(late)->getXVelocity(), 0);
  // The velocity is read at 0, 2000, 4000 and 10000 ms after trigger 1: first 1, then 2, then 7,
  // and at the end 0.
  game->step(200);
  EXPECT_EQ(game->actor(mover)->getXVelocity(), 2);
  game->step(200);
  EXPECT_EQ(game->actor(early)->getXVelocity(), 7);
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731, 731}));
  game->step(600);
  EXPECT_EQ(game->actor(mover)->getXVelocity(), 0);
  // Puts the hero at a known height again after ten seconds of play, since trigger 3 chooses the
  // hazards by the hero's side. At 120 it picks the hazard at 200 and leaves those at 40 and 96.
  game->actor(hero)->setY(120);
  game->sendToScene("trigger_3");
  EXPECT_EQ(game->actor(above)->getXVelocity(), 0);
  EXPECT_EQ(game->actor(below)->getXVelocity(), -15);
  EXPECT_EQ(game->actor(onLine)->getXVelocity(), 0);
  // The log runs from the start of the game, so this 6 includes the three sounds checked above.
  EXPECT_EQ(game->soundsOn(7).size(), 6u);
  game->step(400);
  EXPECT_EQ(game->actor(below)->getXVelocity(), 0);
}

TEST(Level142, TriggerTwoDropsOnlyTheSpikeAt432ByFivePixels) {
  Level l(142);
  // One pixel apart, to show that the x must match 432 exactly.
  auto at = l.place(609, 432, 40), off = l.place(609, 431, 40);
  auto game = l.start();
  game->sendToScene("trigger_2");
  // The first reading is already 42, because two of the five pixels have been made by then; the
  // fourth reading, 45, is the full drop from 40.
  EXPECT_EQ(levelkit::ys(*game, *game->actor(at), 4), (std::vector<double>{42, 43, 44, 45}));
  EXPECT_EQ(game->actor(off)->getY(), 40);
}

// ---- scene 144 ----

TEST(Level144, TriggerOneShowsTheHiddenSpikesBesideTheHeroAndIsReArmed) {
  Level l(144);
  auto hero = l.place(590, 100, 60);
  // The hero is at x 100. A spike 11 pixels away is shown and one 12 away is not; the third is
  // near enough in x but its y of 127 falls one short of the 128 that qualifies.
  auto near = l.place(600, 111, 128), far = l.place(600, 112, 128), low = l.place(600, 105, 127);
  auto sender = l.place(602, 20, 200);
  l.withTriggers({602});
  auto game = l.start();
  game->actor(hero)->setIgnoreGravity(true);
  EXPECT_FALSE(game->actor(near)->drawActor);
  // The message goes straight to the scene, not through the sender, so the flag is set by hand.
  // Otherwise finding it false later would not prove that the scene had cleared it.
  levelkit::trigger(*game, *game->actor(sender))._Triggered = true;
  game->sendToScene("trigger_1");
  EXPECT_TRUE(game->actor(near)->drawActor);
  EXPECT_FALSE(game->actor(far)->drawActor);
  EXPECT_FALSE(game->actor(low)->drawActor);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  // 190 ms: the sender is still spent. The next step, at 200 ms, arms it again.
  game->step(19);
  EXPECT_TRUE(levelkit::trigger(*game, *game->actor(sender))._Triggered);
  game->step();
  EXPECT_FALSE(levelkit::trigger(*game, *game->actor(sender))._Triggered);
}

TEST(Level144, TriggerTwoSendsTheTravellingSpikeOnItsPathInTileWidths) {
  Level l(144);
  auto spike = l.place(824, 256, 144), other = l.place(824, 256, 145), dropped = l.place(600, 50, 96);
  auto game = l.start();
  // The scene must have picked the actor at exactly (256, 144), not its neighbour one pixel lower;
  // every move below depends on that choice.
  ASSERT_EQ(game->sceneScript<scripts::SceneEvents_144>()._Spike1.get(), game->actor(spike));
  const std::int32_t tw = Script::getTileWidth();
  game->sendToScene("trigger_2");
  // The last of the 32 pixels is due at 31 * 2 = 62 ms, so the seventh step, at 70 ms, is the
  // first to show the full drop.
  game->step(7);
  EXPECT_EQ(game->actor(dropped)->getY(), 96 + 32);  // 32 steps 2 ms apart
  game->step(293);                                   // 3000 ms: 9 tiles left, then the drop
  EXPECT_EQ(game->actor(spike)->getX(), 256 - 9 * tw);
  // 4490 ms, the last step before the spike is placed anew: the drop of one tile is complete and
  // can still be seen.
  game->step(149);
  EXPECT_EQ(game->actor(spike)->getY(), 144 + tw);
  game->step();  // 4500 ms: placed at (0, 160), then up a tile and 32 tiles right
  // Two pixels of the upward tile, those due at 0 and 10 ms, are already made: 160 - 2.
  EXPECT_EQ(game->actor(spike)->getY(), 158);
  game->step(600);
  EXPECT_EQ(game->actor(spike)->getX(), 32 * tw);
  EXPECT_EQ(game->actor(spike)->getY(), 160 - tw);
  EXPECT_EQ(game->actor(other)->getX(), 256);
}

TEST(Level144, WithoutASpikeAt256And144TriggerTwoMovesNothingAndLogsNothing) {
  Level l(144);
  // One pixel off the expected place, so the scene finds no travelling spike to hold.
  l.place(824, 256, 145);
  auto game = l.start();
  game->sendToScene("trigger_2");
  // 6000 ms runs past the 4500 ms stage of the path, so the delayed parts also get their turn with
  // no spike to move.
  game->step(600);
  gamekit::expectNoErrors(*game);
}

// ---- scene 145 ----

TEST(Level145, TheThreeSpikesSlideAsTheirTriggersSay) {
  Level l(145);
  auto s1 = l.place(824, 155, 100), s2 = l.place(824, 160, 100), s3 = l.place(824, 165, 100);
  auto hidden = l.place(600, 300, 100);
  auto game = l.start();
  EXPECT_FALSE(game->actor(hidden)->drawActor);
  game->sendToScene("trigger_1");
  EXPECT_EQ(levelkit::xs(*game, *game->actor(s1), 32), seriesTimeline(32, 100, 32, 155, -1));
  game->sendToScene("trigger_2");
  game->step(32);
  // 165 + 32; the later checks on this spike count from 197, not from where it was placed.
  EXPECT_EQ(game->actor(s3)->getX(), 197);
  // Trigger 1 then trigger 3 leaves the first spike 128 right of where it began.
  game->sendToScene("trigger_3");
  game->step(300);
  // The spikes end at 283, 288 and 293, which is the 5-pixel spacing they were placed with,
  // although triggers 1 and 2 had pulled them apart.
  EXPECT_EQ(game->actor(s2)->getX(), 160 + 128);
  EXPECT_EQ(game->actor(s3)->getX(), 197 + 96);
  EXPECT_EQ(game->actor(s1)->getX(), 155 + 128);
  EXPECT_EQ(game->soundsOn(7).size(), 5u);
  game->sendToScene("trigger_4");
  EXPECT_TRUE(game->actor(hidden)->drawActor);
  // The sweep starts at 2500 ms, which leaves 3500 ms of this run for its 512 pixels.
  game->step(600);
  // At 2500 ms the spikes are set to 507, 512 and 517 and each sweeps 512 left.
  EXPECT_EQ(game->actor(s1)->getX(), -5);
  EXPECT_EQ(game->actor(s2)->getX(), 0);
  EXPECT_EQ(game->actor(s3)->getX(), 5);
  gamekit::expectNoErrors(*game);
}

// ---- scene 146 ----

TEST(Level146, TheHazardsSweepThirtyTilesAndDropARowBeforeEachLaterSweep) {
  Level l(146);
  auto hazard = l.place(684, 0, 0), hidden = l.place(600, 100, 100), sw = l.place(661, 300, 60),
       sender = l.place(665, 300, 100);
  auto game = l.start();
  EXPECT_FALSE(game->actor(hidden)->drawActor);
  game->step(10);
  EXPECT_EQ(game->actor(hazard)->getAnimation(), "B");
  const std::int32_t tw = Script::getTileWidth();
  game->sendToScene("trigger_1");
  game->step(300);
  EXPECT_EQ(game->actor(hazard)->getX(), 30 * tw);
  game->sendToScene("trigger_4");
  game->step(66);
  EXPECT_EQ(game->actor(sw)->getX(), 283);  // 17 left from 500 ms, the last at 660 ms
  EXPECT_EQ(game->actor(sender)->getX(), 283);
  game->step(134);  // 2000 ms: down 32, sweeping left at 300 a second
  EXPECT_EQ(game->actor(hazard)->getY(), 32);
  // 480 pixels at 300 a second take 1600 ms, so 2000 ms is enough for the sweep to reach 0.
  game->step(200);
  EXPECT_EQ(game->actor(hazard)->getX(), 0);
  game->sendToScene("trigger_6");
  game->step(200);
  EXPECT_EQ(game->actor(hazard)->getY(), 80);
  EXPECT_EQ(game->actor(hazard)->getX(), 478);  // at 480, the steps of 0 and 10 ms made
}

// ---- scene 147 ----

TEST(Level147, BarsSpinHalfASecondAndSnapBackAndTheSwitchesGo) {
  Level l(147);
  auto bar = l.place(600, 100, 40), block = l.place(852, 200, 40);
  auto removed = l.place(661, 448, 64), stays = l.place(661, 449, 64), slides = l.place(661, 47, 160),
       recycled = l.place(661, 128, 160), sender5 = l.place(665, 300, 100);
  auto game = l.start();
  // The scales set by the scene are read after two steps, not straight after the start.
  game->step(2);
  EXPECT_EQ(game->actor(bar)->realScaleX, 7);
  EXPECT_EQ(game->actor(block)->realScaleY, 6);
  game->sendToScene("trigger_1");
  // No step lies between the message and this check: the switch at 448 goes during the message
  // itself, while the one at 449 stays.
  EXPECT_TRUE(gone(*game, removed));
  EXPECT_FALSE(gone(*game, stays));
  // 200 ms is in the middle of the spin, where any angle but 0 will do; the 30 steps after it
  // reach 500 ms, when the angle must be exactly 0 again.
  game->step(20);
  EXPECT_NE(game->actor(bar)->getAngle(), 0);
  game->step(30);
  EXPECT_EQ(game->actor(bar)->getAngle(), 0);
  game->sendToScene("trigger_3");
  // 17 pixels, from 47 to 64, at one a step.
  game->step(17);
  EXPECT_EQ(game->actor(slides)->getX(), 64);
  EXPECT_TRUE(gone(*game, recycled));
  game->sendToScene("trigger_4");
  EXPECT_TRUE(gone(*game, sender5));
}

// ---- scene 148 ----

TEST(Level148, TriggerThreeSlidesTheHazardsByTileWidthsCutToWholePixels) {
  Level l(148);
  auto high = l.place(684, 320, 56), low = l.place(684, 72, 160), bar = l.place(647, 300, 20);
  auto game = l.start();
  const std::int32_t tw = Script::getTileWidth();
  game->sendToScene("trigger_3");
  game->step(400);
  EXPECT_EQ(game->actor(bar)->getX(), 300 - 15 * tw);
  // The cast cuts toward zero. With 16-pixel tiles 6.5 widths are 104 and 7.5 are 120, so it would
  // change the result only for an odd tile width.
  EXPECT_EQ(game->actor(high)->getY(), 56 + static_cast<std::int32_t>(6.5 * tw));
  game->step(600);
  EXPECT_EQ(game->actor(high)->getX(), 320 - static_cast<std::int32_t>(7.5 * tw));
  EXPECT_EQ(game->actor(low)->getX(), 72 + 7 * tw);
  // 647 at once, the two hazards at 1000 and 2500 ms.
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731, 731}));
}

// ---- scene 149 ----

TEST(Level149, TriggerOneDropsFasterAndRaisesAndTriggerTwoPartsAndMakesANewSender) {
  Level l(149);
  auto bomb = l.place(863, 300, -100), left = l.place(600, 152, 100), right = l.place(600, 168, 100);
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(left)->realScaleY, 0.5);
  game->sendToScene("trigger_1");
  // The fall gets faster in stages: 2 at once, 4 by 500 ms and 7 by 2000 ms.
  EXPECT_EQ(game->actor(bomb)->getYVelocity(), 2);
  game->step(50);
  EXPECT_EQ(game->actor(bomb)->getYVelocity(), 4);
  game->step(150);
  EXPECT_EQ(game->actor(bomb)->getYVelocity(), 7);
  EXPECT_EQ(game->actor(left)->getY(), 36);
  ASSERT_EQ(game->actorsOfType(604).size(), 1u);
  // 160 is midway between the two blocks at 152 and 168.
  EXPECT_EQ(game->first(604).getX(), 160);
  game->step(2);
  EXPECT_EQ(game->first(604).realScaleX, 2);
  game->sendToScene("trigger_2");
  game->step(24);
  // Both blocks have moved 24 pixels outward in 24 steps: 152 to 128 and 168 to 192.
  EXPECT_EQ(game->actor(left)->getX(), 128);
  EXPECT_EQ(game->actor(right)->getX(), 192);
  game->step(176);
  // The sender made after trigger 1 is still there, so the new one brings the count to two.
  EXPECT_EQ(game->actorsOfType(604).size(), 2u);
}

// ---- scene 150 ----

TEST(Level150, TheTriggersRecycleTheirSendersAndPartTheBlocksFromTheMiddle) {
  Level l(150);
  auto hero = l.place(590, 300, 100);
  auto leftBlock = l.place(651, 100, 40), rightBlock = l.place(651, 300, 40), middle = l.place(651, 216, 40);
  auto towards = l.place(657, 100, 60), hazard = l.place(684, 200, 200), sender = l.place(665, 10, 10);
  auto game = l.start();
  // Keeps the hero from falling during the run, so that it stays where it was placed.
  game->actor(hero)->setIgnoreGravity(true);
  game->sendToScene("trigger_5");
  EXPECT_TRUE(gone(*game, sender));
  game->step(16);
  EXPECT_EQ(game->actor(leftBlock)->getX(), 84);
  EXPECT_EQ(game->actor(rightBlock)->getX(), 316);
  EXPECT_EQ(game->actor(middle)->getX(), 216);  // the scene's middle: neither way
  game->sendToScene("trigger_8");
  EXPECT_EQ(game->actor(hazard)->getYVelocity(), -3);
  game->step(16);
  EXPECT_EQ(game->actor(towards)->getX(), 116);  // the hero is in the right half
}

// ---- scene 151 ----

TEST(Level151, TriggerTwoTwitchesTheSpikeAt176ThenDropsItAndTriggerOneRaisesTheLowOnes) {
  Level l(151);
  auto spike = l.place(609, 176, 100), low = l.place(609, 20, 200), notLow = l.place(609, 40, 160);
  auto game = l.start();
  game->sendToScene("trigger_2");
  game->step(4);
  // Five pixels up from 100 in four steps, as the first one needs no delay.
  EXPECT_EQ(game->actor(spike)->getY(), 95);
  game->step(146);
  EXPECT_EQ(game->soundsOn(7).size(), 2u);
  game->step(15);
  EXPECT_EQ(game->actor(spike)->getY(), 111);
  game->sendToScene("trigger_1");
  game->step(40);
  EXPECT_LT(game->actor(low)->getY(), 200);
  // A spike at 160 doesn't count as low and must keep its height, while the one at 200 has risen.
  EXPECT_EQ(game->actor(notLow)->getY(), 160);
}

// ---- scene 152 ----

TEST(Level152, TheBarTiltsADegreeAStepOfItsRunAndTheHeroGetsFriction) {
  Level l(152);
  auto hero = l.place(590, 300, 100), bar = l.place(600, 20, 40), sender = l.place(602, 10, 10);
  auto game = l.start();
  // Starts from 0, so that the 0.5 found one step later can only have been set by the scene.
  game->actor(hero)->setFriction(0);
  game->step();
  EXPECT_EQ(game->actor(hero)->getFriction(), 0.5);
  game->sendToScene("trigger_1");
  EXPECT_TRUE(gone(*game, sender));
  game->step(100);
  // getAngle() gives radians, and the factor is 180 / pi. The run stops at 30 degrees, well inside
  // the 100 steps; the tolerance allows for rounding in the sum of the small turns.
  EXPECT_NEAR(game->actor(bar)->getAngle() * 57.29577951308402, 30, 1e-6);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
}

// ---- scene 153 ----

TEST(Level153, AWarpMovesTheCarrierAndLocksTheKeyMovesForASecond) {
  Level l(153);
  auto hero = l.place(590, 64, 96);
  l.withMovement();
  auto game = l.start();
  // 1010 ms, when the carrier is made; first(861) would have nothing to find earlier.
  game->step(101);
  Actor& carrier = game->first(861);
  game->sendToScene("trigger_4");
  game->step(25);  // 250 ms: the warp
  EXPECT_EQ(carrier.getX(), 320);
  EXPECT_EQ(carrier.getY(), 160);
  EXPECT_FALSE(game->actor(hero)->drawActor);
  EXPECT_EQ(game->actorsOfType(716).size(), 8u);
  // Held from the moment of the warp, so the carrier starts to move as soon as the lock lets it.
  game->press("P0right");
  game->step(75);
  EXPECT_TRUE(game->actor(hero)->drawActor);  // 750 ms
  // 75 + 23 steps are 980 ms after the warp, still locked. Three more make 1010 ms, when only the
  // first pixels of the move can be seen, hence the loose check on x.
  game->step(23);
  EXPECT_EQ(carrier.getX(), 320);
  game->step(3);  // 1000 ms after the warp began the lock is gone
  EXPECT_GT(carrier.getX(), 320);
  gamekit::expectNoErrors(*game);
}

TEST(Level153, TheSpikesOnTheFourLinesCloseInAndTheDoorCreeps) {
  Level l(153);
  // The corner spike lies on two of the lines and so moves along both axes, 16 pixels each; the
  // one at (150, 100) is on none and stays.
  auto corner = l.place(609, 144, 96), off = l.place(609, 150, 100), right = l.place(609, 208, 130);
  auto door = l.place(598, 300, 100);
  auto game = l.start();
  game->sendToScene("trigger_spikes");
  game->step(16);
  EXPECT_EQ(game->actor(corner)->getX(), 160);
  EXPECT_EQ(game->actor(corner)->getY(), 112);
  EXPECT_EQ(game->actor(off)->getX(), 150);
  EXPECT_EQ(game->actor(right)->getX(), 192);
  game->sendToScene("trigger_8");
  // Pixels at 0, 200 and 400 ms: 300 + 3.
  game->step(40);
  EXPECT_EQ(game->actor(door)->getX(), 303);  // one pixel at once, then every 200 ms
}

}  // namespace
