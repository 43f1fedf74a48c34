// A scene read from its record file and tile stream: placements, behaviours, layers
// and the background, joints, regions, terrain, atlases; unloading.
#include <random>

#include "ModelTestSupport.h"
#include "box2D/collision/shapes/B2CircleShape.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/PNG.h"
#include "runtime/Errors.h"
#include "support/files/Damage.h"
#include "support/files/TempFolder.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/io/SceneReader.h"
#include "zorbyne/io/vrk/ScnWriter.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/background/Backgrounds.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/Tileset.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"

using namespace modeltest;
using namespace zorbyne::models;

namespace {

// A scene of 64 x 48 with 16-pixel tiles; `layers` and `extra` fill in the rest.
std::string sceneJson(const std::string& layers, const std::string& extra = "") {
  // The tile grid is 64/16 = 4 columns by 48/16 = 3 rows, so a run of 12 cells covers it, and
  // depth 1 goes with a tile stream of one block. Placement 3, atlas 7 and the last joint are
  // there to be left out by the load. The text in extra follows the snippets array directly, so it
  // has to begin with a comma.
  return R"({"kind":"scene","root":{"$type":"VrkScene","depth":1,"eventSnippetID":12,
    "gravityX":0.0,"gravityY":10.0,"height":48,"id":14,"name":"L1","tileHeight":16,"tileWidth":16,"width":64,
    "actorInstances":[
      {"angle":45.9,"aid":1,"customized":false,"groupID":5,"id":3,"scaleX":0.0,"scaleY":2.0,"x":16,"y":16,"z":2,"orderInLayer":0},
      {"angle":-45.9,"aid":2,"customized":true,"groupID":5,"id":3,"scaleX":0.5,"scaleY":2.0,"x":32,"y":0,"z":2,"orderInLayer":1,
       "snippets":[{"enabled":true,"id":656,"properties":[{"id":1,"type":"int","value":9}]}]},
      {"angle":0.0,"aid":3,"customized":false,"groupID":0,"id":404,"scaleX":1.0,"scaleY":1.0,"x":0,"y":0,"z":2,"orderInLayer":2}],
    "atlasMembers":[0,1,7],
    "layers":)" +
         layers + R"(,
    "joints":[
      {"$type":"VrkStickJoint","id":0,"actor1":1,"actor2":2,"collide":false,"damping":0.5,"frequency":4.0},
      {"$type":"VrkHingeJoint","id":1,"actor1":1,"actor2":-1,"collide":true,"limit":true,"motor":false,
       "lower":-1.5,"upper":1.5,"torque":10.0,"speed":2.0},
      {"$type":"VrkSlidingJoint","id":2,"actor1":2,"actor2":-1,"collide":false,"limit":false,"motor":true,
       "lower":0.0,"upper":30.0,"force":5.0,"speed":20.0,"x":0.0,"y":1.0},
      {"$type":"VrkJoint","id":3,"actor1":1,"actor2":2}],
    "regions":[
      {"id":0,"name":"Goal","shape":{"$type":"VrkPolyRegion","points":[{"x":0.0,"y":0.0},{"x":32.0,"y":0.0},{"x":32.0,"y":48.0},{"x":0.0,"y":48.0}],"width":32,"height":48},"x":48,"y":32},
      {"id":1,"name":"Ring","shape":{"$type":"VrkCircle","position":{"x":0.0,"y":0.0},"radius":10.0},"x":0,"y":0}],
    "terrainRegions":[
      {"id":4,"name":"Floor","groupID":1,"color":255,"shape":{"$type":"VrkCircle","position":{"x":0.0,"y":0.0},"radius":20.0},"x":30,"y":40}],
    "terrain":[{"position":{"x":5.0,"y":6.0},"points":[{"x":0.0,"y":0.0},{"x":30.0,"y":0.0},{"x":30.0,"y":20.0}]}],
    "snippets":[{"enabled":true,"id":656,"properties":[]}])" +
         extra + "}}";
}

// Sky comes last here but has order 0. The orders 1, 2, 0 are a permutation of 0 to 2, so they are
// kept as they are; the colour background has no id and no order.
const char* kLayers = R"([
  {"$type":"VrkColorBackground","color":-1},
  {"$type":"VrkInteractiveLayer","id":2,"name":"Main","order":1,"opacity":100,"blendmode":"normal","scrollFactorX":1.0,"scrollFactorY":1.0},
  {"$type":"VrkInteractiveLayer","id":4,"name":"Front","order":2,"opacity":50,"blendmode":"add","scrollFactorX":1.0,"scrollFactorY":1.0},
  {"$type":"VrkImageBackground","id":3,"name":"Sky","order":0,"opacity":100,"blendmode":"normal","scrollFactorX":0.5,"scrollFactorY":0.5,"resourceID":22,"customScroll":true}])";

// Loads scenes against a small world of one game, one actor type (3) and one image background
// (22). The record bytes and the tile stream are handed over directly, so a test can change either
// without a file on disk.
class SceneTest : public ModelTest {
 protected:
  // The base set-up comes first because it resets the model statics and installs the resource
  // lookup; buildGame and the two resources fill them afterwards.
  void SetUp() override {
    ModelTest::SetUp();
    buildGame(R"({"$type":"VrkGame","atlases":[{"id":0,"name":"All","members":[],"allScenes":true},
                                               {"id":1,"name":"W1","members":[],"allScenes":false}]})");
    resources[3] = std::make_shared<actor::ActorType>(3, -1, "Hero", 3, -1, nullptr, nullptr, 0, true, false, false);
    resources[22] = std::make_shared<background::ImageBackground>(22, -1, "Sky", std::vector<int>{}, 0, 0, false);
  }
  // The hook is static, so it is cleared here for the tests that follow the one installing it.
  void TearDown() override {
    scene::ActorInstance::actorTypeGroup = nullptr;
    ModelTest::TearDown();
  }
  void load(Scene& s, const std::string& json, const std::vector<uint8_t>* scn) {
    zorbyne::io::SceneReader(s).loadFrom(compile(json), scn);
  }
};

TEST_F(SceneTest, PlacementsBehavioursAndSizes) {
  Scene s(14, "L1");
  load(s, sceneJson(kLayers), nullptr);
  EXPECT_EQ(s.sceneWidth, 64);
  EXPECT_EQ(s.tileHeight, 16);
  EXPECT_DOUBLE_EQ(s.gravityY, 10.0);
  ASSERT_EQ(s.actors->size(), 2u);  // the placement of a missing resource is dropped
  auto& a1 = *s.actors->at(1);
  // Placement 1 stores scales of 0.0 and 2.0, yet both come out as 1.0: the y value is not kept on
  // its own beside a zero x.
  EXPECT_DOUBLE_EQ(a1.scaleX, 1.0);
  EXPECT_DOUBLE_EQ(a1.scaleY, 1.0);
  // 45.9 becomes 45 and, below, -45.9 becomes -45: the fraction is cut off towards zero, not
  // rounded or floored.
  EXPECT_EQ(a1.angle, 45);
  EXPECT_EQ(a1.groupID, 3);  // the type's group, not the record's 5
  // Placement 1 is not customized and has no snippets; its values are null, not an empty map, so
  // the pointer has to be tested before use.
  EXPECT_EQ(a1.behaviorValues, nullptr);
  auto& a2 = *s.actors->at(2);
  EXPECT_DOUBLE_EQ(a2.scaleX, 0.5);
  EXPECT_EQ(a2.angle, -45);
  ASSERT_NE(a2.behaviorValues, nullptr);
  auto inst =
      std::dynamic_pointer_cast<zorbyne::behavior::BehaviorInstance>(a2.behaviorValues->get("656").getObjectRef());
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(inst->values->get("1").getInt(), 9);
  // The scene's behaviour and its event script under "12" with no values.
  ASSERT_TRUE(s.behaviorValues->exists("656"));
  auto ev = std::dynamic_pointer_cast<zorbyne::behavior::BehaviorInstance>(s.behaviorValues->get("12").getObjectRef());
  ASSERT_NE(ev, nullptr);
  EXPECT_EQ(ev->behaviorID, 12);
  EXPECT_TRUE(ev->values->empty());
  // Atlases: all-scene atlas 0 and the unknown 7 are left out.
  EXPECT_EQ(s.atlases, (std::vector<int>{1}));
}

TEST_F(SceneTest, LayersAndBackground) {
  Scene s(14, "L1");
  // One block for layer 2 with a run of 12 empty cells, the whole 4 by 3 grid. Even with no tile
  // in it the block gives the layer a collision grid, which layer 4, having no block, lacks.
  auto scn = zorbyne::io::vrk::ScnWriter::write({{2, 0, {{0, -1, 0, 12}}}});
  load(s, sceneJson(kLayers), &scn);
  auto bg = std::dynamic_pointer_cast<background::ColorBackground>(s.colorBackground);
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->bgColor, 0xFFFFFF);
  // Four records give three layers, since the colour background goes to its own field.
  ASSERT_EQ(s.layers->size(), 3u);
  auto main = std::dynamic_pointer_cast<scene::Layer>(s.layers->at(2));
  ASSERT_NE(main, nullptr);
  ASSERT_NE(main->tiles, nullptr);
  EXPECT_NE(main->tiles->grid, nullptr);  // from the stream
  auto front = std::dynamic_pointer_cast<scene::Layer>(s.layers->at(4));
  ASSERT_NE(front, nullptr);
  EXPECT_DOUBLE_EQ(front->alpha, 0.5);
  EXPECT_EQ(front->blendMode, platform::display::BlendMode::ADD);
  EXPECT_EQ(front->tiles->grid, nullptr);  // no block: an empty tile layer without a grid
  EXPECT_EQ(front->tiles->numCols, 4);
  EXPECT_EQ(front->tiles->name, "Front - TileLayer");
  EXPECT_EQ(front->getChildAt(1)->name, "Front - ActorLayer");
  auto sky = std::dynamic_pointer_cast<scene::layers::BackgroundLayer>(s.layers->at(3));
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->model, resources[22]);
  EXPECT_TRUE(sky->customScroll);
  // The stack goes by order, not by id or file position: Sky 0, Main 1, Front 2, which is ids 3,
  // 2, 4.
  auto stack = s.layerStack();
  EXPECT_EQ(stack[0]->ID, 3);
  EXPECT_EQ(stack[2]->ID, 4);
  EXPECT_FALSE(logged("layer orders"));
}

// Orders 5, 5 and -3 repeat a value and leave the range 0 to 2, so they are replaced by ranks: -3
// comes first and gets 0, then the two fives get 1 and 2.
TEST_F(SceneTest, LayerOrdersThatAreNotAPermutationAreRenumbered) {
  Scene s(14, "L1");
  load(s, sceneJson(R"([
    {"$type":"VrkInteractiveLayer","id":2,"name":"A","order":5,"opacity":100,"scrollFactorX":1.0,"scrollFactorY":1.0},
    {"$type":"VrkInteractiveLayer","id":4,"name":"B","order":5,"opacity":100,"scrollFactorX":1.0,"scrollFactorY":1.0},
    {"$type":"VrkInteractiveLayer","id":6,"name":"C","order":-3,"opacity":100,"scrollFactorX":1.0,"scrollFactorY":1.0}])"),
       nullptr);
  EXPECT_TRUE(logged("layer orders are not 0 to 2"));
  // By order, ties in file order.
  EXPECT_EQ(s.layers->at(6)->order, 0);
  EXPECT_EQ(s.layers->at(2)->order, 1);
  EXPECT_EQ(s.layers->at(4)->order, 2);
}

TEST_F(SceneTest, JointsRegionsTerrainAndUnload) {
  Scene s(14, "L1");
  load(s, sceneJson(kLayers), nullptr);
  // Four joint records give three joints: the unsupported one is logged and dropped, and the rest
  // still load.
  ASSERT_EQ(s.joints->size(), 3u);
  EXPECT_EQ(s.joints->at(0).kind, scene::JointDef::Kind::Distance);
  EXPECT_DOUBLE_EQ(s.joints->at(0).frequencyHz, 4.0);
  EXPECT_EQ(s.joints->at(1).kind, scene::JointDef::Kind::Revolute);
  EXPECT_TRUE(s.joints->at(1).collideConnected);
  EXPECT_DOUBLE_EQ(s.joints->at(1).maxMotorTorque, 10.0);
  EXPECT_EQ(s.joints->at(2).kind, scene::JointDef::Kind::Line);
  EXPECT_DOUBLE_EQ(s.joints->at(2).localAxisY, 1.0);
  EXPECT_TRUE(logged("Error: unsuppported joint type: VrkJoint"));

  // The 32 x 48 box is convex: one piece, centred on the box, in physics units.
  auto& goal = *s.regions->at(0);
  ASSERT_EQ(goal.shapes.size(), 1u);
  EXPECT_EQ(goal.shape, goal.shapes[0]);
  // The region's position stays in scene pixels, while its shape is in physics units.
  EXPECT_DOUBLE_EQ(goal.x, 48);
  auto* poly = dynamic_cast<box2D::collision::shapes::B2PolygonShape*>(goal.shape.get());
  ASSERT_NE(poly, nullptr);
  double minX = 1e9, maxY = -1e9;
  for (const auto& v : poly->getVertices()) {
    minX = std::min(minX, v.x);
    maxY = std::max(maxY, v.y);
  }
  // Vertices are relative to the middle of the box, and ten pixels make one physics unit: half of
  // 32 is 16, so the smallest x is -1.6, and half of 48 is 24, so the largest y is 2.4.
  EXPECT_DOUBLE_EQ(minX, -1.6);
  EXPECT_DOUBLE_EQ(maxY, 2.4);
  auto* ring = dynamic_cast<box2D::collision::shapes::B2CircleShape*>(s.regions->at(1)->shape.get());
  ASSERT_NE(ring, nullptr);
  EXPECT_DOUBLE_EQ(ring->m_radius, 1.0);
  auto& floor = *s.terrainRegions->at(4);
  // Unlike a region, terrain has its position converted too: 30 and 40 pixels become 3.0 and 4.0.
  EXPECT_DOUBLE_EQ(floor.x, 3.0);
  EXPECT_DOUBLE_EQ(floor.y, 4.0);
  EXPECT_EQ(floor.groupID, 1);
  EXPECT_EQ(floor.fillColor, 255);
  ASSERT_EQ(s.wireframes->size(), 1u);
  // A wireframe mixes the two: its position stays 5 in pixels, while its width, 30 pixels across,
  // is 3.0 in physics units.
  EXPECT_DOUBLE_EQ((*s.wireframes)[0].x, 5);
  EXPECT_EQ((*s.wireframes)[0].shape.size(), 3u);
  EXPECT_DOUBLE_EQ((*s.wireframes)[0].width, 3.0);
  EXPECT_EQ((*s.wireframes)[0].shape2, nullptr);

  // Unloading sets the fields checked here to null, so code still holding the scene has to test
  // them afterwards. The id and the atlas list stay.
  s.unload();
  EXPECT_EQ(s.actors, nullptr);
  EXPECT_EQ(s.layers, nullptr);
  EXPECT_EQ(s.colorBackground, nullptr);
  EXPECT_EQ(s.regions, nullptr);
  EXPECT_EQ(s.animatedTiles, nullptr);
  EXPECT_EQ(s.getID(), 14);
  EXPECT_EQ(s.atlases, (std::vector<int>{1}));
}

TEST_F(SceneTest, SimplePhysicsRegionsAndRetainedAtlases) {
  // Set before the load because regions choose between shapes and plain bounds while the file is
  // read. The base tear-down resets the engine statics.
  zorbyne::EngineStatics::NO_PHYSICS = true;
  Scene s(14, "L1");
  load(s, sceneJson(kLayers, R"(,"retainAtlases":true)"), nullptr);
  auto& goal = *s.regions->at(0);
  EXPECT_TRUE(goal.shapes.empty());
  EXPECT_EQ(goal.shape, nullptr);
  // Bounds are in pixels, not in physics units: the box keeps 32 by 48, and the circle of radius
  // 10 becomes a square with sides of 20.
  EXPECT_EQ(*goal.simpleBounds, platform::geom::Rectangle(0, 0, 32, 48));
  EXPECT_EQ(*s.regions->at(1)->simpleBounds, platform::geom::Rectangle(0, 0, 20, 20));
  EXPECT_TRUE(s.retainsAtlases);
  // With retainAtlases the list stays empty, although the same record gives atlas 1 without it.
  EXPECT_TRUE(s.atlases.empty());
}

// A placement takes its type's group; a resource that is no actor type is a type
// error; an installed hook answers instead of the model.
TEST_F(SceneTest, PlacementsNameActorTypes) {
  scene::ActorInstance hero(1, 0, 0, 1, 1, 0, 0, 0, 5, 3, nullptr, false);
  EXPECT_EQ(hero.actorType, resources[3]);
  EXPECT_EQ(scene::ActorInstance::typeGroup(*hero.actorType), 3);
  // Resource 22 exists but is a background, which is an error; an id with no resource, such as 404
  // below, gives a null actorType instead, and a scene load drops that placement.
  EXPECT_THROW(scene::ActorInstance(2, 0, 0, 1, 1, 0, 0, 0, 5, 22, nullptr, false), runtime::InvalidCast);
  scene::ActorInstance missing(3, 0, 0, 1, 1, 0, 0, 0, 5, 404, nullptr, false);
  EXPECT_EQ(missing.actorType, nullptr);
  scene::ActorInstance::actorTypeGroup = [](const Resource& r) -> std::optional<std::int32_t> {
    if (r.ID == 22) return 9;
    return std::nullopt;
  };
  EXPECT_EQ(scene::ActorInstance::typeGroup(*resources[22]), 9);
  // While the hook is set there is no falling back to the model: resource 3 is a real actor type,
  // but the hook gives nullopt for it and the placement throws.
  EXPECT_THROW(scene::ActorInstance(4, 0, 0, 1, 1, 0, 0, 0, 5, 3, nullptr, false), runtime::InvalidCast);
}

// Damaged scene files: any single-byte change or cut either loads or ends with an
// error; nothing reads or writes out of bounds.
TEST_F(SceneTest, DamagedSceneFilesNeverCrash) {
  const auto good = compile(sceneJson(kLayers));
  // The tile stream stays whole in each round; the damage goes into the record file alone.
  const auto scn = zorbyne::io::vrk::ScnWriter::write({{2, 0, {{0, -1, 0, 12}}}});
  // The seed is fixed, so a failing round can be repeated with the same bytes.
  std::mt19937 rng(1217);
  int loaded = 0, failed = 0;
  for (int i = 0; i < 1500; ++i) {
    auto bytes = testsupport::damaged(good, rng, i);
    Scene s(14, "L1");
    try {
      zorbyne::io::SceneReader(s).loadFrom(bytes, &scn);
      ++loaded;
    } catch (const std::exception&) {
      ++failed;
    }
  }
  // Both outcomes have to occur: if nothing loaded, the damage would show little beyond the first
  // checks, and if nothing failed, it would not have reached anything that is checked.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(failed, 0);
}

// The match is exact, so Add is not add, and a name that is not matched falls back to normal
// instead of failing. blendModeNamed is static and needs no model, hence no fixture.
TEST(SceneBlendNames, ExactNamesOnlyAndNoModeMeansNormal) {
  using platform::display::BlendMode;
  struct Case {
    const char* name;
    BlendMode mode;
  } cases[] = {{"multiply", BlendMode::MULTIPLY},
               {"subtract", BlendMode::SUBTRACT},
               {"screen", BlendMode::SCREEN},
               {"layer", BlendMode::NORMAL},
               {"shader", BlendMode::NORMAL},
               {"Add", BlendMode::NORMAL},
               {"", BlendMode::NORMAL}};
  for (const Case& c : cases) EXPECT_EQ(Scene::blendModeNamed(c.name), c.mode) << c.name;
}

// The fixed texts of fatal data errors stay, with the file they are about.
TEST_F(SceneTest, FatalDataErrorsNameTheirFile) {
  auto scn = zorbyne::io::vrk::ScnWriter::write({{2, 0, {{0, -1, 0, 12}}}});
  // Takes three bytes off the 8-byte run, leaving 17 of the 20 that the block's length calls for.
  scn.resize(scn.size() - 3);
  Scene s(14, "L1");
  try {
    zorbyne::io::SceneReader(s).loadFrom(compile(sceneJson(kLayers)), &scn);
    ADD_FAILURE() << "a cut tile stream loaded";
  } catch (const zorbyne::models::EndOfStream& e) {
    // 4 + 8 + 8 bytes, cut by 3.
    EXPECT_STREQ(e.what(),
                 "End of stream (assets/data/scene-14.scn: it is not the tile layers of scene 14: its 1 layers take "
                 "20 bytes of its 17)");
  }
  auto wrongVersion = compile(sceneJson(kLayers));
  wrongVersion[3] ^= 1;  // the version is the first int of the header
  try {
    zorbyne::io::SceneReader(s).loadFrom(wrongVersion, nullptr);
    ADD_FAILURE() << "a wrong version loaded";
  } catch (const std::exception& e) {
    // The bytes came from memory; the file name in the text goes by the scene's id, 14.
    EXPECT_STREQ(e.what(), "Can't read vrk. Wrong version. (assets/data/scene-14.vrk)");
  }
}

// A tile stream that is not the scene's layers as its header gives them (a picture in
// its place, bytes past its blocks, a block that is not whole runs) is told once,
// naming its file, as a damaged file is, and read all the same as far as it goes; one
// that ends before the layers its header gives ends the load, saying why, and is told
// no other way.
TEST_F(SceneTest, ATileStreamThatIsNotTheScenesLayersIsToldOnce) {
  const auto good = zorbyne::io::vrk::ScnWriter::write({{2, 0, {{0, -1, 0, 12}}}});  // 4 + 8 + 8 bytes
  auto longer = good;
  longer.push_back(0);
  // The picture's first bytes, 89 50 4E 47, are read as a signed big-endian length, hence the
  // negative number in its message.
  const std::vector<uint8_t> png = platform::bitmap::encodePNG(platform::bitmap::BitmapData(2, 2, true, 0));
  // The first four bytes are the block's length, 12, and the next four its layer id, 2. After the
  // 8-byte block header 4 bytes remain, half a run, so the length is reported but the load goes
  // on.
  std::vector<uint8_t> partRun = {0, 0, 0, 12, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  // A block of 16 bytes where 12 stand: read as 8 and a run, past the end.
  std::vector<uint8_t> longRun = {0, 0, 0, 16, 0, 0, 0, 2, 0, 0, 0, 0};
  // The endsLoad flag tells two outcomes apart: a misfit that is logged while the scene still
  // loads, and a stream that runs out before its layers do, which throws.
  struct Case {
    std::vector<uint8_t> scn;
    std::string why;  // "" when it fits
    bool endsLoad = false;
  } cases[] = {
      {good, ""},
      {longer, "its 1 layers take 20 bytes of its 21"},
      {png, "layer 1 is given -1991225785 bytes, not 8 and whole runs of 8"},  // 89 50 4E 47
      {partRun, "layer 1 is given 12 bytes, not 8 and whole runs of 8"},
      {{0, 0, 0}, "its 3 bytes cannot hold the lengths of 1 layers", true},
      {longRun, "its 1 layers take 20 bytes of its 12", true},
  };
  const std::string id = "assets/data/scene-14.scn";
  for (const Case& c : cases) {
    testsupport::TempFolder folder;
    platform::Assets::registerLibrary("default", platform::AssetLibrary::fromFolder(folder.path));
    platform::Assets::getLibrary("default")->addFile(id, c.scn);
    logs.clear();
    // Two loads of the same stream, each into a new scene: the log line is expected once for both,
    // not once per load.
    for (int round = 0; round < 2; ++round) {
      Scene s(14, "L1");
      try {
        load(s, sceneJson(kLayers), &c.scn);
        EXPECT_FALSE(c.endsLoad) << c.why;
      } catch (const zorbyne::models::EndOfStream& e) {
        EXPECT_TRUE(c.endsLoad) << e.what();
        EXPECT_EQ(e.what(), "End of stream (" + id + ": it is not the tile layers of scene 14: " + c.why + ")");
      }
    }
    // Other lines, such as the one for the unsupported joint, are logged too, so those naming the
    // stream are picked out.
    std::vector<std::string> told;
    for (const auto& l : logs)
      if (l.find(id) != std::string::npos) told.push_back(l);
    // A load that ends says why in its error, so nothing is logged as well. The call to
    // told.front() is evaluated just when the check fails, and then told has an entry.
    if (c.why.empty() || c.endsLoad) EXPECT_TRUE(told.empty()) << told.front();
    else
      EXPECT_EQ(told, std::vector<std::string>{"Game file " + id +
                                               " is damaged (it is not the tile layers of scene 14: " + c.why +
                                               "); the game may look or sound wrong"});
    platform::Assets::unloadLibrary("default");
  }
}

// The file itself is well formed; its root is a record of another type.
TEST_F(SceneTest, NotASceneRecordIsAnError) {
  Scene s(3, "x");
  EXPECT_THROW(zorbyne::io::SceneReader(s).loadFrom(
                   compile(R"({"kind":"vrk","root":{"$type":"VrkPoint","x":1.0,"y":2.0}})"), nullptr),
               std::runtime_error);
}

}  // namespace
