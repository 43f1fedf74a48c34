// The cameras (smooth, following), the orbit around another actor, and the behaviour
// that keeps an actor on the screen.
#include <cmath>

#include "HeroFixtures.h"
#include "runtime/Registry.h"
#include "scripts/heroes/Cameras.h"
#include "scripts/heroes/SmallBehaviours.h"
#include "zorbyne/engine/Engine.h"

namespace scripts {

// A debugging aid of the kind the orbit looks for by name.
class DebuggerStandIn : public SceneBase {
  GAME_SCENE_SCRIPT(DebuggerStandIn)
  SKV_SCRIPT_ATTRIBUTE(bool, _Enabled, "Enabled", true);
  SKV_SCRIPT_ATTRIBUTE(double, _CustomColor, "Custom Color", 0xFF0000);
  SKV_SCRIPT_ATTRIBUTE(double, _StrokeThickness, "Stroke Thickness", 2.7);
};

}  // namespace scripts

namespace {

using namespace herotest;
using scripts::Design_614_614_CameraFollow;
using scripts::Design_615_615_SmoothCameraModified;
using scripts::Design_741_741_RotateAroundActorModified;
using zorbyne::EngineStatics;

constexpr double PI = 3.141592653589793;
constexpr double DEG = 0.01745329251994278;

// A scene 432 wide and 496 high (31 rows) with an actor that does not fall; kept
// simulated below the first screen, as the heroes are.
struct TallScene {
  SceneBuilder s{1000, "Pits_1"};
  Placement actor;
  TallScene(const std::string& behaviour, Values values, std::int32_t x = 100, std::int32_t y = 300) {
    s.tiles({"..........................."}, 30);
    s.actorType(1500).size(16, 16).group(2).ignoreGravity().behavior(behaviour, std::move(values));
    actor = s.place(1500, x, y);
  }
};

TEST(SmoothCamera, StaysOnTheScenesMiddleAndEasesTowardsTheHero) {
  TallScene scene("scripts.Design_615_615_SmoothCameraModified", {});
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.actor);
  hero.makeAlwaysSimulate();
  auto& camera = game->script<Design_615_615_SmoothCameraModified>(hero);
  EXPECT_EQ(camera._auxX, 216);
  EXPECT_EQ(camera._auxY, 308);
  EXPECT_EQ(camera._Delay, 16);
  EXPECT_TRUE(game->cameraMoves().empty());  // set up without moving the camera
  hero.setY(400);                            // centre 408
  double y = 308;
  for (int i = 0; i < 5; ++i) {
    game->step();
    y = y + (408 - y) / 16;
    EXPECT_EQ(camera._auxX, 216);
    EXPECT_DOUBLE_EQ(camera._auxY, y);
  }
  // Centred on (216, y): the view's corner half a screen up and left.
  EXPECT_NEAR(EngineStatics::cameraX / EngineStatics::SCALE, 216 - 213.5, 0.5);
  EXPECT_NEAR(EngineStatics::cameraY / EngineStatics::SCALE, y - 120, 0.5);
  // Switched off, the camera stays; switched on, it glides on from where it was.
  hero.disableBehavior("Design_615_615_SmoothCameraModified");
  game->step(3);
  EXPECT_DOUBLE_EQ(camera._auxY, y);
  hero.enableBehavior("Design_615_615_SmoothCameraModified");
  game->step();
  EXPECT_DOUBLE_EQ(camera._auxY, y + (408 - y) / 16);
  expectNoErrors(*game);
}

TEST(SmoothCamera, ADelayOfZeroFollowsExactly) {
  TallScene scene("scripts.Design_615_615_SmoothCameraModified", {{"Delay", 0}});
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.actor);
  hero.makeAlwaysSimulate();
  hero.setY(350);
  game->step();
  EXPECT_EQ(game->script<Design_615_615_SmoothCameraModified>(hero)._auxY, 358);
}

struct Follow {
  double scroll, start;
  std::vector<double> path;
};

TEST(CameraFollow, JumpsToTheActorOrStepsAtTheScrollSpeed) {
  // The actor's centre x is 108; the camera starts where the row says.
  const Follow rows[] = {
      {0, 98, {108, 108}},
      {4, 98, {102, 106, 108, 108}},
      {4, 118, {114, 110, 108, 108}},
      // A negative speed compares with its sign and steps by its size: it never snaps.
      {-4, 98, {102, 106, 110, 114, 110, 114}},
  };
  for (const Follow& r : rows) {
    TallScene scene("scripts.Design_614_614_CameraFollow", {{"Scroll Speed", r.scroll}});
    auto game = Game::build(scene.s);
    game->actor(scene.actor)->makeAlwaysSimulate();
    auto& follow = game->script<Design_614_614_CameraFollow>(*game->actor(scene.actor));
    EXPECT_EQ(follow._currentCameraX, 108);
    follow._currentCameraX = r.start;
    for (double expected : r.path) {
      game->step();
      EXPECT_EQ(follow._currentCameraX, expected) << "speed " << r.scroll << " from " << r.start;
      EXPECT_EQ(follow._currentCameraY, 308);
    }
    EXPECT_NEAR(EngineStatics::cameraY / EngineStatics::SCALE, 308 - 120, 0.5);
  }
}

// An 8 x 8 actor orbiting a 16 x 16 origin centred on (208, 108), 30 to its right.
struct Orbit {
  SceneBuilder s{1000, "Pits_1"};
  Placement origin, moon;
  explicit Orbit(Values values = {}) {
    s.tiles({"..........................."}, 30);
    s.actorType(1500).size(16, 16).group(2).ignoreGravity();
    origin = s.place(1500, 200, 100);
    values.push_back({"Origin Actor", origin});
    s.actorType(1501).size(8, 8).group(2).ignoreGravity().behavior("scripts.Design_741_741_RotateAroundActorModified",
                                                                   values);
    moon = s.place(1501, 234, 104);
  }
};

TEST(RotateAroundActor, CirclesItsOriginAndPointsAlongTheRadius) {
  Orbit scene({{"Facing", 90}});
  auto game = Game::build(scene.s);
  Actor& moon = *game->actor(scene.moon);
  auto& orbit = game->script<Design_741_741_RotateAroundActorModified>(moon);
  EXPECT_EQ(orbit._StepSeconds, 0.01);
  EXPECT_EQ(orbit._Distance, 30);
  EXPECT_EQ(orbit._Direction, 0);
  double d = 0;
  for (int i = 0; i < 100; ++i) {
    game->step();
    d = d + 0.01 * 10 * DEG;
  }
  EXPECT_NEAR(orbit._Direction, d, 1e-12);  // 10 degrees a second, clockwise on screen
  EXPECT_NEAR(moon.getX(false), 208 + std::cos(d) * 30 - 4, 1e-9);
  EXPECT_NEAR(moon.getY(false), 108 + std::sin(d) * 30 - 4, 1e-9);
  EXPECT_NEAR(moon.getAngle(), (d / DEG - 90) * DEG, 1e-9);
  // Turning the other way from 0 wraps into [0, 2 pi); 2 pi itself becomes 0.
  orbit._Speed = -20;
  orbit._Direction = 0;
  game->step();
  EXPECT_NEAR(orbit._Direction, 2 * PI - 0.2 * DEG, 1e-12);
  orbit._Speed = 0;
  orbit._Direction = 2 * PI;
  game->step();
  EXPECT_EQ(orbit._Direction, 0);
  // With the origin gone the actor stops where it is.
  orbit._Speed = 10;
  const double x = moon.getX(false), angle = orbit._Direction;
  zorbyne::behavior::Script::recycleActor(game->actor(scene.origin));
  game->step(5);
  EXPECT_EQ(moon.getX(false), x);
  EXPECT_EQ(orbit._Direction, angle);
  expectNoErrors(*game);
}

TEST(RotateAroundActor, DrawsItsCircleWhileTheScenesDebuggerIsOn) {
  runtime::Registry::global().addAll<scripts::DebuggerStandIn>();
  for (bool on : {false, true}) {
    Orbit scene;
    scene.s.behavior("scripts.DebuggerStandIn", {{"Enabled", on}}, "Game Debugger");
    auto game = Game::build(scene.s);
    game->step(5);
    expectNoErrors(*game);
  }
}

TEST(RotateAroundActor, AFreeRadiusIsRefittedOnlyBeyondTheThreshold) {
  for (double push : {5.0, 15.0}) {
    Orbit scene({{"Fixed Radius", false}, {"Speed", 0}});
    auto game = Game::build(scene.s);
    Actor& moon = *game->actor(scene.moon);
    auto& orbit = game->script<Design_741_741_RotateAroundActorModified>(moon);
    moon.setX(234 + push);
    game->step();
    const double radius = push > 10 ? 30 + push : 30;
    EXPECT_EQ(orbit._Distance, radius) << push;
    EXPECT_NEAR(moon.getX(false), 208 + radius - 4, 1e-9) << push;
  }
}

// ---- kept on the screen ----

struct Edge {
  const char* what;
  double x, y, vx, vy;
  std::int32_t width;
  double expectedX, expectedY, expectedVx, expectedVy;
};

// The step's physics moves the actor (a tenth of its speed in pixels) before the
// behaviour's update corrects it.
TEST(CannotExitScreen, PushesBackAcrossEachEdgeAndStopsThatAxis) {
  const Edge rows[] = {
      {"inside", 100, 100, 3, 2, 16, 100.3, 100.2, 3, 2},
      {"on the left edge", -0.3, 100, 3, 2, 16, 0, 100.2, 3, 2},
      {"past the left edge", -5, 100, -3, 2, 16, 0, 100.2, 0, 2},
      {"past the bottom", 100, 230, 3, 2, 16, 100.3, 224, 3, 0},
      {"through a corner", 420, -4, 3, -2, 16, 411, 0, 0, 0},
      {"wider than the screen", -5, 100, 0, 0, 440, 427 - 440, 100, 0, 0},
  };
  for (const Edge& r : rows) {
    SceneBuilder s(1000, "Pits_1");
    s.actorType(1500).size(r.width, 16).group(2).ignoreGravity().behavior("scripts.Design_702_702_CannotExitScreen");
    auto p = s.place(1500, 100, 100);
    auto game = Game::build(s);
    Actor& a = *game->actor(p);
    EXPECT_TRUE(a.alwaysSimulates());
    a.setX(r.x);
    a.setY(r.y);
    a.setXVelocity(r.vx);
    a.setYVelocity(r.vy);
    game->step();
    EXPECT_NEAR(a.getX(false), r.expectedX, 1e-9) << r.what;
    EXPECT_NEAR(a.getY(false), r.expectedY, 1e-9) << r.what;
    EXPECT_EQ(a.getXVelocity(), r.expectedVx) << r.what;
    EXPECT_EQ(a.getYVelocity(), r.expectedVy) << r.what;
  }
}

}  // namespace
