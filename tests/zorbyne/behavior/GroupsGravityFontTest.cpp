// Engine services the scripts call: the scene's gravity for every physics mode, the
// group of one side of a collision, groups with the inherit rule, and text drawn
// with a font resource.
#include "ScriptServicesFixture.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2World.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/models/actor/Collision.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/scenecontent/SceneContent.h"

namespace scriptservices {

namespace {

using zorbyne::models::actor::Group;

// Runs script-facing services against a started game and compares the answers with the engine's
// own objects. Each test calls startGame, most then create actors through the fixture, and the
// questions go to Script, the engine or ScriptImages. Expected groups are looked up by id in the
// engine's content, so equality means the same Group object. Warnings are checked through the
// fixture's logged lines.
class EngineServices : public ScriptServicesTest {
 protected:
  // Matches part of any line logged so far, so a test clears the log first when an older line
  // could satisfy it.
  bool loggedText(const std::string& part) const {
    for (const auto& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  Group* group(std::int32_t id) { return engine->content->getGroup(id); }
};

TEST_F(EngineServices, SetGravityTurnsActorsOfEveryPhysicsMode) {
  startGame();
  ASSERT_NE(engine->world, nullptr);
  Actor* body = create(kDebris, 100, 40);
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->physicsMode, Actor::NORMAL_PHYSICS);
  Actor* simple = makeActor(9001, Actor::SIMPLE_PHYSICS, 200, 40);
  const double bodyStart = body->getY(), simpleStart = simple->getY();
  steps(20);
  // Positions after the fall become the baseline for the upward check below.
  const double bodyY = body->getY(), simpleY = simple->getY();
  EXPECT_GT(bodyY, bodyStart);  // the scene's gravity pulls down
  EXPECT_GT(simpleY, simpleStart);

  // Y grows downwards, so a negative value pulls actors up.
  Script::setGravity(0, -85);
  EXPECT_EQ(engine->content->gravityY, -85);
  // The world's own vector: a change to it is the world's gravity.
  auto* g = Script::getGravity();
  EXPECT_EQ(g, &engine->world->getGravity());
  EXPECT_EQ(g->x, 0);
  EXPECT_EQ(g->y, -85);
  // Runs longer than the fall did: the downward speed gained in the first 20 steps must be used up
  // before the actors can rise above the baseline.
  steps(100);
  EXPECT_LT(body->getY(), bodyY);
  EXPECT_LT(simple->getY(), simpleY);
}

TEST_F(EngineServices, TheGroupOfOneSideOfACollision) {
  startGame();
  Actor* a = create(kDebris, 100, 40);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->body, nullptr);
  box2D::dynamics::B2Fixture* shape = a->body->getFixtureList();
  ASSERT_NE(shape, nullptr);

  // An ordinary id on the shape wins over the group of its actor.
  shape->groupID = 5;
  EXPECT_EQ(Script::internalGetGroup(a, shape, nullptr), group(5));
  shape->groupID = -1000;  // the group of the body's actor
  EXPECT_EQ(Script::internalGetGroup(a, shape, nullptr), group(kDebrisGroup));

  logged.clear();
  // Without a shape the actor's own group is still returned, but with a warning.
  EXPECT_EQ(Script::internalGetGroup(a, nullptr, nullptr), group(kDebrisGroup));
  EXPECT_TRUE(loggedText("internalGetGroup - Warning - null shape passed in"));
  // This fixture belongs to no body, so the inherit id has no actor to lead to and the result is
  // null.
  box2D::dynamics::B2Fixture loose;
  loose.groupID = -1000;
  EXPECT_EQ(Script::internalGetGroup(a, &loose, nullptr), nullptr);
  EXPECT_TRUE(
      loggedText("internalGetGroup - Warning - shape inherits groupID from actor but is not attached to a body"));

  // The simple collision mode reads the record's side.
  auto record = zorbyne::models::actor::Collision::get();
  Actor* other = create(kFakeFloor, 10, 10);
  record->actorA = other;
  record->actorB = a;
  // The actor is matched to its side: a is actorB and so gets groupB, 4, while other is actorA and
  // gets 1.
  record->groupA = 1;
  record->groupB = 4;
  EngineStatics::NO_PHYSICS = true;
  EXPECT_EQ(Script::internalGetGroup(a, nullptr, record.get()), group(4));
  EXPECT_EQ(Script::internalGetGroup(other, nullptr, record.get()), group(1));
  // The flag is static and would leak into later tests. The checks above are EXPECTs, so a failed
  // one still reaches this reset.
  EngineStatics::NO_PHYSICS = false;
}

TEST_F(EngineServices, GetGroupTakesTheActorsOwnForTheInheritId) {
  startGame();
  Actor* a = create(kDebris, 100, 40);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(engine->getGroup(-1000, a), group(kDebrisGroup));
  // Inheriting needs an actor to inherit from.
  EXPECT_EQ(engine->getGroup(-1000, nullptr), nullptr);
  EXPECT_EQ(engine->getGroup(5, a), group(5));
  EXPECT_EQ(engine->getGroup(5, nullptr), group(5));
  // An unknown id gives null and does not fall back on the actor's group.
  EXPECT_EQ(engine->getGroup(424242, a), nullptr);
}

TEST_F(EngineServices, TextIsDrawnWithTheFontThatGetFontGives) {
  startGame();
  std::shared_ptr<zorbyne::models::Font> font = Script::getFont(1116);
  ASSERT_NE(font, nullptr);
  using zorbyne::behavior::ScriptImages;
  auto picture = ScriptImages::newImage(64, 32);
  ScriptImages::drawTextOnImage(picture, "W", 0, 0, font);
  // Counts pixels with a non-zero alpha byte. The new picture starts transparent, so a count above
  // 0 comes from the text.
  std::int32_t opaque = 0;
  for (int y = 0; y < picture->height(); ++y)
    for (int x = 0; x < picture->width(); ++x) opaque += (picture->getPixel32(x, y) >> 24) != 0 ? 1 : 0;
  EXPECT_GT(opaque, 0);
  // No picture: nothing; no font: the error the listener's guard logs.
  ScriptImages::drawTextOnImage(nullptr, "W", 0, 0, font);
  EXPECT_THROW(ScriptImages::drawTextOnImage(picture, "W", 0, 0, std::shared_ptr<zorbyne::models::Font>()),
               runtime::NullObjectReference);
}

}  // namespace

}  // namespace scriptservices
