// The actor-type and sprite readers: body settings, behaviours, frame sizes, rounded
// durations, physics shapes and hitboxes.
#include <fstream>
#include <random>

#include "ModelTestSupport.h"
#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "support/files/Damage.h"
#include "vrk/io/VrkList.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/io/ActorReaders.h"
#include "zorbyne/io/Readers.h"

using namespace modeltest;
using namespace zorbyne::io;

namespace {

class ActorReadersTest : public ModelTest {
 protected:
  // Compiles the items into a dynamic list and reads them back, so the tests work on real record
  // views. The reader and the root are members so that they outlive this call and stay alive while
  // a test uses the returned values.
  std::vector<::vrk::io::VrkValue> records(const std::string& items) {
    reader = readerOf(R"({"kind":"resources","root":{"$list":"dynamic","items":[)" + items + "]}}");
    root = reader->getRoot();
    auto* list = root.as<::vrk::io::VrkDynamicList>();
    std::vector<::vrk::io::VrkValue> out;
    for (int i = 0; i < list->length(); ++i) out.push_back(list->readObject());
    return out;
  }
  std::shared_ptr<::vrk::io::VrkReader> reader;
  ::vrk::io::VrkValue root;
};

// The text in more goes straight after the last field, so it must either be empty or start with a
// comma.
std::string actorType(int bodyType, bool ignoreGravity, const std::string& more = "") {
  return R"({"$type":"VrkActorType","id":3,"atlasID":1,"name":"Hero","bodyType":)" + std::to_string(bodyType) +
         R"(,"ignoreGravity":)" + (ignoreGravity ? "true" : "false") +
         R"(,"restitution":0.5,"inertia":3.0,"continuous":true,"groupID":7,"sprite":5,"physicsMode":5,
            "eventSnippetID":-1)" +
         more + "}";
}

TEST_F(ActorReadersTest, BodyKindsGravityAndFixedSettings) {
  // The first two members go into the record and the last two are what the reader must make of
  // them. Static and kinematic bodies ignore gravity whatever the record says, a dynamic body
  // follows the record, and an unknown kind such as 3 or -1 is read as dynamic.
  struct Case {
    int bodyType;
    bool recordIgnore;
    int type;
    bool modelIgnore;
  };
  // Body kinds: 0 static, 1 kinematic, 2 dynamic.
  const Case cases[] = {{0, false, 0, true}, {1, false, 1, true},  {2, false, 2, false},
                        {2, true, 2, true},  {3, false, 2, false}, {-1, false, 2, false}};
  for (const auto& c : cases) {
    auto els = records(actorType(c.bodyType, c.recordIgnore));
    auto f = ActorTypeReader::readFields(els[0].asView().get());
    EXPECT_EQ(f.bodyDef.type, c.type) << c.bodyType;
    EXPECT_EQ(f.ignoreGravity, c.modelIgnore) << c.bodyType;
    // There are two gravity flags. The body definition keeps the record's value, while the one
    // checked just above is forced to true for kinds 0 and 1.
    EXPECT_EQ(f.bodyDef.ignoreGravity, c.recordIgnore);
    EXPECT_FALSE(f.bodyDef.allowSleep);
    EXPECT_TRUE(f.bodyDef.awake && f.bodyDef.active && f.bodyDef.bullet);
    EXPECT_DOUBLE_EQ(f.bodyDef.bounciness, 0.5);
    // The record's inertia ends up in aMass, and its restitution in bounciness.
    EXPECT_DOUBLE_EQ(f.bodyDef.aMass, 3.0);
    EXPECT_EQ(f.groupID, 7);
    EXPECT_EQ(f.bodyDef.groupID, 3);  // the body definition's own default
    EXPECT_EQ(f.physicsMode, 5);
    EXPECT_TRUE(f.behaviorValues->empty());
  }
  // Type names must match exactly, including upper and lower case.
  EXPECT_TRUE(ActorTypeReader().accepts("VrkActorType"));
  EXPECT_FALSE(ActorTypeReader().accepts("vrkactortype"));
  EXPECT_FALSE(ActorTypeReader().accepts(""));
}

TEST_F(ActorReadersTest, EventBehaviourJoinsAndReplaces) {
  // The record names snippet 4 as its event behaviour and also lists 4 with a value, 5 without any
  // and 7 switched off. The result has 4 and 5 as keys: 7 is left out, and the event behaviour
  // takes the place of the listed 4.
  auto els = records(actorType(2, false, R"(,"eventSnippetID":4,"snippets":[
      {"enabled":true,"id":4,"properties":[{"id":1,"type":"int","value":2}]},
      {"enabled":true,"id":5,"properties":[]},{"enabled":false,"id":7,"properties":[]}])"));
  auto res = readResource(standardReaders(), "VrkActorType", els[0].asView().get());
  auto data = std::dynamic_pointer_cast<ActorTypeData>(res);
  ASSERT_NE(data, nullptr);
  const auto& values = data->fields.behaviorValues;
  EXPECT_EQ(values->keys(), (std::vector<std::string>{"4", "5"}));
  auto four = std::dynamic_pointer_cast<zorbyne::behavior::BehaviorInstance>(values->get("4").getObjectRef());
  EXPECT_TRUE(four->values->empty());  // the event behaviour, with no values
  // The id and the name joined by a comma.
  EXPECT_EQ(data->sID, "3,Hero");
}

TEST_F(ActorReadersTest, SpriteAnimationsShapesAndHitboxes) {
  // This scale is a static shared by the whole program. It is set to 1 so that the expected
  // coordinates below can be worked out from the record's own numbers.
  zorbyne::EngineStatics::physicsScale = 1;
  auto els =
      records(R"({"$type":"VrkSprite","id":5,"atlasID":0,"name":"Hero","defaultAnimation":2,"readableImages":true,
    "animations":[
      {"id":2,"name":"Run","width":100,"height":40,"across":3,"down":2,"numFrames":6,"originX":8,"originY":12,
       "loop":true,"sync":false,"durations":[95,100,9],"shapes":[
        {"id":0,"groupID":1,"sensor":false,"density":2.0,"friction":0.5,"restitution":0.25,
         "shape":{"$type":"VrkPolygon","points":[{"x":2.0,"y":3.0},{"x":12.0,"y":3.0},{"x":12.0,"y":13.0},{"x":2.0,"y":13.0}]}},
        {"id":1,"groupID":1,"sensor":false,
         "shape":{"$type":"VrkPolygon","points":[{"x":12.0,"y":13.0},{"x":2.0,"y":13.0},{"x":2.0,"y":3.0},{"x":12.0,"y":3.0}]}},
        {"id":2,"groupID":1,"sensor":false,
         "shape":{"$type":"VrkPolygon","points":[{"x":2.7,"y":3.2},{"x":12.9,"y":3.2},{"x":12.9,"y":13.8},{"x":2.7,"y":13.8}]}},
        {"id":3,"groupID":2,"sensor":true,
         "shape":{"$type":"VrkPolygon","points":[{"x":0.0,"y":0.0},{"x":4.0,"y":0.0},{"x":4.0,"y":4.0},{"x":0.0,"y":4.0}]}},
        {"id":4,"sensor":false,"shape":{"$type":"VrkCircle","position":{"x":0.0,"y":0.0},"radius":5.0}},
        {"id":5,"sensor":false,"shape":{"$type":"VrkPolygon","points":[{"x":0.0,"y":0.0},{"x":4.0,"y":0.0},{"x":4.0,"y":4.0}]}}]},
      {"id":2,"name":"Later","width":10,"height":10,"across":1,"down":1,"numFrames":1},
      {"id":3,"name":"Broken","width":10,"height":10,"across":0,"down":0,"numFrames":0}]})");
  auto res = readResource(standardReaders(), "VrkSprite", els[0].asView().get());
  auto sprite = std::dynamic_pointer_cast<SpriteData>(res);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->fields.defaultAnimation, 2);
  EXPECT_TRUE(sprite->fields.readableImages);
  // Three animations go in and two come out, since the second one with id 2 replaces the first,
  // and the one without frames is logged and dropped.
  ASSERT_EQ(sprite->fields.animations.size(), 2u);
  EXPECT_EQ(sprite->fields.animations.at(2).animName, "Later");  // the later id 2 wins
  EXPECT_TRUE(logged("has 0 frames in 0 x 0"));

  // The first animation on its own.
  auto* rec = dynamic_cast<zorbyne::io::vrk::VrkSprite*>(els[0].asView().get());
  auto& list = rec->getAnimations();
  // Read straight from the record, because the first animation is no longer in the sprite's map
  // once the later one has taken its id.
  auto a = SpriteReader::readAnimation(*list.next<zorbyne::io::vrk::VrkAnimation>());
  // Each duration is lowered to a multiple of 10, so 95 becomes 90, 100 stays as it is and 9
  // becomes 0.
  EXPECT_EQ(a.durations, (std::vector<int>{90, 100, 0}));
  EXPECT_EQ(a.imgWidth, 100);
  EXPECT_EQ(a.framesAcross, 3);
  EXPECT_DOUBLE_EQ(a.originY, 12);
  // Frame 33 x 20: the polygon is shifted by (-16, -10).
  auto* poly = dynamic_cast<box2D::collision::shapes::B2PolygonShape*>(a.physicsShapes.at(0).shape.get());
  ASSERT_NE(poly, nullptr);
  // Looks for the smallest coordinates instead of checking fixed vertices, so the test does not
  // depend on the order in which the polygon stores its points.
  double minX = 1e9, minY = 1e9;
  for (const auto& v : poly->getVertices()) {
    minX = std::min(minX, v.x);
    minY = std::min(minY, v.y);
  }
  // The frame is 100 / 3 = 33 wide and 40 / 2 = 20 high, with the fraction dropped. Half the width
  // is cut to 16 as well, so the left edge is 2 - 16 = -14 and the top is 3 - 10 = -7.
  EXPECT_DOUBLE_EQ(minX, -14);
  EXPECT_DOUBLE_EQ(minY, -7);
  EXPECT_DOUBLE_EQ(a.physicsShapes.at(0).def.density, 2.0);
  EXPECT_EQ(a.physicsShapes.at(0).def.groupID, 1);
  auto* circle = dynamic_cast<box2D::collision::shapes::B2CircleShape*>(a.physicsShapes.at(4).shape.get());
  ASSERT_NE(circle, nullptr);
  // The record gives the position as 0, so the 5 is the radius added to it. Unlike the polygon's
  // shift, half the width keeps its fraction here: 5 - 16.5 = -11.5.
  EXPECT_DOUBLE_EQ(circle->m_p.x, 5 - 33 / 2.0);
  EXPECT_TRUE(a.physicsShapes.at(3).def.isSensor);
  EXPECT_EQ(a.physicsShapes.size(), 6u);
  // The definition holds a plain pointer to the shape that the same entry owns, so it must not be
  // used after that entry is gone.
  EXPECT_EQ(a.physicsShapes.at(4).def.shape, a.physicsShapes.at(4).shape.get());
  EXPECT_EQ(a.physicsShapes.at(0).def.filter.maskBits, 0xFFFF);

  // The expected hitbox for one shape id, in whole numbers. A sensor shape is expected to be not
  // solid.
  struct Box {
    int id, w, h, x, y;
    bool solid;
  };
  // The box takes its position from the polygon's first point: shape 1 covers the same square as
  // shape 0 but starts at its opposite corner, so it gives 12, 13 and not 2, 3. Shape 2 shows that
  // fractions are dropped: it starts at 2.7, 3.2, giving 2, 3, and its size is still 10 by 10.
  const Box boxes[] = {
      {0, 10, 10, 2, 3, true}, {1, 10, 10, 12, 13, true}, {2, 10, 10, 2, 3, true}, {3, 4, 4, 0, 0, false}};
  for (const auto& b : boxes) {
    // Checked first because at throws for a missing id, which would end the test without naming
    // the shape.
    ASSERT_EQ(a.simpleShapes.count(b.id), 1u) << b.id;
    const auto& h = a.simpleShapes.at(b.id);
    EXPECT_EQ(h.width, b.w) << b.id;
    EXPECT_EQ(h.height, b.h) << b.id;
    EXPECT_EQ(h.x, b.x) << b.id;
    EXPECT_EQ(h.y, b.y) << b.id;
    EXPECT_EQ(h.solid, b.solid) << b.id;
  }
  EXPECT_EQ(a.simpleShapes.count(4), 0u);  // a circle makes no hitbox
  EXPECT_EQ(a.simpleShapes.count(5), 0u);  // nor does a triangle
}

// Durations go down to a multiple of 10 without leaving the int range.
TEST_F(ActorReadersTest, DurationsAtTheBottomOfTheRange) {
  auto els = records(R"({"$type":"VrkSprite","id":5,"atlasID":0,"name":"S","defaultAnimation":1,"readableImages":false,
    "animations":[{"id":1,"name":"A","width":10,"height":10,"across":1,"down":1,"numFrames":3,
                   "durations":[-2147483648,-5,2147483647]}]})");
  auto* rec = dynamic_cast<zorbyne::io::vrk::VrkSprite*>(els[0].asView().get());
  auto a = SpriteReader::readAnimation(*rec->getAnimations().next<zorbyne::io::vrk::VrkAnimation>());
  // Rounding goes down and not towards zero, so -5 becomes -10. The lowest int would have to
  // become -2147483650, which does not fit, so it stays as it is. It is written as a subtraction
  // because 2147483648 on its own is too large for an int.
  EXPECT_EQ(a.durations, (std::vector<int>{-2147483647 - 1, -10, 2147483640}));
}

// Damaged resource files: the fixture content's tileset, backgrounds, font and
// sounds with a sprite and an actor type, compiled, then changed one byte at a time
// or cut. Every record either reads or fails with an error.
TEST_F(ActorReadersTest, DamagedResourceFilesNeverCrash) {
  std::ifstream in(std::string(SKV_FIXTURES) + "/model/content/src/resources.json");
  auto doc = modeltest::Json::parse(in);
  // Must be a reference: the records added below have to land in the document that is compiled,
  // not in a copy of its list.
  auto& items = doc["root"]["items"];
  items.push_back(modeltest::Json::parse(actorType(2, true)));
  items.push_back(modeltest::Json::parse(R"({"$type":"VrkSprite","id":5,"atlasID":0,"name":"Hero",
    "defaultAnimation":2,"readableImages":true,"animations":[
      {"id":2,"name":"Run","width":100,"height":40,"across":3,"down":2,"numFrames":6,"originX":8,"originY":12,
       "loop":true,"sync":false,"durations":[95,100,9],"shapes":[
        {"id":0,"groupID":1,"sensor":false,"density":2.0,"friction":0.5,"restitution":0.25,
         "shape":{"$type":"VrkPolygon","points":[{"x":2.0,"y":3.0},{"x":12.0,"y":3.0},{"x":12.0,"y":13.0},{"x":2.0,"y":13.0}]}},
        {"id":4,"sensor":false,"shape":{"$type":"VrkCircle","position":{"x":0.0,"y":0.0},"radius":5.0}}]}]})"));
  const auto good = zorbyne::io::vrk::RecordJson::compile(doc);
  const auto readers = standardReaders();
  std::mt19937 rng(5214);
  int built = 0, failed = 0;
  for (int i = 0; i < 1500; ++i) {
    // No rule is passed here, unlike in the record tests, so the function's default damage
    // applies.
    auto bytes = testsupport::damaged(good, rng, i);
    try {
      auto r = std::make_shared<::vrk::io::VrkReader>(zorbyne::io::vrk::Typedefs::get(), false, true);
      r->readData(bytes);
      auto top = r->getRoot();
      auto* list = top.as<::vrk::io::VrkDynamicList>();
      // Damage can turn the root into something other than a dynamic list. Throwing here counts
      // such a file as failed, along with those the reader refuses.
      if (!list) throw std::runtime_error("no list");
      for (int k = 0; k < list->length(); ++k) {
        auto v = list->readObject();
        auto view = v.asView();
        // A damaged element may be no record at all, or one without a type. It is passed over and
        // the rest of the list is still read.
        if (!view || !view->getVrkType()) continue;
        if (readResource(readers, view->getVrkType()->getName(), view.get())) ++built;
      }
    } catch (const std::exception&) {
      // Any standard exception is accepted, and the records after the one that failed are not
      // tried. A crash, or something thrown that is not a std::exception, would still fail the
      // test.
      ++failed;
    }
  }
  // Both counts must be above zero. Otherwise the damage could be so heavy that nothing was ever
  // read, or so light that no error path was reached, and the loop would prove little.
  EXPECT_GT(built, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace
