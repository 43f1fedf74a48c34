// Level scenes 208 and 210 to 225 in the kit: the stretches of every level's start as
// one table, the traps that only move pieces as another, and the levels whose traps
// work on speeds or run on their own (the falling ceiling, the carried row, the
// stopping platform) on their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "LevelKit.h"
#include "TrapTable.h"
#include "scripts/levels/SceneEvents_208_to_225.h"

namespace {

using gamekit::Actor;
using levelkit::Level;
using traptable::Piece;
using traptable::Put;
using traptable::Stretch;
using traptable::Trap;

// ---- the stretches of the starts ----

const Stretch kStretches[] = {
    {210, {{647, 200, 64}}, {{2, 1}}, {true}},
    {211,
     {{600, 300, 100}, {645, 250, 96}, {645, 448, 96}, {647, 200, 40}},
     {{1, 1}, {2, 1}, {3, 1}, {4.5, 3}},
     {false, true, true, true}},
    {212,
     {{600, 80, 40}, {645, 160, 40}, {647, 240, 40}, {649, 320, 40}},
     {{1, 11}, {1, 11}, {1, 11}, {1, 11}},
     {true, true, true, true}},
    {213,
     {{600, 80, 40}, {645, 160, 40}, {647, 240, 40}, {649, 24, -400}, {651, 320, 40}},
     {{1, 11}, {1, 11}, {2, 11}, {9, 11}, {1, 11}},
     {true, true, true, true, true}},
    {214,
     {{600, 80, 40}, {645, 160, 40}, {647, 200, 96}, {649, 240, 40}, {653, 320, 40}},
     {{1, 11}, {1, 11}, {1, 1}, {1, 11}, {1, 11}},
     {true, true, true, true, true}},
    {215,
     {{600, 120, 40}, {647, 260, 96}, {649, 300, 100}, {651, 350, 60}},
     {{1, 11}, {1, 1}, {1, 3}, {1, 1}},
     {true, false, true, false}},
    {216, {{600, 120, 40}}, {{2, 14}}, {true}},
    {218, {{600, 150, 100}, {645, 250, 100}, {647, 330, 40}}, {{1, 3}, {1, 3}, {2, 11}}, {true, true, true}},
    {219, {{647, 260, 48}}, {{1, 2}}, {true}},
    {220, {{600, 440, -400}}, {{1, 21}}, {true}},
    {221, {{600, 208, -150}}, {{37, 10}}, {true}},
    {222, {{600, 100, 120}}, {{4, 1}}, {true}},
    {223, {{600, 380, 120}, {645, 200, 40}}, {{3, 1}, {1, 4}}, {true, true}},
    {225, {{651, 130, 40}, {653, 220, 40}}, {{3, 1}, {3, 1}}, {true, true}},
};
INSTANTIATE_TEST_SUITE_P(Levels208to225, LevelStretch, ::testing::ValuesIn(kStretches), levelkit::sceneName);

// ---- traps that only move pieces: where each stands once its last step has run ----
//
// A slide of n px at a spacing of t ms from an event ends in step ceil((n - 1) t / 10);
// one started by a task in step s ends in step s + ceil((n - 1) t / 10) - 1.

const std::vector<std::int32_t> kOne{731}, kTwo{731, 731}, kThree{731, 731, 731};

const Trap kTraps[] = {
    // Only the pieces at x 240 slide, 16 at 10 ms.
    {208, "trigger_1", {{609, 240, 100, 256, 100}, {600, 240, 120, 256, 120}, {609, 241, 60, 241, 60}}, 15, kOne},
    // A jab of 16 at 5 ms and back from step 100.
    {210, "trigger_2", {{600, 300, 96, 300, 96}, {609, 336, 128, 336, 128}}, 107, kOne},
    // 647 left 32 at 10 ms; at 500 ms 649 and the piece at (145, 80) right 79 at 10 ms.
    {210, "trigger_3", {{647, 200, 64, 168, 64}, {649, 100, 48, 179, 48}, {609, 145, 80, 224, 80}}, 127, kTwo},
    // 649 right 16; at 2000 ms the door up 17.
    {212, "trigger_4", {{649, 320, 40, 336, 40}, {598, 400, 168, 400, 151}}, 215, kTwo},
    // 647 up 16; at 250 ms 645 right 16 at 150 a second.
    {214, "trigger_2", {{647, 200, 96, 200, 80}, {645, 160, 40, 176, 40}}, 34, kTwo},
    {214, "trigger_5", {{598, 400, 168, 400, 152}, {655, 380, 16, 380, 0}, {609, 360, 16, 360, 0}}, 15, kOne},
    {215, "trigger_1", {{600, 120, 40, 136, 40}}, 164, kOne},
    {215, "trigger_4", {{651, 350, 60, 350, 28}}, 180, kTwo},
    // Only the pillar at 248 bobs: up 16, and down again from 350 ms.
    {216, "trigger_3", {{600, 248, 40, 248, 40}, {600, 120, 40, 120, 40}}, 49, kTwo},
    {219, "trigger_2", {{645, 200, 80, 200, 80}}, 104, kTwo},
    {219, "trigger_4", {{651, 360, 48, 360, 32}, {609, 352, 16, 400, 16}, {609, 300, 16, 300, 16}}, 81, kTwo},
    // Left 16 at 5 ms, and up 16 at 5 ms from 250 ms; the switch up 16 at 10 ms.
    {220, "trigger_2", {{645, 200, 100, 184, 84}, {661, 250, 16, 250, 0}}, 39, kThree},
    {220, "trigger_5", {{598, 384, 168, 416, 168}}, 31, kOne},
    // The square above the scene is the ceiling; only those at x 416 rise.
    {221, "trigger_5", {{645, 300, 100, 300, 84}, {846, 416, 100, 416, 84}, {846, 400, -20, 400, -20}}, 8, kOne},
    {222, "trigger_2", {{645, 200, 80, 264, 80}}, 42, kOne},
    {222, "trigger_3", {{609, 300, 40, 300, 40}}, 114, kTwo},
    {223, "trigger_3", {{647, 260, 80, 228, 80}}, 257, kTwo},
    {224, "trigger_3", {{647, 180, -400, 180, -100}}, 150, kOne},
};
INSTANTIATE_TEST_SUITE_P(Levels208to225, LevelTrap, ::testing::ValuesIn(kTraps), traptable::trapName);

// ---- the levels of their own ----

TEST(Level208, OnlyTheSpikesLeftOfX400LoseTheirShapes) {
  Level l(208);
  auto left = l.place(609, 399, 100), right = l.place(609, 400, 100);
  auto game = l.start();
  game->step();
  EXPECT_EQ(game->actor(left)->getBody()->getFixtureList(), nullptr);
  EXPECT_NE(game->actor(right)->getBody()->getFixtureList(), nullptr);
}

TEST(Level217, EachTriggerOnlyPlaysTheSound) {
  Level l(217);
  auto game = l.start();
  game->step(2);
  for (const char* m : {"trigger_1", "trigger_2", "trigger_3"}) game->sendToScene(m);
  EXPECT_EQ(game->soundsOn(7), kThree);
  gamekit::expectNoErrors(*game);
}

TEST(Level221, TheCeilingFallsASecondAfterTriggerOneAndStopsOncePastY68) {
  Level l(221);
  auto slab = l.place(600, 208, -150), square = l.place(846, 400, -20);
  auto game = l.start();
  game->step(2);
  auto& script = game->sceneScript<scripts::SceneEvents_221>();
  EXPECT_EQ(script._CeilingDeathSquare.get(), game->actor(square));
  game->sendToScene("trigger_1");
  game->step(99);
  EXPECT_EQ(game->actor(slab)->getYVelocity(), 0);
  game->step();
  EXPECT_EQ(game->actor(slab)->getYVelocity(), 5);
  EXPECT_EQ(game->actor(square)->getYVelocity(), 5);
  game->sendToScene("trigger_3");
  EXPECT_EQ(game->actor(slab)->getYVelocity(), 10);
  for (int i = 0; i < 500 && game->actor(slab)->getYVelocity() != 0; ++i) game->step();
  EXPECT_GT(game->actor(slab)->getY(), 68);
  EXPECT_EQ(game->actor(square)->getYVelocity(), 0);
  gamekit::expectNoErrors(*game);
}

TEST(Level222, TheRunningPieceIsStoppedAtX409) {
  Level l(222);
  auto piece = l.place(600, 380, 120);
  auto game = l.start();
  game->step(2);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->actor(piece)->getXVelocity(), 3.5);
  for (int i = 0; i < 300 && game->actor(piece)->getXVelocity() != 0; ++i) game->step();
  EXPECT_EQ(game->actor(piece)->getX(), 409);
  EXPECT_EQ(game->actor(piece)->getXVelocity(), 0);
}

TEST(Level225, TheRowFallsToY112ThenStopsAtTheFirstStationAndGoesOnTwoSecondsLater) {
  Level l(225);
  l.withMovement();
  l.place(590, 24, 160);
  auto lead = l.place(600, 16, 48), mid = l.place(645, 32, 48), tail = l.place(647, 48, 48);
  auto game = l.start();
  game->step(2);
  game->sendToScene("trigger_1");
  for (int i = 0; i < 1000 && game->actor(lead)->getX() < 112; ++i) game->step();
  ASSERT_EQ(game->actor(lead)->getX(), 112);
  game->step();  // the listener sees it arrive in the next step
  EXPECT_EQ(game->actor(lead)->getY(), 112);
  EXPECT_EQ(game->actor(mid)->getX(), 128);
  EXPECT_EQ(game->actor(tail)->getX(), 144);
  EXPECT_EQ(game->actor(lead)->getXVelocity(), 0);
  game->step(200);
  EXPECT_EQ(game->actor(lead)->getXVelocity(), 3);
  gamekit::expectNoErrors(*game);
}

}  // namespace
