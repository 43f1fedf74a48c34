// Riding moving platforms and the jump-through tiles that turn solid under the hero.
#include "HeroFixtures.h"
#include "scripts/heroes/PlatformRiding.h"
#include "zorbyne/models/actor/Collision.h"

namespace {

using namespace herotest;
using scripts::Design_257_257_zTileJumpthroughManager;
using scripts::Design_309_309_RidePlatforms;
using zorbyne::behavior::Script;
using zorbyne::models::actor::Collision;

constexpr std::int32_t PLATFORM = 1500;
constexpr std::int32_t TILE = 1501;

// A hero riding as the shipped hero would once a level switches the riding on: the
// riding first, then the movement.
struct RideScene {
  SceneBuilder s{1000, "Pits_1"};
  Placement hero, platform;
  RideScene() {
    s.gameAttribute("Costume_Equipped", "A");
    s.sounds({720, 721});
    s.actorType(590)
        .size(16, 16)
        .group(0)
        .animations(costumeAnimations())
        .behavior("scripts.Design_309_309_RidePlatforms",
                  {{"Left Key", "P1left"}, {"Right Key", "P1right"}, {"Jump Key", "P1jump"}}, "Ride Platforms")
        .behavior("scripts.Design_277_277_JumpandRunMovementmodified", shippedMovement(), MOVEMENT);
    s.actorType(PLATFORM).size(64, 16).body("kinematic").group(1);
    platform = s.place(PLATFORM, 80, 150);
    hero = s.place(590, 100, 134);
  }
};

struct Riding {
  RideScene scene;
  std::unique_ptr<Game> game;
  Actor *hero, *platform;
  Design_309_309_RidePlatforms* ride;
  explicit Riding(bool riding = true) {
    game.reset();
    game = Game::build(scene.s);
    hero = game->actor(scene.hero);
    platform = game->actor(scene.platform);
    ride = &game->script<Design_309_309_RidePlatforms>(*hero);
    // The rider's own side of the contact: the players' group, as in the shipped data.
    ride->_PlatformActorGroup = Script::getActorGroup(0);
    if (!riding) hero->disableBehavior("Ride Platforms");
    game->step(10);
  }
};

// The actors' updates run after the step's physics and contacts, so a rider takes the
// velocity its platform had in that step and keeps it through the next.
TEST(RidePlatforms, TheRiderTakesThePlatformsVelocityWhileNoControlIsHeld) {
  struct Row {
    double vx, vy;
  } rows[] = {{5, 0}, {-4, 5}, {0, 10}};
  for (const Row& row : rows) {
    Riding r;
    r.platform->setXVelocity(row.vx);
    r.platform->setYVelocity(row.vy);
    r.game->step(30);
    for (int i = 0; i < 10; ++i) {
      r.game->step();
      EXPECT_TRUE(r.ride->_OnPlatform);
      EXPECT_EQ(r.ride->_PlatformActor.get(), r.platform);
      EXPECT_EQ(r.hero->getXVelocity(), row.vx);
      EXPECT_EQ(r.hero->getYVelocity(), row.vy);
      EXPECT_NEAR(r.platform->getY(false) - r.hero->getY(false), 16, 0.1);
    }
  }
}

TEST(RidePlatforms, AHeldControlLetsTheRiderMoveByItself) {
  Riding r;
  r.platform->setXVelocity(5);
  r.game->step(5);
  r.game->press("P1left");
  r.game->step();
  EXPECT_DOUBLE_EQ(r.hero->getXVelocity(), -12);
  r.game->release("P1left");
  r.game->step(3);
  EXPECT_EQ(r.hero->getXVelocity(), 5);
  expectNoErrors(*r.game);
}

TEST(RidePlatforms, AGonePlatformIsStoodOnButNotFollowed) {
  Riding r;
  r.platform->setXVelocity(5);
  r.game->step(2);
  auto c = std::make_shared<Collision>();
  c->thisFromBottom = true;
  c->thisActor = r.hero;
  // Contacts on the side or on top, and contacts of another group, never count.
  r.ride->_HitPlatform = false;
  for (auto side : {&Collision::thisFromLeft, &Collision::thisFromTop, &Collision::thisFromRight}) {
    auto s = std::make_shared<Collision>();
    (*s).*side = true;
    s->thisActor = r.hero;
    r.ride->_event_ActorAny(s.get());
    EXPECT_FALSE(r.ride->_HitPlatform);
  }
  r.ride->_PlatformActorGroup = Script::getActorGroup(1);
  r.ride->_event_ActorAny(c.get());
  EXPECT_FALSE(r.ride->_HitPlatform);
  r.ride->_PlatformActorGroup = Script::getActorGroup(0);

  Script::recycleActor(r.platform);
  r.hero->setXVelocity(-3);
  r.ride->_HitPlatform = true;
  r.game->step();
  EXPECT_TRUE(r.ride->_OnPlatform);
  EXPECT_NE(r.hero->getXVelocity(), 5);
}

// A jump-through tile: "1" from the moment the hero's top is a tile height above the
// tile's, "0" below that line; any other animation is left alone.
struct JumpThrough {
  SceneBuilder s{1000, "Pits_1"};
  Placement hero, tile;
  explicit JumpThrough(bool withHero = true) {
    s.actorType(590).size(16, 16).group(0);
    s.actorType(TILE)
        .size(16, 16)
        .body("static")
        .sensor()
        .group(1)
        .animations({"0", "1", "Other"})
        .behavior("scripts.Design_257_257_zTileJumpthroughManager");
    tile = s.place(TILE, 100, 150);
    if (withHero) hero = s.place(590, 100, 60);
  }
};

TEST(JumpThroughTiles, TheTileIsSolidExactlyWhileTheHeroIsATileAbove) {
  struct Row {
    double heroY;
    const char *from, *expected;
  } rows[] = {{134, "0", "1"}, {133, "0", "1"}, {135, "0", "0"},         {135, "1", "0"},
              {134, "1", "1"}, {170, "1", "0"}, {100, "Other", "Other"}, {170, "Other", "Other"}};
  for (const Row& r : rows) {
    JumpThrough scene;
    auto game = Game::build(scene.s);
    Actor& hero = *game->actor(scene.hero);
    Actor& tile = *game->actor(scene.tile);
    EXPECT_EQ(game->script<Design_257_257_zTileJumpthroughManager>(tile)._Hero.get(), &hero);
    hero.setIgnoreGravity(true);
    hero.setY(r.heroY);
    tile.setAnimation(r.from);
    game->step();
    EXPECT_EQ(tile.getAnimation(), r.expected) << "hero y " << r.heroY << " from " << r.from;
  }
}

TEST(JumpThroughTiles, AHeroJumpingUpThroughTurnsItSolidAndDroppingBelowTurnsItBack) {
  JumpThrough scene;
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.hero);
  Actor& tile = *game->actor(scene.tile);
  hero.setIgnoreGravity(true);
  // From below, rising through the tile.
  hero.setY(190);
  hero.setYVelocity(-10);
  std::vector<std::pair<double, std::string>> seen;
  for (int i = 0; i < 80; ++i) {
    game->step();
    seen.emplace_back(hero.getY(), tile.getAnimation());
  }
  for (const auto& [y, animation] : seen) EXPECT_EQ(animation, tile.getY() >= y + 16 ? "1" : "0") << "hero y " << y;
  EXPECT_EQ(tile.getAnimation(), "1");
  // From above, falling past it.
  hero.setYVelocity(10);
  game->step(60);
  EXPECT_EQ(tile.getAnimation(), "0");
  expectNoErrors(*game);
}

TEST(JumpThroughTiles, WithoutAHeroTheTileRestsAfterOneReportedError) {
  JumpThrough scene(false);
  auto game = Game::build(scene.s);
  Actor& tile = *game->actor(scene.tile);
  tile.setAnimation("0");
  game->step(50);
  EXPECT_EQ(tile.getAnimation(), "0");
  EXPECT_EQ(game->errorsContaining("Null Object Reference"), 1u);
}

}  // namespace
