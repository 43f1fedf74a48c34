// The level checker: every shipped level plays as it is laid out, proven by the hero's
// own controls on the real scene (LevelCheck.h gives the verdict). For each level:
// every sender it holds or its steps create is touched by a hero; every piece that a
// sender's step changes (StepWatch.h: what its code and the tasks and listeners it made
// change) is then met: a trap's pieces where they threaten the hero in each run the
// step sets them going, a hazard the step moves where a hero dies touching it while
// some of it shows or it just misses one, a solid piece the step moves where it meets a
// hero's body (the hero falls into the place it left, is pushed or stopped by it); any
// other where a player sees it or where a hero is; a piece a step sets moving
// moves in play; each step that no sender starts (the script's start, its timed,
// repeating, per-frame and key work) changes something; a hero that touches an Enemies
// actor and lives fails the level; and the door is reached. The goals are read from the
// running scene (LevelGoals.h), so a new level or sender is checked without a word
// here, and held to the record of the shipped levels (Baseline.h), so a goal that goes,
// a step that changes fewer pieces of a kind or no longer does to a piece what it did,
// or a hazard that no longer shows where a hero may meet it fails too; the pieces that
// cannot reach a player are the exceptions (exceptions.txt), whose whys are held to
// what play shows. The
// routes that prove them are found offline by the route search (search/, run by
// tools/level-routes.sh) and kept in routes.txt; each run replays them all, under the
// seed 1 and, since every run draws random numbers, under two more.
#include <gtest/gtest.h>

#include <string>

#include "LevelCheck.h"
#include "support/levelcheck/LevelGoals.h"

namespace {

class LevelCheck : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(LevelCheck, EverySenderPieceAndDoorIsMetInPlay) {
  for (const std::string& failure : levelcheck::checkLevel(GetParam())) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelCheck, ::testing::ValuesIn(levelcheck::shippedLevels()),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

}  // namespace
