// The hint signs, the particles and effects that remove themselves, the drifting and
// dropping decorations, the markers and the scripts without events.
#include <cmath>

#include "runtime/Registry.h"
#include "scripts/objects/ObjectTestKit.h"
#include "scripts/scenery/Decorations.h"

namespace {

using namespace objtest;

// Each number doubles as an actor type and as the suffix of its script class, so 623 gets
// scripts.ActorEvents_623. A type added here needs a script with a _Dark field, which the test
// reads from every sign.
const std::int32_t SIGNS[] = {623, 625, 627, 816, 818, 820, 826, 828, 830};

TEST(HintSigns, EverySignIsLeftUndrawnWhileHintsAreHidden) {
  // -1 leaves Hide_Controls unset, 0 sets it to false and 1 to true. An unset attribute must act
  // like false, so only the last round expects undrawn signs.
  for (int hide : {-1, 0, 1}) {
    ObjectScene scene;
    if (hide >= 0) scene.s.gameAttribute("Hide_Controls", hide == 1);
    std::vector<Placement> signs;
    for (std::int32_t type : SIGNS) {
      scene.s.actorType(type).size(32, 20).body("static").sensor().group(2).behavior("scripts.ActorEvents_" +
                                                                                     std::to_string(type));
      signs.push_back(scene.s.place(type, 10, 10));
    }
    auto game = Game::build(scene.s);
    // Switching the attribute later changes nothing for signs already there.
    Script::setGameAttribute("Hide_Controls", hide != 1);
    game->step(5);
    for (const Placement& p : signs) {
      // By now the attribute holds the opposite of what the round began with: false after 1, true
      // after 0 or -1. The expected value still follows hide, because the signs must keep what
      // they read when the game was built.
      EXPECT_EQ(game->actor(p)->drawActor, hide != 1) << p.type << " " << hide;
      EXPECT_FALSE(runtime::toBool(
          behaviorOf(*game->actor(p), "ActorEvents_" + std::to_string(p.type)).getFieldByName("_Dark")));
    }
    expectNoErrors(*game);
  }
}

TEST(Particles, TimedParticlesLive700To850ms) {
  for (std::int32_t type : {592, 808, 810}) {
    ObjectScene scene;
    scene.s.actorType(type).size(4, 4).group(2).sensor().behavior("scripts.ActorEvents_" + std::to_string(type));
    std::vector<Placement> pieces;
    // Ten pieces of each type, since pieces may go at different moments inside the window. Only
    // its two ends are checked: all ten present before it, none after it.
    for (int k = 0; k < 10; ++k) pieces.push_back(scene.s.place(type, 10 + 10 * k, -500));
    auto game = Game::build(scene.s);
    EXPECT_TRUE(game->actor(pieces[0])->alwaysSimulates());
    // A step is 10 ms, so 69 steps reach 690 ms, just short of the earliest removal. The 16 steps
    // below bring the total to 85, or 850 ms.
    game->step(69);
    EXPECT_EQ(game->actorsOfType(type).size(), 10u) << type;
    game->step(16);
    EXPECT_TRUE(game->actorsOfType(type).empty()) << type;
  }
}

TEST(Particles, ALandingParticleMaySpreadOnceOnItsFirstLanding) {
  ObjectScene scene;
  scene.s.actorType(596).size(4, 4).group(2).behavior("scripts.ActorEvents_596");
  std::vector<Placement> pieces;
  for (int k = 0; k < 12; ++k) pieces.push_back(scene.s.place(596, 10 + 20 * k, 150));
  auto game = Game::build(scene.s);
  // 1.5 seconds, enough for every piece to fall from y 150 and land; _OnGround is checked below
  // for each of them.
  game->step(150);
  std::set<double> widths;
  for (const Placement& p : pieces) {
    Actor& a = *game->actor(p);
    Script& s = behaviorOf(a, "ActorEvents_596");
    EXPECT_TRUE(runtime::toBool(s.getFieldByName("_OnGround")));
    const double roll = runtime::toNumber(s.getFieldByName("_RNG"));
    // The rolled number is used directly as the horizontal scale, so a roll of 3 makes the piece
    // three times as wide while its height stays at 1.
    EXPECT_EQ(a.realScaleX, roll);
    EXPECT_EQ(a.realScaleY, 1);
    widths.insert(roll);
  }
  // The sets are compared whole: 1, 2 and 3 must each turn up at least once among the twelve
  // pieces, and no other width may.
  EXPECT_EQ(widths, (std::set<double>{1, 2, 3}));
}

TEST(Effects, ThePuffFliesUpSlowsAndGoesAt300ms) {
  ObjectScene scene;
  // Without gravity, any change of velocity comes from the script alone, which the exact
  // comparisons below depend on.
  scene.s.gravity(0, 0);
  scene.s.actorType(700).size(4, 4).group(2).sensor().behavior("scripts.ActorEvents_700");
  Placement p = scene.s.place(700, 100, 100);
  auto game = Game::build(scene.s);
  Actor& puff = *game->actor(p);
  EXPECT_NEAR(std::hypot(puff.getXVelocity(), puff.getYVelocity()), 10, 1e-9);
  EXPECT_LT(puff.getYVelocity(), 0);
  // Kept from before the first step, because the direction is not fixed by the test. At 150 ms the
  // horizontal speed must be a quarter of this value, whatever it was.
  const double vx = puff.getXVelocity();
  game->step(15);
  EXPECT_NEAR(puff.getXVelocity(), vx * 0.25, 1e-9);
  // 15 + 14 steps make 290 ms, the last step at which the puff still exists. After the next one
  // the test looks it up by placement again instead of using the reference.
  game->step(14);
  EXPECT_NE(game->actor(p), nullptr);
  game->step();
  EXPECT_EQ(game->actor(p), nullptr);
}

TEST(Effects, TheSparkleFadesOutAndGoesAt500ms) {
  ObjectScene scene;
  scene.s.gravity(0, 0);
  scene.s.actorType(885).size(6, 6).group(2).sensor().behavior("scripts.ActorEvents_885");
  Placement p = scene.s.place(885, 100, 100);
  auto game = Game::build(scene.s);
  Actor& sparkle = *game->actor(p);
  game->step();
  for (double scale : {sparkle.realScaleX, sparkle.realScaleY}) {
    EXPECT_GE(scale, 0.5);
    EXPECT_LE(scale, 1.0);
    // The scale must be a whole number of hundredths, such as 0.73. The tolerance absorbs the
    // rounding of the multiplication by 100.
    EXPECT_NEAR(scale * 100, std::round(scale * 100), 1e-9);
  }
  // 49 steps in all, or 490 ms. An even fade over 500 ms would leave an alpha of 0.02 here, inside
  // the bounds below.
  game->step(48);
  EXPECT_GT(sparkle.alpha, 0);
  EXPECT_LT(sparkle.alpha, 0.05);
  game->step();
  EXPECT_EQ(game->actor(p), nullptr);
}

TEST(Effects, TheExhaustGoesDownAndWithin150msAndTheOverlayAfter8s) {
  ObjectScene scene;
  scene.s.gravity(0, 0);
  scene.s.actorType(913).size(4, 4).group(2).sensor().behavior("scripts.ActorEvents_913");
  scene.s.actorType(779).size(16, 16).body("static").group(2).behavior("scripts.ActorEvents_779");
  // In this scene type 700 is a plain block without a script. It serves as the reference for the
  // overlay's place in their layer.
  scene.s.actorType(700).size(16, 16).body("static").group(3);
  Placement exhaust = scene.s.place(913, 100, 100);
  Placement overlay = scene.s.place(779, 200, 100);
  scene.s.place(700, 250, 100);
  auto game = Game::build(scene.s);
  game->step();
  Actor& e = *game->actor(exhaust);
  // Y grows downwards, so 90 degrees is straight down and the exhaust may stray 4 degrees to
  // either side.
  const double degrees = std::atan2(e.getYVelocity(), e.getXVelocity()) * 180 / M_PI;
  EXPECT_GE(degrees, 86 - 1e-9);
  EXPECT_LE(degrees, 94 + 1e-9);
  game->step(14);
  EXPECT_EQ(game->actor(exhaust), nullptr);
  Actor& o = *game->actor(overlay);
  EXPECT_LT(o.getZIndex(), game->first(700).getZIndex());
  // This brings the clock from 150 to 200 ms, and in between the overlay must have moved from
  // below the block to above it.
  game->step(5);
  EXPECT_GT(o.getZIndex(), game->first(700).getZIndex());
  // run takes milliseconds, not steps: 200 + 7790 = 7990 ms, one step before the overlay goes at
  // 8000 ms.
  game->run(7790);
  EXPECT_NE(game->actor(overlay), nullptr);
  game->step();
  EXPECT_EQ(game->actor(overlay), nullptr);
}

TEST(Decorations, TheDrifterTurnsBackIntoItsBand) {
  const std::vector<std::string> looks{"1", "2", "3", "4", "5", "6"};
  // One start left of the band, one inside and one right of it. At 300 neither direction check
  // below applies, so only the speed limit is tested there.
  for (std::int32_t x : {100, 300, 480}) {
    ObjectScene scene;
    scene.s.gravity(0, 0);
    scene.s.actorType(922).size(16, 16).group(2).sensor().animations(looks).behavior("scripts.ActorEvents_922");
    Placement p = scene.s.place(922, x, 100);
    auto game = Game::build(scene.s);
    Actor& d = *game->actor(p);
    EXPECT_NE(std::find(looks.begin(), looks.end(), d.getAnimation()), looks.end());
    const double dy = d.getY() - 100;
    // The script may shift the drifter vertically by whole multiples of 16, up to 32 either way,
    // so from 100 it can start at 68, 84, 100, 116 or 132.
    EXPECT_EQ(std::fmod(dy, 16), 0);
    EXPECT_LE(std::fabs(dy), 32);
    EXPECT_NE(d.getXVelocity(), 0);
    game->step();
    if (x <= 144) EXPECT_GT(d.getXVelocity(), 0);
    if (x >= 464) EXPECT_LT(d.getXVelocity(), 0);
    EXPECT_LE(std::fabs(d.getXVelocity()), 1);
    game->step(2);
    EXPECT_EQ(d.getZIndex(), 0);
    expectNoErrors(*game);
  }
}

TEST(Decorations, TheDropperFalls42PixelsIntoPlace) {
  ObjectScene scene;
  scene.s.actorType(777).size(16, 16).body("static").group(2).behavior("scripts.ActorEvents_777");
  Placement p = scene.s.place(777, 100, 50);
  auto game = Game::build(scene.s);
  game->step(31);
  // 50 + 42 = 92, compared exactly after 310 ms, so the drop must have ended on its target by
  // then.
  EXPECT_EQ(game->actor(p)->getY(), 92);
  EXPECT_EQ(game->actor(p)->getX(), 100);
}

TEST(Markers, HiddenMarkersAndBottomLayerActors) {
  ObjectScene scene;
  scene.s.actorType(700).size(16, 16).body("static").group(3);
  for (std::int32_t type : {804, 806, 926, 924})
    scene.s.actorType(type).size(16, 16).body("static").sensor().group(2).behavior("scripts.ActorEvents_" +
                                                                                   std::to_string(type));
  // Placed first, so an actor added later reaches index 0 only if its script sends it to the
  // bottom.
  scene.s.place(700, 10, 10);
  Placement m1 = scene.s.place(804, 40, 10), m2 = scene.s.place(806, 60, 10);
  Placement later = scene.s.place(924, 80, 10);
  Placement atOnce = scene.s.place(926, 100, 10);
  auto game = Game::build(scene.s);
  EXPECT_FALSE(game->actor(m1)->drawActor);
  EXPECT_FALSE(game->actor(m2)->drawActor);
  EXPECT_EQ(game->actor(m1)->getX(), 40);
  EXPECT_EQ(game->actor(atOnce)->getZIndex(), 0);
  // Types 926 and 924 both end at the bottom, but 926 is there as soon as the game is built while
  // 924 gets there in the first step. Checking before and after that step tells them apart.
  EXPECT_NE(game->actor(later)->getZIndex(), 0);
  game->step();
  EXPECT_EQ(game->actor(later)->getZIndex(), 0);
}

TEST(ScriptsWithoutEvents, EachClassExistsAndIgnoresMessages) {
  // 680 has to stay first, because the end of the test takes placed[0] as the actor that carries
  // ActorEvents_680.
  const std::int32_t types[] = {680, 718, 770, 774, 788, 822, 891,  893,  895,  897,  899,  901,  903,  905,  907, 928,
                                935, 955, 970, 972, 983, 989, 1065, 1071, 1084, 1086, 1088, 1098, 1102, 1104, 1125};
  ObjectScene scene;
  std::vector<Placement> placed;
  for (std::int32_t type : types) {
    scene.s.actorType(type).size(8, 8).body("static").sensor().group(2).behavior("scripts.ActorEvents_" +
                                                                                 std::to_string(type));
    placed.push_back(scene.s.place(type, 10, 10));
  }
  auto game = Game::build(scene.s);
  for (const Placement& p : placed)
    EXPECT_EQ(behaviorOf(*game->actor(p), "ActorEvents_" + std::to_string(p.type)).getClass().shortName(),
              "ActorEvents_" + std::to_string(p.type));
  // No handler answers this message, so shout must return null and, as checked at the end, log no
  // unexpected error.
  for (const Placement& p : placed) EXPECT_TRUE(game->actor(p)->shout("_customEvent_anything", nullptr).isNull());
  Script& world = behaviorOf(*game->actor(placed[0]), "ActorEvents_680");
  EXPECT_TRUE(world.getFieldByName("_World") == runtime::Dynamic(""));
  world.setFieldByName("_World", 3);
  // The number 3 reads back as the text "3", so a write by name goes through the field's own
  // conversion.
  EXPECT_TRUE(world.getFieldByName("_World") == runtime::Dynamic("3"));
  EXPECT_TRUE(world.getFieldByName("init").isFunction());
  expectNoErrors(*game);
}

}  // namespace
