// The small behaviours: facing the way of motion, explosion smoke, the empty hero
// manager, the fake tile and its recolouring, and the back-and-forth patrol.
#include <cmath>

#include "HeroFixtures.h"
#include "scripts/heroes/SmallBehaviours.h"
#include "zorbyne/behavior/ScriptImages.h"

namespace {

using namespace herotest;
using scripts::Design_381_381_BackandForthHorizontally;
using scripts::Design_416_416_FakeTileManager;
using scripts::Design_573_573_FaceDirectionofMotion;
using scripts::Design_626_626_SplosionSmokeManager;
using zorbyne::behavior::Script;
using zorbyne::behavior::ScriptImages;
using zorbyne::models::actor::Collision;

constexpr double DEG = 0.01745329251994278;

// A free-turning actor without gravity and without anything to touch.
std::pair<std::unique_ptr<Game>, Actor*> floatingWith(const std::string& behaviour, Values values = {},
                                                      bool withHeroManager = false) {
  SceneBuilder s(1000, "Pits_1");
  auto& type = s.actorType(1500).size(8, 8).group(2).ignoreGravity().fixedRotation(false).behavior(behaviour, values);
  if (withHeroManager) type.behavior("scripts.Design_244_244_zHeroManager");
  auto p = s.place(1500, 100, 100);
  auto game = Game::build(s);
  Actor* a = game->actor(p);
  return {std::move(game), a};
}

struct Facing {
  double threshold, vx, vy;
  bool turns;
  double degrees;
};

TEST(FaceDirectionOfMotion, TurnsAlongTheMotionAboveTheThreshold) {
  // Facing -90 (the art points up): moving right gives 90 degrees, down 180.
  const Facing rows[] = {{1, 5, 0, true, 90},  {1, 0, 5, true, 180}, {1, -3, -3, true, -135 + 90}, {1, 1, 0, false, 0},
                         {1, 0, -1, false, 0}, {0, 0, 0, false, 0},  {0, 0.01, 0, true, 90}};
  for (const Facing& r : rows) {
    auto [game, a] =
        floatingWith("scripts.Design_573_573_FaceDirectionofMotion", {{"Idle Threshold", r.threshold}}, true);
    a->setAngle(0.5);
    a->setAngularVelocity(3);
    a->setXVelocity(r.vx);
    a->setYVelocity(r.vy);
    game->step();
    const std::string what = std::to_string(r.vx) + ", " + std::to_string(r.vy);
    if (r.turns) {
      EXPECT_NEAR(a->getAngle(), r.degrees * DEG, 1e-9) << what;
    } else {
      // Idle: the turning stops where the step's physics left the angle.
      EXPECT_EQ(a->getAngularVelocity(), 0) << what;
      EXPECT_NEAR(a->getAngle(), 0.5 + 3 * 0.01, 1e-9) << what;
    }
    expectNoErrors(*game);
  }
}

TEST(SplosionSmoke, KillRecyclesTheSmokeUnlessItMustStay) {
  for (bool doNotKill : {false, true}) {
    auto [game, a] = floatingWith("scripts.Design_626_626_SplosionSmokeManager", {{"Do_Not_Kill", doNotKill}});
    a->shout("_customEvent_kill", nullptr);
    a->shout("_customEvent_kill", nullptr);
    EXPECT_EQ(a->isAlive(), doNotKill);
  }
  // A disabled behaviour does not hear the shout.
  auto [game, a] = floatingWith("scripts.Design_626_626_SplosionSmokeManager");
  a->disableBehavior("Design_626_626_SplosionSmokeManager");
  a->shout("_customEvent_kill", nullptr);
  EXPECT_TRUE(a->isAlive());
  expectNoErrors(*game);
}

// ---- the fake tile ----

constexpr std::uint32_t GREY = 0xFF636363;
constexpr std::uint32_t WORLD = 0xFFC81E28;  // (200, 30, 40)

struct FakeTiles {
  SceneBuilder s{1000, "Pits_1"};
  Placement first, second;
  explicit FakeTiles(bool withColour = true) {
    if (withColour) {
      s.gameAttribute("Color_R", 200.9);
      s.gameAttribute("Color_G", 30.2);
      s.gameAttribute("Color_B", 40.7);
    }
    s.actorType(1500)
        .size(4, 4)
        .body("static")
        .group(1)
        .animations({"Default", "Live", "Other"})
        .behavior("scripts.Design_416_416_FakeTileManager");
    first = s.place(1500, 100, 100);
    second = s.place(1500, 140, 100);
  }
};

std::uint32_t pixelOf(const std::shared_ptr<platform::bitmap::BitmapData>& picture) {
  return picture->getPixel32(1, 1);
}

// The type's frame starts grey, as the art is drawn.
void paintTypeGrey(Actor& tile) { ScriptImages::fillImage(ScriptImages::getImageForActor(&tile), 0x636363); }

TEST(FakeTile, TurnsTheGreyIntoTheWorldColourAfter100ms) {
  FakeTiles scene;
  auto game = Game::build(scene.s);
  Actor& tile = *game->actor(scene.first);
  EXPECT_EQ(tile.getAnimation(), "Live");
  EXPECT_TRUE(tile.alwaysSimulates());
  paintTypeGrey(tile);
  auto& script = game->script<Design_416_416_FakeTileManager>(tile);
  EXPECT_EQ(script._ImageOfSelf.picture(), ScriptImages::getImageForActor(&tile));
  game->step(9);
  EXPECT_EQ(pixelOf(script._ImageOfSelf.picture()), GREY);
  game->step();
  // The colour attributes are cut to whole numbers.
  EXPECT_EQ(pixelOf(script._ImageOfSelf.picture()), WORLD);
  expectNoErrors(*game);
  game.reset();

  FakeTiles black(false);
  auto second = Game::build(black.s);
  Actor& other = *second->actor(black.first);
  paintTypeGrey(other);
  second->step(10);
  EXPECT_EQ(pixelOf(ScriptImages::getImageForActor(&other)), 0xFF000000u);
}

// The grey of a colour reset goes over the tile's own copy of its picture: the frame
// the other tiles of the type share keeps the world colour, now and for tiles made
// later in the run.
TEST(FakeTile, AColourResetGreysThisTileAlone) {
  FakeTiles scene;
  auto game = Game::build(scene.s);
  Actor& first = *game->actor(scene.first);
  Actor& second = *game->actor(scene.second);
  paintTypeGrey(first);
  game->step(10);
  const auto shared = ScriptImages::getImageForActor(&second);
  ASSERT_EQ(ScriptImages::getImageForActor(&first), shared);
  ASSERT_EQ(pixelOf(shared), WORLD);

  first.shout("_customEvent_color_reset", nullptr);
  auto& script = game->script<Design_416_416_FakeTileManager>(first);
  const auto own = ScriptImages::getImageForActor(&first);
  EXPECT_NE(own, shared);
  EXPECT_EQ(script._ImageOfSelf.picture(), own);
  for (std::int32_t y = 0; y < own->height(); ++y)
    for (std::int32_t x = 0; x < own->width(); ++x) EXPECT_EQ(own->getPixel32(x, y), GREY);
  EXPECT_EQ(pixelOf(shared), WORLD);
  EXPECT_EQ(pixelOf(ScriptImages::getImageForActor(&second)), WORLD);
  Actor* later = Script::createRecycledActor(Script::getActorType(1500), 200, 100, Script::FRONT);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(pixelOf(ScriptImages::getImageForActor(later)), WORLD);
  expectNoErrors(*game);
}

TEST(FakeTile, AResetBeforeTheColourComesIsColouredAfterAll) {
  FakeTiles scene;
  auto game = Game::build(scene.s);
  Actor& tile = *game->actor(scene.first);
  paintTypeGrey(tile);
  game->step(3);
  // Shown in another animation at the time: that animation's frame is filled.
  tile.setAnimation("Other");
  tile.shout("_customEvent_color_reset", nullptr);
  auto& script = game->script<Design_416_416_FakeTileManager>(tile);
  EXPECT_EQ(pixelOf(script._ImageOfSelf.picture()), GREY);
  game->step(7);
  EXPECT_EQ(pixelOf(script._ImageOfSelf.picture()), WORLD);
}

// ---- back and forth ----

struct Patrol {
  std::unique_ptr<Game> game;
  Actor* a;
  Design_381_381_BackandForthHorizontally* p;
  explicit Patrol(Values values = {}) {
    auto made = floatingWith("scripts.Design_381_381_BackandForthHorizontally", std::move(values));
    game = std::move(made.first);
    a = made.second;
    p = &game->script<Design_381_381_BackandForthHorizontally>(*a);
  }
};

TEST(BackAndForth, TurnsBeyondTheEndsOfItsRange) {
  Patrol still;
  // The range around the starting centre 104, standing by default.
  EXPECT_EQ(still.p->_Start, 4);
  EXPECT_EQ(still.p->_End, 204);
  still.game->step(5);
  EXPECT_EQ(still.a->getXVelocity(), 0);
  still.game.reset();

  Patrol patrol({{"Initial Direction", 1}, {"Speed", 10}, {"Distance Left", 20}, {"Distance Right", 20}});
  EXPECT_EQ(patrol.a->getXVelocity(), 10);
  // Exactly on an end is inside.
  patrol.a->setX(124 - 4);
  patrol.a->setXVelocity(0);
  patrol.game->step();
  EXPECT_EQ(patrol.a->getXVelocity(), 0);
  patrol.a->setXVelocity(10);  // a pixel a step
  patrol.game->step();
  EXPECT_EQ(patrol.a->getXVelocity(), -10);
  // Pushed past the left end while moving left: set going right every step until back.
  patrol.a->setX(70);
  for (int i = 0; i < 3; ++i) {
    patrol.a->setXVelocity(-3);
    patrol.game->step();
    EXPECT_EQ(patrol.a->getXVelocity(), 10);
  }
  expectNoErrors(*patrol.game);
}

TEST(BackAndForth, SideContactsTurnItAwayUnlessTurnedOff) {
  Patrol patrol({{"Speed", 10}});
  auto both = std::make_shared<Collision>();
  both->thisFromLeft = true;
  both->thisFromRight = true;
  patrol.p->_event_ActorAny(both.get());
  EXPECT_EQ(patrol.a->getXVelocity(), -10);
  auto left = std::make_shared<Collision>();
  left->thisFromLeft = true;
  patrol.p->_event_ActorAny(left.get());
  EXPECT_EQ(patrol.a->getXVelocity(), 10);
  auto top = std::make_shared<Collision>();
  top->thisFromTop = true;
  patrol.a->setXVelocity(3);
  patrol.p->_event_ActorAny(top.get());
  EXPECT_EQ(patrol.a->getXVelocity(), 3);
  patrol.p->_ChangeDirectiononCollision = false;
  patrol.p->_event_ActorAny(left.get());
  EXPECT_EQ(patrol.a->getXVelocity(), 3);
}

}  // namespace
