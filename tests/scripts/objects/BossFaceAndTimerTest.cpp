// The boss face's cry and laugh and its fade-in on the exit scene; the timer holder's
// values.
#include "scripts/objects/BossFaceAndTimer.h"
#include "scripts/objects/ObjectTestKit.h"

namespace {

using namespace objtest;

// Drives two behaviours from outside in small built scenes, in steps of 10 ms. The face is moved
// by messages and watched through its animation, position and alpha; the scene's name decides how
// it starts, so the fixture takes it as a parameter. The timer holder is checked by writing and
// reading its script fields by name.
struct FaceScene : ObjectScene {
  Placement face;
  explicit FaceScene(const std::string& name = "Boss_3") : ObjectScene(name) {
    s.actorType(832)
        .size(48, 48)
        .body("static")
        .group(2)
        .sensor()
        .animations({"A", "B", "C"})
        .behavior("scripts.ActorEvents_832");
    face = s.place(832, 40, 60);
  }
};

TEST(BossFace, CriesAndLaughsOnItsMessages) {
  FaceScene scene;
  auto game = Game::build(scene.s);
  Actor& face = *game->actor(scene.face);
  EXPECT_EQ(face.getX(), 40);
  EXPECT_EQ(face.alpha, 1);
  // A laugh, a cry 100 ms into it: "B" at once, "C" 250 ms after the cry, "A" when the
  // laugh ends; the eight bounces bring it back where it was.
  face.shout("_customEvent_laugh", nullptr);
  EXPECT_EQ(face.getAnimation(), "B");
  const double ys[] = {72, 60, 72, 60, 72, 60, 72, 60};
  for (int k = 0; k < 8; ++k) {
    game->step(10);
    EXPECT_EQ(face.getY(), ys[k]) << "bounce " << k;
    // Sent at 100 ms, so "C" is due at 350 ms: the check at 300 ms (k 2) still sees "B", the one
    // at 400 ms (k 3) sees "C".
    if (k == 0) face.shout("_customEvent_cry", nullptr);
    if (k == 2) EXPECT_EQ(face.getAnimation(), "B");
    if (k == 3) EXPECT_EQ(face.getAnimation(), "C");
  }
  EXPECT_EQ(face.getAnimation(), "A");
  game->step(50);
  EXPECT_EQ(face.getAnimation(), "A");
  expectNoErrors(*game);
}

TEST(BossFace, FadesInAtTheMiddleOfTheScreenOnItsExitScene) {
  FaceScene scene("Boss_Exit");
  auto game = Game::build(scene.s);
  Actor& face = *game->actor(scene.face);
  // Placed at x 40, so the behaviour itself has moved it to 189.5 by the end of the build.
  EXPECT_EQ(face.getX(false), (427 - 48) * 0.5);
  EXPECT_EQ(face.alpha, 0);
  game->step(150);
  // Half of the fade: 150 steps of 10 ms are 1500 of its 3000 ms.
  EXPECT_NEAR(face.alpha, 0.5, 0.01);
  game->step(150);
  EXPECT_EQ(face.alpha, 1);
}

TEST(TimerHolder, HoldsItsValuesAsNumbersAndFlags) {
  ObjectScene scene;
  scene.s.actorType(541).size(8, 8).body("static").sensor().group(2).behavior("scripts.ActorEvents_541");
  Placement p = scene.s.place(541, 10, 10);
  auto game = Game::build(scene.s);
  Actor& holder = *game->actor(p);
  Script& s = behaviorOf(holder, "ActorEvents_541");
  EXPECT_EQ(s.fieldNames()[0], "_Time");
  EXPECT_EQ(s.fieldNames()[2], "_TimeStart");
  EXPECT_TRUE(s.getFieldByName("_Time") == runtime::Dynamic(0.0));
  s.setFieldByName("_Time", 1.75);
  EXPECT_TRUE(s.getFieldByName("_Time") == runtime::Dynamic(1.75));
  // An integer written to the number field reads back as a float.
  s.setFieldByName("_Time", 3);
  EXPECT_TRUE(s.getFieldByName("_Time").isFloat());
  s.setFieldByName("_TimeStart", 0.5);
  EXPECT_FALSE(runtime::toBool(s.getFieldByName("_TimeStart")));
  EXPECT_TRUE(holder.shout("_customEvent_anything", nullptr).isNull());
  expectNoErrors(*game);
}

}  // namespace
