// A run key held while the scene starts again: the engine keeps a held control down
// across a scene switch, and the level's scene manager lets go of the movement
// controls as the level starts, so the new hero runs only on a fresh press.
#include "HeroFixtures.h"
#include "zorbyne/input/Input.h"

namespace {

using namespace herotest;
using zorbyne::Input;
using zorbyne::behavior::Script;

// Ground along row 12 (top at y 192); the hero stands on it at x 100.
SceneBuilder runScene() {
  SceneBuilder s{1000, "Pits_1"};
  s.tiles({"###########################"}, 12);
  movingHero(s, 590);
  s.sounds({720, 721});  // the step sounds
  s.place(590, 100, 176);
  return s;
}

// Steps until the scene has been switched once more than `before`.
void untilSwitched(Game& game, std::size_t before) {
  for (int i = 0; i < 100 && game.switches().size() == before; ++i) game.step();
  ASSERT_EQ(game.switches().size(), before + 1);
  game.step();
}

TEST(HeldRun, AControlHeldThroughASceneReloadStaysDownAndRunsTheNewHero) {
  auto game = Game::build(runScene());
  game->press("P1right");
  game->run(300);
  ASSERT_GT(game->first(590).getX(), 100);

  Script::reloadCurrentScene();
  untilSwitched(*game, 0);
  // The new hero stands at its placement and runs on the key that is still down.
  EXPECT_TRUE(Input::check("P1right"));
  const double start = game->first(590).getX();
  EXPECT_EQ(start, 100);
  game->run(300);
  // 12 a step is the run cap; in 0.3 s it covers well over a tile.
  EXPECT_GT(game->first(590).getX(), start + 16);
  expectNoErrors(*game);
}

TEST(HeldRun, ALevelsSceneManagerLetsGoOfTheRunKeysAsTheLevelStartsAgain) {
  // The first level, restarted with R while the right arrow is held: the manager's
  // set-up releases P1left, P1right, P0left and P0right, so the new hero stands
  // although the key is still down, and a fresh press runs it.
  auto game = gamekit::Game::shipped(14);
  game->run(1000);
  game->press("P1right");
  game->run(500);
  ASSERT_GT(game->first(590).getX(), 16);
  game->press("r");
  game->step();
  game->release("r");
  untilSwitched(*game, 0);
  EXPECT_FALSE(Input::check("P1right"));
  const double start = game->first(590).getX();
  game->run(1000);
  EXPECT_EQ(game->first(590).getX(), start);

  game->release("P1right");
  game->step();
  game->press("P1right");
  game->run(300);
  EXPECT_GT(game->first(590).getX(), start + 16);
  expectNoErrors(*game);
}

}  // namespace
