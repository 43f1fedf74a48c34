// The shattering hazards, the turret, the projectile and the spawner.
#include <cmath>

#include "runtime/Convert.h"
#include "scripts/objects/ObjectTestKit.h"
#include "scripts/objects/Shooters.h"

namespace {

using namespace objtest;

std::int32_t whole(double v) { return runtime::truncToInt32(v); }

// No gravity; hazards of group 8 meet terrain, "Actors", players and group 4.
struct ShooterScene : ObjectScene {
  explicit ShooterScene(const std::string& name = "Kit_Level") : ObjectScene(name) {
    registerStandIns();
    s.gravity(0, 0);
    s.group(4, "Doors").group(8, "Enemies");
    s.collide(0, 1).collide(0, 8).collide(3, 1).collide(8, 1).collide(8, 3).collide(8, 4);
    for (std::int32_t hazard : {863, 869, 704})
      s.actorType(hazard)
          .size(16, 16)
          .group(8)
          .sensor()
          .animations(hazard == 863 ? std::vector<std::string>{"A", "No_Collisions"}
                                    : std::vector<std::string>{"Default"})
          .behavior("scripts.ActorEvents_" + std::to_string(hazard));
    s.actorType(869).size(8, 8);
    s.actorType(704).size(8, 8);
    for (std::int32_t piece : {865, 873}) s.actorType(piece).size(4, 4).group(2).ignoreGravity().sensor();
    s.sounds({566});
  }
};

// The three pieces of a burst at the hazard's centre (xc, yc): x from 16 left of it,
// y from 16 above it to `lowest` above it.
void expectDebris(Game& g, double xc, double yc, double lowest) {
  auto pieces = g.actorsOfType(865);
  ASSERT_EQ(pieces.size(), 3u);
  for (Actor* p : pieces) {
    EXPECT_GE(p->getX(), whole(xc - 16));
    EXPECT_LE(p->getX(), whole(xc));
    EXPECT_GE(p->getY(), whole(yc - 16));
    EXPECT_LE(p->getY(), whole(yc - lowest));
  }
}

// Steps until the hazard has burst; its centre just before it jumped away.
int untilBurst(Game& g, Actor& hazard, double jump, double& xc, double& yc) {
  for (int k = 1; k <= 200; ++k) {
    g.step();
    if (hazard.getX() > 900) {
      xc = hazard.getXCenter() - jump;
      yc = hazard.getYCenter();
      return k;
    }
  }
  return -1;
}

TEST(ShatteringHazards, AFallingHazardBurstsOnceOnTerrainWithAShakeAndASound) {
  ShooterScene scene;
  Placement p = scene.s.place(863, 100, 150);
  auto game = Game::build(scene.s);
  Actor& hazard = *game->actor(p);
  hazard.setYVelocity(20);
  double xc = 0, yc = 0;
  ASSERT_GT(untilBurst(*game, hazard, 5000, xc, yc), 0);
  EXPECT_EQ(hazard.getXVelocity(), 0);
  EXPECT_EQ(hazard.getYVelocity(), 0);
  EXPECT_TRUE(runtime::toBool(behaviorOf(hazard, "ActorEvents_863").getFieldByName("_GotHit")));
  expectDebris(*game, xc, yc, 8);
  ASSERT_EQ(game->shakes().size(), 1u);
  EXPECT_EQ(game->shakes()[0].intensity, 0.005);
  EXPECT_EQ(game->shakes()[0].ms, 250);
  EXPECT_EQ(game->soundsOn(5), std::vector<std::int32_t>{566});
  // A burst hazard is never removed by its own script.
  game->step(20);
  EXPECT_NE(game->actor(p), nullptr);
  EXPECT_EQ(game->actorsOfType(865).size(), 3u);
  expectNoErrors(*game);
}

TEST(ShatteringHazards, OnAPlayerTheBurstIsSilentAndJumpsLess) {
  ShooterScene scene;
  Placement p = scene.s.place(863, 100, 120);
  scene.s.place(590, 100, 176);
  auto game = Game::build(scene.s);
  Actor& hazard = *game->actor(p);
  hazard.setYVelocity(20);
  double xc = 0, yc = 0;
  ASSERT_GT(untilBurst(*game, hazard, 1000, xc, yc), 0);
  EXPECT_LT(hazard.getX(), 2000);
  expectDebris(*game, xc, yc, 0);
  EXPECT_TRUE(game->shakes().empty());
  EXPECT_TRUE(game->sounds().empty());
}

TEST(ShatteringHazards, AFallingHazardTrailsOnlyWhileItFallsBelowTheTopOfTheScene) {
  struct Case {
    std::int32_t y;
    double vy;
    bool trails;
  };
  const Case cases[] = {{20, 1, true}, {20, 0, false}, {-16, 0.01, false}, {-15, 0.01, true}};
  for (const Case& c : cases) {
    ShooterScene scene;
    Placement p = scene.s.place(863, 100, c.y);
    auto game = Game::build(scene.s);
    Actor& hazard = *game->actor(p);
    hazard.setYVelocity(c.vy);
    game->step(200);
    auto trail = game->actorsOfType(873);
    if (!c.trails) {
      EXPECT_TRUE(trail.empty()) << c.y << " " << c.vy;
      continue;
    }
    // Started 100 to 300 ms after creation, then every 300 to 400 ms.
    EXPECT_GE(trail.size(), 5u) << c.y;
    EXPECT_LE(trail.size(), 7u) << c.y;
    for (Actor* t : trail) EXPECT_EQ(t->getLayerName(), "Back");
  }
}

TEST(TurretBullet, HiddenFor100msThenPuffsAtItsBackEdgeAndGoesFarOutside) {
  ShooterScene scene;
  scene.s.actorType(700).size(16, 16).body("static").group(3);
  scene.s.place(700, 200, 96);
  auto game = Game::build(scene.s);
  Actor& bullet = *Script::createRecycledActor(Script::getActorType(869), 100, 100, 0);
  Actor& still = *Script::createRecycledActor(Script::getActorType(869), 300, 40, 0);
  bullet.setXVelocity(10);
  EXPECT_FALSE(bullet.drawActor);
  game->step(9);
  EXPECT_FALSE(bullet.drawActor);
  EXPECT_TRUE(game->actorsOfType(873).empty());
  game->step();
  EXPECT_TRUE(bullet.drawActor);
  // Five at the bullet's left edge, five at the still one's right edge.
  auto puffs = game->actorsOfType(873);
  ASSERT_EQ(puffs.size(), 10u);
  int atStillRight = 0;
  for (Actor* t : puffs) atStillRight += t->getX() == still.getX() + still.getWidth();
  EXPECT_EQ(atStillRight, 5);
  // It reaches the "Actors" block and bursts; its own update, after its contacts,
  // finds it beyond 5000 and takes it back in the same step.
  int k = 0;
  while (!bullet.recycled && ++k < 200) game->step();
  ASSERT_LT(k, 200);
  EXPECT_EQ(game->soundsOn(5), std::vector<std::int32_t>{566});
  EXPECT_EQ(game->actorsOfType(865).size(), 3u);
  // Exactly at a bound it stays.
  still.setX(5000);
  game->step();
  EXPECT_FALSE(still.recycled);
  still.setX(-1001);
  game->step();
  EXPECT_TRUE(still.recycled);
  expectNoErrors(*game);
}

TEST(TurretBullet, ALeavingOrCompletedLevelTakesItBackAtOnce) {
  for (const char* flag : {"_TransitioningScenes", "_LevelComplete"}) {
    ShooterScene scene;
    scene.s.behavior("scripts.SceneManagerStandIn", {}, "Scene_Manager");
    auto game = Game::build(scene.s);
    game->sceneScript<scripts::SceneManagerStandIn>().setFieldByName(flag, true);
    Actor& bullet = *Script::createRecycledActor(Script::getActorType(869), 100, 100, 0);
    EXPECT_TRUE(bullet.recycled) << flag;
    game->step(20);
    EXPECT_TRUE(game->actorsOfType(873).empty());
    expectNoErrors(*game);
  }
}

// A scene behaviour of that name without the flags is another class: the bullet's
// set-up stops there, with the error logged, and the bullet stays hidden.
class NotAManager : public scripts::SceneBase {
  GAME_SCENE_SCRIPT(NotAManager)
};

TEST(TurretBullet, AnotherClassUnderTheManagersNameStopsItsSetUp) {
  runtime::Registry::global().addAll<NotAManager>();
  ShooterScene scene;
  scene.s.behavior("scripts.NotAManager", {}, "Scene_Manager");
  auto game = Game::build(scene.s);
  Actor& bullet = *Script::createRecycledActor(Script::getActorType(869), 100, 100, 0);
  game->step(20);
  EXPECT_FALSE(bullet.drawActor);
  EXPECT_EQ(game->errorsContaining("Invalid Cast"), 1u);
}

TEST(Turret, NotesABulletsTouchFor250ms) {
  ShooterScene scene;
  scene.s.actorType(871).size(16, 16).body("static").group(4).behavior("scripts.ActorEvents_871");
  Placement turret = scene.s.place(871, 100, 100);
  scene.s.place(590, 100, 176);
  auto game = Game::build(scene.s);
  Script& script = behaviorOf(*game->actor(turret), "ActorEvents_871");
  game->step(5);
  EXPECT_FALSE(runtime::toBool(script.getFieldByName("_FiredBullet")));
  // Two bullets fired through it at once.
  for (int k = 0; k < 2; ++k) Script::createRecycledActor(Script::getActorType(869), 104, 104, 0)->setXVelocity(40);
  game->step();
  EXPECT_TRUE(runtime::toBool(script.getFieldByName("_FiredBullet")));
  game->step(24);
  EXPECT_TRUE(runtime::toBool(script.getFieldByName("_FiredBullet")));
  game->step();
  EXPECT_FALSE(runtime::toBool(script.getFieldByName("_FiredBullet")));
  expectNoErrors(*game);
}

TEST(Projectile, GoesAfterTheOneHeroAndAtOnceOnTerrain) {
  ShooterScene scene;
  scene.s.actorType(800).size(16, 16).group(0).fixedRotation();
  Placement onHero = scene.s.place(704, 100, 180);
  Placement onOther = scene.s.place(704, 200, 180);
  scene.s.place(590, 100, 176);
  scene.s.place(800, 200, 176);
  Placement onGround = scene.s.place(704, 300, 188);
  auto game = Game::build(scene.s);
  game->step();
  EXPECT_NE(game->actor(onHero), nullptr);
  EXPECT_EQ(game->actor(onGround), nullptr);
  game->step();
  EXPECT_EQ(game->actor(onHero), nullptr);
  game->step(5);
  EXPECT_NE(game->actor(onOther), nullptr);
  expectNoErrors(*game);
}

// ---- spawner ----

struct SpawnerScene : ShooterScene {
  Placement spawner, hero;
  SpawnerScene(std::int32_t heroX, bool manager = true) {
    s.actorType(702).size(16, 16).body("static").group(3).behavior("scripts.ActorEvents_702");
    if (manager) s.behavior("scripts.SceneManagerStandIn", {}, "Scene_Manager");
    spawner = s.place(702, 200, 100);
    hero = s.place(590, heroX, 176);
  }
};

TEST(Spawner, FiresEvery2sAtTheHeroOncePlayHasBegun) {
  SpawnerScene scene(100);
  auto game = Game::build(scene.s);
  auto& manager = game->sceneScript<scripts::SceneManagerStandIn>();
  game->step(300);
  EXPECT_TRUE(game->actorsOfType(704).empty());
  // Play begins at 3000 ms: the check at 3250 ms starts it, the mark at 4000 ms fires.
  manager._GameStarted = true;
  game->step(99);
  EXPECT_TRUE(game->actorsOfType(704).empty());
  game->step();
  auto shots = game->actorsOfType(704);
  ASSERT_EQ(shots.size(), 1u);
  // Made at (200, 102), then one step of 10 units a second to the left.
  EXPECT_EQ(shots[0]->getX(), 199);
  EXPECT_EQ(shots[0]->getY(), 102);
  EXPECT_EQ(shots[0]->getXVelocity(), -10);
  game->step(200);
  EXPECT_EQ(game->actorsOfType(704).size(), 2u);
  // A hero that is gone is never replaced.
  Script::recycleActor(game->actor(scene.hero));
  game->step(400);
  EXPECT_EQ(game->actorsOfType(704).size(), 2u);
  expectNoErrors(*game);
}

TEST(Spawner, AHeroRightBelowItIsShotAtToTheRightAndNoManagerMeansNoFire) {
  {
    SpawnerScene scene(200);
    auto game = Game::build(scene.s);
    game->sceneScript<scripts::SceneManagerStandIn>()._GameStarted = true;
    game->step(200);
    auto shots = game->actorsOfType(704);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->getXVelocity(), 10);
  }
  {
    SpawnerScene scene(100, false);
    auto game = Game::build(scene.s);
    game->step(450);
    EXPECT_TRUE(game->actorsOfType(704).empty());
    expectNoErrors(*game);
  }
}

}  // namespace
