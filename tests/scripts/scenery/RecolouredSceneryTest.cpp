// The recoloured scenery, the scenery that only holds its image, and the debris pieces
// of the bursts.
#include "scripts/objects/ObjectTestKit.h"
#include "scripts/scenery/RecolouredScenery.h"

namespace scripts {

// Stands in for the behaviour that answers a piece's "kill" by taking its actor back.
class KillStandIn : public ActorBase {
  GAME_ACTOR_SCRIPT(KillStandIn)
  void _customEvent_kill() { recycleActor(&self()); }
  SKV_METHOD(_customEvent_kill);
};

}  // namespace scripts

namespace {

using namespace objtest;

const std::vector<std::string> DEFAULT{"Default"};

TEST(RecolouredScenery, EachClassColoursAfterItsDelayAndGreysOnReset) {
  Recolouring rows[] = {
      {609, DEFAULT, 100, DEFAULT, 10, DEFAULT, "Default", "Default", "kinematic", 8},
      {682, DEFAULT, 10, DEFAULT, 10, DEFAULT, "Default", "Default"},
      {824, DEFAULT, 100, DEFAULT, 10, DEFAULT, "Default", "Default"},
      {846, DEFAULT, 100, DEFAULT, 10, DEFAULT, "Default", "Default"},
      {859, DEFAULT, 10, DEFAULT, 10, DEFAULT, "Default", "Default"},
      {1080, DEFAULT, 100, DEFAULT, 10, DEFAULT, "Default", "Default"},
      {1082, DEFAULT, 100, DEFAULT, 10, DEFAULT, "Default", "Default"},
      {865, DEFAULT, 10, DEFAULT, 10, DEFAULT, "Default", "Default", "dynamic", 2},
      {873, DEFAULT, 100, DEFAULT, 10, DEFAULT, "Default", "Default", "dynamic", 2},
  };
  for (const Recolouring& r : rows) checkRecolouring(r);
  // The scenery that only holds its image keeps it as it is.
  for (std::int32_t type : {600, 645, 647, 649, 651, 653, 655, 657, 877, 879})
    checkRecolouring({type, DEFAULT, 100, {}, 0, {}, "Default", "Default", "kinematic", 1});
}

TEST(RecolouredScenery, HiddenAndAlwaysSimulatedMembers) {
  ObjectScene scene;
  for (std::int32_t type : {609, 682, 846})
    scene.s.actorType(type).size(16, 16).body("static").group(3).behavior("scripts.ActorEvents_" +
                                                                          std::to_string(type));
  Placement spikes = scene.s.place(609, 10, 10), bush = scene.s.place(682, 40, 10), hidden = scene.s.place(846, 70, 10);
  auto game = Game::build(scene.s);
  EXPECT_TRUE(game->actor(spikes)->alwaysSimulates());
  EXPECT_FALSE(game->actor(bush)->alwaysSimulates());
  EXPECT_FALSE(game->actor(hidden)->drawActor);
  game->step(20);
  EXPECT_FALSE(game->actor(hidden)->drawActor);
  EXPECT_TRUE(game->actor(spikes)->drawActor);
  expectNoErrors(*game);
}

// A piece of each kind, with a behaviour that answers "kill".
struct DebrisScene : ObjectScene {
  Placement burst, trail;
  DebrisScene() {
    runtime::Registry::global().addAll<scripts::KillStandIn>();
    s.gravity(0, 0);
    for (std::int32_t type : {865, 873})
      s.actorType(type)
          .size(4, 4)
          .group(2)
          .ignoreGravity()
          .sensor()
          .behavior("scripts.ActorEvents_" + std::to_string(type))
          .behavior("scripts.KillStandIn");
    s.actorType(700).size(16, 16).body("static").group(3);
    s.place(700, 100, 100);
    burst = s.place(865, 100, 100);
    trail = s.place(873, 100, 100);
  }
};

TEST(Debris, ABurstPieceTakesItsSizeShrinksFrom100msAndIsKilledAt350ms) {
  DebrisScene scene;
  auto game = Game::build(scene.s);
  Actor& piece = *game->actor(scene.burst);
  Script& script = behaviorOf(piece, "ActorEvents_865");
  const double size = runtime::toNumber(script.getFieldByName("_RandomSize"));
  EXPECT_GE(size, 75);
  EXPECT_LE(size, 210);
  EXPECT_EQ(size, std::floor(size));
  EXPECT_TRUE(piece.getYVelocity() == 0 || piece.getYVelocity() == -1 || piece.getYVelocity() == -2);
  // At the bottom of its layer, below the block placed before it.
  EXPECT_LT(piece.getZIndex(), game->first(700).getZIndex());
  // Its whole size at once, held until the shrink starts at 100 ms.
  game->step(5);
  EXPECT_DOUBLE_EQ(piece.realScaleX, size / 100);
  EXPECT_DOUBLE_EQ(piece.realScaleY, size / 100);
  game->step(6);
  EXPECT_LT(piece.realScaleX, size / 100);
  // The tasks made as the scene starts fall due in the step of their delay.
  game->step(23);
  EXPECT_NE(game->actor(scene.burst), nullptr);
  game->step();
  EXPECT_EQ(game->actor(scene.burst), nullptr);
  bool killed = false;
  for (const auto& m : game->messages())
    killed = killed || (m.to == "actor " + std::to_string(scene.burst.id) && m.message == "_customEvent_kill");
  EXPECT_TRUE(killed);
  expectNoErrors(*game);
}

TEST(Debris, ATrailParticleShowsItselfColouredAt100msAndIsKilledAt260ms) {
  DebrisScene scene;
  auto game = Game::build(scene.s);
  Actor& piece = *game->actor(scene.trail);
  const double size = runtime::toNumber(behaviorOf(piece, "ActorEvents_873").getFieldByName("_RandomSize"));
  EXPECT_GE(size, 25);
  EXPECT_LE(size, 75);
  EXPECT_FALSE(piece.drawActor);
  game->step(9);
  EXPECT_FALSE(piece.drawActor);
  game->step();
  EXPECT_TRUE(piece.drawActor);
  game->step(15);
  EXPECT_NE(game->actor(scene.trail), nullptr);
  game->step();
  EXPECT_EQ(game->actor(scene.trail), nullptr);
}

// Without a behaviour answering "kill", a piece stays at its last size.
TEST(Debris, WithoutAKillerThePieceStays) {
  ObjectScene scene;
  scene.s.actorType(865).size(4, 4).group(2).ignoreGravity().sensor().behavior("scripts.ActorEvents_865");
  Placement p = scene.s.place(865, 100, 40);
  auto game = Game::build(scene.s);
  game->step(60);
  ASSERT_NE(game->actor(p), nullptr);
  const double size = runtime::toNumber(behaviorOf(*game->actor(p), "ActorEvents_865").getFieldByName("_RandomSize"));
  EXPECT_DOUBLE_EQ(game->actor(p)->realScaleX, size / 5 / 100);
  expectNoErrors(*game);
}

}  // namespace
