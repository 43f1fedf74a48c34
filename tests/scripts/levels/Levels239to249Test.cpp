// Level scenes 239 to 249 in the kit: each trigger's first sound or shake as one table,
// the step series at their stated rates, and the orbit, ball and splitting-saw levels on
// their shipped scenes, where the pieces carry their own behaviours.
#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "LevelKit.h"
#include "SeriesTimeline.h"
#include "runtime/Convert.h"
#include "scripts/levels/SceneEvents_239_to_249.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using levelkit::column;
using levelkit::Level;
using levelkit::seriesTimeline;
using levelkit::soundsBy;
using levelkit::thenFrom;
using scripts::Script;

double field(Actor& a, const char* behaviour, const char* name) {
  auto* s = a.behaviors ? a.behaviors->getBehavior(behaviour) : nullptr;
  if (!s) throw std::runtime_error(std::string("no behaviour ") + behaviour);
  return runtime::toNumber(s->getFieldByName(name));
}
double orbit(Actor& a, const char* name) { return field(a, "Rotate Around Actor Modified", name); }

// ---- the triggers' first effect ----

struct TriggerRow {
  std::int32_t scene;
  const char* event;
  // The trap sound at once (else none), and a shake of 0.0025 for one second.
  bool sound, shake;
};
void PrintTo(const TriggerRow& r, std::ostream* os) { *os << "scene " << r.scene << " " << r.event; }
class LevelTrigger : public ::testing::TestWithParam<TriggerRow> {};

TEST_P(LevelTrigger, PlaysTheTrapSoundOrShakesTheScreen) {
  const TriggerRow& r = GetParam();
  Level l(r.scene);
  l.place(590, 24, 176);
  auto game = l.start();
  game->step();
  game->sendToScene(r.event);
  EXPECT_EQ(game->soundsOn(7), r.sound ? std::vector<std::int32_t>{731} : std::vector<std::int32_t>{});
  game->step();
  if (r.shake) {
    ASSERT_EQ(game->shakes().size(), 1u);
    EXPECT_EQ(game->shakes()[0].intensity, 0.0025);
    EXPECT_EQ(game->shakes()[0].ms, 1000);
  } else {
    EXPECT_TRUE(game->shakes().empty());
  }
}

const TriggerRow kTriggers[] = {
    {239, "trigger_1", true, false}, {239, "trigger_2", true, false}, {240, "trigger_1", true, false},
    {240, "trigger_2", true, false}, {242, "trigger_1", true, false}, {243, "trigger_1", true, false},
    {244, "trigger_1", false, true}, {244, "trigger_2", false, true}, {245, "trigger_1", true, false},
    {245, "trigger_2", true, false}, {245, "trigger_3", true, false}, {245, "trigger_4", true, false},
    {246, "trigger_1", true, false}, {246, "trigger_2", true, false}, {246, "trigger_3", true, false},
};
INSTANTIATE_TEST_SUITE_P(Levels, LevelTrigger, ::testing::ValuesIn(kTriggers));

// ---- step series (a task the event makes at d ms runs in step d / 10; one made by a
// running task d / 10 - 1 steps after it; each series counts from the pass that makes it) ----

TEST(Level244, TriggerOneSinksThe647AndTheSpikes28AfterASecondAndRaisesThemSlowlyASecondLater) {
  Level l(244);
  l.place(590, 24, 176);
  auto block = l.place(647, 368, 48), spike = l.place(609, 224, 40);
  auto game = l.start();
  game->step(2);
  game->sendToScene("trigger_1");
  EXPECT_TRUE(game->soundsOn(7).empty());
  const auto rows = levelkit::timeline(*game, 300, [&] {
    return std::vector<double>{game->actor(block)->getY(), game->actor(spike)->getY(),
                               static_cast<double>(game->soundsOn(7).size())};
  });
  const auto dip = [](double y) {
    return thenFrom(seriesTimeline(28, 100, 300, y, 1, 100), 199, seriesTimeline(28, 25, 300, y + 28, -1, 199));
  };
  EXPECT_EQ(column(rows, 0), dip(48));
  EXPECT_EQ(column(rows, 1), dip(40));
  // Once for T1, once for the 647's way back.
  EXPECT_EQ(column(rows, 2), soundsBy(300, 0, {100, 199}));
  // The spike now counts among the enemies.
  EXPECT_EQ(game->actor(spike)->getBody()->getFixtureList()->groupID, Script::getActorGroup(8)->ID);
}

TEST(Level244, TriggerTwoDropsTheSpikeAt0By16ThenDivesItWithTheOneAt16And40AndSinksThe649By24) {
  Level l(244);
  l.place(590, 24, 176);
  auto top = l.place(609, 100, 0), mid = l.place(609, 200, 16), low = l.place(609, 300, 48),
       wide = l.place(649, 272, -32);
  auto game = l.start();
  game->step(2);
  game->sendToScene("trigger_2");
  const auto rows = levelkit::timeline(*game, 400, [&] {
    return std::vector<double>{game->actor(top)->getY(), game->actor(mid)->getY(), game->actor(low)->getY(),
                               game->actor(wide)->getY(), static_cast<double>(game->soundsOn(7).size())};
  });
  const auto dive = [](std::vector<double> before, double y) {
    return thenFrom(thenFrom(before, 100, seriesTimeline(40, 180, 400, y, 1, 100)), 199,
                    seriesTimeline(40, 50, 400, y + 40, -1, 199));
  };
  EXPECT_EQ(column(rows, 0), dive(seriesTimeline(16, 200, 400, 0, 1), 16));
  EXPECT_EQ(column(rows, 1), dive(std::vector<double>(400, 16), 16));
  EXPECT_EQ(column(rows, 2), std::vector<double>(400, 48));
  EXPECT_EQ(column(rows, 3),
            thenFrom(seriesTimeline(24, 100, 400, -32, 1, 100), 199, seriesTimeline(24, 50, 400, -8, -1, 199)));
  EXPECT_EQ(column(rows, 4), soundsBy(400, 0, {100, 199}));
}

// ---- step series ----

TEST(Level245, TriggerOneMovesTheBlocks16RightAt150ASecond) {
  Level l(245);
  auto block = l.place(600, 128, 48);
  auto game = l.start();
  game->sendToScene("trigger_1");
  // Delays 0, 6, 13, 20, 26, 33 ... 100 ms (cut, not rounded).
  EXPECT_EQ(levelkit::xs(*game, *game->actor(block), 4), (std::vector<double>{130, 132, 133, 135}));
  game->step(5);
  EXPECT_EQ(game->actor(block)->getX(), 128 + 14);
  game->step();
  EXPECT_EQ(game->actor(block)->getX(), 128 + 16);
}

TEST(Level246, TheDoorShrinksAwayAndComesBackAtX64) {
  Level l(246);
  auto door = l.place(598, 400, 168);
  auto game = l.start();
  game->sendToScene("trigger_1");
  game->step(20);
  EXPECT_EQ(game->actor(door)->realScaleX, 0);
  EXPECT_EQ(game->actor(door)->getX(), 64);
  game->step(21);
  EXPECT_EQ(game->actor(door)->realScaleX, 1);
  EXPECT_EQ(game->actor(door)->getX(), 64);
}

TEST(Level246, TriggerThreeRaisesThe649Blocks88At50ASecond) {
  Level l(246);
  auto block = l.place(649, 368, 224);
  auto game = l.start();
  game->sendToScene("trigger_3");
  // 20 ms apart: the first two steps come in the first step, then one every second step.
  game->step();
  EXPECT_EQ(game->actor(block)->getY(), 224 - 1);
  game->step(174);
  EXPECT_EQ(game->actor(block)->getY(), 224 - 88);
}

// ---- orbit levels ----

TEST(Level239, TheSpikesTurnAtMinus20After100MsAndTriggerOneDrawsThemIn) {
  auto game = Game::shipped(239);
  game->step(10);
  auto spikes = game->actorsOfType(1082);
  ASSERT_FALSE(spikes.empty());
  std::vector<double> radius;
  for (Actor* s : spikes) {
    EXPECT_EQ(orbit(*s, "_Speed"), -20);
    radius.push_back(orbit(*s, "_Distance"));
  }
  game->sendToScene("trigger_1");
  // Eight steps at 50 a second, each two pixels in and -200 degrees a second.
  game->step(15);
  for (std::size_t i = 0; i < spikes.size(); ++i) {
    EXPECT_EQ(orbit(*spikes[i], "_Distance"), radius[i] - 16);
    EXPECT_EQ(orbit(*spikes[i], "_Speed"), -200);
  }
  gamekit::expectNoErrors(*game);
}

TEST(Level240, TriggerOneDropsThePiecesLeftOf240) {
  auto game = Game::shipped(240);
  game->step(10);
  game->sendToScene("trigger_1");
  std::int32_t dropped = 0;
  for (Actor* p : game->actorsOfType(1082)) {
    const bool left = p->getX() < 240;
    EXPECT_EQ(p->ignoreGravity, !left);
    EXPECT_EQ(p->isBehaviorEnabled("Rotate Around Actor Modified"), !left);
    dropped += left;
  }
  EXPECT_GT(dropped, 0);
  // Capped at 25 down by the listener; the world's step after it adds one step of
  // gravity (85 a second squared for 10 ms).
  game->step(200);
  for (Actor* p : game->actorsOfType(1082)) EXPECT_LE(p->getYVelocity(), 25 + 0.85 + 1e-9);
  gamekit::expectNoErrors(*game);
}

// ---- balls and saws ----

TEST(Level242, TheBallsWaitAtTheirHeightsUntilTriggerOne) {
  auto game = Game::shipped(242);
  auto& script = game->sceneScript<scripts::SceneEvents_242>();
  ASSERT_TRUE(script._Ball1);
  ASSERT_TRUE(script._Ball2);
  ASSERT_TRUE(script._Ball3);
  EXPECT_EQ(script._Ball1Y, -48);
  EXPECT_EQ(script._Ball2Y, -224);
  EXPECT_EQ(script._Ball3Y, 31);
  game->step(100);
  EXPECT_EQ(script._Ball1->getY(), -48);
  EXPECT_EQ(script._Ball2->getY(), -224);
  EXPECT_EQ(field(*script._Ball1, "ActorEvents_850", "_GravitationalForce"), 15);
  EXPECT_EQ(field(*script._Ball3, "ActorEvents_850", "_GravitationalForce"), 0);
  game->sendToScene("trigger_1");
  EXPECT_TRUE(script._BallCanDrop);
  game->step(30);
  EXPECT_GT(script._Ball1->getY(), -48);
  EXPECT_EQ(script._Ball3->getY(), 31);
  gamekit::expectNoErrors(*game);
}

TEST(Level243, TheSawIsMirroredAndDoubledAndToldToSplit1780MsIn) {
  auto game = Game::shipped(243);
  game->step(2);
  auto saws = game->actorsOfType(937);
  ASSERT_EQ(saws.size(), 1u);
  EXPECT_EQ(saws[0]->realScaleX, -2);
  EXPECT_EQ(saws[0]->realScaleY, 2);
  // Its own half turn a second until the split.
  game->step(175);
  EXPECT_NEAR(saws[0]->getAngularVelocity(), std::numbers::pi, 1e-9);
  game->step(3);
  EXPECT_NEAR(saws[0]->getAngularVelocity(), -2 * std::numbers::pi, 1e-9);
  // The saw's own answer to "spawn_smaller": a copy 100 ms later.
  game->step(12);
  EXPECT_EQ(game->actorsOfType(937).size(), 2u);
  gamekit::expectNoErrors(*game);
}

// ---- scene 247 ----

TEST(Level247, TriggerFiveForbidsRightHalfASecondLaterAndTriggerSevenGivesItBack) {
  Level l(247);
  l.place(590, 100, 176);
  auto game = l.start();
  auto& script = game->sceneScript<scripts::SceneEvents_247>();
  game->step();
  game->sendToScene("trigger_5");
  game->step(48);
  EXPECT_FALSE(script._CannotGoRight);
  game->press("P1right");
  game->step();
  EXPECT_TRUE(game->actorsOfType(846).empty());
  game->release("P1right");
  game->step();
  EXPECT_TRUE(script._CannotGoRight);
  game->press("P1right");
  game->step();
  EXPECT_EQ(game->actorsOfType(846).size(), 1u);
  game->release("P1right");
  game->sendToScene("trigger_7");
  EXPECT_FALSE(script._CannotGoRight);
  game->press("P1right");
  game->step();
  EXPECT_EQ(game->actorsOfType(846).size(), 1u);
}

// The content's notes: with right held from the start the hero runs through sender 5
// (x 800), loses right half a second later and stops past the 649 hanging at x 816
// (16 wide); the 649 drops 16 behind it, slides 225 right and one back, to x 1040, and
// pushes the hero on to sender 7 at x 1056, which gives right back. The held key was
// let go by the script, so the hero then stands until right is pressed anew.
std::int32_t stepOf(const Game& game, const std::string& shout) {
  for (const auto& m : game.messages())
    if (m.to == "scene" && m.message == "_customEvent_" + shout) return m.step;
  return -1;
}

TEST(Level247, WithRightHeldFromTheStartThe649PushesTheHeroOnToSenderSeven) {
  auto game = Game::shipped(247);
  game->press("P1right");
  for (int i = 0; i < 1500 && stepOf(*game, "trigger_5") < 0; ++i) game->step();
  const std::int32_t fifth = stepOf(*game, "trigger_5");
  ASSERT_GE(fifth, 0);
  game->run(700);
  Actor& block = game->first(649);
  EXPECT_EQ(block.getY(), 152 + 16);
  EXPECT_GE(game->first(590).getX(), 816 + 16) << "the 649 lands behind the hero";
  // 250 ms after the drop, 225 steps of 1 px at 150 a second: 1.5 s.
  for (int i = 0; i < 300 && stepOf(*game, "trigger_7") < 0; ++i) game->step();
  const std::int32_t seventh = stepOf(*game, "trigger_7");
  ASSERT_GE(seventh, 0) << "the hero never reached sender 7";
  EXPECT_LE(seventh - fifth, 50 + 25 + 150 + 20);
  game->run(500);
  EXPECT_EQ(block.getX(), 816 + 225 - 1);
  Actor& hero = game->first(590);
  const double pushedTo = hero.getX();
  EXPECT_GE(pushedTo + 16, 1056) << "the hero stands on sender 7";
  EXPECT_LE(pushedTo, 1056 + 16);
  EXPECT_GE(pushedTo, block.getX() + 16 - 4) << "in front of the block";
  game->run(2000);
  EXPECT_EQ(hero.getX(), pushedTo);
  game->release("P1right");
  game->step();
  game->press("P1right");
  game->run(500);
  EXPECT_GT(hero.getX(), pushedTo + 16);
  gamekit::expectNoErrors(*game);
}

TEST(Level247, TheBallAt288IsHeldUntilTriggerTwoAndEveryBallIsParkedSixSecondsLater) {
  auto game = Game::shipped(247);
  auto& script = game->sceneScript<scripts::SceneEvents_247>();
  ASSERT_TRUE(script._Ball1);
  EXPECT_EQ(script._Ball1Y, 16);
  game->step(100);
  EXPECT_EQ(script._Ball1->getY(), 16);
  game->sendToScene("trigger_2");
  game->step(599);
  EXPECT_NE(script._Ball1->getX(), -64);
  game->step(11);
  for (Actor* b : game->actorsOfType(850)) {
    EXPECT_EQ(b->getX(), -64);
    EXPECT_EQ(b->getY(), -64);
  }
  gamekit::expectNoErrors(*game);
}

TEST(Level247, TheCameraFollowsTheHerosXAtTheTop) {
  auto game = Game::shipped(247);
  game->step(31);
  game->press("P1right");
  game->step(199);
  // The listener reads the hero before this step's own move.
  const double x = game->first(590).getX();
  game->step();
  EXPECT_NEAR(Script::getScreenXCenter(), x, 0.5);
  EXPECT_EQ(Script::getScreenY(), 0);
}

// ---- scene 249 ----

TEST(Level249, TriggerOneSendsTheDoor208RightAt200ASecond) {
  Level l(249);
  auto door = l.place(598, 400, 168);
  auto game = l.start();
  game->sendToScene("trigger_1");
  game->step();
  EXPECT_EQ(game->actor(door)->getX(), 400 + 3);
  game->step(102);
  EXPECT_EQ(game->actor(door)->getX(), 400 + 207);
  game->step();
  EXPECT_EQ(game->actor(door)->getX(), 400 + 208);
}

TEST(Level249, TriggerThreeBringsTheTwoBlocksTogetherAt1008) {
  Level l(249);
  auto left = l.place(609, 1000, 16), right = l.place(609, 1016, 16);
  auto game = l.start();
  game->sendToScene("trigger_3");
  // Rate 300: delays 0, 3, 6, 10 | 13, 16, 20 | 23.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(left), 3), (std::vector<double>{1004, 1007, 1008}));
  EXPECT_EQ(game->actor(right)->getX(), 1008);
}

TEST(Level249, TriggerSevenDropsTheHazardAt356After1312Ms) {
  Level l(249);
  auto hazard = l.place(684, 356, 16);
  auto game = l.start();
  game->sendToScene("trigger_7");
  game->step(131);
  EXPECT_EQ(game->actor(hazard)->getY(), 16);
  game->step();
  EXPECT_EQ(game->actor(hazard)->getY(), 16 + 2);
  game->step(7);
  EXPECT_EQ(game->actor(hazard)->getY(), 16 + 9);
}

TEST(Level249, ALaunchedBlockHighEnoughShrinksAndIsParkedAboveTheTop) {
  Level l(249);
  auto block = l.place(651, 200, 16);
  auto game = l.start();
  game->step();
  EXPECT_EQ(game->actor(block)->getY(), -32);
  EXPECT_EQ(game->actor(block)->getYVelocity(), 0);
  // The shrink over half a second starts again in every step while the block is high,
  // so it only nears 0.
  game->step(60);
  EXPECT_LT(game->actor(block)->realScaleX, 0.5);
  EXPECT_EQ(game->actor(block)->getY(), -32);
}

TEST(Level249, TriggerEightSlidesTheFirstBlockFrom96Right22TilesAtY176) {
  Level l(249);
  auto block = l.place(609, 96, 176);
  auto game = l.start();
  const std::int32_t tw = Script::getTileWidth();
  game->sendToScene("trigger_8");
  EXPECT_EQ(game->actor(block)->getY(), 160);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  game->step(400);
  EXPECT_EQ(game->actor(block)->getX(), 96 + 22 * tw);
  EXPECT_EQ(game->actor(block)->getY(), 176);
}

}  // namespace
