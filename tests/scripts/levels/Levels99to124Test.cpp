// Levels 99 to 124 in the kit: each trigger fired as its trigger actor would, and what
// the level does at the steps it does it. The pure moves are rows of the trap table
// (TrapTable.h); the easy-mode levels, the saw streams and the random columns are
// tables over their levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>

#include "LevelKit.h"
#include "SeriesTimeline.h"
#include "TrapTable.h"
#include "platform/steam/SteamWrap.h"
#include "runtime/Convert.h"
#include "scripts/levels/SceneEvents_99_to_124.h"
#include "support/files/BeforeRename.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/actor/Collision.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using levelkit::Level;
using scripts::Script;
using traptable::Piece;
using traptable::Trap;

// The controls the warps may touch, as the input holds them now.
bool pressedNow(const char* control) { return Script::isKeyPressed(control); }

// Whether each fixture of the actor's body is a sensor (and how many there are).
std::pair<int, int> fixtures(Actor& a) {
  // Walks the fixtures of the body and counts two things at once. A test compares the pair as a
  // whole: (1, 0) is a single solid fixture, and (1, 1) a single one that lets things pass.
  int n = 0, sensors = 0;
  scripts::forEachFixture(a, [&](box2D::dynamics::B2Fixture& f) { ++n, sensors += f.isSensor() ? 1 : 0; });
  return {n, sensors};
}

// ---- the trap table: the secret level's runs ----

const Trap kTraps[] = {
    // Scene 105: runs of one-pixel steps, 10 ms apart unless said.
    {105, "trigger_2", {{609, 336, 100, 320, 100}, {609, 337, 100, 337, 100}}, 15, {}},
    {105, "trigger_3", {{609, 320, 100, 368, 100}, {609, 321, 100, 321, 100}}, 47, {}},
    // Up 16, and 32 down made by the task of 1000 ms: the last 310 ms into it, counted
    // down in its pass (step 130).
    {105, "trigger_4", {{609, 480, 100, 480, 116}, {609, 400, 100, 400, 100}}, 130, {}},
    // 48 right 5 ms apart (235 ms), 16 left.
    {105, "trigger_5", {{645, 100, 50, 148, 50}, {647, 300, 50, 284, 50}}, 24, {}},
    {105, "trigger_6", {{649, 100, 50, 84, 50}, {621, 736, 100, 720, 100}, {621, 700, 100, 700, 100}}, 15, {}},
    {105, "trigger_8", {{651, 100, 50, 116, 50}, {598, 300, 100, 316, 100}}, 15, {}},
    // The saw at 872 rises 48; the one at 912 rises 24, 5 ms apart, from 500 ms: the
    // task of 500 ms runs in step 50 and its steps in steps 50 to 61.
    {105, "trigger_7", {{684, 872, 100, 872, 52}, {684, 912, 100, 912, 76}, {684, 500, 100, 500, 100}}, 61, {}},
};
// Runs every row as a test of its own. A piece is a type, the place where it is put and the place
// where it must end; equal places mean that it must not move, like the spike at 337 beside the one
// at 336. The number after the pieces is the step of the last move: 16 pixels 10 ms apart end at
// 150 ms, in step 15, and 48 end at 470 ms, in step 47.
INSTANTIATE_TEST_SUITE_P(Levels99to124, LevelTrap, ::testing::ValuesIn(kTraps), traptable::trapName);

// ---- scene 99 ----

TEST(Level99, TheHeroWrapsAtAllFourEdgesAndItsRiseIsCappedWhileTheLevelIsOn) {
  Level l(99);
  auto heroAt = l.place(590, 100, 100);
  l.place(scripts::SCREEN_BOTTOM_MARKER, 0, 200);  // not one of this level's edges
  auto game = l.start();
  Actor& hero = *game->actor(heroAt);
  // Without gravity the hero stays where a case puts it, so a change of place can only come from
  // the wrap.
  hero.setIgnoreGravity(true);
  game->step(2);
  // The view is 427 x 240 at the scene's origin.
  struct Case {
    double x, y, wrappedX, wrappedY;
  } cases[] = {{-6, 100, -6, 100},   {-7, 100, 418, 100}, {419, 100, 419, 100}, {420, 100, -5, 100},
               {100, 234, 100, 234}, {100, 235, 100, -3}, {100, -9, 100, -9},   {100, -10, 100, 225}};
  // The cases come in pairs around each edge: the last place that is left alone and the first that
  // is wrapped, such as x -6, which stays, and -7, which comes back at 418. Both coordinates are
  // set every time, so a case does not depend on the one before it.
  for (const Case& c : cases) {
    hero.setX(c.x);
    hero.setY(c.y);
    game->step();
    EXPECT_EQ(hero.getX(), c.wrappedX) << c.x << ", " << c.y;
    EXPECT_EQ(hero.getY(), c.wrappedY) << c.x << ", " << c.y;
  }
  hero.setY(100);
  // One speed beyond the cap, one at it and one within it: -31 becomes -30, while -30 and -29 are
  // kept.
  for (double vy : {-31.0, -30.0, -29.0}) {
    hero.setYVelocity(vy);
    game->step();
    EXPECT_EQ(hero.getYVelocity(), std::max(vy, -30.0)) << vy;
  }
  // Switched off, the level must neither wrap nor cap: the same x of -7 that was wrapped above now
  // stays, and a speed of -40 is kept.
  Script::disableBehaviorForScene("SceneEvents_99");
  hero.setX(-7);
  hero.setYVelocity(-40);
  game->step();
  EXPECT_EQ(hero.getX(), -7);
  EXPECT_EQ(hero.getYVelocity(), -40);
  gamekit::expectNoErrors(*game);
}

TEST(Level99, OnceStartedTheSawsAreSentBackAtTheScreensEdgesWithTheCue) {
  Level l(99);
  auto right = l.place(684, 430, 50), left = l.place(684, -2, 50), middle = l.place(684, 200, 50);
  auto game = l.start();
  game->step(2);
  // Before trigger 1 nothing is bounced.
  EXPECT_EQ(game->actor(right)->getXVelocity(), 0);
  EXPECT_TRUE(game->soundsOn(10).empty());
  game->sendToScene("trigger_1");
  // The saws at the edges are sent back only once this flag is set, which is why the first two
  // steps of the test left them still.
  EXPECT_TRUE(game->sceneScript<scripts::SceneEvents_99>()._Started);
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
  game->step();
  EXPECT_EQ(game->actor(right)->getXVelocity(), -7);
  EXPECT_EQ(game->actor(left)->getXVelocity(), 7);
  EXPECT_EQ(game->actor(middle)->getXVelocity(), 0);
  // One cue from the trigger and one for each of the two saws sent back. The saw in the middle
  // gives none.
  EXPECT_EQ(game->soundsOn(10), (std::vector<std::int32_t>{741, 741, 741}));
  // Moving away from the edges, they are not sent back again.
  game->step(5);
  // At speed 7 the saws have gone only a few pixels in these five steps, so they are still near
  // the edges. A bounce repeated in every step would show here as more cues.
  EXPECT_EQ(game->soundsOn(10).size(), 3u);
  gamekit::expectNoErrors(*game);
}

struct ChainStep {
  const char* message;
  // The size of the saws once the step's tween is over, in both directions. It grows by 0.25 with
  // each trigger, from 1.25 to 2.25.
  double scale;
  // The type of the pieces that this trigger slides; pieces of the other types must stay where
  // they are.
  std::int32_t slid;
  // Created actors: type, x, y, turned.
  std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t, bool>> made;
};
// GoogleTest uses this to print the parameter when a test fails. Without it the struct would be
// shown as raw bytes.
void PrintTo(const ChainStep& c, std::ostream* os) { *os << c.message; }
class Level99Chain : public ::testing::TestWithParam<ChainStep> {};

TEST_P(Level99Chain, EachStepGrowsTheSawsSlidesItsPiecesAndPlantsTheNextTrigger) {
  const ChainStep& c = GetParam();
  Level l(99);
  auto saw = l.place(684, 200, 20);
  std::vector<gamekit::Placement> pieces;
  // One piece of each sliding type at x 100, spread over rows 80, 88, 96 and 104. Type 600, which
  // trigger 2 slides, is not among them, so in that row all four must stay; a test of its own
  // covers 600.
  for (std::int32_t type : {645, 647, 649, 651}) pieces.push_back(l.place(type, 100, 80 + (type - 645) * 4));
  auto game = l.start();
  game->step(2);
  game->sendToScene(c.message);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  // 16 steps 20 ms apart: the last in step 30.
  game->step(29);
  // After 29 steps the move of 280 ms has run and the one of 300 ms has not: 15 pixels of 16.
  for (auto p : pieces) {
    Actor& a = *game->actor(p);
    EXPECT_EQ(a.getX(), a.getType()->ID == c.slid ? 115 : 100) << a.getType()->ID;
  }
  game->step();
  for (auto p : pieces) {
    Actor& a = *game->actor(p);
    EXPECT_EQ(a.getX(), a.getType()->ID == c.slid ? 116 : 100) << a.getType()->ID;
  }
  // The saws' tween of 0.5 s is over.
  game->step(25);
  // 2, 30 and 25 steps have been made, 55 of them since the event, so the half second of the tween
  // is past and the size can be compared closely.
  EXPECT_DOUBLE_EQ(game->actor(saw)->realScaleX, c.scale);
  EXPECT_DOUBLE_EQ(game->actor(saw)->realScaleY, c.scale);
  // Collects what the event created among the types that the chain plants. None of these types was
  // placed by the test, so the comparison with the expected list also catches an actor too many.
  std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t, bool>> made;
  for (std::int32_t type : {609, 615, 617, 661, 665, 667})
    for (Actor* a : game->actorsOfType(type))
      made.emplace_back(type, a->getX(), a->getY(), a->getAngle() == scripts::HALF_TURN);
  // Both lists are sorted, since the order in which the actors were made is no part of what is
  // tested.
  std::sort(made.begin(), made.end());
  auto expected = c.made;
  std::sort(expected.begin(), expected.end());
  // For trigger 6 the expected list is empty: the chain ends there and nothing more is planted.
  EXPECT_EQ(made, expected);
  gamekit::expectNoErrors(*game);
}

INSTANTIATE_TEST_SUITE_P(
    Level99, Level99Chain,
    ::testing::Values(
        ChainStep{"trigger_2", 1.25, 600, {{615, 192, 96, false}, {661, 192, 96, false}}},
        ChainStep{"trigger_3", 1.5, 645, {{617, 416, 128, false}, {661, 416, 128, true}}},
        ChainStep{"trigger_4", 1.75, 647, {{665, 144, 96, false}, {661, 144, 96, false}, {609, 160, 96, false}}},
        ChainStep{"trigger_5",
                  2,
                  649,
                  {{667, 256, 128, false}, {661, 256, 128, true}, {609, 272, 128, true}, {609, 240, 128, true}}},
        ChainStep{"trigger_6", 2.25, 651, {}}),
    [](const auto& info) { return std::string(info.param.message); });

// The 600 pieces of trigger 2 are stretched 1 x 7 at the start.
TEST(Level99, ThePiecesOfSixHundredAreSevenTimesAsTallAndSlideOnTriggerTwo) {
  Level l(99);
  auto piece = l.place(600, 100, 100);
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(piece)->realScaleX, 1);
  EXPECT_EQ(game->actor(piece)->realScaleY, 7);
  game->sendToScene("trigger_2");
  // The second event does not replace the first. Both runs of 16 steps go on side by side and are
  // over in step 30, so the piece moves 32 pixels in the time of 16.
  game->sendToScene("trigger_2");
  game->step(30);
  // Twice: 32 pixels, and a second zone and switch at (192, 96).
  EXPECT_EQ(game->actor(piece)->getX(), 132);
  EXPECT_EQ(game->actorsOfType(615).size(), 2u);
  EXPECT_EQ(game->actorsOfType(661).size(), 2u);
}

// The warps of 99 and 100 leave the controls alone.
class BossWarp : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(BossWarp, TheWarpBurstsTheHeroAndKeepsItHiddenAtTheTargetFor750Ms) {
  // The second round leaves _WarpX and _WarpY unset, which sends the hero to (0, 0).
  for (bool target : {true, false}) {
    SCOPED_TRACE(target ? "target given" : "no target");
    Level l(GetParam());
    l.withMovement();
    auto heroAt = l.place(590, 100, 160);
    auto game = l.start();
    if (target) {
      // As the data would give them, by name.
      Script& s = *scripts::sceneBehaviorScript("SceneEvents_" + std::to_string(GetParam()));
      // Set by name through the general script, as the two scenes have classes of their own and
      // this test serves both.
      s.setFieldByName("_WarpX", 240);
      s.setFieldByName("_WarpY", 32);
    }
    Actor& hero = *game->actor(heroAt);
    game->press("P0right");
    // Five steps pass between the press and the warp, so the control is held by then and no longer
    // counts as newly pressed. A press seen after the warp would have to come from the warp.
    game->step(5);
    game->sendToScene("warp");
    EXPECT_EQ(game->actorsOfType(scripts::WARP_PIECE).size(), 8u);
    EXPECT_FALSE(hero.drawActor);
    // Hidden, free of gravity and without its movement behaviour, the hero waits at the target.
    // The three are checked again below, since all of them have to be undone together.
    EXPECT_TRUE(hero.ignoreGravity);
    EXPECT_FALSE(hero.isBehaviorEnabled(scripts::MOVEMENT));
    EXPECT_EQ(hero.getX(), target ? 240 : 0);
    EXPECT_EQ(hero.getY(), target ? 32 : 0);
    // The held control is not pressed again.
    EXPECT_TRUE(Script::isKeyDown("P0right"));
    EXPECT_FALSE(pressedNow("P0right"));
    // 74 steps and one more make the 750 ms after which the hero is shown again.
    game->step(74);
    EXPECT_FALSE(hero.drawActor);
    game->step();
    EXPECT_TRUE(hero.drawActor);
    EXPECT_FALSE(hero.ignoreGravity);
    EXPECT_TRUE(hero.isBehaviorEnabled(scripts::MOVEMENT));
    gamekit::expectNoErrors(*game);
  }
}

TEST_P(BossWarp, WithoutALiveHeroTheWarpDoesNothing) {
  Level l(GetParam());
  auto heroAt = l.place(590, 100, 160);
  auto game = l.start();
  // Recycled after the start, so the level has already seen its hero when the warp finds it gone.
  Script::recycleActor(game->actor(heroAt));
  game->sendToScene("warp");
  // Goes past the 750 ms at which a warp would show the hero, so a task left behind would run and
  // could report an error.
  game->step(80);
  EXPECT_TRUE(game->actorsOfType(scripts::WARP_PIECE).empty());
  gamekit::expectNoErrors(*game);
}

INSTANTIATE_TEST_SUITE_P(Levels, BossWarp, ::testing::Values(99, 100),
                         [](const auto& info) { return "scene_" + std::to_string(info.param); });

// ---- scene 100 ----

TEST(Level100, TheSawsSpinSevenTimesTheirSizeATenthOfASecondIn) {
  Level l(100);
  auto saw = l.place(684, 200, 50), piece = l.place(600, 100, 100);
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(piece)->realScaleY, 7);
  EXPECT_EQ(game->actor(saw)->realScaleX, 1);
  // 2 and 8 steps: at 100 ms the saw turns and changes its animation. Its new size needs two more
  // steps.
  game->step(8);  // 100 ms
  Actor& s = *game->actor(saw);
  EXPECT_DOUBLE_EQ(s.getAngularVelocity(), -6.283185307179401);
  EXPECT_EQ(s.getAnimation(), "B");
  game->step(2);
  EXPECT_EQ(s.realScaleX, 7);
  EXPECT_EQ(s.realScaleY, 7);
}

struct Button {
  const char* message;
  // The count of events after this button, the strength of its shake and the top speed it leaves
  // the hero.
  double k, intensity, speed;
};

TEST(Level100, EachButtonShakesHarderAndSlowsTheHeroAndItsShakeIsRenewedWhileItIsTheLast) {
  // The strengths are compared exactly, so the sixth row holds the very double that the level
  // arrives at, a little under 0.007.
  const Button buttons[] = {{"trigger_1", 1, 0.001, 8}, {"trigger_2", 2, 0.002, 6},
                            {"trigger_3", 3, 0.003, 5}, {"trigger_4", 4, 0.004, 4},
                            {"trigger_5", 5, 0.005, 3}, {"trigger_6", 6, 0.006999999999999999, 2}};
  Level l(100);
  l.withMovement();
  auto heroAt = l.place(590, 100, 100);
  auto game = l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_100>();
  Actor& hero = *game->actor(heroAt);
  hero.setIgnoreGravity(true);
  // All the buttons are pressed in one game, one every 100 steps, so the count runs from 1 to 6.
  // The tasks of the earlier buttons are still around while the later ones are tested.
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.message);
    game->sendToScene(b.message);
    EXPECT_EQ(s._ButtonsPressed, b.k);
    EXPECT_EQ(levelkit::movement(*game, hero)._MaximumRunningSpeed, b.speed);
    game->step();
    ASSERT_FALSE(game->shakes().empty());
    EXPECT_EQ(game->shakes().back().intensity, b.intensity);
    EXPECT_EQ(game->shakes().back().ms, 1000);
    // Renewed a second after the event by this button's task only.
    const std::size_t before = game->shakes().size();
    // 1 and 99 steps reach the 1000 ms at which the button's task shakes again. Exactly one shake
    // may be added: the task of the button before finds a count that is no longer its own.
    game->step(99);
    ASSERT_EQ(game->shakes().size(), before + 1);
    EXPECT_EQ(game->shakes().back().intensity, b.intensity);
  }
  // A seventh counted event: no task matches any more.
  game->sendToScene("trigger_1");
  game->step();
  // Taken after a step, because the seventh event shakes once by itself. What must not come is a
  // renewal in the 300 steps that follow.
  const std::size_t before = game->shakes().size();
  game->step(300);
  EXPECT_EQ(game->shakes().size(), before);
}

TEST(Level100, AButtonOutOfOrderShakesOnlyWhenTheCountReachesIt) {
  Level l(100);
  auto game = l.start();
  game->sendToScene("trigger_3");
  game->step();
  // The event shakes at once with the strength of its own button, whatever the count is. The count
  // of 1 matters only to the renewal.
  ASSERT_EQ(game->shakes().size(), 1u);
  EXPECT_EQ(game->shakes().back().intensity, 0.003);
  game->step(99);
  EXPECT_EQ(game->shakes().size(), 1u);  // its task ran: the count is 1
  game->sendToScene("trigger_1");
  // Both events add to the count, which now equals the 3 that the task of trigger 3 compares with.
  // That the events came from another button makes no difference.
  game->sendToScene("trigger_1");  // the count is 3
  game->step();
  // Two events in the same step have added one shake to the list, not two.
  ASSERT_EQ(game->shakes().size(), 2u);
  EXPECT_EQ(game->shakes().back().intensity, 0.001);
  game->step(99);
  // The task of trigger 3 shakes now; those of trigger 1 do not.
  ASSERT_EQ(game->shakes().size(), 3u);
  EXPECT_EQ(game->shakes().back().intensity, 0.003);
}

TEST(Level100, TheSixthButtonSendsTheDoorRoundTheSceneSinksTheSwitchesAndRollsTheSaws) {
  Level l(100);
  auto door = l.place(598, 300, 100), sw = l.place(661, 200, 100), saw = l.place(684, 200, 20);
  auto game = l.start();
  Actor &d = *game->actor(door), &w = *game->actor(sw), &s = *game->actor(saw);
  // The saws' entrance at 100 ms is over after 12 steps, so it cannot mix with what the button
  // does. The steps below are counted from the event.
  game->step(12);
  game->sendToScene("trigger_6");
  ASSERT_EQ(game->actorsOfType(673).size(), 1u);
  EXPECT_EQ(game->first(673).getX(), 144);
  EXPECT_EQ(game->first(673).getY(), 112);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  // Six tiles of 16 pixels, 10 ms apart: the last step in step 95.
  game->step(15);
  // The switches sink 16 pixels within the first 15 steps, while the door is still on its way.
  EXPECT_EQ(w.getY(), 116);
  game->step(80);
  // Six tiles are 96 pixels: 300 + 96.
  EXPECT_EQ(d.getX(), 396);
  game->step(5);  // 1000 ms: the jump back, and its first step at once
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  // Put at -16, just left of the scene, and already moved by two pixels in the same pass.
  EXPECT_EQ(d.getX(), -14);  // its steps of 0 and 10 ms are due in that pass
  // Again 96 pixels, from -16 to 80. The last move, 950 ms after the jump, falls in step 100 + 95
  // - 1 = 194.
  game->step(94);
  EXPECT_EQ(d.getX(), 80);
  // 15, 80, 5, 94 and 336 steps make 530, the step of 5300 ms, in which the saws start to roll
  // with a cue.
  game->step(336);  // 5300 ms
  EXPECT_EQ(game->soundsOn(10), std::vector<std::int32_t>{741});
  EXPECT_EQ(s.getXVelocity(), -6);
  // The cues made by the task of 5300 ms: counted down in its pass.
  game->step(148);
  EXPECT_TRUE(game->soundsOn(11).empty());
  // The cue is made 1500 ms ahead within the pass of step 530 and so comes in step 679, after 149
  // more steps and not 150.
  game->step();
  EXPECT_EQ(game->soundsOn(11), std::vector<std::int32_t>{741});
  game->step(600);
  EXPECT_EQ(game->soundsOn(12).size(), 1u);
  EXPECT_EQ(game->soundsOn(13).size(), 1u);
  EXPECT_EQ(game->soundsOn(14), (std::vector<std::int32_t>{741, 741}));
  EXPECT_TRUE(game->soundsOn(15).empty());
}

TEST(Level100, TheSeventhTriggerSlidesTheDoorThreeTilesRight) {
  Level l(100);
  auto door = l.place(598, 100, 100);
  auto game = l.start();
  game->sendToScene("trigger_7");
  // 48 steps 25 ms apart: the last after 1175 ms, in step 118.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(door), 118), levelkit::seriesTimeline(48, 40, 118, 100, 1));
}

// ---- scene 105 ----

TEST(Level105, TheFirstVisitGrantsTheAchievementAndSaves) {
  // The list of calls outlives a single test, so it is emptied before the level starts. Otherwise
  // the count below could include the calls of an earlier test.
  platform::SteamWrap::clearCalls();
  Level l(105);
  auto game = l.start();
  EXPECT_TRUE(runtime::toBool(game->gameAttribute("Steam_Ach_Secret_Level")));
  // The line after this one reads from the save, so the test ends here if there is none.
  ASSERT_TRUE(game->saved());
  EXPECT_TRUE(runtime::toBool(game->saved()->get("Steam_Ach_Secret_Level")));
  const auto& calls = platform::SteamWrap::calls();
  // Counted and not just looked for: the achievement must be sent exactly once.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), platform::SteamWrap::Call{"setAchievement", "Secret_Level"}), 1);
}

TEST(Level105, ALaterVisitNeitherSendsNorSaves) {
  platform::SteamWrap::clearCalls();
  Level l(105);
  // Set before the start, this is what an earlier visit leaves behind. With it the level must
  // neither send the achievement nor write a save.
  l.scene().gameAttribute("Steam_Ach_Secret_Level", true);
  auto game = l.start();
  EXPECT_FALSE(game->saved());
  const auto& calls = platform::SteamWrap::calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), platform::SteamWrap::Call{"setAchievement", "Secret_Level"}), 0);
}

TEST(Level105, AFailedSaveIsLoggedAndTheLevelGoesOn) {
  Level l(105);
  auto piece = l.place(600, 100, 50);
  // Declared outside the block below, as the game has to live on after the failing of saves has
  // ended.
  std::unique_ptr<Game> game;
  {
    // Saves fail for as long as this object lives. The level saves while it starts, so the start
    // belongs inside the block.
    const auto full = testsupport::BeforeRename::savesFail("disk full");
    game = l.start();
  }
  EXPECT_FALSE(game->saved());
  EXPECT_EQ(
      std::count_if(game->log().begin(), game->log().end(),
                    [](const std::string& line) { return line.find("Progress was not saved") != std::string::npos; }),
      1);
  // The attribute is set in the running game although it could not be written, and the trigger
  // below shows that the level still works.
  EXPECT_TRUE(runtime::toBool(game->gameAttribute("Steam_Ach_Secret_Level")));
  game->sendToScene("trigger_1");
  game->step(15);
  EXPECT_EQ(game->actor(piece)->getX(), 116);
}

TEST(Level105, TheCameraCentresOnTheSceneThenFollowsTheHeroAndThePauseToggleIsPinned) {
  Level l(105);
  // Wider than the view of 427, so the camera has room to move. The centre is then 512 and half
  // the view 213.
  l.scene().size(1024, 240);
  auto heroAt = l.place(590, 600, 100), toggle = l.place(1067, 300, 100), counter = l.place(887, 10, 10);
  auto big = l.place(684, 16, 100), other = l.place(684, 17, 100);
  std::vector<gamekit::Placement> tall;
  for (std::int32_t type : {600, 647, 649, 651}) tall.push_back(l.place(type, 200, 100));
  auto game = l.start();
  // moveCamera(512, 0): the view's left edge at 512 less 213.
  EXPECT_EQ(zorbyne::EngineStatics::cameraX, 512 - 213);
  EXPECT_EQ(zorbyne::EngineStatics::cameraY, 0);
  Actor& hero = *game->actor(heroAt);
  hero.setIgnoreGravity(true);
  game->step(2);
  // The hero at 600 is now the centre, so the left edge of the view is 387. Before the first step
  // it was 299, from the centre of the scene.
  EXPECT_EQ(game->cameraMoves().back().x, 600 - 213);
  EXPECT_EQ(game->cameraMoves().back().y, 0);
  EXPECT_EQ(game->actor(toggle)->getScreenX(), 12);
  EXPECT_EQ(game->actor(toggle)->getScreenY(), 12);
  // Picked by its exact place: the saw at 16 grows to 4 and the one a pixel beside it keeps its
  // size.
  EXPECT_EQ(game->actor(big)->realScaleX, 4);
  EXPECT_EQ(game->actor(other)->realScaleX, 1);
  for (auto p : tall) EXPECT_EQ(game->actor(p)->realScaleY, 7);
  // The key counter goes at 200 ms.
  game->step(17);
  EXPECT_TRUE(scripts::isLive(game->actor(counter)));
  game->step();
  EXPECT_FALSE(scripts::isLive(game->actor(counter)));
  // Without a live hero the camera stays and the toggle is still pinned.
  Script::recycleActor(&hero);
  // Counted after the hero is gone. From here on no camera move may be added.
  const std::size_t moves = game->cameraMoves().size();
  // Moved off its place on purpose, so that reading 12 again proves that the pin is renewed
  // without a hero and is not left over from before.
  game->actor(toggle)->setX(50);
  game->step(2);
  EXPECT_EQ(game->cameraMoves().size(), moves);
  EXPECT_EQ(game->actor(toggle)->getScreenX(), 12);
  gamekit::expectNoErrors(*game);
}

TEST(Level105, TriggerOneSlidesTheScenerySetsTheSawAtSixteenGoingAndNothingIsHeard) {
  Level l(105);
  auto piece = l.place(600, 100, 50), saw = l.place(684, 16, 100), other = l.place(684, 40, 100);
  auto game = l.start();
  // Places are compared after rounding, and a placement takes whole pixels, so the fractions are
  // set after the start.
  game->actor(saw)->setX(16.4);    // reads 16
  game->actor(other)->setX(16.6);  // reads 17
  game->sendToScene("trigger_1");
  // Given by the event itself, before a step is made.
  EXPECT_EQ(game->actor(saw)->getXVelocity(), 4);
  EXPECT_EQ(game->actor(other)->getXVelocity(), 0);
  EXPECT_EQ(levelkit::xs(*game, *game->actor(piece), 15), levelkit::seriesTimeline(16, 100, 15, 100, 1));
  EXPECT_TRUE(game->sounds().empty());
  EXPECT_TRUE(game->shakes().empty());
}

// ---- scene 106 ----

TEST(Level106, ATriggerMakesItsRandomColumnVanishForASecondAndReArmsHalfTheSwitches) {
  struct Case {
    const char* message;
    // The range of columns the trigger draws from, both ends included, and the type of the zone
    // that fires it.
    std::int32_t first, last, zone;
    bool leftReset, rightReset;
  } cases[] = {{"trigger_1", 18, 25, 602, true, false}, {"trigger_2", 7, 14, 604, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Level l(106);
    l.withTriggers({602, 604}).withSwitches();
    std::vector<gamekit::Placement> blocks;
    // One block in each of the columns 0 to 26, so whichever column is drawn there is a block to
    // vanish, and every other block can be checked for staying.
    for (std::int32_t column = 0; column < 27; ++column) blocks.push_back(l.place(600, 16 * column, 60));
    auto zone = l.place(c.zone, 100, 200), left = l.place(661, 100, 200), right = l.place(661, 300, 200),
         middle = l.place(661, 216, 200);
    auto game = l.start();
    auto& s = game->sceneScript<scripts::SceneEvents_106>();
    // Brought into the state that a click leaves behind, since the test sends the message itself.
    // Only then can the re-arming be seen.
    for (auto p : {left, right, middle}) {
      levelkit::switchScript(*game, *game->actor(p))._Clicked = true;
      game->actor(p)->setAnimation("B");
    }
    levelkit::trigger(*game, *game->actor(zone))._Triggered = true;
    game->step(2);
    game->sendToScene(c.message);
    // The column is drawn during the event. It differs from run to run, so its range is checked
    // and the drawn value is used for the rest of the test.
    EXPECT_GE(s._RNG, c.first);
    EXPECT_LE(s._RNG, c.last);
    game->step();
    ASSERT_EQ(game->shakes().size(), 1u);
    EXPECT_EQ(game->shakes().back().intensity, 0.005);
    EXPECT_EQ(game->shakes().back().ms, 250);
    game->step(10);
    for (std::size_t column = 0; column < blocks.size(); ++column) {
      Actor& b = *game->actor(blocks[column]);
      // The test learns from _RNG which block must be gone. Exactly that column may differ, so a
      // wrong neighbour fails as well.
      const bool gone = static_cast<double>(column) == s._RNG;
      EXPECT_EQ(b.realScaleX, gone ? 0 : 1) << column;
      // The vanished block keeps its single fixture, but as a sensor, so things pass through it.
      EXPECT_EQ(fixtures(b), std::make_pair(1, gone ? 1 : 0)) << column;
    }
    // 1, 10 and 99 steps make 110: the block starts to come back at 1000 ms and needs another 100
    // ms to reach its size.
    game->step(99);  // restored at 1000 ms, 0.1 s to grow
    Actor& back = *game->actor(blocks[static_cast<std::size_t>(s._RNG)]);
    EXPECT_EQ(back.realScaleX, 1);
    EXPECT_EQ(fixtures(back), std::make_pair(1, 0));
    game->step(90);  // 2000 ms
    EXPECT_FALSE(levelkit::trigger(*game, *game->actor(zone))._Triggered);
    // Trigger 1 resets the switch on the left and trigger 2 the one on the right. The switch at
    // 216, in the middle, belongs to neither half and stays clicked both times.
    for (auto [p, reset] : {std::pair{left, c.leftReset}, std::pair{right, c.rightReset}, std::pair{middle, false}}) {
      EXPECT_EQ(levelkit::switchScript(*game, *game->actor(p))._Clicked, !reset);
      EXPECT_EQ(game->actor(p)->getAnimation(), reset ? "A" : "B");
    }
    gamekit::expectNoErrors(*game);
  }
}

TEST(Level106, WithoutBlocksATriggerDrawsItsColumnShakesNothingAndStillReArms) {
  Level l(106);
  l.withTriggers({602});
  auto zone = l.place(602, 100, 200);
  auto game = l.start();
  levelkit::trigger(*game, *game->actor(zone))._Triggered = true;
  game->sendToScene("trigger_1");
  // The column is drawn even when there is no block to take away.
  EXPECT_GE(game->sceneScript<scripts::SceneEvents_106>()._RNG, 18);
  game->step(200);
  EXPECT_TRUE(game->shakes().empty());
  EXPECT_FALSE(levelkit::trigger(*game, *game->actor(zone))._Triggered);
}

TEST(Level106, OnlyBlocksOnTheBlinkingTilesBlink) {
  Level l(106);
  // The first block stands on a blinking tile. Each of the others misses by one condition: its
  // column, its row, or three pixels beside the grid.
  auto inside = l.place(600, 16 * 12, 16 * 8), outsideColumn = l.place(600, 16 * 3, 16 * 8),
       outsideRow = l.place(600, 16 * 12, 16 * 12), offGrid = l.place(600, 16 * 12 + 3, 16 * 8);
  auto game = l.start();
  bool blinked = false;
  // 6000 steps are a minute. The block inside must blink at least once in that time, and the other
  // three are checked in every step.
  for (int step = 0; step < 6000; ++step) {
    game->step();
    blinked = blinked || game->actor(inside)->realScaleX < 1;
    for (auto p : {outsideColumn, outsideRow, offGrid}) ASSERT_EQ(game->actor(p)->realScaleX, 1) << step;
  }
  // One tick in 115 on average: with the kit's seed it happens within the minute.
  EXPECT_TRUE(blinked);
}

// ---- the easy-mode levels ----

class EasyMode : public ::testing::TestWithParam<std::int32_t> {};

// The scripts of these levels are separate classes, each with a flag of its own, so the flag is
// read through a template over the class.
template <class S>
bool easyMode(Game& game) {
  return game.sceneScript<S>()._TimeForEasyMode;
}

// Chooses the class from a scene number known only at run time. Every number without a case falls
// to 124, so a level added to the list of parameters needs its case here too, or the test would
// ask for the wrong script.
bool easyModeOf(Game& game, std::int32_t scene) {
  switch (scene) {
    case 108: return easyMode<scripts::SceneEvents_108>(game);
    case 109: return easyMode<scripts::SceneEvents_109>(game);
    case 110: return easyMode<scripts::SceneEvents_110>(game);
    case 113: return easyMode<scripts::SceneEvents_113>(game);
    case 116: return easyMode<scripts::SceneEvents_116>(game);
    case 121: return easyMode<scripts::SceneEvents_121>(game);
    case 122: return easyMode<scripts::SceneEvents_122>(game);
    case 123: return easyMode<scripts::SceneEvents_123>(game);
    default: return easyMode<scripts::SceneEvents_124>(game);
  }
}

TEST_P(EasyMode, TheFlagTurnsOnThirtySecondsAfterTheStartAndStays) {
  Level l(GetParam());
  auto game = l.start();
  // Made in `init`: 30000 ms runs in step 3000.
  game->step(2999);
  EXPECT_FALSE(easyModeOf(*game, GetParam()));
  // Step 3000 is the first in which the flag is on. The 500 steps after it show that nothing turns
  // it off again.
  game->step();
  EXPECT_TRUE(easyModeOf(*game, GetParam()));
  game->step(500);
  EXPECT_TRUE(easyModeOf(*game, GetParam()));
  gamekit::expectNoErrors(*game);
}

INSTANTIATE_TEST_SUITE_P(Levels, EasyMode, ::testing::Values(108, 109, 110, 113, 116, 121, 122, 123, 124),
                         [](const auto& info) { return "scene_" + std::to_string(info.param); });

// A re-arm that falls due once easy mode is on does nothing, even for a trigger fired
// before; one that falls due before it re-arms. Trigger 1's zones are 602.
struct EasyReArm {
  std::int32_t scene;
  // The message that fires the trap and the type of its zone, which gets the trigger script.
  const char* message;
  std::int32_t zone;
  // The re-arm's delay in steps, and where the reset switch stands.
  std::int32_t delay, switchX, switchY;
};
void PrintTo(const EasyReArm& r, std::ostream* os) { *os << "scene " << r.scene << " " << r.message; }
class EasyModeReArm : public ::testing::TestWithParam<EasyReArm> {};

TEST_P(EasyModeReArm, AReArmAfterThirtySecondsDoesNothing) {
  const EasyReArm& r = GetParam();
  // Both rounds fire the trigger before easy mode. What differs is whether its re-arm falls due
  // one step before the flag turns on or in that very step.
  for (bool late : {false, true}) {
    SCOPED_TRACE(late ? "late" : "early");
    Level l(r.scene);
    l.withTriggers({r.zone}).withSwitches();
    auto zone = l.place(r.zone, 100, 200), sw = l.place(661, r.switchX, r.switchY);
    auto game = l.start();
    game->actor(sw)->makeAlwaysSimulate();
    game->actor(zone)->makeAlwaysSimulate();
    // Fired so that the re-arm falls due 10 ms before, or in, the step of 30000 ms.
    game->step(3000 - r.delay - (late ? 0 : 1));
    // Set by hand, as the message is sent without an actor touching the zone or the switch.
    levelkit::trigger(*game, *game->actor(zone))._Triggered = true;
    levelkit::switchScript(*game, *game->actor(sw))._Clicked = true;
    game->sendToScene(r.message);
    // Goes five steps past the moment when the re-arm is due.
    game->step(r.delay + 5);
    // In the late round the zone and the switch stay used up. In scene 108, with a delay of 300
    // steps, firing after step 2699 re-arms in step 2999, while firing after step 2700 is due in
    // step 3000, where the flag is already on.
    EXPECT_EQ(levelkit::trigger(*game, *game->actor(zone))._Triggered, late);
    EXPECT_EQ(levelkit::switchScript(*game, *game->actor(sw))._Clicked, late);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, EasyModeReArm,
    ::testing::Values(EasyReArm{108, "trigger_1", 602, 300, 200, 100}, EasyReArm{110, "trigger_1", 602, 150, 200, 80},
                      EasyReArm{110, "trigger_2", 604, 100, 200, 100}, EasyReArm{113, "trigger_1", 602, 200, 200, 100},
                      EasyReArm{116, "trigger_1", 602, 200, 200, 100}, EasyReArm{121, "trigger_1", 602, 200, 240, 100},
                      EasyReArm{123, "trigger_2", 604, 250, 272, 100}, EasyReArm{124, "trigger_1", 602, 300, 200, 100}),
    [](const auto& info) { return "scene_" + std::to_string(info.param.scene) + "_" + info.param.message; });

// ---- scene 108 ----

TEST(Level108, TheSawsAtFourEightyAndThirtyTwoRaceInAndArePutBackThreeSecondsLater) {
  Level l(108);
  l.withTriggers({602}).withSwitches();
  auto right = l.place(684, 480, 100), left = l.place(684, 32, 150), other = l.place(684, 200, 50),
       piece = l.place(600, 100, 20), zone = l.place(602, 300, 200), sw = l.place(661, 300, 150);
  auto game = l.start();
  // At speed 20 the saws run out of the view long before the three seconds are over. Kept
  // simulated, they go on moving, as the check in step 299 expects.
  for (auto p : {right, left}) game->actor(p)->makeAlwaysSimulate();
  game->step(2);
  EXPECT_EQ(game->actor(piece)->realScaleX, 1);
  EXPECT_EQ(game->actor(piece)->realScaleY, 0.5);
  levelkit::trigger(*game, *game->actor(zone))._Triggered = true;
  levelkit::switchScript(*game, *game->actor(sw))._Clicked = true;
  game->actor(sw)->setAnimation("B");
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  // The saws at 480 and 32 are sent towards each other at once. The one at 200 belongs to neither
  // place and stays still.
  EXPECT_EQ(game->actor(right)->getXVelocity(), -20);
  EXPECT_EQ(game->actor(left)->getXVelocity(), 20);
  EXPECT_EQ(game->actor(other)->getXVelocity(), 0);
  game->step(299);
  EXPECT_NE(game->actor(right)->getX(), 480);
  EXPECT_TRUE(levelkit::trigger(*game, *game->actor(zone))._Triggered);
  game->step();
  // Both the place and the speed are put back in the same step, so a saw that is home does not run
  // off again.
  EXPECT_EQ(game->actor(right)->getX(), 480);
  EXPECT_EQ(game->actor(right)->getXVelocity(), 0);
  EXPECT_EQ(game->actor(left)->getX(), 32);
  EXPECT_EQ(game->actor(left)->getXVelocity(), 0);
  EXPECT_FALSE(levelkit::trigger(*game, *game->actor(zone))._Triggered);
  EXPECT_FALSE(levelkit::switchScript(*game, *game->actor(sw))._Clicked);
  EXPECT_EQ(game->actor(sw)->getAnimation(), "A");
  gamekit::expectNoErrors(*game);
}

// ---- scenes 109 and 122: the saw streams ----

struct Stream {
  std::int32_t scene;
  double spawnX;
  // The speeds are whole numbers from slowest to fastest, with a sign: -7 to -5 in the level where
  // the saws run left.
  std::int32_t slowest, fastest;
  double leaveX;  // recycled at or past it
  bool leavesRight;
};
void PrintTo(const Stream& r, std::ostream* os) { *os << "scene " << r.scene; }
class SawStream : public ::testing::TestWithParam<Stream> {};

// Counts the saws that are in the scene now, which equals the number made only while none of them
// is recycled.
std::size_t sawsMade(Game& game) { return game.actorsOfType(684).size(); }

TEST_P(SawStream, ASawComesAtOnceThenEvery1350MsAndEvery1600MsInEasyMode) {
  const Stream& r = GetParam();
  Level l(r.scene);
  // The saw's own script keeps it moving outside the view.
  l.scene().actorType(684).behavior("scripts.ActorEvents_684");
  auto game = l.start();
  // Kept from leaving: with the level's listener off every saw made stays live.
  Script::disableBehaviorForScene("SceneEvents_" + std::to_string(r.scene));
  // The first saw is made by the start itself, before any step.
  ASSERT_EQ(sawsMade(*game), 1u);
  Actor& first = game->first(684);
  EXPECT_EQ(first.getX(), r.spawnX);
  EXPECT_EQ(first.getY(), 120);
  std::set<double> speeds;
  // Made at 0, 1350, ..., 29700 ms (23 in all), then at 30400 ms and every 1600 ms.
  for (std::int32_t step = 1; step <= 3200; ++step) {
    game->step();
    // The whole division counts the periods that have passed: step 134 gives none and step 135, at
    // 1350 ms, the second saw. The limit of 22 is the period at 29700 ms, the last before easy
    // mode.
    std::size_t expected = 1 + std::min(step / 135, 22);
    // The slower rhythm counts from the start of the level and not from the flag: its first
    // multiple of 1600 ms past 30 seconds is 30400 ms, step 3040. One more saw comes every 160
    // steps from there.
    if (step >= 3040) expected += 1 + (step - 3040) / 160;
    ASSERT_EQ(sawsMade(*game), expected) << "step " << step;
  }
  // Together the saws must show every speed of the range and no other.
  for (Actor* saw : game->actorsOfType(684)) speeds.insert(saw->getXVelocity());
  EXPECT_EQ(speeds, (std::set<double>{static_cast<double>(r.slowest), static_cast<double>(r.slowest + 1),
                                      static_cast<double>(r.fastest)}));
}

TEST_P(SawStream, ASawLeavingTheFieldIsRecycledAndThePulseDoublesTheSawsForAMoment) {
  const Stream& r = GetParam();
  Level l(r.scene);
  l.withTriggers({602}).withSwitches();
  auto stays = l.place(684, 240, 60), zone = l.place(602, 100, 200), sw = l.place(661, 300, 150);
  auto game = l.start();
  Actor& saw = *game->actor(stays);
  // The saw is moved to the edges of the field later on, so it is kept simulated wherever it
  // stands.
  saw.makeAlwaysSimulate();
  levelkit::trigger(*game, *game->actor(zone))._Triggered = true;
  levelkit::switchScript(*game, *game->actor(sw))._Clicked = true;
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  game->step(25);
  // Twice its size after 250 ms. It holds that until the return begins at 400 ms.
  EXPECT_DOUBLE_EQ(saw.realScaleX, 2);
  game->step(15);  // 400 ms: back to its size over 0.25 s
  game->step(26);
  EXPECT_DOUBLE_EQ(saw.realScaleX, 1);
  // 25, 15, 26 and 83 steps make 149, one before the re-arming at 1500 ms.
  game->step(83);  // 1490 ms
  EXPECT_TRUE(levelkit::switchScript(*game, *game->actor(sw))._Clicked);
  game->step();
  EXPECT_FALSE(levelkit::switchScript(*game, *game->actor(sw))._Clicked);
  EXPECT_EQ(game->actor(sw)->getAnimation(), "A");
  EXPECT_FALSE(levelkit::trigger(*game, *game->actor(zone))._Triggered);
  // At the edge the saw goes back to the pool; a step short of it, it stays.
  saw.setXVelocity(0);
  // The saw stands still, so it is the place alone that decides. One pixel inside the limit it
  // must survive, whichever side the level's saws leave by.
  saw.setX(r.leavesRight ? r.leaveX - 1 : r.leaveX + 1);
  game->step();
  EXPECT_TRUE(scripts::isLive(&saw));
  saw.setX(r.leaveX);
  game->step();
  // The saw is recycled and not destroyed, so the reference can still be used to ask whether it is
  // live.
  EXPECT_FALSE(scripts::isLive(&saw));
  gamekit::expectNoErrors(*game);
}

INSTANTIATE_TEST_SUITE_P(Levels, SawStream,
                         ::testing::Values(Stream{109, 32, 5, 7, 480, true}, Stream{122, 480, -7, -5, 0, false}),
                         [](const auto& info) { return "scene_" + std::to_string(info.param.scene); });

// ---- scene 110 ----

TEST(Level110, TheSpringsAtFortyEightStepAwayFromTheMiddleAndBack) {
  Level l(110);
  l.withTriggers({602}).withSwitches();
  // The third spring stands one pixel lower, which shows that row 48 is matched exactly.
  auto left = l.place(621, 100, 48), right = l.place(621, 300, 48), low = l.place(621, 100, 49);
  auto zone = l.place(602, 100, 200), high = l.place(661, 200, 80), other = l.place(661, 300, 150);
  auto game = l.start();
  for (auto p : {high, other}) levelkit::switchScript(*game, *game->actor(p))._Clicked = true;
  levelkit::trigger(*game, *game->actor(zone))._Triggered = true;
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  game->step(15);
  // Each spring goes outwards by 16 pixels, the left one to 84 and the right one to 316.
  EXPECT_EQ(game->actor(left)->getX(), 84);
  EXPECT_EQ(game->actor(right)->getX(), 316);
  EXPECT_EQ(game->actor(low)->getX(), 100);
  game->step(85);  // 1000 ms: the return, with a cue for each spring
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731, 731}));
  // The return is made in the pass of step 100 and so its last pixel, at 150 ms, falls in step
  // 114.
  game->step(14);
  EXPECT_EQ(game->actor(left)->getX(), 100);
  EXPECT_EQ(game->actor(right)->getX(), 300);
  game->step(36);  // 1500 ms
  EXPECT_FALSE(levelkit::trigger(*game, *game->actor(zone))._Triggered);
  EXPECT_FALSE(levelkit::switchScript(*game, *game->actor(high))._Clicked);
  // Trigger 1 re-arms the switch at height 80. The one at 150 stays clicked.
  EXPECT_TRUE(levelkit::switchScript(*game, *game->actor(other))._Clicked);
  gamekit::expectNoErrors(*game);
}

TEST(Level110, TheDoorsChangeSidesThroughTheScenesEdges) {
  Level l(110);
  // The doors come back from -16 and 528, which is 16 pixels outside each edge, so the width has
  // to be 512.
  l.scene().size(512, 240);
  l.withTriggers({604}).withSwitches();
  // The third door is one pixel away from 448 and must not move at all.
  auto right = l.place(598, 448, 100), left = l.place(598, 64, 100), other = l.place(598, 447, 100);
  auto zone = l.place(604, 100, 200), sw = l.place(661, 300, 150);
  auto game = l.start();
  levelkit::switchScript(*game, *game->actor(sw))._Clicked = true;
  levelkit::trigger(*game, *game->actor(zone))._Triggered = true;
  game->sendToScene("trigger_2");
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  // 80 steps 5 ms apart: the last after 395 ms, in step 40.
  game->step(40);
  EXPECT_EQ(game->actor(right)->getX(), 528);
  EXPECT_EQ(game->actor(left)->getX(), -16);
  game->step(10);  // 500 ms: put at the far side; the way back's steps of 0 to 10 ms at once
  // Put at -16 and moved by the steps of 0, 5 and 10 ms in the same pass: -13. The other door
  // comes the same way from 528 to 525.
  EXPECT_EQ(game->actor(right)->getX(), -13);
  EXPECT_EQ(game->actor(left)->getX(), 525);
  // The last of the 80 pixels, 395 ms after the jump, falls in step 50 + 40 - 1 = 89. Each door
  // now stands where the other one began.
  game->step(39);
  EXPECT_EQ(game->actor(right)->getX(), 64);
  EXPECT_EQ(game->actor(left)->getX(), 448);
  EXPECT_EQ(game->actor(other)->getX(), 447);
  game->step(11);  // 1000 ms
  EXPECT_FALSE(levelkit::trigger(*game, *game->actor(zone))._Triggered);
  EXPECT_FALSE(levelkit::switchScript(*game, *game->actor(sw))._Clicked);
  gamekit::expectNoErrors(*game);
}

// ---- scene 111 ----

TEST(Level111, TheSawsSwingFortyEightPixelsLeftFirstThenBackAfterARandomPause) {
  Level l(111);
  // Saws are taken up by their exact place at the start. The one at 151, a pixel beside the first,
  // belongs to no field and never swings.
  auto saw1 = l.place(684, 152, 60), saw4 = l.place(684, 392, 100), stray = l.place(684, 151, 140);
  auto game = l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_111>();
  EXPECT_EQ(s._SawSpeed, 200);
  EXPECT_EQ(s._Saw1.get(), game->actor(saw1));
  EXPECT_EQ(s._Saw4.get(), game->actor(saw4));
  // Nothing stands at the place of the second saw, so its field stays empty and the level has to
  // go on without it.
  EXPECT_EQ(s._Saw2.get(), nullptr);
  game->step(2);
  EXPECT_EQ(game->actor(stray)->realScaleX, 2);
  // The first swing is made by the listener of step 1: 5 ms apart, the last in step 25.
  game->step(23);
  EXPECT_EQ(game->actor(saw1)->getX(), 104);
  EXPECT_EQ(game->actor(saw4)->getX(), 344);
  EXPECT_TRUE(s._Saw1Left);
  EXPECT_TRUE(s._Saw1Moving);
  EXPECT_EQ(game->actor(stray)->getX(), 151);
  // Back after a pause of 1, 1.5 or 2 s.
  std::int32_t steps = 0;
  // The pause is random, so the steps are counted until the saw leaves 104. The limit of 300 ends
  // the test if it never does.
  while (game->actor(saw1)->getX() == 104 && steps < 300) {
    game->step();
    ++steps;
  }
  // 25 and 77 steps make 102. The pause of one second is therefore counted from the start of the
  // swing in step 1 and not from its end. The longer pauses add 50 steps each.
  EXPECT_TRUE(steps == 77 || steps == 127 || steps == 177) << steps;
  game->step(24);
  EXPECT_EQ(game->actor(saw1)->getX(), 152);
  EXPECT_FALSE(s._Saw1Left);
  gamekit::expectNoErrors(*game);
}

TEST(Level111, AfterThirtySecondsTheSawsSwingAtHalfSpeed) {
  Level l(111);
  auto saw = l.place(684, 152, 60);
  auto game = l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_111>();
  game->step(2999);
  EXPECT_EQ(s._SawSpeed, 200);
  game->step();
  EXPECT_EQ(s._SawSpeed, 100);
  // The next swing starts in the step whose listener turns the direction; its pixels,
  // 10 ms apart, from the step after: two in the first, the last 47 steps in.
  bool left = s._Saw1Left;
  // Runs until the step in which the direction flips. Swings and pauses from before may still be
  // under way at 30 seconds, so the speed is measured on a fresh swing.
  while (s._Saw1Left == left) {
    left = s._Saw1Left;
    game->step();
  }
  // The listener has turned the direction but no pixel has moved yet, so this is the true start of
  // the swing.
  const double start = game->actor(saw)->getX();
  game->step(46);
  // Which way the saw goes depends on the random pauses, so just the distance counts. With two
  // pixels in the first step there are 47 after 46 steps.
  EXPECT_EQ(std::abs(game->actor(saw)->getX() - start), 47);
  game->step();
  EXPECT_EQ(std::abs(game->actor(saw)->getX() - start), 48);
}

TEST(Level111, BothHeroesWrapAtTheSidesTheBottomAndTheMarkers) {
  Level l(111);
  auto p1 = l.place(800, 100, 100), p2 = l.place(802, 200, 100);
  // In this level the marker counts as an edge too. With it at 200 a hero is wrapped from 194 on,
  // while 193 is left alone.
  l.place(scripts::SCREEN_BOTTOM_MARKER, 0, 200);
  auto game = l.start();
  for (auto p : {p1, p2}) game->actor(p)->setIgnoreGravity(true);
  struct Case {
    double x, y, wrappedX, wrappedY;
  } cases[] = {{-7, 100, 418, 100}, {-6, 100, -6, 100},  {420, 100, -5, 100}, {419, 100, 419, 100},
               {100, 235, 100, -8}, {100, 194, 100, -8}, {100, 193, 100, 193}};
  for (auto p : {p1, p2}) {
    Actor& hero = *game->actor(p);
    for (const Case& c : cases) {
      hero.setX(c.x);
      hero.setY(c.y);
      game->step();
      EXPECT_EQ(hero.getX(), c.wrappedX) << c.x << ", " << c.y;
      EXPECT_EQ(hero.getY(), c.wrappedY) << c.x << ", " << c.y;
    }
    // Puts the hero back in the middle of the field before the next one is tested.
    hero.setX(100);
    hero.setY(100);
  }
  // Without the first hero the second still wraps.
  Script::recycleActor(game->actor(p1));
  // The first hero is looked after independently of the second: its absence must not stop the wrap
  // of the other.
  game->actor(p2)->setX(-7);
  game->step();
  EXPECT_EQ(game->actor(p2)->getX(), 418);
  gamekit::expectNoErrors(*game);
}

// ---- scene 112 ----

TEST(Level112, EveryCoinGetsAPartnerAtItsPlaceOrEighteenAbove) {
  Level l(112);
  // Eight coins in one row, so that both outcomes of the random placing can come up.
  for (std::int32_t x : {16, 48, 80, 112, 144, 176, 208, 240}) l.place(613, x, 146);
  auto game = l.start();
  game->step(2);
  for (std::int32_t x : {16, 48, 80, 112, 144, 176, 208, 240}) {
    // Gathers the coin and its partner at the same x as pairs of type and height. Sorting by type
    // puts the coin, 613, first.
    std::vector<std::pair<std::int32_t, double>> at;
    for (std::int32_t type : {613, 659})
      for (Actor* a : game->actorsOfType(type))
        if (a->getX() == x) at.emplace_back(type, a->getY());
    std::sort(at.begin(), at.end());
    ASSERT_EQ(at.size(), 2u) << x;
    // Either the coin or its partner is the upper one, 18 pixels above the other. Which of them it
    // is may differ from column to column, but they never share a place.
    EXPECT_TRUE((at[0].second == 146 && at[1].second == 128) || (at[0].second == 128 && at[1].second == 146)) << x;
  }
}

TEST(Level112, TheTriggersSwapTheirRowsAndReArmTheirSwitchesThreeSecondsLater) {
  struct Case {
    const char* message;
    // The heights of the two rows that change places: under trigger 1 the piece at 146 ends at 128
    // and the one at 128 ends at 146.
    double rising, sinking;
    std::int32_t zone;
    double switchY, otherSwitchY;
  } cases[] = {{"trigger_1", 146, 128, 602, 48, 144}, {"trigger_2", 50, 32, 604, 144, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Level l(112);
    l.withTriggers({c.zone}).withSwitches();
    auto up = l.place(659, 100, static_cast<std::int32_t>(c.rising)),
         down = l.place(659, 120, static_cast<std::int32_t>(c.sinking)), still = l.place(659, 140, 100);
    auto zone = l.place(c.zone, 300, 200), sw = l.place(661, 200, static_cast<std::int32_t>(c.switchY)),
         other = l.place(661, 250, static_cast<std::int32_t>(c.otherSwitchY));
    auto game = l.start();
    for (auto p : {sw, other}) levelkit::switchScript(*game, *game->actor(p))._Clicked = true;
    levelkit::trigger(*game, *game->actor(zone))._Triggered = true;
    game->sendToScene(c.message);
    // 18 steps 5 ms apart: the last after 85 ms, in step 9.
    game->step(9);
    EXPECT_EQ(game->actor(up)->getY(), c.rising - 18);
    EXPECT_EQ(game->actor(down)->getY(), c.sinking + 18);
    EXPECT_EQ(game->actor(still)->getY(), 100);
    EXPECT_TRUE(game->sounds().empty());
    // 9 and 291 steps make the 3000 ms of the re-arming. It resets the switch in the trigger's own
    // row and leaves the other one clicked.
    game->step(291);
    EXPECT_FALSE(levelkit::trigger(*game, *game->actor(zone))._Triggered);
    EXPECT_FALSE(levelkit::switchScript(*game, *game->actor(sw))._Clicked);
    EXPECT_TRUE(levelkit::switchScript(*game, *game->actor(other))._Clicked);
    gamekit::expectNoErrors(*game);
  }
}

// ---- scene 113 ----

TEST(Level113, ThePlatformsRunAlternateWaysWrapAtTheSidesAndTurnEveryFourSeconds) {
  Level l(113);
  // The platforms wrap between 16 and 496, which are 16 pixels inside the edges of a scene 512
  // wide.
  l.scene().size(512, 240);
  std::vector<gamekit::Placement> platforms;
  for (std::int32_t type : {600, 645, 647, 649, 651, 653, 655})
    platforms.push_back(l.place(type, 200, 20 + (type - 600)));
  auto game = l.start();
  for (auto p : platforms) game->actor(p)->makeAlwaysSimulate();
  game->step(2);
  // The types take turns in direction, beginning with left for 600.
  const double ways[] = {-2, 2, -2, 2, -2, 2, -2};
  for (std::size_t i = 0; i < platforms.size(); ++i) {
    Actor& a = *game->actor(platforms[i]);
    EXPECT_DOUBLE_EQ(a.realScaleX, 2.5);
    EXPECT_DOUBLE_EQ(a.realScaleY, 0.2);
    EXPECT_EQ(a.getXVelocity(), ways[i]);
  }
  // The wraps keep the way the platform had.
  Actor &left = *game->actor(platforms[0]), &right = *game->actor(platforms[1]);
  // One pixel beyond the limit on each side: 15 is sent to 496 and 497 to 16.
  left.setX(15);
  right.setX(497);
  game->step();
  EXPECT_EQ(left.getX(), 496);
  EXPECT_EQ(left.getXVelocity(), -2);
  EXPECT_EQ(right.getX(), 16);
  EXPECT_EQ(right.getXVelocity(), 2);
  // Turned at 4 s plus under half a second; a platform at another speed is not.
  game->actor(platforms[2])->setXVelocity(1);
  // 2, 1 and 396 steps make 399, the last step before the turn may come.
  game->step(396);  // 3990 ms
  EXPECT_EQ(left.getXVelocity(), -2);
  // The turn comes somewhere in the half second after 4 seconds, so it is looked for at its end,
  // in step 450.
  game->step(51);
  EXPECT_EQ(left.getXVelocity(), 2);
  EXPECT_EQ(right.getXVelocity(), -2);
  // The platform whose speed was changed to 1 keeps it, since just those running at 2 either way
  // are turned.
  EXPECT_EQ(game->actor(platforms[2])->getXVelocity(), 1);
  gamekit::expectNoErrors(*game);
}

TEST(Level113, ATriggerThrowsTheSawsOfItsHalfThirteenTilesAndPutsThemAtTheirSpot) {
  struct Case {
    const char* message;
    std::int32_t zone;
    // Where the saw begins, where the throw ends and where it is put afterwards. Under trigger 2
    // the last is 464 and not the 400 it came from, which shows that the spot is fixed.
    double from, to, home;
  } cases[] = {{"trigger_1", 602, 48, 256, 48}, {"trigger_2", 604, 400, 192, 464}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Level l(113);
    l.withTriggers({c.zone}).withSwitches();
    auto saw = l.place(684, static_cast<std::int32_t>(c.from), 100), middle = l.place(684, 216, 60),
         zone = l.place(c.zone, 300, 200), sw = l.place(661, 300, 150);
    auto game = l.start();
    levelkit::trigger(*game, *game->actor(zone))._Triggered = true;
    levelkit::switchScript(*game, *game->actor(sw))._Clicked = true;
    game->sendToScene(c.message);
    // 208 steps, 5 ms apart but 1004 and 1014 ms for steps 201 and 203: the last after
    // 1035 ms, in step 104.
    game->step(103);
    EXPECT_NE(game->actor(saw)->getX(), c.to);
    game->step();
    EXPECT_EQ(game->actor(saw)->getX(), c.to);
    EXPECT_EQ(game->actor(middle)->getX(), 216);
    game->step(96);  // 2000 ms
    // The saw is put back and the trap re-armed in the same step, 2000 ms after the event.
    EXPECT_EQ(game->actor(saw)->getX(), c.home);
    EXPECT_FALSE(levelkit::trigger(*game, *game->actor(zone))._Triggered);
    EXPECT_FALSE(levelkit::switchScript(*game, *game->actor(sw))._Clicked);
    EXPECT_EQ(game->actor(sw)->getAnimation(), "A");
    EXPECT_TRUE(game->sounds().empty());
    gamekit::expectNoErrors(*game);
  }
}

// ---- scene 115 ----

TEST(Level115, HeroesHighUpFadeRightOfSeventyTwoAndShowAgainLeftOfIt) {
  Level l(115);
  // Same x, but the second hero is lower, at 145, where the level leaves the heroes alone.
  auto high = l.place(800, 100, 100), low = l.place(802, 100, 145), piece = l.place(600, 300, 20);
  auto game = l.start();
  for (auto p : {high, low}) game->actor(p)->setIgnoreGravity(true);
  game->step(2);
  EXPECT_DOUBLE_EQ(game->actor(piece)->realScaleY, 0.2);
  Actor &h = *game->actor(high), &lo = *game->actor(low);
  game->step(50);
  // 52 steps are enough for the fade to end at 0.
  EXPECT_EQ(h.alpha, 0);
  EXPECT_EQ(lo.alpha, 1);  // at y 145: never touched
  h.setX(72);
  game->step();
  EXPECT_EQ(h.alpha, 0);  // at 72 neither
  // One pixel left of 72 the hero is shown again, in full within a single step.
  h.setX(71);
  game->step();
  EXPECT_EQ(h.alpha, 1);
  gamekit::expectNoErrors(*game);
}

TEST(Level115, TriggerOneMakesTheBlocksAtOneSixtyHopAndTriggerTwoShowsThePlayersBelow) {
  Level l(115);
  l.withTriggers({602, 604}).withSwitches();
  // The block at 161 is one pixel off the row and must not hop.
  auto block = l.place(609, 100, 160), other = l.place(609, 150, 161), zone1 = l.place(602, 200, 200),
       zone2 = l.place(604, 250, 200), sw = l.place(661, 300, 150), below = l.place(800, 300, 170),
       above = l.place(802, 300, 100);
  auto game = l.start();
  for (auto p : {below, above}) {
    game->actor(p)->setIgnoreGravity(true);
    // A value that neither showing nor hiding would leave, so any change by the level can be told
    // from none.
    game->actor(p)->alpha = 0.3;
  }
  levelkit::trigger(*game, *game->actor(zone1))._Triggered = true;
  levelkit::trigger(*game, *game->actor(zone2))._Triggered = true;
  levelkit::switchScript(*game, *game->actor(sw))._Clicked = true;
  game->sendToScene("trigger_1");
  game->step(15);
  EXPECT_EQ(game->actor(block)->getY(), 144);
  EXPECT_EQ(game->actor(other)->getY(), 161);
  game->step(124);  // down from 1250 ms, made in that pass: the last in step 139
  EXPECT_EQ(game->actor(block)->getY(), 160);
  // 15, 124 and 35 steps make 174, one before the re-arming at 1750 ms.
  game->step(35);
  EXPECT_TRUE(levelkit::trigger(*game, *game->actor(zone1))._Triggered);
  game->step();  // 1750 ms
  EXPECT_FALSE(levelkit::trigger(*game, *game->actor(zone1))._Triggered);
  EXPECT_FALSE(levelkit::switchScript(*game, *game->actor(sw))._Clicked);
  game->sendToScene("trigger_2");
  // Trigger 2 shows the player below at once. The one above keeps its 0.3.
  EXPECT_EQ(game->actor(below)->alpha, 1);
  EXPECT_DOUBLE_EQ(game->actor(above)->alpha, 0.3);
  game->step(20);
  EXPECT_FALSE(levelkit::trigger(*game, *game->actor(zone2))._Triggered);
  gamekit::expectNoErrors(*game);
}

// ---- scene 116 ----

TEST(Level116, FromOneSecondBothJumpControlsArePressedEvery200Ms) {
  Level l(116);
  auto game = l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_116>();
  game->step(99);
  EXPECT_FALSE(s._P1CanJump);
  game->step();
  EXPECT_TRUE(s._P1CanJump);
  EXPECT_TRUE(s._P2CanJump);
  // Steps made now come after the level's periodic task in each pass: whether both
  // controls went down and up in it.
  std::vector<std::int32_t> jumps;
  // Plants a probe in each of the next 90 steps. The lambdas hold references to jumps and game,
  // which is sound because all of them run within the step(90) below, before either goes away.
  for (std::int32_t ms = 10; ms <= 900; ms += 10) {
    scripts::later(ms, [&jumps, &game] {
      // Pressed in this pass and yet no longer down means that the level pushed the control and
      // let it go within the same pass.
      if (Script::isKeyPressed("P0jump") && Script::isKeyPressed("P1jump") && !Script::isKeyDown("P0jump"))
        jumps.push_back(game->steps());
    });
  }
  game->step(90);
  // Made in the pass of 1000 ms: the first press 190 ms later, then every 200 ms.
  EXPECT_EQ(jumps, (std::vector<std::int32_t>{119, 139, 159, 179}));
}

TEST(Level116, TriggerOneMakesBlocksHopAndEasyModeSinksFourBlocks) {
  Level l(116);
  l.withTriggers({602}).withSwitches();
  // Blocks in rows 112 and 160 hop, the one at 120 stays.
  auto hop1 = l.place(824, 100, 112), hop2 = l.place(824, 120, 160), stay = l.place(824, 140, 120);
  std::vector<gamekit::Placement> sinkers;
  // These four stand in row 144, which does not hop, so nothing but easy mode moves them. The
  // block at 241 misses one of the columns by a pixel.
  for (std::int32_t x : {112, 240, 272, 400}) sinkers.push_back(l.place(824, x, 144));
  auto notSinking = l.place(824, 241, 144), zone = l.place(602, 300, 200), sw = l.place(661, 300, 150);
  auto game = l.start();
  levelkit::trigger(*game, *game->actor(zone))._Triggered = true;
  levelkit::switchScript(*game, *game->actor(sw))._Clicked = true;
  game->sendToScene("trigger_1");
  game->step(15);
  EXPECT_EQ(game->actor(hop1)->getY(), 96);
  EXPECT_EQ(game->actor(hop2)->getY(), 144);
  EXPECT_EQ(game->actor(stay)->getY(), 120);
  // The way down is made in the pass of step 100, so its last pixel, at 150 ms, falls in step 114.
  game->step(99);  // down from 1000 ms: the last in step 114
  EXPECT_EQ(game->actor(hop1)->getY(), 112);
  game->step(86);  // 2000 ms
  EXPECT_FALSE(levelkit::trigger(*game, *game->actor(zone))._Triggered);
  EXPECT_FALSE(levelkit::switchScript(*game, *game->actor(sw))._Clicked);
  // 30000 ms, then 16 steps 40 ms apart made in that pass: the last in step 3059.
  game->step(2858);
  // 15, 99, 86 and 2858 steps make 3058. The last of the 16 pixels is due 600 ms after step 3000,
  // counted within its pass, and so comes in step 3059.
  for (auto p : sinkers) EXPECT_EQ(game->actor(p)->getY(), 159);
  game->step();
  for (auto p : sinkers) EXPECT_EQ(game->actor(p)->getY(), 160);
  EXPECT_EQ(game->actor(notSinking)->getY(), 144);
  gamekit::expectNoErrors(*game);
}

// ---- scene 117 ----

// A contact of a ball with a fake tile, as the engine hands it to the listener.
void hit(scripts::SceneEvents_117& s, Actor& tile) {
  // The test fills in just the other actor and calls the listener directly, so a hit needs no ball
  // and no physics. The contact lives until the call is over.
  auto c = std::make_shared<zorbyne::models::actor::Collision>();
  c->otherActor = &tile;
  s._event_BallHitsFakeTile(c.get());
}

TEST(Level117, AfterTriggerOneTheBallsFollowTheHeroBetweenSixtySixAndFourThirty) {
  Level l(117);
  l.withSwitches();
  auto heroAt = l.place(590, 200, 100), ball = l.place(850, 50, 40), tile = l.place(600, 100, 150),
       sw = l.place(661, 300, 150);
  auto game = l.start();
  Actor &hero = *game->actor(heroAt), &b = *game->actor(ball);
  hero.setIgnoreGravity(true);
  b.setIgnoreGravity(true);
  game->step(2);
  EXPECT_EQ(game->actor(tile)->realScaleX, 23);
  EXPECT_EQ(game->actor(tile)->realScaleY, 2);
  game->step(48);
  EXPECT_EQ(b.getAnimation(), "Actors_Group");
  EXPECT_EQ(b.getX(), 50);  // not following yet
  game->sendToScene("trigger_1");
  ASSERT_EQ(game->actorsOfType(604).size(), 1u);
  EXPECT_EQ(game->first(604).getX(), 400);
  EXPECT_EQ(game->first(604).getY(), 160);
  game->step();
  // The ball follows by its centre and not by its left edge, so the two sizes need not be equal.
  EXPECT_EQ(b.getXCenter(), hero.getXCenter());
  hero.setX(20);
  game->step();
  // The hero is at 20, beyond the reach of the ball, which stops at its left limit. On the other
  // side it stops at 430.
  EXPECT_EQ(b.getX(), 66);
  hero.setX(440);
  game->step();
  EXPECT_EQ(b.getX(), 430);
  // The switches slide 128 left, 10 ms apart: the last in step 127.
  game->step(124);
  // 1, 1, 1 and 124 steps make 127. The last of the 128 pixels is due at 1270 ms, in that step:
  // 300 - 128.
  EXPECT_EQ(game->actor(sw)->getX(), 172);
  gamekit::expectNoErrors(*game);
}

TEST(Level117, HitsCountOnceIn250MsAndTheFifthThrowsTheTileOut) {
  Level l(117);
  auto tileAt = l.place(600, 100, 150);
  auto game = l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_117>();
  Actor& tile = *game->actor(tileAt);
  hit(s, tile);  // before trigger 1: not counted
  EXPECT_EQ(s._HitsFakeTile, 0);
  game->sendToScene("trigger_1");
  // The tile starts with a height of 2 and loses 0.4 with each counted hit, which leaves 0 after
  // the fifth.
  const double heights[] = {1.6, 1.2, 0.8, 0.4, 0};
  for (std::size_t k = 0; k < 5; ++k) {
    hit(s, tile);
    EXPECT_EQ(s._HitsFakeTile, static_cast<double>(k + 1));
    game->step(10);
    // The second hit comes while the window of the first is open and must leave the count as it
    // is. The first hit of the next round comes after 25 steps and counts again, so the window has
    // to have closed by then.
    hit(s, tile);  // 100 ms later: not counted
    EXPECT_EQ(s._HitsFakeTile, static_cast<double>(k + 1));
    game->step(15);  // the window closes 250 ms after the hit
    EXPECT_DOUBLE_EQ(tile.realScaleY, heights[k]);
    EXPECT_EQ(tile.getX(), k < 4 ? 100 : 1000);
  }
  // With the level switched off a hit must not be counted, even though the window is closed again.
  Script::disableBehaviorForScene("SceneEvents_117");
  hit(s, tile);
  EXPECT_EQ(s._HitsFakeTile, 5);
}

TEST(Level117, TriggerTwoPutsTheDoorsAtSixtyFourAndSlidesThemNinetySixRight) {
  Level l(117);
  auto door = l.place(598, 300, 100);
  auto game = l.start();
  game->sendToScene("trigger_2");
  // The event puts the door at 64 wherever it stood, before the first step. The slide is counted
  // from there.
  EXPECT_EQ(game->actor(door)->getX(), 64);
  // 96 steps 20 ms apart: the last after 1900 ms, in step 190.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(door), 190), levelkit::seriesTimeline(96, 50, 190, 64, 1));
}

// ---- scene 118 ----

TEST(Level118, TheFallingBlocksGetTheirPullTenMsInAndTriggerOneSlidesTheScenery) {
  Level l(118);
  l.withFallingBlocks();
  auto block = l.place(850, 100, 20), piece = l.place(600, 200, 100);
  auto game = l.start();
  // One step is enough: the pull is set at 10 ms, and the block already falls in that same step.
  game->step();
  EXPECT_EQ(levelkit::fallingBlock(*game, *game->actor(block))._GravitationalForce, 10);
  EXPECT_EQ(game->actor(block)->getYVelocity(), 15);
  game->sendToScene("trigger_1");
  EXPECT_TRUE(game->sceneScript<scripts::SceneEvents_118>()._Trigger1Occurred);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  EXPECT_EQ(levelkit::xs(*game, *game->actor(piece), 15), levelkit::seriesTimeline(16, 100, 15, 200, 1));
  gamekit::expectNoErrors(*game);
}

// ---- the random-column levels: 121 rises, 123 rains ----

struct Columns {
  std::int32_t scene;
  // Where a block begins and its speed: from below the blocks rise with -5, from above they fall
  // with 5 and are turned by half.
  double y, speed;
  bool turned;
  // How many blocks a second brings, before easy mode and in it.
  std::int32_t perTick, perTickEasy;
};
void PrintTo(const Columns& r, std::ostream* os) { *os << "scene " << r.scene; }
class RandomColumns : public ::testing::TestWithParam<Columns> {};

TEST_P(RandomColumns, EachSecondBlocksComeAtRandomColumnsFewerInEasyMode) {
  const Columns& r = GetParam();
  Level l(r.scene);
  auto game = l.start();
  Script::disableBehaviorForScene("SceneEvents_" + std::to_string(r.scene));  // none leaves
  std::set<double> columns;
  // 35 ticks of a second each: 30 at the full number and 5 at the smaller one. In scene 121 that
  // makes 30 * 3 + 5 * 2 = 100 blocks.
  for (std::int32_t tick = 1; tick <= 35; ++tick) {
    game->step(100);
    if (tick == 1) {
      // Made in this step's task pass: at the start height, moved by its first half pixel.
      for (Actor* a : game->actorsOfType(824)) {
        EXPECT_NEAR(a->getY(), r.y, 1);
        EXPECT_EQ(a->getYVelocity(), r.speed);
      }
    }
    // The tick of 30 s comes before easy mode begins in that pass.
    const std::size_t expected = static_cast<std::size_t>(std::min(tick, 30) * r.perTick) +
                                 static_cast<std::size_t>(std::max(0, tick - 30) * r.perTickEasy);
    ASSERT_EQ(game->actorsOfType(824).size(), expected) << "tick " << tick;
  }
  for (Actor* a : game->actorsOfType(824)) {
    // The division is done in doubles, so a block that is not on a whole column shows up as a
    // fraction.
    const double column = static_cast<double>(a->getX()) / 16;
    EXPECT_EQ(column, std::floor(column));
    EXPECT_GE(column, 5);
    EXPECT_LE(column, 27);
    columns.insert(column);
    EXPECT_EQ(a->getAngle() == scripts::HALF_TURN, r.turned);
  }
  // With a hundred blocks or more over 23 columns, a draw that is truly spread out meets far more
  // than 15 of them.
  EXPECT_GT(columns.size(), 15u);
}

TEST_P(RandomColumns, TheTriggersReleaseThreeSpikesInTheirRangesAndTheLastColumnIsKept) {
  const Columns& r = GetParam();
  struct Case {
    const char* message;
    // The columns each trigger may draw, both ends included. Trigger 1 covers the right half and
    // trigger 2 the left; column 16 belongs to neither.
    double first, last;
  } cases[] = {{"trigger_1", 17, 27}, {"trigger_2", 5, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Level l(r.scene);
    auto game = l.start();
    game->sendToScene(c.message);
    auto spikes = game->actorsOfType(609);
    ASSERT_EQ(spikes.size(), 3u);
    for (Actor* a : spikes) {
      EXPECT_GE(a->getX(), 16 * c.first);
      EXPECT_LE(a->getX(), 16 * c.last);
      EXPECT_EQ(a->getY(), r.y);
    }
    // The field exists in each of the two classes separately, so the scene number decides which
    // one is asked.
    const double rng = r.scene == 121 ? game->sceneScript<scripts::SceneEvents_121>()._RNG
                                      : game->sceneScript<scripts::SceneEvents_123>()._RNG;
    // Each spike draws its own column into the same field, so what is left there is the column of
    // the last one made.
    EXPECT_EQ(spikes.back()->getX(), 16 * rng);
  }
}

TEST_P(RandomColumns, BlocksThatLeftTheSceneAreRecycled) {
  const Columns& r = GetParam();
  Level l(r.scene);
  auto block = l.place(824, 100, 100), spike = l.place(609, 200, 100);
  auto game = l.start();
  for (auto p : {block, spike}) game->actor(p)->setIgnoreGravity(true);
  // 121: gone once the rounded y is below -16; 123: once it is past the scene's height.
  const double stays = r.scene == 121 ? -16.5 : 240, goes = r.scene == 121 ? -16.6 : 240.5;
  // Rounding decides: -16.5 reads as -16 and stays, -16.6 reads as -17 and goes. At the bottom 240
  // stays, while 240.5 reads as 241.
  for (auto p : {block, spike}) game->actor(p)->setY(stays);
  game->step();
  for (auto p : {block, spike}) EXPECT_TRUE(scripts::isLive(game->actor(p)));
  for (auto p : {block, spike}) game->actor(p)->setY(goes);
  game->step();
  for (auto p : {block, spike}) EXPECT_FALSE(scripts::isLive(game->actor(p)));
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomColumns,
                         ::testing::Values(Columns{121, 224, -5, false, 3, 2}, Columns{123, -16, 5, true, 4, 3}),
                         [](const auto& info) { return "scene_" + std::to_string(info.param.scene); });

TEST(Level123, TheBarsAreStretchedAtTheStart) {
  Level l(123);
  auto wide = l.place(600, 100, 100), narrow = l.place(645, 200, 100);
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(wide)->realScaleX, 23);
  EXPECT_EQ(game->actor(wide)->realScaleY, 0.5);
  EXPECT_EQ(game->actor(narrow)->realScaleX, 9);
  EXPECT_EQ(game->actor(narrow)->realScaleY, 0.5);
}

// ---- scene 124 ----

TEST(Level124, FromThreeSecondsThePlayersSpeedSwitchesEachSecondWithACueAndAShake) {
  Level l(124);
  l.withMovement();
  auto p1 = l.place(800, 100, 100), p2 = l.place(802, 200, 100), saw = l.place(684, 50, 50),
       piece = l.place(600, 300, 50);
  auto game = l.start();
  for (auto p : {p1, p2}) game->actor(p)->setIgnoreGravity(true);
  // The first player gets a speed that the level takes up and changes. The second keeps 12 and
  // shows that a player at another speed is left alone.
  levelkit::twoPlayerMovement(*game, *game->actor(p1))._MaximumRunningSpeed = 8;
  // p2 keeps the content's 12: never changed.
  game->step(2);
  EXPECT_DOUBLE_EQ(game->actor(saw)->realScaleX, 0.8);
  EXPECT_EQ(game->actor(piece)->realScaleY, 0.25);
  game->step(297);
  EXPECT_TRUE(game->soundsOn(7).empty());  // the ticks of 1 and 2 s do nothing
  // The first tick that acts, at 3 seconds, brings the speed from 8 to 3. From then on each second
  // switches between 3 and 20.
  const double expected[] = {3, 20, 3, 20};
  for (std::size_t k = 0; k < 4; ++k) {
    game->step(k == 0 ? 1 : 100);
    EXPECT_EQ(levelkit::twoPlayerMovement(*game, *game->actor(p1))._MaximumRunningSpeed, expected[k]) << k;
    EXPECT_EQ(levelkit::twoPlayerMovement(*game, *game->actor(p2))._MaximumRunningSpeed, 12);
    // One cue for each tick, however many players had their speed changed.
    EXPECT_EQ(game->soundsOn(7).size(), k + 1);
    EXPECT_EQ(game->shakes().back().intensity, 0.0025);
    EXPECT_EQ(game->shakes().back().ms, 200);
  }
  gamekit::expectNoErrors(*game);
}

TEST(Level124, TheSawsAtTwoOEightAndThreeOFourHopTowardsEachOtherAndGoHome) {
  Level l(124);
  l.withTriggers({602}).withSwitches();
  auto a = l.place(684, 208, 100), b = l.place(684, 304, 140), other = l.place(684, 250, 60),
       zone = l.place(602, 100, 200), sw = l.place(661, 300, 200);
  auto game = l.start();
  for (auto p : {a, b}) game->actor(p)->makeAlwaysSimulate();
  levelkit::trigger(*game, *game->actor(zone))._Triggered = true;
  levelkit::switchScript(*game, *game->actor(sw))._Clicked = true;
  game->sendToScene("trigger_1");
  game->step(7);
  // Both saws first go up by 8 pixels, 10 ms apart, and arrive in step 7.
  EXPECT_EQ(game->actor(a)->getY(), 92);
  EXPECT_EQ(game->actor(b)->getY(), 132);
  // Across from 250 ms, 10 ms apart: the last in step 118.
  game->step(111);
  // The two cross over by 95 pixels each, so either one stops a pixel short of where the other
  // began.
  EXPECT_EQ(game->actor(a)->getX(), 303);
  EXPECT_EQ(game->actor(b)->getX(), 209);
  EXPECT_EQ(game->actor(other)->getX(), 250);
  // 1550 ms: home, the last step down still to come (the steps down were made by the
  // task of 1500 ms: those of 0 and 10 ms ran in its pass).
  game->step(37);
  EXPECT_EQ(game->actor(a)->getX(), 208);
  EXPECT_EQ(game->actor(b)->getX(), 304);
  // At 155 steps the saw is home sideways but has made 7 of its 8 pixels down. The last one, 70 ms
  // after the pass of step 150, falls in step 156.
  EXPECT_EQ(game->actor(a)->getY(), 99);
  EXPECT_TRUE(game->sounds().empty());
  game->step(1);
  EXPECT_EQ(game->actor(a)->getY(), 100);
  game->step(145);  // 3000 ms
  EXPECT_FALSE(levelkit::trigger(*game, *game->actor(zone))._Triggered);
  EXPECT_FALSE(levelkit::switchScript(*game, *game->actor(sw))._Clicked);
  gamekit::expectNoErrors(*game);
}

TEST(Level124, EasyModeSinksTheTwoBlocksAndTheFixtureFieldTakesNoValue) {
  Level l(124);
  // Each block is picked by both its coordinates. The third one stands a pixel beside the first
  // and must not sink.
  auto first = l.place(609, 352, 96), second = l.place(609, 160, 144), off = l.place(609, 353, 96);
  auto game = l.start();
  auto& s = game->sceneScript<scripts::SceneEvents_124>();
  for (auto p : {first, second, off}) game->actor(p)->setIgnoreGravity(true);
  // Written by name, no value is a fixture: the field stays empty and reads as null.
  s.setFieldByName("_CollisionShape", runtime::Dynamic(game->actor(first)));
  // An actor is given where a fixture is expected: the write must be dropped without an error and
  // leave null in the field.
  EXPECT_EQ(s._CollisionShape.get(), nullptr);
  EXPECT_TRUE(s.getFieldByName("_CollisionShape").isNull());
  // 30000 ms, then 16 steps 40 ms apart made in that pass: the last in step 3059.
  game->step(3059);
  // Both blocks have sunk 16 pixels, each from its own height.
  EXPECT_EQ(game->actor(first)->getY(), 112);
  EXPECT_EQ(game->actor(second)->getY(), 160);
  EXPECT_EQ(game->actor(off)->getY(), 96);
}

}  // namespace
