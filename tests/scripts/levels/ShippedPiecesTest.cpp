// The pieces the level steps name, on the shipped layouts: a step fired as its trigger
// actor would moves the piece the level places for it, from where it stands to where
// the step's series leaves it, in the step its last one-pixel move runs (a delay d the
// event makes runs d / 10 steps on; one a running task makes, d / 10 - 1 steps after
// that task; SeriesTimeline.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "LevelKit.h"

namespace {

using gamekit::Actor;

struct Moved {
  std::int32_t scene;
  const char* message;
  // The piece as placed, and where the step leaves it.
  std::int32_t type, x, y, toX, toY;
  // Steps after the message: the step before the first move, and the step of the last.
  std::int32_t still, last;
};
void PrintTo(const Moved& r, std::ostream* os) { *os << "scene " << r.scene << " " << r.message << " " << r.type; }
class ShippedPiece : public ::testing::TestWithParam<Moved> {};

// The live piece of the type standing at (x, y), or null.
Actor* pieceAt(gamekit::Game& game, std::int32_t type, std::int32_t x, std::int32_t y) {
  for (Actor* a : game.actorsOfType(type))
    if (a->getX() == x && a->getY() == y) return a;
  return nullptr;
}

TEST_P(ShippedPiece, TheStepMovesThePieceTheLevelPlacesForIt) {
  const Moved& r = GetParam();
  auto game = gamekit::Game::shipped(r.scene);
  game->step(2);
  Actor* found = pieceAt(*game, r.type, r.x, r.y);
  ASSERT_NE(found, nullptr) << "no " << r.type << " at (" << r.x << ", " << r.y << ") in the shipped scene";
  Actor& piece = *found;
  game->sendToScene(r.message);
  game->step(r.still);
  EXPECT_EQ(piece.getX(), r.x);
  EXPECT_EQ(piece.getY(), r.y);
  game->step(r.last - 1 - r.still);
  EXPECT_FALSE(piece.getX() == r.toX && piece.getY() == r.toY) << "there a step early";
  game->step();
  EXPECT_EQ(piece.getX(), r.toX);
  EXPECT_EQ(piece.getY(), r.toY);
  game->step(20);
  EXPECT_EQ(piece.getX(), r.toX);
  EXPECT_EQ(piece.getY(), r.toY);
  gamekit::expectNoErrors(*game);
}

// A series made by the event starts moving in the step after it; `task` is the step of
// the task that makes a series, whose call i then runs seriesStep(i, rate, true) later.
constexpr std::int32_t inTask(std::int32_t task, std::int32_t count, double rate) {
  return task + (static_cast<std::int32_t>(static_cast<double>(count - 1) / rate * 1000.0) + 9) / 10 - 1;
}

const Moved kMoved[] = {
    // 153: a second after trigger 2 the spikes close in; the one on the line y 160 rises.
    {153, "trigger_2", 609, 176, 160, 176, 144, 99, inTask(100, 16, 100)},
    // 159: trigger 3 raises the switch at x 304 a tile.
    {159, "trigger_3", 661, 304, 40, 304, 24, 0, 15},
    // 161: a second after trigger 6 the switch at y 177 rises 17 with the senders of 7.
    {161, "trigger_6", 661, 368, 177, 368, 160, 99, inTask(100, 17, 100)},
    // 210: trigger 1 raises the column behind the door row by row, 1.75 s apart.
    {210, "trigger_1", 609, 416, 176, 416, 160, 174, inTask(175, 16, 100)},
    {210, "trigger_1", 609, 416, 160, 416, 144, 349, inTask(350, 16, 100)},
    {210, "trigger_1", 609, 416, 144, 416, 128, 524, inTask(525, 16, 100)},
    {210, "trigger_1", 609, 416, 112, 416, 96, 874, inTask(875, 16, 100)},
    {210, "trigger_1", 609, 416, 96, 416, 80, 1049, inTask(1050, 16, 100)},
    // 234: trigger 1's task at 5 s takes the spike at (144, 160) 16 left, and 16 up
    // half a second later.
    {234, "trigger_1", 609, 144, 160, 128, 144, 499, inTask(549, 16, 100)},
    // Trigger 2's task at 1750 ms raises the spikes at y 160.
    {234, "trigger_2", 609, 200, 160, 200, 144, 173, inTask(174, 16, 150)},
    // Trigger 3 takes the spike at y 176 48 left with the lift, then 112 up.
    {234, "trigger_3", 609, 424, 176, 376, 64, 0, inTask(150, 112, 125)},
    // 247: a second after trigger 1 the spike at x 64 runs 192 right.
    {247, "trigger_1", 609, 64, 32, 256, 32, 99, inTask(100, 192, 150)},
    // 249: trigger 1 slides the stacked spikes at x 1520 one after another 224 left at
    // y 128 and sets each 16 down 1100 ms into its slide, at (1296, 144).
    {249, "trigger_1", 609, 1520, 160, 1296, 144, 169, inTask(170 + 109, 16, 200)},
    {249, "trigger_1", 609, 1520, 176, 1296, 144, 239, inTask(240 + 109, 16, 200)},
    // Trigger 4 pulls the block between x 992 and 1060 two tiles, then eight, with the door.
    {249, "trigger_4", 600, 1024, 64, 864, 64, 0, inTask(100, 128, 50)},
    // Trigger 5 pulls the block at x 848 27 tiles and sets it two tiles down at 16 s.
    {249, "trigger_5", 600, 848, 80, 416, 112, 0, inTask(1600, 32, 100)},
};
INSTANTIATE_TEST_SUITE_P(Levels, ShippedPiece, ::testing::ValuesIn(kMoved), [](const auto& info) {
  return "scene_" + std::to_string(info.param.scene) + "_" + info.param.message + "_" + std::to_string(info.index);
});

TEST(ShippedPieces, The249SlabAtX1440IsStretchedToATunnelRoof) {
  auto game = gamekit::Game::shipped(249);
  game->step(2);
  Actor* slab = pieceAt(*game, 600, 1440, 152);
  ASSERT_NE(slab, nullptr);
  EXPECT_EQ(slab->realScaleX, 19);
  EXPECT_EQ(slab->realScaleY, 2);
  gamekit::expectNoErrors(*game);
}

// 147's push block, grown about its centre (424, 144) to 0.98 x 6 at the start, stands
// 96 high with its foot on the ground top (y 192), in sight, where trigger 5 widens it
// 250 ms on, over 250 ms.
TEST(ShippedPieces, The147PushBlockStandsInSightWhereTriggerFiveWidensIt) {
  auto game = gamekit::Game::shipped(147);
  game->step(2);
  Actor* found = pieceAt(*game, 852, 416, 136);
  ASSERT_NE(found, nullptr);
  Actor& block = *found;
  const auto standsInSight = [&](double scaleX) {
    EXPECT_EQ(block.realScaleX, scaleX);
    EXPECT_EQ(block.realScaleY, 6);
    EXPECT_NEAR(block.getXCenter(), 424, 0.01);
    EXPECT_NEAR(block.getYCenter() + 6 * 16 / 2.0, 192, 0.1);
    EXPECT_TRUE(block.isOnScreen());
  };
  game->step(300);
  standsInSight(0.98);
  game->sendToScene("trigger_5");
  game->run(500);
  standsInSight(1);
  gamekit::expectNoErrors(*game);
}

TEST(ShippedPieces, The233FigureIsHiddenAtTheStartAndShownByTriggerSix) {
  auto game = gamekit::Game::shipped(233);
  game->step(2);
  Actor* figure = pieceAt(*game, 562, 352, 48);
  ASSERT_NE(figure, nullptr);
  EXPECT_FALSE(figure->drawActor);
  game->sendToScene("trigger_6");
  EXPECT_TRUE(figure->drawActor);
  gamekit::expectNoErrors(*game);
}

}  // namespace
