// The heroes that single levels place instead of the ordinary one: 669 and 663 that
// only end, 694 that turns gravity over, and 692 that runs and flaps by itself.
#include "HeroFixtures.h"
#include "scripts/heroes/HeroVariants.h"
#include "zorbyne/models/actor/Collision.h"

namespace {

using namespace herotest;
using scripts::ActorEvents_692;
using scripts::ActorEvents_694;
using scripts::DebrisHero;
using zorbyne::behavior::Script;
using zorbyne::models::actor::Collision;

// Ground on row 12 (top at y 192), the enemy saw 684 and the exit door 598 as the
// shipped content has them, and the debris.
struct VariantScene {
  SceneBuilder s{1000, "Pits_1"};
  Placement hero;
  // The script is looked up by a name made from the type number, such as scripts.ActorEvents_669.
  // A 16 px hero placed at y 176 stands on the ground at 192. Without the ground a hero can be set
  // below the bottom edge with no tile in its way.
  VariantScene(std::int32_t type, std::int32_t x, std::int32_t y, bool ground = true) {
    if (ground) s.tiles({"###########################"}, 12);
    s.actorType(type)
        .size(16, 16)
        .group(0)
        .animations({"Stand", "Flap_Right", "Flap_Left"})
        .behavior("scripts.ActorEvents_" + std::to_string(type));
    debrisTypes(s);
    s.actorType(684).size(16, 16).body("static").group(8);
    s.actorType(598).size(16, 24).body("static").sensor().group(4);
    s.actorType(714).size(8, 8).group(2).physicsMode(Actor::MINIMAL_PHYSICS).animations({"0", "1", "2", "3"});
    s.sounds({721, 736});
    hero = s.place(type, x, y);
  }
};

// One position and its outcome. The directions low to high hold for both kinds of piece, the last
// two fields give the speed range of the small ones. Rows where the hero lives leave them at 0, as
// the test skips the burst there.
struct EdgeDeath {
  const char* what;
  double x, y;
  bool dies;
  double low, high, smallSlowest, smallFastest;
};

// Measured on the scene (432 x 240): below its height, 8 past its left, beyond its
// width - 8; the top is no edge. Each death bursts eight large and five small pieces.
TEST(SceneBoundHeroes, LeavingTheSceneDiesInThirteenPiecesOnce) {
  // The limit itself is survived: the scene is 432 wide, so x 424 (432 - 8) lives and 425 dies. A
  // hero lost on the left bursts up and to the right (270 to 360), one lost on the right up and to
  // the left (180 to 270), so the pieces fly back into the scene.
  const EdgeDeath rows[] = {
      {"at the bottom", 100, 240, false, 0, 0, 0, 0}, {"below", 100, 241, true, -180, 0, 10, 20},
      {"at the left", -8, 100, false, 0, 0, 0, 0},    {"left", -9, 100, true, 270, 360, 30, 40},
      {"at the right", 424, 100, false, 0, 0, 0, 0},  {"right", 425, 100, true, 180, 270, 30, 40},
      {"above", 100, -100, false, 0, 0, 0, 0},
  };
  for (std::int32_t type : {669, 663, 694}) {
    for (const EdgeDeath& r : rows) {
      VariantScene scene(type, 100, 100, false);
      auto game = Game::build(scene.s);
      Actor& hero = *game->actor(scene.hero);
      EXPECT_TRUE(hero.alwaysSimulates());
      // Gravity would move the hero within the step and blur limits that are tested to one pixel.
      hero.setIgnoreGravity(true);
      hero.setX(r.x);
      hero.setY(r.y);
      // Read before the step, which may kill the hero. The small pieces of a hero at y 241 are
      // expected at 233, back inside the 240 high scene.
      const double top = hero.getY();
      game->step();
      const std::string what = std::to_string(type) + " " + r.what;
      EXPECT_EQ(hero.isAlive(), !r.dies) << what;
      EXPECT_EQ(count(game->shouts(), "game_over"), r.dies ? 1u : 0u) << what;
      EXPECT_EQ(game->actorsOfType(592).size(), r.dies ? 8u : 0u) << what;
      EXPECT_EQ(game->actorsOfType(596).size(), r.dies ? 5u : 0u) << what;
      if (!r.dies) continue;
      expectBurst(*game, 592, 0, 8, r.low, r.high);
      expectBurst(*game, 596, 0, 5, r.low, r.high, r.smallSlowest, r.smallFastest, false);
      if (std::string(r.what) == "below") EXPECT_EQ(game->actorsOfType(596).front()->getY(), top - 8) << what;
    }
  }
}

TEST(SceneBoundHeroes, AnEnemyKillsOnceAndTheDoorEndsTheLevelOnce) {
  for (std::int32_t type : {669, 663}) {
    VariantScene scene(type, 100, 176);
    scene.s.place(684, 116, 176);  // on the hero's right
    // A second saw one pixel behind the first, so that two contacts can come close together;
    // game_over must still be shouted once.
    scene.s.place(684, 117, 170);
    auto game = Game::build(scene.s);
    Actor& hero = *game->actor(scene.hero);
    for (int i = 0; i < 30 && hero.isAlive(); ++i) {
      // The speed is set again before each step because a contact or friction may take it away.
      // The limit of 30 steps ends the loop if no saw is ever touched.
      hero.setXVelocity(10);
      game->step();
    }
    EXPECT_FALSE(hero.isAlive());
    EXPECT_TRUE(game->script<DebrisHero>(hero)._GotHit);
    EXPECT_EQ(count(game->shouts(), "game_over"), 1u) << type;
    // The saws are on the right, so the pieces go up and to the left, away from them: -180 is left
    // and -90 is up.
    expectBurst(*game, 592, 0, 8, -180, -90);
    expectBurst(*game, 596, 0, 5, -180, -90, 10, 20, false);
    game.reset();

    // The hero's feet start at y 166, 2 px above the doors' top at 168, and both doors reach under
    // it. It drops into two contacts that must give one level_complete and no debris.
    VariantScene door(type, 100, 150);
    door.s.place(598, 100, 168);
    door.s.place(598, 104, 168);
    auto second = Game::build(door.s);
    Actor& walker = *second->actor(door.hero);
    for (int i = 0; i < 50 && walker.isAlive(); ++i) second->step();
    EXPECT_EQ(count(second->shouts(), "level_complete"), 1u) << type;
    EXPECT_TRUE(second->actorsOfType(592).empty());
    expectNoErrors(*second);
  }
}

TEST(GravityHero, TheJumpTurnsGravityAndTheHeroOverWhileItTouchesSomething) {
  VariantScene scene(694, 100, 176);
  auto game = Game::build(scene.s);
  Actor& hero = *game->actor(scene.hero);
  auto& s = game->script<ActorEvents_694>(hero);
  EXPECT_TRUE(s._GravityDown);
  game->step(10);
  ASSERT_TRUE(s._OnGround);
  game->press("P1jump");
  game->step(2);
  game->release("P1jump");
  EXPECT_FALSE(s._GravityDown);
  // The strength stays 120 and the sign turns; the y scale of -1 turns the picture over to match.
  EXPECT_EQ(Script::getGravity()->y, -120);
  EXPECT_EQ(hero.realScaleY, -1);
  // Within 100 ms the flag still holds: a second press switches straight back.
  game->press("P1jump");
  game->step();
  game->release("P1jump");
  EXPECT_TRUE(s._GravityDown);
  EXPECT_EQ(Script::getGravity()->y, 120);
  // 100 ms after the last switch the flag is cleared; in the air a press does nothing.
  hero.setY(60);
  // Keeps the hero at y 60, out of contact, while the 100 ms run out; a fall could land it and set
  // the flag again.
  hero.setIgnoreGravity(true);
  game->step(10);
  EXPECT_FALSE(s._OnGround);
  game->press("P1jump");
  game->step();
  EXPECT_TRUE(s._GravityDown);
  EXPECT_EQ(Script::getGravity()->y, 120);
  // A ceiling counts as ground too.
  auto ceiling = std::make_shared<Collision>();
  // The handler is called by hand with a collision that has just this field set, which spares
  // building a ceiling for the hero to hit.
  ceiling->thisFromTop = true;
  s._event_GravityLevelCollisions(ceiling.get());
  EXPECT_TRUE(s._OnGround);
  expectNoErrors(*game);
}

// ---- 692 ----

struct Flapper {
  VariantScene scene{692, 100, 176};
  std::unique_ptr<Game> game;
  // Both pointers lead into the game and are valid as long as it lives.
  Actor* hero;
  ActorEvents_692* s;
  // The two signs are placed because the arrival hides them. The saws stand 24 px ahead of the
  // hero's right side (116 to 140). The game is built last, so that the placements are in the
  // scene by then.
  explicit Flapper(bool enemies = false) {
    scene.s.actorType(625).size(8, 8).group(2).body("static");
    scene.s.actorType(627).size(8, 8).group(2).body("static");
    scene.s.place(625, 20, 20);
    scene.s.place(627, 40, 20);
    if (enemies) {
      scene.s.place(684, 140, 176);
      scene.s.place(684, 141, 170);
    }
    game.reset();
    game = Game::build(scene.s);
    hero = game->actor(scene.hero);
    s = &game->script<ActorEvents_692>(*hero);
  }
};

TEST(FlappingHero, AppearsHiddenThenWaitsForTheFirstInput) {
  Flapper f;
  EXPECT_EQ(f.s->_Direction, "Right");
  EXPECT_EQ(f.s->_MaximumRunningSpeed, 7);
  EXPECT_EQ(f.s->_JumpingForce, 24);
  EXPECT_FALSE(f.hero->drawActor);
  f.game->step(3);
  EXPECT_EQ(f.game->soundsOn(1), std::vector<std::int32_t>{736});
  EXPECT_EQ(animations(*f.game, 714).size(), 8u);
  for (std::int32_t sign : {625, 627}) EXPECT_FALSE(f.game->first(sign).drawActor);
  f.game->step(37);  // 400 ms
  // The arrival is still running, so this press is dropped and not kept for later: the hero is
  // still not started once the arrival has ended.
  f.game->press("Action1");
  f.game->step();
  f.game->release("Action1");
  EXPECT_FALSE(f.s->_Started);
  f.game->step(19);  // 600 ms
  EXPECT_TRUE(f.hero->drawActor);
  EXPECT_TRUE(f.s->_BodyPrecursorFinished);
  EXPECT_DOUBLE_EQ(f.hero->getX(false), 100);
  // A mouse press must be below the screen's y 180 (the pointer is read in a step).
  f.game->mouseMove(100, 180);
  f.game->step();
  f.game->mouseDown();
  f.game->step();
  f.game->mouseUp();
  EXPECT_FALSE(f.s->_Started);
  f.game->mouseMove(100, 181);
  f.game->step();
  f.game->mouseDown();
  f.game->step();
  EXPECT_TRUE(f.s->_Started);
  // Running right at its cap, facing its way.
  f.game->step(20);
  EXPECT_DOUBLE_EQ(f.hero->getXVelocity(), 7);
  EXPECT_EQ(f.hero->getAnimation(), "Flap_Right");
  expectNoErrors(*f.game);
}

TEST(FlappingHero, FlapsFromAStandstillAndCapsItsFall) {
  Flapper f;
  // Setting both flags by hand skips the 600 ms arrival and the wait for an input.
  f.s->_BodyPrecursorFinished = true;
  f.s->_Started = true;
  f.s->_Direction = "left";  // not a direction: no push
  f.hero->setIgnoreGravity(true);
  f.hero->setY(80);
  f.hero->setYVelocity(35);
  f.game->step();
  EXPECT_EQ(f.hero->getYVelocity(), 30);
  EXPECT_EQ(f.hero->getXVelocity(), 0);
  EXPECT_EQ(f.hero->getAnimation(), "Stand");
  f.hero->setYVelocity(29);
  f.game->step();
  EXPECT_EQ(f.hero->getYVelocity(), 29);
  for (const char* jump : {"P1jump", "P0jump"}) {
    f.hero->setYVelocity(12);
    f.game->press(jump);
    f.game->step();
    f.game->release(jump);
    // The fall is stopped before the push: from a speed of 12 the result is -24 / mass and not 12
    // - 24 / mass, so a flap lifts the same however fast the hero was falling.
    EXPECT_NEAR(f.hero->getYVelocity(), -24 / f.hero->getMass(), 1e-9) << jump;
    EXPECT_FALSE(f.s->_OnGround);
  }
  EXPECT_EQ(f.game->soundsOn(7), (std::vector<std::int32_t>{721, 721}));
  // A run cap of 3 keeps the sign.
  f.s->_MaximumRunningSpeed = 3;
  f.hero->setXVelocity(-5);
  f.game->step();
  EXPECT_EQ(f.hero->getXVelocity(), -3);
  // The animation follows the sign of the x speed, since _Direction holds no usable value here; at
  // speed 0 it was Stand.
  EXPECT_EQ(f.hero->getAnimation(), "Flap_Left");
}

struct TouchRow {
  double x, y;
  const char* pressed;  // null for none
};

TEST(FlappingHero, TheTouchPadPressesAndReleasesTheControls) {
  // At y 200 the x position picks the control, with a gap at 205 that presses nothing. At y 150
  // the jump side does not react.
  const TouchRow begins[] = {
      {100, 200, "P1left"}, {150, 200, "P1right"}, {205, 200, nullptr}, {300, 200, "P1jump"}, {300, 150, nullptr}};
  for (const TouchRow& t : begins) {
    Flapper f;
    // No step follows, so the touch has to set the control at once. The other two controls must
    // stay up.
    f.game->touchBegin(1, t.x, t.y);
    for (const char* control : {"P1left", "P1right", "P1jump"})
      EXPECT_EQ(Script::isKeyDown(control), t.pressed && std::string(t.pressed) == control) << t.x << ", " << t.y;
  }
  Flapper f;
  for (const char* control : {"P1left", "P1right", "P1jump"}) Script::simulateKeyPress(control);
  f.game->touchEnd(1, 50, 60);
  EXPECT_TRUE(Script::isKeyDown("P1left"));
  // Lifting a finger at x 50 lets go of both run controls, whichever it had pressed, but not of
  // the jump. At y 60 P1left stayed down; y 70 is low enough.
  f.game->touchEnd(1, 50, 70);
  EXPECT_FALSE(Script::isKeyDown("P1left"));
  EXPECT_FALSE(Script::isKeyDown("P1right"));
  EXPECT_TRUE(Script::isKeyDown("P1jump"));
  f.game->touchEnd(1, 300, 70);
  EXPECT_FALSE(Script::isKeyDown("P1jump"));
}

TEST(FlappingHero, LeavingTheScreenOrAnEnemyDiesOnce) {
  // The right limit is nearer than for the other heroes: 420 already dies here, where they live up
  // to 424. The hero has not been started in these rows, so its edges kill before the first input
  // too.
  struct Row {
    double x, y;
    bool dies;
  } rows[] = {{100, 240, false}, {100, 241, true},  {-8, 100, false},
              {-9, 100, true},   {419, 100, false}, {420, 100, true}};
  for (const Row& r : rows) {
    Flapper f;
    f.hero->setIgnoreGravity(true);
    f.hero->setX(r.x);
    f.hero->setY(r.y);
    f.game->step();
    EXPECT_EQ(f.hero->isAlive(), !r.dies) << r.x << ", " << r.y;
    EXPECT_EQ(count(f.game->shouts(), "game_over"), r.dies ? 1u : 0u) << r.x << ", " << r.y;
    EXPECT_EQ(f.game->actorsOfType(596).size(), r.dies ? 5u : 0u);
  }
  // Running into two enemies on its right: one death, every piece up and left.
  Flapper f(true);
  f.s->_BodyPrecursorFinished = true;
  f.s->_Started = true;
  for (int i = 0; i < 60 && f.hero->isAlive(); ++i) f.game->step();
  EXPECT_FALSE(f.hero->isAlive());
  EXPECT_TRUE(f.s->_GotHit);
  EXPECT_EQ(count(f.game->shouts(), "game_over"), 1u);
  expectBurst(*f.game, 592, 0, 8, -180, -90);
  expectBurst(*f.game, 596, 0, 5, -180, -90, 10, 20, false);
}

}  // namespace
