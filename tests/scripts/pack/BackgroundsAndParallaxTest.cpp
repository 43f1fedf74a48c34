// "Switch Backgrounds" and "Actor Parallax": scene layers faded by where the view's
// centre is, and actors that follow the camera's centre at their own rate.
#include <gtest/gtest.h>

#include "scripts/pack/effects/ActorParallax.h"
#include "scripts/pack/effects/SwitchBackgrounds.h"
#include "support/gamekit/GameKit.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/scene/Layer.h"

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using gamekit::Value;
using Parallax = scripts::Design_673_673_ActorParallax;
using Backgrounds = scripts::Design_686_686_SwitchBackgrounds;

constexpr const char* BACKGROUNDS = "scripts.Design_686_686_SwitchBackgrounds";
constexpr const char* PARALLAX = "scripts.Design_673_673_ActorParallax";
constexpr int BACK = 2;  // the kit scene's empty "Back" layer
constexpr int WIDE = 864, SCREEN_H = 240;

double backAlpha(Game& game) { return game.engine().getLayerById(BACK)->alpha; }

// The view's centre at exactly x, inside the scene: the engine places the view's
// left edge by half the screen width in whole pixels.
void viewAt(Game& game, double x) {
  game.engine().moveCamera(x, SCREEN_H / 2.0);
  game.engine().moveCamera(x - (scripts::Script::getScreenXCenter() - x), SCREEN_H / 2.0);
  ASSERT_EQ(scripts::Script::getScreenXCenter(), x);
}

// ---- Switch Backgrounds ----

TEST(SwitchBackgrounds, TheFirstEntryHoldingTheViewsCentreSetsTheLayers) {
  struct Case {
    const char* what;
    std::vector<Value> entries;
    double centreX;
    double alpha;  // of the back layer after one step
  };
  const Case cases[] = {
      {"a centre on the right edge is inside", {"0,216,0,240|2,0,0"}, 216, 0},
      {"... and on the left edge", {"216,400,120,240|2,0,0"}, 216, 0},
      {"just past the edge is outside", {"0,215.5,0,240|2,0,0"}, 216, 1},
      {"the earlier of two overlapping entries wins", {"0,500,0,240|2,30,0", "0,864,0,240|2,70,0"}, 216, 0.3},
      {"the second entry where only it holds the centre", {"0,500,0,240|2,30,0", "0,864,0,240|2,70,0"}, 600, 0.7},
      {"outside every entry nothing changes", {"500,864,0,240|2,0,0"}, 216, 1},
      {"an entry without settings changes nothing", {"0,864,0,240"}, 216, 1},
      {"several layers of one entry", {"0,864,0,240|1,100,0/2,40,0"}, 400, 0.4},
  };
  for (const Case& c : cases) {
    SceneBuilder s;
    s.size(WIDE, SCREEN_H);
    s.behavior(BACKGROUNDS, {{"Backgrounds List", Value::list(c.entries)}}, "Switch Backgrounds");
    auto game = Game::build(s);
    viewAt(*game, c.centreX);
    game->step();
    EXPECT_DOUBLE_EQ(backAlpha(*game), c.alpha) << c.what;
    gamekit::expectNoErrors(*game, c.what);
  }
}

TEST(SwitchBackgrounds, AfterTheCentreLeavesTheLastFadeRunsLinearlyToItsEnd) {
  SceneBuilder s;
  s.size(WIDE, SCREEN_H);
  s.behavior(BACKGROUNDS, {{"Backgrounds List", Value::list({"0,216,0,240|2,0,1"})}}, "Switch Backgrounds");
  auto game = Game::build(s);
  game->step();
  auto& b = game->sceneScript<Backgrounds>();
  EXPECT_EQ(b._DebugText, "0,216,0,240|2,0,1");
  viewAt(*game, 600);
  // One second, a hundredth of the way each step.
  game->step(50);
  EXPECT_NEAR(backAlpha(*game), 0.5, 0.02);
  game->step(60);
  EXPECT_EQ(backAlpha(*game), 0);
  EXPECT_EQ(b._DebugText, "0,216,0,240|2,0,1");
}

TEST(SwitchBackgrounds, WhileTheCentreStaysInsideTheFadeRestartsEachStepAndNearsItsTarget) {
  SceneBuilder s;
  s.size(WIDE, SCREEN_H);
  s.behavior(BACKGROUNDS, {{"Backgrounds List", Value::list({"0,864,0,240|2,0,0.5"})}}, "Switch Backgrounds");
  auto game = Game::build(s);
  // 0.01 / 0.5 of the gap closes each step: still visible after a second.
  game->step(100);
  EXPECT_GT(backAlpha(*game), 0.1);
  EXPECT_LT(backAlpha(*game), 0.2);
}

TEST(SwitchBackgrounds, TheDebugOverlayDrawsBeforeAndAfterAMatchAndBeyondItsColours) {
  std::vector<Value> entries;
  for (int i = 0; i < 11; ++i) entries.push_back("500,864," + std::to_string(i) + ",240|2,50,0");
  SceneBuilder s;
  s.size(WIDE, SCREEN_H);
  s.behavior(BACKGROUNDS, {{"Backgrounds List", Value::list(entries)}, {"Debug", true}}, "Switch Backgrounds");
  auto game = Game::build(s);
  game->step(5);
  EXPECT_EQ(game->sceneScript<Backgrounds>()._DebugText, "");
  viewAt(*game, 600);
  game->step(5);
  EXPECT_EQ(game->sceneScript<Backgrounds>()._DebugText, "500,864,0,240|2,50,0");
  gamekit::expectNoErrors(*game);
}

// ---- Actor Parallax ----

// A 16-pixel actor with its centre at x 400, y 120, in a scene `width` wide.
struct ParallaxScene {
  explicit ParallaxScene(const char* rate) {
    SceneBuilder s;
    s.size(WIDE, SCREEN_H);
    s.actorType(9100).size(16, 16).ignoreGravity().sensor().behavior(PARALLAX, {{"Parallax Rate", rate}},
                                                                     "Actor Parallax");
    placed = s.place(9100, 392, 112);
    game.reset();
    game = Game::build(s);
  }
  double centreX() { return game->actor(placed)->getXCenter(); }
  double centreY() { return game->actor(placed)->getYCenter(); }
  gamekit::Placement placed;
  std::unique_ptr<Game> game;
};

TEST(ActorParallax, TheCentreFollowsTheCameraAcrossItsRange) {
  // The range is 400 ± W cut to the centres the camera reaches, W/2 .. 864 − W/2; the
  // origin is 400 − rate; across the range the centre moves by twice the rate.
  struct Case {
    const char* rate;
    double along;  // 0 at the range's start, 1 at its end
    double centreX;
  };
  const Case cases[] = {
      {"50,50", 0, 350}, {"50,50", 0.5, 400}, {"50,50", 1, 450},   {"50,50", 0.75, 425},
      {"0,0", 1, 400},   {"-50,50", 1, 350},  {"20,0", 0.25, 390},
  };
  for (const Case& c : cases) {
    ParallaxScene p(c.rate);
    const double W = scripts::Script::getScreenWidth();
    auto& parallax = p.game->script<Parallax>(*p.game->actor(p.placed));
    EXPECT_EQ(parallax._CameraMinX, W / 2);
    EXPECT_EQ(parallax._CameraMaxX, WIDE - W / 2);
    viewAt(*p.game, W / 2 + c.along * (WIDE - W));
    p.game->step(2);
    EXPECT_DOUBLE_EQ(p.centreX(), c.centreX) << c.rate << " at " << c.along;
    // The scene is no taller than the screen.
    EXPECT_EQ(p.centreY(), 120);
    gamekit::expectNoErrors(*p.game, c.rate);
  }
}

TEST(ActorParallax, ASceneExactlyAsTallAsTheScreenNeverMovesTheActorOnY) {
  ParallaxScene p("50,50");
  ASSERT_EQ(scripts::Script::getSceneHeight(), scripts::Script::getScreenHeight());
  auto& parallax = p.game->script<Parallax>(*p.game->actor(p.placed));
  // The origin is set all the same.
  EXPECT_EQ(parallax._OriginY, 70);
  viewAt(*p.game, 500);
  p.game->step(10);
  EXPECT_EQ(p.centreY(), 120);
}

TEST(ActorParallax, PlacedByOtherMeansTheActorReturnsToItsLineWhenTheCameraMoves) {
  ParallaxScene p("50,50");
  viewAt(*p.game, 432);
  p.game->step();
  p.game->actor(p.placed)->setXCenter(100);
  p.game->step();
  EXPECT_EQ(p.centreX(), 100);  // the camera stayed
  viewAt(*p.game, WIDE - scripts::Script::getScreenWidth() / 2.0);
  p.game->step();
  EXPECT_EQ(p.centreX(), 450);
}

}  // namespace
