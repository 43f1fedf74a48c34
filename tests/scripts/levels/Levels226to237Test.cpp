// Level scenes 226 to 237 in the kit: the punished presses as one table, the traps'
// timelines at the steps the step series give (a series at 200 a second moves 3 pixels
// in the first step and 2 in each step after; at 100 a second 2, then 1), and the orbit
// levels on their shipped scenes, where the spikes carry their orbit behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "LevelKit.h"
#include "SeriesTimeline.h"
#include "runtime/Convert.h"
#include "scripts/levels/SceneEvents_226_to_237.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using levelkit::column;
using levelkit::Level;
using levelkit::movedFrom;
using levelkit::seriesTimeline;
using levelkit::soundsBy;
using levelkit::thenFrom;
using scripts::Script;

// The actor type a punished press leaves at the hero. The tests of presses count the actors of
// this type, so they place none of their own; one in the level from the start would be taken for a
// punishment.
constexpr std::int32_t kDrop = 846;

// The orbit behaviour's field of an actor, by name.
double orbit(Actor& a, const char* field) {
  // Null for an actor without behaviours as well as for one without this behaviour. The helper
  // returns a double, so it cannot use the ASSERT macros; the throw ends the test as a failure
  // instead of reading through null.
  auto* s = a.behaviors ? a.behaviors->getBehavior("Rotate Around Actor Modified") : nullptr;
  if (!s) throw std::runtime_error("no orbit behaviour");
  // Reading by name and converting the value to a number lets the tests compare _Speed and
  // _Distance without knowing the behaviour's class.
  return runtime::toNumber(s->getFieldByName(field));
}

// ---- the punished presses (230, 231, 233, 234) ----

struct PressRow {
  std::int32_t scene;
  // Passed to game->press as it stands. In scenes 230 and 231 the table tries both the P0 and the
  // P1 name of the forbidden direction, since either is punished there.
  const char* control;
  // Whether the press leaves a drop at the hero.
  bool punished;
};
// GoogleTest finds this by the parameter's type, so it has to stay in the namespace of PressRow.
// It puts the scene and the control into a failure message.
void PrintTo(const PressRow& r, std::ostream* os) { *os << "scene " << r.scene << " " << r.control; }
class PunishedPress : public ::testing::TestWithParam<PressRow> {};

// Each row starts its own level, presses one control and holds it for six steps. A punished row
// must end with exactly one drop, which shows that the scene answers the press itself and not
// every step in which the control is down.
TEST_P(PunishedPress, APressOfAForbiddenControlLeavesOneHiddenDropAtTheHero) {
  const PressRow& r = GetParam();
  Level l(r.scene);
  auto hero = l.place(590, 100, 176);
  auto game = l.start();
  game->step(2);
  Actor& h = *game->actor(hero);
  // Read before the press, because the drop is compared with the place where the hero stood at
  // that moment.
  const double x = h.getX(), y = h.getY();
  game->press(r.control);
  game->step();
  // Held: one press, one drop.
  game->step(5);
  const auto drops = game->actorsOfType(kDrop);
  // For an allowed control the test ends here: there is no drop to look at, and drops[0] below
  // would read an empty vector.
  if (!r.punished) {
    EXPECT_TRUE(drops.empty());
    return;
  }
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]->getX(), x);
  EXPECT_EQ(drops[0]->getY(), y);
  EXPECT_FALSE(drops[0]->drawActor);
}

// The rows show the rules that hold from the start: left is forbidden in 230, right in 231 and
// 233. Jump in 234 is still free because its ban comes with trigger 1, which is tested further
// down.
const PressRow kPresses[] = {
    {230, "P0left", true},  {230, "P1left", true},  {230, "P1right", false}, {230, "P1jump", false},
    {231, "P0right", true}, {231, "P1right", true}, {231, "P1left", false},  {233, "P1right", true},
    {233, "P0left", false}, {233, "P1jump", false}, {234, "P1jump", false},
};
// No name function is given, so GoogleTest numbers the cases 0 to 10. Names made from the scene
// number alone would clash, as 230, 231 and 233 have several rows.
INSTANTIATE_TEST_SUITE_P(Levels, PunishedPress, ::testing::ValuesIn(kPresses));

// P1left is punished in this scene while the hero lives, as the table shows, so the hero's death
// is what keeps the drop away here.
TEST(Level230, APressWhileTheHeroIsDeadDropsNothing) {
  Level l(230);
  auto hero = l.place(590, 100, 176);
  auto game = l.start();
  game->step();
  game->actor(hero)->die();
  game->press("P1left");
  game->step(2);
  EXPECT_TRUE(game->actorsOfType(kDrop).empty());
}

TEST(Level233, PressesWhileThePauseHoldsGoUnpunished) {
  Level l(233);
  l.place(590, 100, 176);
  auto game = l.start();
  game->step();
  // The pause has to be on before the press. P1right is punished in this scene otherwise, so
  // without the pause the test would find a drop.
  game->engine().pause();
  game->press("P1right");
  game->step(2);
  EXPECT_TRUE(game->actorsOfType(kDrop).empty());
}

// ---- scene 230 ----

TEST(Level230, TriggerOneSlidesTheSaws240LeftAndBackTwoSecondsLater) {
  Level l(230);
  auto saw = l.place(684, 400, 64);
  auto game = l.start();
  game->step(2);
  game->sendToScene("trigger_1");
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  game->step();
  EXPECT_EQ(game->actor(saw)->getX(), 400 - 3);
  // The 119th step of the slide: 3 pixels in the first and 2 in each of the next 118 make 239. The
  // step after has one pixel left to go and ends at 240.
  game->step(118);
  EXPECT_EQ(game->actor(saw)->getX(), 400 - 239);
  game->step();
  EXPECT_EQ(game->actor(saw)->getX(), 400 - 240);
  // The way back starts at 2 s, with the sound.
  game->step(80);
  EXPECT_EQ(game->actor(saw)->getX(), 400 - 240 + 3);
  EXPECT_EQ(game->soundsOn(7).size(), 2u);
  // With the step that began the way back these are 120 steps, as many as the way out took, so the
  // saw is back at exactly 400.
  game->step(119);
  EXPECT_EQ(game->actor(saw)->getX(), 400);
}

// The two runs differ only in the hero's death, which comes after the trigger was sent. The hero's
// state therefore has to count when the 1500 ms task is due, not when the trigger fires.
TEST(Level230, TriggerThreeLiftsTheSpikesAtOneAndAHalfSecondsOnlyWhileTheHeroLives) {
  for (bool alive : {true, false}) {
    Level l(230);
    auto hero = l.place(590, 20, 176);
    auto spike = l.place(609, 200, 208);
    auto game = l.start();
    game->step();
    game->sendToScene("trigger_3");
    if (!alive) game->actor(hero)->die();
    game->step(150);
    EXPECT_EQ(game->actor(spike)->getY(), alive ? 208 - 2 : 208) << alive;
    // The lift began with 2 pixels in step 150 and goes on by one a step, so its 16 pixels are
    // done in step 164, inside these 20 steps.
    game->step(20);
    EXPECT_EQ(game->actor(spike)->getY(), alive ? 208 - 16 : 208) << alive;
  }
}

// ---- scene 228 ----

TEST(Level228, TriggerOneJabsTheSpikeAt224EightRightAndBack) {
  Level l(228);
  auto jab = l.place(609, 224, 96), other = l.place(609, 288, 96);
  auto game = l.start();
  game->sendToScene("trigger_1");
  // The slide runs at 100 a second: 2 pixels in the first step, then one a step, so 232 is reached
  // in step 7 and step 8 shows the spike at rest.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(jab), 8), (std::vector<double>{226, 227, 228, 229, 230, 231, 232, 232}));
  game->step(6);
  // Six more steps at rest lead to step 14, so the first value here belongs to step 15, 150 ms
  // after the trigger. The way back has the same shape: 2 pixels, then one a step, until 224.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(jab), 7), (std::vector<double>{230, 229, 228, 227, 226, 225, 224}));
  EXPECT_EQ(game->actor(other)->getX(), 288);
}

// ---- scene 229 ----

TEST(Level229, TheBlockIsStretchedAndTriggerOneBringsItDown144) {
  Level l(229);
  auto block = l.place(600, 208, -240);
  auto game = l.start();
  game->step(2);
  // The stretch is read after two steps and before the trigger, so it belongs to the level's start
  // and not to the trap.
  EXPECT_EQ(game->actor(block)->realScaleX, 17);
  EXPECT_EQ(game->actor(block)->realScaleY, 19);
  game->sendToScene("trigger_1");
  // At 200 a second 71 steps give 3 + 70 * 2 = 143. The next step adds the last pixel, and the ten
  // after it show that the block stays there.
  game->step(71);
  EXPECT_EQ(game->actor(block)->getY(), -240 + 143);
  game->step();
  EXPECT_EQ(game->actor(block)->getY(), -240 + 144);
  game->step(10);
  EXPECT_EQ(game->actor(block)->getY(), -240 + 144);
}

// ---- scene 227 ----

TEST(Level227, EveryTwoSecondsTheBlocksLiftWithTheSound) {
  Level l(227);
  auto block = l.place(600, 192, 96);
  auto game = l.start();
  game->step(199);
  EXPECT_EQ(game->actor(block)->getY(), 96);
  EXPECT_TRUE(game->soundsOn(7).empty());
  game->step();
  // Made by the repeating task, the lift's first two steps run in its own pass.
  EXPECT_EQ(game->actor(block)->getY(), 96 - 2);
  EXPECT_EQ(game->soundsOn(7), std::vector<std::int32_t>{731});
  // 2 pixels in step 200 and one in each of these 14 steps make the full 16.
  game->step(14);
  EXPECT_EQ(game->actor(block)->getY(), 96 - 16);
}

// ---- scene 232 ----

TEST(Level232, AJumpPressMakesTheHeroASensorFor180Ms) {
  Level l(232);
  auto hero = l.place(590, 100, 176);
  auto game = l.start();
  game->step(2);
  auto& script = game->sceneScript<scripts::SceneEvents_232>();
  game->press("P1jump");
  game->step();
  EXPECT_TRUE(script._HeroIsSensor);
  // The script's flag and the body's own fixture are both checked, since the flag alone would not
  // show that the hero stops colliding.
  EXPECT_TRUE(game->actor(hero)->getBody()->getFixtureList()->isSensor());
  // Let go early on purpose: the 180 ms have to run out by themselves, whatever the player does
  // with the control.
  game->release("P1jump");
  // Counted from the step of the press, this is the 17th step after it, still inside the 180 ms;
  // the 18th makes the hero solid again.
  game->step(17);
  EXPECT_TRUE(script._HeroIsSensor);
  game->step();
  EXPECT_FALSE(script._HeroIsSensor);
  EXPECT_FALSE(game->actor(hero)->getBody()->getFixtureList()->isSensor());
}

// ---- the orbit levels 235 and 237, on their shipped scenes ----

TEST(Level235, TheSpikesTurnAtMinus30After100MsThenAt35And70) {
  auto game = Game::shipped(235);
  game->step(9);
  auto spikes = game->actorsOfType(1082);
  // The number is asserted first because the loops below would pass without checking anything if
  // the list were empty.
  ASSERT_EQ(spikes.size(), 2u);
  for (Actor* s : spikes) EXPECT_EQ(orbit(*s, "_Speed"), 10);
  game->step();
  for (Actor* s : spikes) EXPECT_EQ(orbit(*s, "_Speed"), -30);
  for (Actor* piece : game->actorsOfType(1080)) {
    EXPECT_FALSE(piece->drawActor);
    // Hidden and without fixtures, the pieces can neither be seen nor touched, though they are
    // still in the scene.
    EXPECT_EQ(piece->getBody()->getFixtureList(), nullptr);
  }
  game->sendToScene("trigger_2");
  // No step lies between the trigger and this check: the new speed is written while the event
  // runs, not by a later task.
  for (Actor* s : spikes) EXPECT_EQ(orbit(*s, "_Speed"), 35);
  game->sendToScene("trigger_3");
  for (Actor* s : spikes) EXPECT_EQ(orbit(*s, "_Speed"), 70);
  EXPECT_EQ(game->soundsOn(7), (std::vector<std::int32_t>{731, 731}));
  gamekit::expectNoErrors(*game);
}

TEST(Level237, HalfASecondInTheHeroFloatsAndAPressPutsItOnTheTurningSpike) {
  auto game = Game::shipped(237);
  Actor& hero = game->first(590);
  game->step(49);
  EXPECT_FALSE(hero.ignoreGravity);
  game->step();
  EXPECT_TRUE(hero.ignoreGravity);
  // With gravity ignored but the movement behaviour still on, the hero could be steered away from
  // its place, so both are checked in the same step.
  EXPECT_FALSE(hero.isBehaviorEnabled(scripts::MOVEMENT));
  game->press("P1right");
  game->step();
  auto& script = game->sceneScript<scripts::SceneEvents_237>();
  EXPECT_TRUE(script._HeroCanRotate);
  ASSERT_TRUE(script._Spike1);
  EXPECT_EQ(orbit(*script._Spike1, "_Speed"), 100);
  // Put on the spike in the listener, before the spike's own orbit step moves it on.
  game->step(5);
  const double x = script._Spike1->getX(), y = script._Spike1->getY();
  game->step();
  EXPECT_EQ(hero.getX(), x);
  EXPECT_EQ(hero.getY(), y);
  game->sendToScene("trigger_1");
  // The sign gives the direction of the turn, so the trigger turns the spike round at the same
  // rate, and at once.
  EXPECT_EQ(orbit(*script._Spike1, "_Speed"), -100);
  gamekit::expectNoErrors(*game);
}

// ---- scene 226 ----

TEST(Level226, TriggerOneSlidesTheWideBlockRightAt40ASecondAndLiftsTheRestASecondLater) {
  Level l(226);
  auto wide = l.place(600, 96, 32), sunk = l.place(645, 160, 256);
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(wide)->realScaleX, 5);
  game->sendToScene("trigger_1");
  // 25 ms apart: one step at once, then one every 2.5 steps.
  game->step(10);
  EXPECT_EQ(game->actor(wide)->getX(), 96 + 5);
  EXPECT_EQ(game->soundsOn(7).size(), 1u);
  // These lead to step 100, where the 1000 ms task plays the second sound and makes the lift,
  // whose first pass moves 2 pixels. One pixel in each of the next 30 steps completes the 32.
  game->step(90);
  EXPECT_EQ(game->soundsOn(7).size(), 2u);
  EXPECT_EQ(game->actor(sunk)->getY(), 256 - 2);
  game->step(30);
  EXPECT_EQ(game->actor(sunk)->getY(), 256 - 32);
}

// ---- scene 236, on its shipped scene ----

TEST(Level236, TheSpikesTurnByTheirRadiusAndTriggerOneSendsTheDoorRound) {
  auto game = Game::shipped(236);
  auto& script = game->sceneScript<scripts::SceneEvents_236>();
  ASSERT_TRUE(script._Spike1);
  // _Spike1 has no shape and fades out by step 100. It serves as an unseen guide that stands still
  // until trigger 1 and then carries the door round.
  EXPECT_EQ(script._Spike1->getBody()->getFixtureList(), nullptr);
  game->step(10);
  for (Actor* s : game->actorsOfType(1082)) {
    // The guide waits at speed 0. The other spikes turn at 30 on the circle of radius 120 and at
    // -30 on any other.
    if (s == script._Spike1.get()) EXPECT_EQ(orbit(*s, "_Speed"), 0);
    else EXPECT_EQ(orbit(*s, "_Speed"), orbit(*s, "_Distance") == 120 ? 30 : -30);
  }
  game->step(90);
  EXPECT_EQ(script._Spike1->alpha, 0);
  game->sendToScene("trigger_1");
  EXPECT_EQ(orbit(*script._Spike1, "_Speed"), -60);
  EXPECT_TRUE(script._DoorCanRotate);
  game->step(5);
  Actor& door = game->first(598);
  // Read before the step on purpose: the door is put where the spike stood, and the spike's own
  // orbit step then moves it on, so the door stays one step behind.
  const double x = script._Spike1->getX(), y = script._Spike1->getY();
  game->step();
  EXPECT_EQ(door.getX(), x);
  EXPECT_EQ(door.getY(), y);
  gamekit::expectNoErrors(*game);
}

// ---- the later triggers of 231, 233 and 234, step by step. A task the event makes at
// d ms runs in step d / 10; a task made by a running task at d ms runs d / 10 - 1 steps
// after it; each series counts from the pass that makes it ----

TEST(Level231, TriggerTwoRunsTheColumn273RightAndOneBackAndTakesTheSpikeAt64Away) {
  Level l(231);
  l.place(590, 400, 176);
  auto column600 = l.place(600, 96, 128), first = l.place(609, 64, 176), late = l.place(609, 288, 176);
  auto game = l.start();
  game->step(2);
  // Kept from before the trap, because the lookup by placement gives nothing once the spike is
  // gone, and the last check still has to read its recycled flag.
  Actor* spike = game->actor(first);
  game->sendToScene("trigger_2");
  const auto rows = levelkit::timeline(*game, 300, [&] {
    return std::vector<double>{game->actor(column600)->getX(), game->actor(late)->getY(),
                               static_cast<double>(game->soundsOn(7).size()),
                               game->actor(first) ? game->actor(first)->getX() : -1};
  });
  // 80 at 150 a second, 193 more from the task at 1500 ms, one back at 2790 ms.
  const auto run = thenFrom(seriesTimeline(80, 150, 300, 96, 1), 150, seriesTimeline(193, 150, 300, 96 + 80, 1, 150));
  // 193 pixels at 150 a second take about 129 steps, so the run that starts in step 150 is over
  // just before step 279. From there the column stands at 96 + 273 - 1 = 368.
  EXPECT_EQ(column(rows, 0), movedFrom(run, 279, -1));
  // The spike at 288 rises 16 at 100 a second from 1800 ms.
  EXPECT_EQ(column(rows, 1), seriesTimeline(16, 100, 300, 176, -1, 180));
  // The count starts at 1, for the sound played with the trigger itself, and grows by one in each
  // listed step, to 5 at the end.
  EXPECT_EQ(column(rows, 2), soundsBy(300, 1, {125, 150, 180, 279}));
  // The spike at 64 goes 80 right and is gone at 1250 ms.
  auto spikeRun = seriesTimeline(80, 150, 300, 64, 1);
  // Index 0 holds step 1, so offset 124 is step 125, or 1250 ms. The -1 is what the recording
  // above writes when the actor can no longer be found.
  std::fill(spikeRun.begin() + 124, spikeRun.end(), -1);
  EXPECT_EQ(column(rows, 3), spikeRun);
  EXPECT_TRUE(spike->recycled);
}

TEST(Level231, TriggerThreeLiftsTheSawAt128AndRunsIt320RightAndTriggerFourRunsTheSawAt16) {
  Level l(231);
  l.place(590, 400, 176);
  auto saw = l.place(684, 128, 208), wide = l.place(684, 16, 160);
  auto game = l.start();
  game->step(2);
  game->sendToScene("trigger_3");
  const auto rows = levelkit::timeline(*game, 400, [&] {
    return std::vector<double>{game->actor(saw)->getX(), game->actor(saw)->getY(), game->actor(wide)->getX(),
                               static_cast<double>(game->soundsOn(7).size())};
  });
  EXPECT_EQ(column(rows, 1), seriesTimeline(16, 100, 400, 208, -1));
  // Steps 201 and 203 of the run fall at 2009 and 2029 ms.
  EXPECT_EQ(column(rows, 0), seriesTimeline(320, 100, 400, 128, 1, 50));
  // Both saws are of type 684. Trigger 3 must leave the one at x 16 alone for all 400 steps;
  // trigger 4 then moves that one, while the other stays at 448.
  EXPECT_EQ(column(rows, 2), std::vector<double>(400, 16));
  EXPECT_EQ(column(rows, 3), soundsBy(400, 1, {50}));
  game->sendToScene("trigger_4");
  EXPECT_EQ(levelkit::xs(*game, *game->actor(wide), 80), seriesTimeline(72, 100, 80, 16, 1));
  EXPECT_EQ(game->actor(saw)->getX(), 128 + 320);
}

TEST(Level233, TriggerTwoLetsRightGoForbidsJumpAndSlidesThe649LeftThenForbidsLeftAt500Ms) {
  Level l(233);
  l.place(590, 100, 176);
  auto block = l.place(649, 300, 96);
  auto game = l.start();
  game->step(2);
  auto& script = game->sceneScript<scripts::SceneEvents_233>();
  game->sendToScene("trigger_2");
  EXPECT_FALSE(script._CannotGoRight);
  EXPECT_TRUE(script._CannotJump);
  // Recording the positions runs the 49 steps itself, so the single step below is step 50, where
  // the 500 ms task forbids left. The slide of 16 is over long before, in step 15.
  EXPECT_EQ(levelkit::xs(*game, *game->actor(block), 49), seriesTimeline(16, 100, 49, 300, -1));
  EXPECT_FALSE(script._CannotGoLeft);
  game->step();
  EXPECT_TRUE(script._CannotGoLeft);
}

// A ban that starts while its control is already down must punish too, without a new press. The
// run with nothing held shows that the ban alone leaves no drop.
TEST(Level233, HalfASecondAfterTriggerFiveRightIsForbiddenAndARightHeldThroughItIsPunished) {
  for (bool held : {true, false}) {
    Level l(233);
    l.place(590, 100, 176);
    auto game = l.start();
    game->step(2);
    auto& script = game->sceneScript<scripts::SceneEvents_233>();
    // Right is forbidden from the start of this scene. Trigger 2 lifts that, so the press below is
    // allowed at first; without it the drop would come at once. The 50 steps after it let its own
    // 500 ms task run before trigger 5 gives left back.
    game->sendToScene("trigger_2");
    game->step(50);
    if (held) game->press("P1right");
    game->step();
    game->sendToScene("trigger_5");
    EXPECT_FALSE(script._CannotGoLeft);
    EXPECT_FALSE(script._CannotJump);
    game->step(49);
    EXPECT_FALSE(script._CannotGoRight);
    EXPECT_TRUE(game->actorsOfType(kDrop).empty());
    game->step();
    EXPECT_TRUE(script._CannotGoRight);
    EXPECT_EQ(game->actorsOfType(kDrop).size(), held ? 1u : 0u) << held;
  }
}

TEST(Level233, TriggerSixShowsThe562PiecesAndGivesRightAndJumpBackThenForbidsLeftAt500Ms) {
  Level l(233);
  l.place(590, 100, 176);
  auto piece = l.place(562, 200, 96);
  auto game = l.start();
  game->step(2);
  auto& script = game->sceneScript<scripts::SceneEvents_233>();
  EXPECT_FALSE(game->actor(piece)->drawActor);
  // Set by hand because trigger 2, which forbids the jump, has not run here; otherwise the check
  // that trigger 6 gives the jump back would pass without proving anything. Right needs no such
  // help, being forbidden from the start.
  script._CannotJump = true;
  game->sendToScene("trigger_6");
  EXPECT_TRUE(game->actor(piece)->drawActor);
  EXPECT_FALSE(script._CannotGoRight);
  EXPECT_FALSE(script._CannotJump);
  game->step(49);
  EXPECT_FALSE(script._CannotGoLeft);
  game->step();
  EXPECT_TRUE(script._CannotGoLeft);
}

TEST(Level233, TriggerSevenRunsThe647Right32AThenRaisesIt16AndRunsIt80Left) {
  Level l(233);
  l.place(590, 100, 176);
  auto block = l.place(647, 200, 64);
  auto game = l.start();
  game->step(2);
  game->sendToScene("trigger_7");
  EXPECT_TRUE(game->soundsOn(7).empty());
  // 420 steps cover the whole trap. The last task runs in step 100 + 125 - 1 = 224, and 80 pixels
  // at one every 20 ms take 158 steps, ending in step 381 at x 200 + 32 - 80 = 152.
  const auto rows = levelkit::timeline(*game, 420, [&] {
    return std::vector<double>{game->actor(block)->getX(), game->actor(block)->getY(),
                               static_cast<double>(game->soundsOn(7).size())};
  });
  // T7 at 1000 ms; its tasks at 750 and 1250 ms after it.
  EXPECT_EQ(column(rows, 0),
            thenFrom(seriesTimeline(32, 50, 420, 200, 1, 100), 224, seriesTimeline(80, 50, 420, 232, -1, 224)));
  // 750 ms after a task that runs in step 100 is step 100 + 75 - 1 = 174. The run to the right
  // ended in step 161, so the rise begins with the block at rest.
  EXPECT_EQ(column(rows, 1), seriesTimeline(16, 50, 420, 64, -1, 174));
  // The count starts at 0 because the trigger itself is silent; the first sound comes with the
  // task at 1000 ms.
  EXPECT_EQ(column(rows, 2), soundsBy(420, 0, {100, 174, 224}));
}

TEST(Level234, TriggerOneForbidsEveryControlAndRunsTheBlocksUpLeftAndBack) {
  Level l(234);
  l.place(590, 20, 176);
  auto block = l.place(600, 300, 160), spike = l.place(609, 352, 112), wall = l.place(645, 400, 96),
       low = l.place(609, 144, 160);
  auto game = l.start();
  game->step(2);
  auto& script = game->sceneScript<scripts::SceneEvents_234>();
  game->sendToScene("trigger_1");
  EXPECT_TRUE(script._CannotGoLeft && script._CannotGoRight && script._CannotJump);
  const auto rows = levelkit::timeline(*game, 600, [&] {
    return std::vector<double>{game->actor(block)->getX(), game->actor(block)->getY(),
                               game->actor(spike)->getX(), game->actor(spike)->getY(),
                               game->actor(wall)->getX(),  game->actor(low)->getX(),
                               game->actor(low)->getY(),   static_cast<double>(game->soundsOn(7).size())};
  });
  // Task A at 1500 ms lifts them; 1000, 4000 and 4200 ms later they run 208 left, 17
  // more (the block at 200 a second, the spike at 100) and one back.
  const auto left208 = [](double x) { return seriesTimeline(208, 125, 600, x, -1, 249); };
  // The steps follow from task A in step 150: 150 + 100 - 1 = 249, 150 + 400 - 1 = 549 and 150 +
  // 420 - 1 = 569. The block goes from 300 to 92, then to 75, and ends at 76.
  EXPECT_EQ(column(rows, 0), movedFrom(thenFrom(left208(300), 549, seriesTimeline(17, 200, 600, 92, -1, 549)), 569, 1));
  EXPECT_EQ(column(rows, 2),
            movedFrom(thenFrom(left208(352), 549, seriesTimeline(17, 100, 600, 144, -1, 549)), 569, 1));
  EXPECT_EQ(column(rows, 1), seriesTimeline(16, 100, 600, 160, -1, 150));
  EXPECT_EQ(column(rows, 3), seriesTimeline(16, 100, 600, 112, -1, 150));
  // Task B at 5000 ms runs the 645 and the spike at (144, 160) 16 left; the spike rises
  // 16 from 500 ms after.
  EXPECT_EQ(column(rows, 4), seriesTimeline(16, 100, 600, 400, -1, 500));
  // When task B runs, the other spike has also come to x 144, as 352 - 208 = 144, but stands at y
  // 96. Only the height tells the two apart, and column 2 shows that the other one does not move
  // with this task.
  EXPECT_EQ(column(rows, 5), seriesTimeline(16, 100, 600, 144, -1, 500));
  EXPECT_EQ(column(rows, 6), seriesTimeline(16, 100, 600, 160, -1, 549));
  // Step 549 is listed twice because two tasks meet in it: the second run to the left, 4000 ms
  // after task A, and the rise of the low spike, 500 ms after task B. The one pixel back in step
  // 569 makes no sound.
  EXPECT_EQ(column(rows, 7), soundsBy(600, 1, {150, 249, 500, 549, 549}));
}

TEST(Level234, TriggerTwoRunsTheHiddenBlockAndTheSawAt48Right320AndBack16AndLiftsTheSpikesAt160) {
  Level l(234);
  l.place(590, 20, 176);
  auto block = l.place(647, 64, 160), saw = l.place(684, 48, 160), other = l.place(684, 96, 16),
       spike = l.place(609, 300, 160);
  auto game = l.start();
  game->step(2);
  game->sendToScene("trigger_2");
  EXPECT_TRUE(game->soundsOn(7).empty());
  const auto rows = levelkit::timeline(*game, 400, [&] {
    return std::vector<double>{game->actor(block)->getX(), game->actor(saw)->getX(), game->actor(other)->getX(),
                               game->actor(spike)->getY(), static_cast<double>(game->soundsOn(7).size())};
  });
  // Task C at 1000 ms; the way back 2500 ms after it, task D 750 ms after it.
  const auto run = [](double x) {
    return thenFrom(seriesTimeline(320, 150, 400, x, 1, 100), 349, seriesTimeline(16, 150, 400, x + 320, -1, 349));
  };
  // 320 pixels at 150 a second take about 213 steps, so the run from step 100 is over before the
  // way back starts in step 349. The block ends at 64 + 320 - 16 = 368 and the saw at 352, still
  // 16 apart.
  EXPECT_EQ(column(rows, 0), run(64));
  EXPECT_EQ(column(rows, 1), run(48));
  // This saw has the same type as the moving one but starts at x 96, so the trap must pass it
  // over.
  EXPECT_EQ(column(rows, 2), std::vector<double>(400, 96));
  EXPECT_EQ(column(rows, 3), seriesTimeline(16, 150, 400, 160, -1, 174));
  EXPECT_EQ(column(rows, 4), soundsBy(400, 0, {100, 174, 349}));
}

TEST(Level234, TriggerThreeSlidesThe649And176SpikeLeft48AndLiftsThem) {
  Level l(234);
  l.place(590, 20, 176);
  auto lift = l.place(649, 400, 192), spike = l.place(609, 420, 176);
  auto game = l.start();
  game->step(2);
  game->sendToScene("trigger_3");
  const auto rows = levelkit::timeline(*game, 300, [&] {
    return std::vector<double>{game->actor(lift)->getX(), game->actor(lift)->getY(), game->actor(spike)->getX(),
                               game->actor(spike)->getY(), static_cast<double>(game->soundsOn(7).size())};
  });
  EXPECT_EQ(column(rows, 0), seriesTimeline(48, 100, 300, 400, -1));
  EXPECT_EQ(column(rows, 2), seriesTimeline(48, 100, 300, 420, -1));
  // 1500 ms later: the 649 rises 128, the spike 112, at 125 a second.
  EXPECT_EQ(column(rows, 1), seriesTimeline(128, 125, 300, 192, -1, 150));
  // The two rises differ by the 16 pixels between their starting heights, so both pieces end at y
  // 64: 192 - 128 and 176 - 112.
  EXPECT_EQ(column(rows, 3), seriesTimeline(112, 125, 300, 176, -1, 150));
  EXPECT_EQ(column(rows, 4), soundsBy(300, 1, {150}));
}

TEST(Level234, TriggerFourRunsTheDoor144RightAfterOneAndAHalfSecondsOnlyWhileTheHeroLives) {
  for (bool alive : {true, false}) {
    Level l(234);
    auto hero = l.place(590, 20, 176);
    auto door = l.place(598, 100, 40);
    auto game = l.start();
    game->step(2);
    game->sendToScene("trigger_4");
    // The hero dies after the trigger, while the task is waiting. The door then has to stay at 100
    // for all 250 steps, and the sound, which belongs to the task, must not come either.
    if (!alive) game->actor(hero)->die();
    // 250 steps hold the whole run: it starts in step 150, and 144 pixels at 200 a second take 72
    // steps, ending in step 221 at x 244.
    const auto xs = levelkit::xs(*game, *game->actor(door), 250);
    EXPECT_EQ(xs, alive ? seriesTimeline(144, 200, 250, 100, 1, 150) : std::vector<double>(250, 100)) << alive;
    EXPECT_EQ(game->soundsOn(7).size(), alive ? 1u : 0u) << alive;
  }
}

}  // namespace
