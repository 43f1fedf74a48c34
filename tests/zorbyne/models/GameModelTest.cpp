// The game model: groups and the collision table, shapes, atlases, autotile formats,
// game attributes and the scene list.
#include <fstream>
#include <random>

#include "ModelTestSupport.h"
#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2ContactFilter.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2World.h"
#include "support/files/Damage.h"
#include "vrk/io/VrkList.h"
#include "zorbyne/behavior/Behavior.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/io/BehaviorReader.h"
#include "zorbyne/io/GameReader.h"
#include "zorbyne/models/Atlas.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/resources/ResourceHooks.h"

using namespace modeltest;
using zorbyne::models::GameModel;

namespace {

// Puts together a VrkGame record as JSON text. Both groups and pairs are complete JSON arrays.
// extra is pasted straight before the closing brace, so a non-empty value must bring its own
// leading comma.
std::string game(const std::string& groups, const std::string& pairs, const std::string& extra = "") {
  return R"({"$type":"VrkGame","groups":)" + groups + R"(,"cgroups":)" + pairs + extra + "}";
}

class GameModelTest : public ModelTest {};

// The groups of the record keep their order and come first, and the built-in ones are appended
// behind them. The table needs one row and one column for each id from 0 up to the highest id,
// here 10, which gives 10 + 1 = 11.
TEST_F(GameModelTest, BuiltInGroupsFollowTheGamesOwnAndSizeTheTable) {
  auto* m = buildGame(game(R"([{"id":10,"name":"Tens"},{"id":-7,"name":"Neg"}])", "[]"));
  ASSERT_EQ(m->groups.size(), 7u);
  // Two groups from the record, then five built-in ones. Regions has a negative id too, so like
  // Neg it gets no row.
  const std::vector<std::pair<int, std::string>> want = {
      {10, "Tens"}, {-7, "Neg"}, {-2, "Regions"}, {0, "Players"}, {1, "Terrain"}, {2, "Doodads"}, {3, "Actors"}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(m->groups[i].ID, want[i].first);
    EXPECT_EQ(m->groups[i].name, want[i].second);
  }
  // n = 11: negative ids add nothing, every entry false.
  ASSERT_EQ(GameModel::collisionMap.size(), 11u);
  for (const auto& row : GameModel::collisionMap) {
    ASSERT_EQ(row.size(), 11u);
    for (bool b : row) EXPECT_FALSE(b);
  }
  // Released after reading.
  EXPECT_EQ(ActorEngine::gameVrk, nullptr);
}

// A pair goes to two places with different limits: the table takes ids that fit its size, while
// groupsCollidesWith is keyed by id and also keeps pairs the table can't hold.
TEST_F(GameModelTest, PairsMarkBothCellsAndListBothWays) {
  auto* m = buildGame(
      game(R"([{"id":5,"name":"Five"}])",
           R"([{"group1":3,"group2":0},{"group1":5,"group2":5},{"group1":1,"group2":99},{"group1":-2,"group2":0}])"));
  // The highest id is 5, so valid indices run from 0 to 5.
  ASSERT_EQ(GameModel::collisionMap.size(), 6u);
  EXPECT_TRUE(GameModel::collisionMap[3][0]);
  EXPECT_TRUE(GameModel::collisionMap[0][3]);
  EXPECT_TRUE(GameModel::collisionMap[5][5]);
  EXPECT_FALSE(GameModel::collides(1, 99));  // outside the table: no entry changed
  EXPECT_FALSE(GameModel::collides(99, 1));
  EXPECT_FALSE(GameModel::collides(-2, 0));
  EXPECT_EQ(m->groupsCollidesWith[3], (std::vector<int>{0}));
  // The entries follow the order of the pairs: 3 comes from the first pair and -2 from the last,
  // although -2 has no cell in the table.
  EXPECT_EQ(m->groupsCollidesWith[0], (std::vector<int>{3, -2}));
  // Each pair is entered once from either side, so a group paired with itself lists itself twice.
  EXPECT_EQ(m->groupsCollidesWith[5], (std::vector<int>{5, 5}));
  EXPECT_EQ(m->groupsCollidesWith[99], (std::vector<int>{1}));
  EXPECT_EQ(m->groupsCollidesWith[-2], (std::vector<int>{0}));
}

// Physics bodies collide by the same table, from the moment the model is built
// until its statics are reset.
TEST_F(GameModelTest, ThePhysicsFilterReadsTheTable) {
  using box2D::dynamics::B2ContactFilter;
  box2D::dynamics::B2World world(box2D::common::math::B2Vec2(0, 0), false);
  box2D::collision::shapes::B2CircleShape circle(1);
  // Plain pointers by group id; the world owns the bodies and fixtures, so they are valid as long
  // as it lives.
  std::map<int, box2D::dynamics::B2Fixture*> fx;
  for (int g : {0, 2, 3}) {
    box2D::dynamics::B2BodyDef def;
    auto* b = world.createBody(def);
    b->groupID = g;
    fx[g] = b->createFixture2(circle, 1);
    fx[g]->groupID = -1000;  // the body's group
  }
  const auto& filter = B2ContactFilter::b2_defaultFilter;
  // The fixtures were made before the model. That does no harm, because the filter consults the
  // table when it is asked about a pair, not when a fixture is created.
  buildGame(game("[]", R"([{"group1":3,"group2":0}])"));
  // The filter holds the address of the static table rather than a copy, so it must be let go when
  // the statics are reset.
  EXPECT_EQ(B2ContactFilter::s_collisionMap, &GameModel::collisionMap);
  EXPECT_TRUE(filter.shouldCollide(fx[3], fx[0]));
  EXPECT_TRUE(filter.shouldCollide(fx[0], fx[3]));
  EXPECT_FALSE(filter.shouldCollide(fx[3], fx[2]));
  GameModel::resetStatics();
  EXPECT_EQ(B2ContactFilter::s_collisionMap, nullptr);
  // The same two fixtures collided above; without a table the filter refuses them.
  EXPECT_FALSE(filter.shouldCollide(fx[3], fx[0]));
}

TEST_F(GameModelTest, SimplePhysicsPairsEveryGroupWithRegions) {
  // Has to be set before the build, since the extra pairs are added while the model is read.
  zorbyne::EngineStatics::NO_PHYSICS = true;
  auto* m = buildGame(game(R"([{"id":4,"name":"Four"}])", R"([{"group1":4,"group2":0}])"));
  // One pair from the record, then one with -2 for each of the six groups: 4 from the record and
  // the built-in -2, 0, 1, 2 and 3.
  ASSERT_EQ(m->collisionGroups.size(), 1u + 6u);
  EXPECT_EQ(m->collisionGroups[1].group1, 4);
  EXPECT_EQ(m->collisionGroups[1].group2, -2);
  // Regions is the first built-in group, so its pair with itself follows that of group 4. This is
  // why -2 turns up twice in its own list below.
  EXPECT_EQ(m->collisionGroups[2].group1, -2);
  EXPECT_TRUE(GameModel::collisionMap[4][0]);
  // The list of -2 names every group id, -2 itself twice.
  EXPECT_EQ(m->groupsCollidesWith[-2], (std::vector<int>{4, -2, -2, 0, 1, 2, 3}));
}

// A table sized by this id would need two billion rows and as many columns. The id is left out of
// the sizing, so the built-in ids 0 to 3 decide and the size is 4. The pair naming it changes no
// cell, and a query with it answers false.
TEST_F(GameModelTest, AHugeGroupIdDoesNotWidenTheTable) {
  buildGame(game(R"([{"id":2000000000,"name":"Bad"}])", R"([{"group1":2000000000,"group2":0}])"));
  EXPECT_EQ(GameModel::collisionMap.size(), 4u);
  EXPECT_FALSE(GameModel::collides(2000000000, 0));
  EXPECT_TRUE(logged("too large for the collision table"));
}

// Tile collision shapes keep the record points times 3.1: pixels of a 32-pixel
// reference tile, not physics units. Whoever places a tile body scales by the scene's
// tile size / 32 and then converts to physics units.
TEST_F(GameModelTest, TileShapesAreRecordPointsTimesThreePointOneInReferenceTilePixels) {
  // A scale other than 1, so that vertices converted to physics units by mistake would no longer
  // read 31.
  zorbyne::EngineStatics::physicsScale = 10;
  auto* m = buildGame(R"({"$type":"VrkGame","shapes":[
      {"id":7,"points":[{"x":10.0,"y":0.0},{"x":0.0,"y":10.0},{"x":0.0,"y":0.0}]},
      {"id":8,"points":[{"x":0.0,"y":0.0},{"x":0.0,"y":10.0},{"x":10.0,"y":10.0}]},
      {"id":9,"points":[{"x":1.0,"y":1.0}]}]})");
  // Checked before the lookups below, because operator[] would insert an empty entry for a missing
  // id.
  ASSERT_EQ(m->shapes.count(7), 1u);
  // (31,0) (0,31) (0,0) already bends the positive way: kept as it is.
  const auto& v = m->shapes[7]->getVertices();
  ASSERT_EQ(m->shapes[7]->getVertexCount(), 3);
  EXPECT_DOUBLE_EQ(v[0].x, 31);
  EXPECT_DOUBLE_EQ(v[0].y, 0);
  EXPECT_DOUBLE_EQ(v[1].x, 0);
  EXPECT_DOUBLE_EQ(v[1].y, 31);
  EXPECT_DOUBLE_EQ(v[2].x, 0);
  EXPECT_DOUBLE_EQ(v[2].y, 0);
  // (0,0) (0,31) (31,31) bends the other way: reversed.
  const auto& w = m->shapes[8]->getVertices();
  // The edges (0,31) and (31,0) have the cross product 0 x 0 - 31 x 31 = -961. For shape 7 the
  // edges (-31,31) and (0,-31) give +961. The negative sign causes the reversal, so the last
  // record point is now the first vertex.
  EXPECT_DOUBLE_EQ(w[0].x, 31);
  EXPECT_DOUBLE_EQ(w[0].y, 31);
  EXPECT_DOUBLE_EQ(w[2].x, 0);
  EXPECT_DOUBLE_EQ(w[2].y, 0);
  EXPECT_TRUE(logged("HAD TO REVERSE VERTICES: "));
  // A one-point shape has no area: left out and logged, the rest still loads.
  EXPECT_EQ(m->shapes.count(9), 0u);
  EXPECT_TRUE(logged("Collision shape 9 has no area"));
}

// One record covers atlases that start active or inactive, and attributes that nest lists and
// maps. The scene list comes from a second reader and is added to the finished model afterwards.
TEST_F(GameModelTest, AtlasesAttributesAndScenes) {
  auto* m = buildGame(R"({"$type":"VrkGame",
      "atlases":[{"id":0,"name":"Main","members":[3,5,8],"allScenes":true},
                 {"id":1,"name":"W2","members":[],"allScenes":false}],
      "gameAttributes":[{"key":"Attempts","value":0},
        {"key":"Levels","value":{"$list":"dynamic","items":[1,2.5,"three"]}},
        {"key":"Bests","value":{"$list":"VrkMapElement","items":[{"key":"14","value":1234}]}}]})");
  ASSERT_EQ(m->atlases.size(), 2u);
  // allScenes decides whether an atlas is active right after the build.
  EXPECT_TRUE(m->atlases[0]->active);
  EXPECT_FALSE(m->atlases[1]->active);
  EXPECT_EQ(m->atlases[0]->members, (std::vector<int>{3, 5, 8}));
  EXPECT_TRUE(zorbyne::models::Atlas::isActive(0));
  EXPECT_FALSE(zorbyne::models::Atlas::isActive(-1));
  auto attrs = m->gameAttributes;
  EXPECT_EQ(attrs->get("Attempts").getInt(), 0);
  auto levels = attrs->get("Levels").getArray();
  // The items of a dynamic list keep their own types, so an integer, a fraction and a string can
  // stand side by side.
  ASSERT_EQ(levels->size(), 3u);
  EXPECT_DOUBLE_EQ((*levels)[1].getFloat(), 2.5);
  EXPECT_EQ(attrs->get("Bests").getMap()->get("14").getInt(), 1234);

  ActorEngine::sceneListVrk = readerOf(R"({"kind":"scenes","root":{"$list":"VrkSceneHeader","items":[
      {"id":14,"name":"Level 1"},{"id":3,"name":"Title"},{"id":14,"name":"Again"}]}})");
  zorbyne::io::GameReader::loadScenes(*m);
  // Three headers but two ids: the second header with id 14 replaces the first, so the name is
  // "Again" and not "Level 1".
  ASSERT_EQ(m->scenes.size(), 2u);
  EXPECT_EQ(m->scenes[14]->name, "Again");
  EXPECT_EQ(m->scenes[3]->getID(), 3);
  // The reader is released once the list is read, as the game reader is; another load needs a new
  // one.
  EXPECT_EQ(ActorEngine::sceneListVrk, nullptr);

  GameModel::resetStatics();
  EXPECT_EQ(GameModel::instance, nullptr);
  EXPECT_TRUE(GameModel::collisionMap.empty());
}

}  // namespace

namespace {

// Writes down each call as a letter, so a test can check the order of unloading and loading and
// not just how often they ran.
class CountingResource : public zorbyne::models::Resource {
 public:
  using Resource::Resource;
  void loadGraphics() override { calls += "L"; }
  void unloadGraphics() override { calls += "U"; }
  std::string calls;
};

TEST_F(GameModelTest, ResourceIdentityAndTheBaseReload) {
  CountingResource sky(7, "Sky", -1);
  EXPECT_EQ(sky.sID, "7,Sky");
  EXPECT_EQ(sky.toString(), "7,Sky");
  // sID is put together at construction from id and name. A later change of name leaves it alone,
  // so it still identifies the resource as it was made.
  sky.name = "Other";
  EXPECT_EQ(sky.sID, "7,Sky");
  sky.reloadGraphics(5);  // the argument has no effect: unload, then load
  EXPECT_EQ(sky.calls, "UL");
  EXPECT_FALSE(sky.isAtlasActive());  // -1, and no model yet
  buildGame(R"({"$type":"VrkGame","atlases":[{"id":2,"name":"A","members":[],"allScenes":true}]})");
  EXPECT_FALSE(CountingResource(1, "x", 9).isAtlasActive());  // no such atlas
  EXPECT_TRUE(CountingResource(1, "x", 2).isAtlasActive());
}

// A resource asks through its floor's hook, which the game model fills as it is made.
TEST_F(GameModelTest, ResourcesAskTheModelThroughTheirHook) {
  using zorbyne::models::ResourceHooks;
  buildGame(R"({"$type":"VrkGame","atlases":[{"id":2,"name":"A","members":[],"allScenes":true}]})");
  ASSERT_TRUE(ResourceHooks::atlasActive);
  EXPECT_TRUE(ResourceHooks::atlasActive(2));
  EXPECT_FALSE(ResourceHooks::atlasActive(3));
  // Kept so that the same function can be put back. Clearing the hook while the model still stands
  // shows that a resource has no other way to the answer.
  const auto filled = ResourceHooks::atlasActive;
  ResourceHooks::atlasActive = nullptr;
  EXPECT_FALSE(CountingResource(1, "x", 2).isAtlasActive());  // unset: as with no model
  ResourceHooks::atlasActive = filled;
  // The hook stays filled here, so it has to look for the current model on each call instead of
  // relying on the one that existed when it was set.
  GameModel::resetStatics();
  EXPECT_FALSE(CountingResource(1, "x", 2).isAtlasActive());  // filled, but the model is gone
}

// Damaged game and behaviour files: seeded single-byte changes and cuts of the
// fixture files either build or fail with an error.
TEST_F(GameModelTest, DamagedGameAndBehaviourFilesNeverCrash) {
  // Compiles a JSON fixture to the binary form once; the rounds below damage copies of these
  // bytes.
  auto compiled = [](const std::string& path) {
    std::ifstream in(std::string(SKV_FIXTURES) + path);
    return zorbyne::io::vrk::RecordJson::compile(Json::parse(in));
  };
  const auto game = compiled("/model/content/src/game.json");
  const auto behaviours = compiled("/vrk/behaviors.json");
  // A fixed seed repeats the same damage in each run, so a failing round can be reproduced.
  std::mt19937 rng(7101);
  // Takes the bytes by value, which leaves the originals whole, but shares one generator. The
  // damage in a round therefore depends on the calls before it, and an added or removed call
  // changes what follows.
  auto damage = [&](std::vector<std::uint8_t> bytes, int i) { return testsupport::damaged(std::move(bytes), rng, i); };
  auto readerOver = [](const std::vector<std::uint8_t>& bytes) {
    auto r = std::make_shared<vrk::io::VrkReader>(zorbyne::io::vrk::Typedefs::get(), false, true);
    r->readData(bytes);
    return r;
  };
  int built = 0, failed = 0;
  for (int i = 0; i < 1000; ++i) {
    // The previous round may have stopped part-way with an exception, so its statics are dropped
    // first.
    GameModel::resetStatics();
    try {
      ActorEngine::gameVrk = readerOver(damage(game, i));
      zorbyne::io::GameReader::get();
      ++built;
    } catch (const std::exception&) {
      // An error derived from std::exception counts as an orderly failure. Any other exception
      // leaves the loop and fails the test.
      ++failed;
    }
    // Has its own try block, so a game file that fails does not skip the behaviours. Each round
    // adds two results, 2000 in the end.
    try {
      auto r = readerOver(damage(behaviours, i));
      auto top = r->getRoot();
      auto* list = top.as<vrk::io::VrkList>();
      // Damage can turn the root into something other than a list; throwing puts that case among
      // the failures.
      if (!list) throw std::runtime_error("no list");
      // An entry that is not a snippet definition comes back as null and is passed over.
      for (int k = 0; k < list->length(); ++k)
        if (auto* def = list->next<zorbyne::io::vrk::VrkSnippetDef>()) zorbyne::io::BehaviorReader::readBehavior(*def);
      ++built;
    } catch (const std::exception&) {
      ++failed;
    }
  }
  // Both outcomes must occur. Without failures the damage would have reached nothing that matters,
  // and without successes the readers would be turning down every file.
  EXPECT_GT(built, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace
