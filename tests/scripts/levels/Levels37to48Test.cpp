// Levels 37 to 48 in the kit: each trigger fired as its trigger actor would, and what
// the level does at the steps it does it. The pure moves are one table (TrapTable.h);
// speeds, bounds, sizes, collision groups and the hero's controls have tests of their own.
#include <gtest/gtest.h>

#include "LevelKit.h"
#include "TrapTable.h"
#include "scripts/levels/SceneEvents_37_to_48.h"

TEST_P(LevelTrap, ThePiecesStandWhereTheTrapLeavesThem) { traptable::run(GetParam()); }

namespace {

using gamekit::Actor;
using levelkit::Level;
using traptable::Piece;
using traptable::Trap;
using zorbyne::behavior::Script;

// The spikes of scene 37: one at y 85, the pairs and the trio the triggers pick by x,
// and one at x 400 that no trigger picks.
std::vector<Piece> spikes37(std::int32_t dy1, std::int32_t dy2, std::int32_t dy3, std::int32_t dy4) {
  return {{609, 100, 85, 100, 85 + dy1},  {609, 176, 100, 176, 100 + dy2}, {609, 192, 100, 192, 100 + dy2},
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
    {39, "trigger_1", {{600, 50, 100, 66, 100}, {600, 80, 60, 96, 60}, {621, 144, 150, 160, 150},
                       {621, 145, 120, 145, 120}}, 15, {731}},
    {39, "trigger_2", {{609, 256, 50, 256, 60}, {609, 272, 50, 272, 60}, {609, 288, 50, 288, 50}}, 9, {732}},
    {39, "trigger_3", {{645, 10, 10, 26, 10}, {647, 40, 200, 40, 168}, {621, 304, 160, 320, 160},
                       {621, 304, 144, 304, 112}, {621, 304, 100, 304, 100}, {609, 362, 30, 362, 14},
                       {609, 256, 30, 256, 30}}, 124, {731}},
    {42, "trigger_2", {{609, 10, 10, 10, 15}, {609, 300, 10, 300, 15}, {621, 384, 150, 384, 134},
                       {621, 96, 150, 96, 150}}, 15, {731}},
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
  auto spring = level.place(621, 100, 150);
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
  // The spring's static body takes no speed; the script sets it all the same.
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  f.makeAlwaysSimulate();
  // 5 units a second is 0.5 px a step: 68 px take 136 steps; the bound then holds it.
  game->step(160);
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
  EXPECT_TRUE(game->unexpectedErrors().empty());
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
  EXPECT_TRUE(game->unexpectedErrors().empty());
}

}  // namespace
