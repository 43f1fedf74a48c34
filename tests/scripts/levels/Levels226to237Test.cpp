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
#include "runtime/Convert.h"
#include "scripts/levels/SceneEvents_226_to_237.h"

namespace {

using gamekit::Actor;
using gamekit::Game;
using levelkit::Level;
using scripts::Script;

constexpr std::int32_t kDrop = 846;

// The orbit behaviour's field of an actor, by name.
double orbit(Actor& a, const char* field) {
  auto* s = a.behaviors ? a.behaviors->getBehavior("Rotate Around Actor Modified") : nullptr;
  if (!s) throw std::runtime_error("no orbit behaviour");
  return runtime::toNumber(s->getFieldByName(field));
}

// ---- the punished presses (230, 231, 233, 234) ----

struct PressRow {
  std::int32_t scene;
  const char* control;
  // Whether the press leaves a drop at the hero.
  bool punished;
};
void PrintTo(const PressRow& r, std::ostream* os) { *os << "scene " << r.scene << " " << r.control; }
class PunishedPress : public ::testing::TestWithParam<PressRow> {};

TEST_P(PunishedPress, APressOfAForbiddenControlLeavesOneHiddenDropAtTheHero) {
  const PressRow& r = GetParam();
  Level l(r.scene);
  auto hero = l.place(590, 100, 176);
  auto game = l.start();
  game->step(2);
  Actor& h = *game->actor(hero);
  const double x = h.getX(), y = h.getY();
  game->press(r.control);
  game->step();
  // Held: one press, one drop.
  game->step(5);
  const auto drops = game->actorsOfType(kDrop);
  if (!r.punished) {
    EXPECT_TRUE(drops.empty());
    return;
  }
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]->getX(), x);
  EXPECT_EQ(drops[0]->getY(), y);
  EXPECT_FALSE(drops[0]->drawActor);
}

const PressRow kPresses[] = {
    {230, "P0left", true},  {230, "P1left", true},  {230, "P1right", false}, {230, "P1jump", false},
    {231, "P0right", true}, {231, "P1right", true}, {231, "P1left", false},  {233, "P1right", true},
    {233, "P0left", false}, {233, "P1jump", false}, {234, "P1jump", false},
};
INSTANTIATE_TEST_SUITE_P(Levels, PunishedPress, ::testing::ValuesIn(kPresses));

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
  game->step(118);
  EXPECT_EQ(game->actor(saw)->getX(), 400 - 239);
  game->step();
  EXPECT_EQ(game->actor(saw)->getX(), 400 - 240);
  // The way back starts at 2 s, with the sound.
  game->step(80);
  EXPECT_EQ(game->actor(saw)->getX(), 400 - 240 + 3);
  EXPECT_EQ(game->soundsOn(7).size(), 2u);
  game->step(119);
  EXPECT_EQ(game->actor(saw)->getX(), 400);
}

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
  EXPECT_EQ(levelkit::xs(*game, *game->actor(jab), 8), (std::vector<double>{226, 227, 228, 229, 230, 231, 232, 232}));
  game->step(6);
  EXPECT_EQ(levelkit::xs(*game, *game->actor(jab), 7), (std::vector<double>{230, 229, 228, 227, 226, 225, 224}));
  EXPECT_EQ(game->actor(other)->getX(), 288);
}

// ---- scene 229 ----

TEST(Level229, TheBlockIsStretchedAndTriggerOneBringsItDown144) {
  Level l(229);
  auto block = l.place(600, 208, -240);
  auto game = l.start();
  game->step(2);
  EXPECT_EQ(game->actor(block)->realScaleX, 17);
  EXPECT_EQ(game->actor(block)->realScaleY, 19);
  game->sendToScene("trigger_1");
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
  EXPECT_TRUE(game->actor(hero)->getBody()->getFixtureList()->isSensor());
  game->release("P1jump");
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
  ASSERT_EQ(spikes.size(), 2u);
  for (Actor* s : spikes) EXPECT_EQ(orbit(*s, "_Speed"), 10);
  game->step();
  for (Actor* s : spikes) EXPECT_EQ(orbit(*s, "_Speed"), -30);
  for (Actor* piece : game->actorsOfType(1080)) {
    EXPECT_FALSE(piece->drawActor);
    EXPECT_EQ(piece->getBody()->getFixtureList(), nullptr);
  }
  game->sendToScene("trigger_2");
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
  EXPECT_EQ(script._Spike1->getBody()->getFixtureList(), nullptr);
  game->step(10);
  for (Actor* s : game->actorsOfType(1082)) {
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
  const double x = script._Spike1->getX(), y = script._Spike1->getY();
  game->step();
  EXPECT_EQ(door.getX(), x);
  EXPECT_EQ(door.getY(), y);
  gamekit::expectNoErrors(*game);
}

}  // namespace
