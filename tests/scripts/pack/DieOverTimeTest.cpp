// "Die Over Time": when the time is up and when the actor goes, as a table; the
// stop, the fades, the settings entries and the clock's events.
#include <gtest/gtest.h>

#include "PackCourse.h"
#include "scripts/pack/player/DieOverTime.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Values;
using scripts::Design_685_685_DieOverTime;

constexpr int MORTAL = 703;
constexpr int NEVER = -1;

struct Life {
  int timeUp = NEVER;  // the step in which the time was up
  int gone = NEVER;    // the step in which the actor was recycled
};

// Steps a scene with one mortal actor at (x, y) for `steps` steps; `during` runs
// before each step with the step's number and the script.
template <class F>
Life live(Values values, int steps, std::vector<std::string> animations, int x, int y, F during) {
  SceneBuilder s(1000, "Mortal");
  s.actorType(MORTAL)
      .size(16, 16)
      .body("kinematic")
      .animations(std::move(animations))
      .behavior(packtest::DEATH, std::move(values), "Die Over Time");
  auto p = s.place(MORTAL, x, y);
  auto game = Game::build(s);
  Actor* a = game->actor(p);
  auto& script = game->script<Design_685_685_DieOverTime>(*a);
  Life life;
  for (int k = 1; k <= steps && life.gone == NEVER; ++k) {
    during(k, script);
    game->step();
    if (life.timeUp == NEVER && script._HandleTimeUp) life.timeUp = k;
    if (!game->actor(p) || !game->actor(p)->isAlive()) life.gone = k;
  }
  gamekit::expectNoErrors(*game);
  return life;
}

TEST(DieOverTime, WhenTheTimeIsUpAndWhenTheActorGoes) {
  const int n = packtest::stepsToReach(0.8);
  struct Case {
    const char* what;
    Values values;
    int timeUp, gone;
    std::vector<std::string> animations = {"Default", "Die"};
    int x = 100;
  };
  const Case cases[] = {
      // No death animation of that name: recycled in the step of the time-up.
      {"a time of 0.8 s", {{"Time", "0.8"}}, n, n},
      {"kept alive", {{"Time", "0.8"}, {"Kill on Time", false}}, n, NEVER},
      // A death animation that plays on (it loops) keeps the actor until the fade
      // task recycles it 1000 ms later.
      {"after a fade",
       {{"Time", "0.8"}, {"Fade", "After Time"}, {"Fade Time", 1}, {"Die Animation", "Die"}},
       n,
       n + 100},
      {"off screen only, on screen", {{"Time", "0.8"}, {"Off Screen Only", true}}, NEVER, NEVER},
      {"off screen only, off screen", {{"Time", "0.8"}, {"Off Screen Only", true}}, n, n, {"Default", "Die"}, 1000},
      {"until a looping animation ends", {{"Time", "[Animation]"}}, NEVER, NEVER},
      {"an empty time", {{"Time", ""}}, NEVER, NEVER},
      // The default settings entry matches the animation "Example": 0.8 s, death
      // animation "Fire Fade" (there is none), killed.
      {"the default entry", {}, n, n, {"Example"}},
  };
  for (const Case& c : cases) {
    Life life = live(c.values, 400, c.animations, c.x, 100, [](int, Design_685_685_DieOverTime&) {});
    EXPECT_EQ(life.timeUp, c.timeUp) << c.what;
    EXPECT_EQ(life.gone, c.gone) << c.what;
  }
}

TEST(DieOverTime, FreezingDelaysTheTimeUpByTheFrozenSteps) {
  const int n = packtest::stepsToReach(0.8);
  Life life = live({{"Time", "0.8"}}, 400, {"Default"}, 100, 100, [](int k, Design_685_685_DieOverTime& s) {
    if (k == 11) s._customEvent_FreezeTime();
    if (k == 61) s._customEvent_UnfreezeTime();
  });
  EXPECT_EQ(life.timeUp, n + 50);
  EXPECT_EQ(life.gone, n + 50);
}

TEST(DieOverTime, ResettingTheClockRunsTheTimeUpAgain) {
  SceneBuilder s(1000, "Mortal");
  s.actorType(MORTAL)
      .size(16, 16)
      .body("kinematic")
      .animations({"Example"})
      .behavior(packtest::DEATH,
                {{"Settings", gamekit::Value::map({{"Example", "false,false,false,0.5,No Fade,0,,Bang"}})}},
                "Die Over Time");
  auto p = s.place(MORTAL, 100, 100);
  auto game = Game::build(s);
  auto& script = game->script<Design_685_685_DieOverTime>(*game->actor(p));
  auto bangs = [&] {
    int n = 0;
    for (const auto& m : game->messages()) n += m.message == "_customEvent_Bang";
    return n;
  };
  const int n = packtest::stepsToReach(0.5);
  game->step(n - 1);
  EXPECT_EQ(bangs(), 0);
  game->step();
  EXPECT_EQ(bangs(), 1);
  EXPECT_FALSE(script._KillonTime);
  script._customEvent_ResetTime();
  game->step(n - 1);
  EXPECT_EQ(bangs(), 1);
  game->step();
  EXPECT_EQ(bangs(), 2);
  EXPECT_TRUE(game->actor(p)->isAlive());
}

TEST(DieOverTime, TheDefaultEntryShoutsItsTriggersAtTheTimeUp) {
  SceneBuilder s(1000, "Mortal");
  s.actorType(MORTAL)
      .size(16, 16)
      .body("kinematic")
      .animations({"Example"})
      .behavior(packtest::DEATH, {}, "Die Over Time");
  s.place(MORTAL, 100, 100);
  auto game = Game::build(s);
  game->step(packtest::stepsToReach(0.8));
  int triggers = 0;
  for (const auto& m : game->messages()) triggers += m.message == "_customEvent_Trigger";
  EXPECT_EQ(triggers, 3);
}

TEST(DieOverTime, AStopHaltsTheActorAndAFadeFromTheStartBeginsInTheSecondStep) {
  SceneBuilder s(1000, "Mortal");
  s.actorType(MORTAL)
      .size(16, 16)
      .animations({"Default"})
      .behavior(packtest::DEATH,
                {{"Time", "0.3"}, {"Stop", true}, {"Kill on Time", false}, {"Fade", "From Start"}, {"Fade Time", 2}},
                "Die Over Time");
  auto p = s.place(MORTAL, 100, 20);
  auto game = Game::build(s);
  Actor* a = game->actor(p);
  game->step(2);
  EXPECT_EQ(a->alpha, 1);
  game->step();
  EXPECT_LT(a->alpha, 1);
  game->step(packtest::stepsToReach(0.3) - 3);
  EXPECT_TRUE(a->ignoresGravity());
  EXPECT_EQ(a->getYVelocity(), 0);
  const double y = a->getY(false);
  game->step(10);
  EXPECT_EQ(a->getY(false), y);
}

}  // namespace
