// The hero of the shipped content on the shipped scenes: it runs and jumps under its
// controls, rides the sinking fake floor and dies below the screen, reaches the door;
// and started the way `skarnveil --scene 14` starts, it answers the keyboard.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "HeroFixtures.h"
#include "support/gamekit/AppRun.h"
#include "zorbyne/scenecontent/SceneContent.h"

namespace {

using namespace herotest;
using zorbyne::behavior::Script;

constexpr std::int32_t HERO = 590;

// The first level and the other scenes where the hero stands, as shipped.
class ShippedScene : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(ShippedScene, TheHeroRunsAndJumpsUnderItsControls) {
  auto game = Game::shipped(GetParam());
  Actor& hero = game->first(HERO);
  game->step(40);
  EXPECT_TRUE(hero.drawActor);
  const double x0 = hero.getX(false), y0 = hero.getY(false);
  EXPECT_EQ(hero.getAnimation(), "A_Idle");
  game->press("P1right");
  game->step(15);
  EXPECT_EQ(hero.getAnimation(), "A_Run_Right");
  // 12 units a second, 1.2 pixels a step, from the step after the press (the update
  // that sets the speed comes after the step's physics).
  EXPECT_NEAR(hero.getX(false) - x0, 14 * 1.2, 0.1);
  game->release("P1right");
  game->step(40);
  EXPECT_EQ(hero.getXVelocity(), 0);
  EXPECT_EQ(hero.getAnimation(), "A_Idle");
  game->press("P1jump");
  game->step();
  game->release("P1jump");
  EXPECT_EQ(game->soundsOn(1).back(), 721);
  double top = y0;
  for (int i = 0; i < 80; ++i) {
    game->step();
    top = std::min(top, hero.getY(false));
  }
  EXPECT_LT(top, y0 - 30);
  EXPECT_NEAR(hero.getY(false), y0, 0.5);  // landed again
  EXPECT_EQ(count(game->shouts(), "game_over"), 0u);
  expectNoErrors(*game);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedScene, ::testing::Values(14, 15, 16, 27, 23, 49),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

// On the first level's fake floor, its trigger held off as a level holds it: moved
// sideways, as a level script moves it, the floor carries the standing hero along;
// sunk by the trap, it drops the hero into the pit, where the hero dies once below the
// screen.
TEST(ShippedLevel, TheHeroRidesTheFakeFloorAndDiesInThePitWhenItSinks) {
  auto game = Game::shipped(14);
  Actor& hero = game->first(HERO);
  Actor& floor = game->first(600);
  runtime::notNull(game->first(602).behaviors->getBehavior("ActorEvents_602")).setFieldByName("_Triggered", true);
  floor.makeAlwaysSimulate();  // its body leaves the view as it sinks
  game->step(40);
  hero.setX(208);  // its body, 10 wide from x + 3, over the 16-wide pit
  game->step(20);
  ASSERT_NEAR(hero.getY(false), 144 - 16, 0.5) << "standing on the floor over the pit";
  const double heroX = hero.getX(false), floorX = floor.getX(false);
  floor.setXVelocity(-2);
  game->step(10);
  EXPECT_NEAR(floor.getX(false) - floorX, -10 * 0.2, 1e-6);
  EXPECT_NEAR(hero.getX(false) - heroX, -10 * 0.2, 0.2);
  // And back.
  floor.setXVelocity(2);
  game->step(10);
  floor.setXVelocity(0);
  EXPECT_NEAR(floor.getX(false), floorX, 1e-6);
  EXPECT_NEAR(hero.getX(false), heroX, 1.0);  // friction takes a few steps to turn it
  game->sendToScene("trigger_1");
  for (int i = 0; i < 100 && hero.isAlive(); ++i) game->step();
  EXPECT_FALSE(hero.isAlive());
  EXPECT_EQ(count(game->shouts(), "game_over"), 1u);
  EXPECT_EQ(game->actorsOfType(592).size(), 8u);
  expectNoErrors(*game);
}

// The whole trap with the level's own objects: walking right, the hero reaches the
// trigger over the pit, the floor sinks under it and it falls to its death.
TEST(ShippedLevel, WalkingOntoTheTrapTheHeroFallsToItsDeath) {
  auto game = Game::shipped(14);
  Actor& hero = game->first(HERO);
  game->step(40);
  game->press("P1right");
  for (int i = 0; i < 400 && hero.isAlive(); ++i) game->step();
  EXPECT_FALSE(hero.isAlive());
  EXPECT_EQ(game->soundsOn(7).front(), 731);  // the trap's sound
  EXPECT_EQ(count(game->shouts(), "game_over"), 1u);
  EXPECT_EQ(count(game->shouts(), "level_complete"), 0u);
  expectNoErrors(*game);
}

TEST(ShippedLevel, TheHeroRunsIntoTheDoorAndTheLevelEnds) {
  auto game = Game::shipped(14);
  Actor& hero = game->first(HERO);
  game->step(40);
  hero.setX(340);
  game->press("P0right");  // D, mirrored onto the hero's right control
  for (int i = 0; i < 100 && hero.isAlive(); ++i) game->step();
  EXPECT_FALSE(hero.isAlive());
  EXPECT_EQ(count(game->shouts(), "level_complete"), 1u);
  EXPECT_EQ(count(game->shouts(), "game_over"), 0u);
  expectNoErrors(*game);
}

// ---- the real start-up ----

using ShippedStartUp = testsupport::ApplicationRunTest<>;

Actor* liveHero() {
  auto* engine = zorbyne::Engine::engine;
  if (!engine || !engine->content) return nullptr;
  auto it = engine->content->actorsOfType.find(HERO);
  if (it == engine->content->actorsOfType.end()) return nullptr;
  for (Actor* a : it->second)
    if (a && !a->dead && !a->recycled) return a;
  return nullptr;
}

void key(SDL_Keycode code, SDL_Scancode scan, bool down) { testsupport::pushKey(code, scan, down); }

// What `skarnveil --headless --scene 14` does, with key events from the window system:
// the right arrow held for a while moves the hero right, the up arrow makes it jump.
TEST_F(ShippedStartUp, TheHeroAnswersTheKeyboard) {
  ApplicationMain::options.headless = true;
  ApplicationMain::options.scene = 14;
  ApplicationMain::options.frames = 200;
  std::int32_t frame = 0;
  double startX = -1, endX = -1, groundY = -1, topY = 1e9;
  ApplicationMain::frameObserver = [&] {
    ++frame;
    Actor* hero = liveHero();
    if (!hero) return;
    if (frame == 60) {
      startX = hero->getX(false);
      groundY = hero->getY(false);
      key(SDLK_RIGHT, SDL_SCANCODE_RIGHT, true);
    }
    if (frame == 100) {
      key(SDLK_RIGHT, SDL_SCANCODE_RIGHT, false);
    }
    if (frame == 110) {
      endX = hero->getX(false);
      key(SDLK_UP, SDL_SCANCODE_UP, true);
    }
    if (frame == 112) key(SDLK_UP, SDL_SCANCODE_UP, false);
    if (frame > 110) topY = std::min(topY, hero->getY(false));
  };
  EXPECT_EQ(ApplicationMain::runGuarded(ApplicationMain::main), 0);
  ASSERT_GE(startX, 0) << "no hero in the first frames";
  // About 40 frames of 1/65 s at 120 pixels a second.
  EXPECT_GT(endX - startX, 40);
  EXPECT_LT(topY, groundY - 20);
}

}  // namespace
