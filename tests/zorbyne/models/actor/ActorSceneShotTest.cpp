// A headless scene built in code through the model and actor classes: a walker in
// simple mode that animates, falls onto tiles and stops at a wall; a box in a
// physics world that falls through a region and comes to rest on terrain. Checked
// at pixels worked out by hand and against a reviewed golden picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/dynamics/B2ContactFilter.h"
#include "box2D/dynamics/B2World.h"
#include "platform/app/Application.h"
#include "platform/bitmap/PNG.h"
#include "platform/display/Sprite.h"
#include "support/screen/GLWindowTest.h"
#include "support/screen/Pixels.h"
#include "support/state/EngineStatics.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Terrain.h"
#include "zorbyne/models/actor/Animation.h"
#include "zorbyne/models/actor/Collision.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/models/actor/Sprite.h"
#include "zorbyne/models/collision/Grid.h"
#include "zorbyne/models/collision/Hitbox.h"
#include "zorbyne/models/collision/Masklist.h"
#include "zorbyne/models/scene/Layer.h"

using namespace zorbyne::models;
using box2D::collision::shapes::B2PolygonShape;
using box2D::collision::shapes::B2Shape;
using platform::bitmap::BitmapData;

namespace {

// Opaque ARGB values, as getPixel32 returns them. BG must match the stage colour set in SetUp; the
// fills take only the lower 24 bits.
constexpr std::uint32_t BG = 0xFF102030u, TILE = 0xFF808080u, GROUND = 0xFF606060u;
constexpr std::uint32_t GREEN1 = 0xFF00C000u, GREEN2 = 0xFF006000u, RED = 0xFFE02020u;

// One animation of 8 x 8 frames in the given colours, loaded.
std::shared_ptr<actor::Sprite> coloured(std::int32_t id, std::vector<std::uint32_t> colours,
                                        std::shared_ptr<std::map<std::int32_t, collision::MaskRef>> simple,
                                        std::shared_ptr<std::map<std::int32_t, actor::ShapeDefRef>> physics) {
  auto s = std::make_shared<actor::Sprite>(id, -1, "s" + std::to_string(id), 0, true);
  auto n = static_cast<std::int32_t>(colours.size());
  // Origin (4, 4) is the centre of an 8 x 8 frame, so an actor's real position is its top-left
  // plus 4. The animation is given a plain pointer to the sprite that owns it.
  auto a = std::make_shared<actor::Animation>(0, "walk", s.get(), simple, physics, true, false, 8 * n, 8, 4, 4,
                                              std::vector<std::int32_t>(colours.size(), 100), n, n, 1);
  for (std::size_t i = 0; i < colours.size(); ++i) a->frames[i] = std::make_shared<BitmapData>(8, 8, true, colours[i]);
  a->graphicsLoaded = true;
  s->animations[0] = a;
  return s;
}

// The model code keeps its engine settings and collision tables in statics, so the fixture resets
// them on both sides of the test.
class ActorSceneShot : public GLWindowTest<96, 64> {
 protected:
  void SetUp() override {
    GLWindowTest::SetUp();
    // A skipped base SetUp may leave no window, so nothing below may run; TearDown checks the
    // window for the same reason.
    if (IsSkipped()) return;
    auto stage = window->stage();
    stage->color = 0x102030;
    testsupport::resetEngineStatics();
    // Set after the reset. Ten pixels make one world unit, so a half-width of 0.4 is 4 pixels.
    zorbyne::EngineStatics::physicsScale = 10;
    actor::Collision::resetStatics();
    Actor::resetStatics();
  }
  void TearDown() override {
    // groupsCollidesWith and s_collisionMap point at locals of the test body, `with` and `table`,
    // which are gone by now.
    collision::Masklist::groupsCollidesWith = nullptr;
    collision::Masklist::collisionMap = nullptr;
    box2D::dynamics::B2ContactFilter::s_collisionMap = nullptr;
    testsupport::resetEngineStatics();
    if (window) window->stage()->color = 0;
  }
};

TEST_F(ActorSceneShot, WalkerOnTilesAndBoxOnTerrain) {
  auto stage = window->stage();
  ActorEngine eng;
  ActorEngine::engine = &eng;
  // Groups: 0 players, 1 terrain (tiles and terrain), 3 actors, -2 regions.
  std::map<std::int32_t, std::vector<std::int32_t>> with{{0, {1, 3, -2}}, {3, {1, 0}}};
  collision::Masklist::groupsCollidesWith = &with;
  collision::Masklist::collisionMap = [](std::int32_t, std::int32_t) { return true; };
  std::vector<std::vector<bool>> table(4, std::vector<bool>(4, true));
  box2D::dynamics::B2ContactFilter::s_collisionMap = &table;
  for (auto [id, n] : std::vector<std::pair<std::int32_t, const char*>>{
           {0, "Players"}, {1, "Terrain"}, {3, "Actors"}, {-2, "Regions"}})
    eng.groups[id] = std::make_shared<actor::Group>(id, n);
  // Gravity 10 in world units is 100 pixels at scale 10, the same number as gravityY below.
  box2D::dynamics::B2World world(box2D::common::math::B2Vec2(0, 10), false);
  eng.world = &world;
  eng.gravityY = 100;

  // The scene's tiles: a floor on row 7 and a wall in column 6, rows 4 to 6.
  auto grid = std::make_shared<collision::Grid>(96, 64, 8, 8);
  // Arguments are column, row, width and height in cells of 8 pixels: the floor's top is at y =
  // 56, the wall's left side at x = 48 and its top at y = 32.
  grid->setRect(0, 7, 12, 1);
  grid->setRect(6, 4, 1, 3);
  auto ground = std::make_shared<platform::display::Shape>();
  for (std::int32_t r = 0; r < grid->rows; ++r)
    for (std::int32_t c = 0; c < grid->columns; ++c)
      if (grid->getTile(c, r)) {
        ground->graphics().beginFill(TILE & 0xFFFFFF);
        ground->graphics().drawRect(c * 8, r * 8, 8, 8);
        ground->graphics().endFill();
      }
  // The terrain under the box: 24 x 8 centred on (76, 40).
  ground->graphics().beginFill(GROUND & 0xFFFFFF);
  // Only the picture: the body is made further down with half-sizes 1.2 x 0.4 at (76, 40), and the
  // two must be changed together.
  ground->graphics().drawRect(64, 36, 24, 8);
  ground->graphics().endFill();
  // Added before the layer, so the actors are drawn over it.
  stage->addChild(ground);
  auto layer = std::make_shared<scene::Layer>(0, "Layer 0", 0, 1, 1, 1, platform::display::BlendMode::NORMAL, nullptr);
  eng.layers[0] = layer.get();
  stage->addChild(layer);

  ActorArgs ta;
  ta.width = 96;
  ta.height = 64;
  ta.shape = ActorShape::ofMask(grid);
  ta.physicsMode = Actor::SIMPLE_PHYSICS;
  ta.ignoreGravity = true;  // the tile layer's actor stays where it is
  Actor* tiles = eng.make<Actor>(&eng, Actor::TILE_ACTOR_ID, 1, ta);
  // The centre of the 96 x 64 grid, which puts cell (0, 0) at the scene's corner.
  tiles->resetReal(48, 32);
  eng.addActor(tiles);

  auto walkerBoxes = std::make_shared<std::map<std::int32_t, collision::MaskRef>>();
  (*walkerBoxes)[0] = std::make_shared<collision::Hitbox>(8, 8, 0, 0, true, -1000);
  auto walkerSprite = coloured(1, {GREEN1, GREEN2}, walkerBoxes, nullptr);
  ActorArgs wa;
  wa.sprite = walkerSprite;
  wa.physicsMode = Actor::SIMPLE_PHYSICS;
  wa.x = 8;  // top-left (8, 20)
  wa.y = 20;
  wa.layerID = 0;
  Actor* walker = eng.make<Actor>(&eng, 1, 0, wa);
  eng.addActor(walker);
  walker->xSpeed = 30;

  auto boxShapes = std::make_shared<std::map<std::int32_t, actor::ShapeDefRef>>();
  auto def = std::make_shared<actor::ShapeDef>();
  auto poly = std::make_shared<B2PolygonShape>();
  poly->setAsBox(0.4, 0.4);
  def->shape = poly;
  def->density = 1;
  def->groupID = -1000;
  (*boxShapes)[0] = def;
  auto boxSprite = coloured(2, {RED}, nullptr, boxShapes);
  ActorArgs ba;
  ba.sprite = boxSprite;
  ba.x = 72;  // top-left (72, 4): origin (76, 8)
  ba.y = 4;
  ba.layerID = 0;
  Actor* box = eng.make<Actor>(&eng, 2, 3, ba);
  eng.addActor(box);

  auto terrainShape = std::make_shared<B2PolygonShape>();
  terrainShape->setAsBox(1.2, 0.4);
  auto* terrain = eng.make<Terrain>(&eng, 76, 40, std::vector<std::shared_ptr<B2Shape>>{terrainShape}, 1);
  terrain->ID = 50;

  auto regionShape = std::make_shared<B2PolygonShape>();
  regionShape->setAsBox(1.2, 0.5);
  auto* region = eng.make<Region>(&eng, 0, 0, std::vector<std::shared_ptr<B2Shape>>{regionShape}, std::nullopt);
  region->ID = 60;
  // Half-sizes 1.2 x 0.5 around (76, 18) cover y 13 to 23. The box starts at y 4 to 12 and rests
  // at 28 to 36, so it begins above the region and ends below it.
  region->setXY(76, 18);
  eng.addActor(region);
  std::vector<std::string> events;
  region->whenActorEntered->add(runtime::Dynamic(runtime::makeFunction([&](const runtime::Args& x) {
    events.push_back("in " + std::to_string(asActor(x[0])->ID));
    return runtime::Dynamic();
  })));
  region->whenActorExited->add(runtime::Dynamic(runtime::makeFunction([&](const runtime::Args& x) {
    events.push_back("out " + std::to_string(asActor(x[0])->ID));
    return runtime::Dynamic();
  })));

  for (Actor* a : {walker, box}) a->internalUpdate(0, false);
  // 300 steps of 10 ms make 3 seconds; the world takes its step in seconds, the rest in
  // milliseconds. The world moves first, so the region and the actors update from its new state.
  // The box needs about 0.7 s for its 24 pixels: sqrt(2 x 24 / 100).
  for (int step = 0; step < 300; ++step) {
    world.step(0.01, 3, 3);
    world.clearForces();
    region->innerUpdate(10, true);
    actor::Animation::updateAll(10);
    for (Actor* a : {tiles, walker, box, static_cast<Actor*>(terrain)}) a->innerUpdate(10, false);
  }
  for (Actor* a : {walker, box}) a->updateDrawingMatrix(true);

  // The walker fell onto the floor (top 56) and walked into the wall (left 48).
  EXPECT_EQ(walker->realY, 52);
  // The wall's left side at 48 less half the walker's width, 4, gives 44; the floor works the same
  // way, 56 - 4 = 52.
  EXPECT_EQ(walker->realX, 44);
  EXPECT_EQ(walker->xSpeed, 0);
  // The box rests on the terrain's top at 36, after passing through the region.
  EXPECT_NEAR(box->realY, 32, 0.1);
  EXPECT_NEAR(box->realX, 76, 0.01);
  // One entry and one exit, both by the box; the walker stays left of the region, whose left side
  // is at 64.
  EXPECT_EQ(events, (std::vector<std::string>{"in 2", "out 2"}));

  auto shot = window->captureFrame();
  ASSERT_TRUE(shot);
  // Either frame may be showing when the picture is taken, so the expected colour follows the
  // frame number.
  const std::uint32_t walkerColour = walker->getCurrentFrame() == 0 ? GREEN1 : GREEN2;
  EXPECT_EQ(shot->getPixel32(44, 52), walkerColour);
  // The walker covers x 40 to 47 and y 48 to 55: this is its first pixel, and 39 is just outside.
  EXPECT_EQ(shot->getPixel32(40, 48), walkerColour);
  EXPECT_EQ(shot->getPixel32(39, 52), BG);
  EXPECT_EQ(shot->getPixel32(48, 52), TILE);  // the wall
  EXPECT_EQ(shot->getPixel32(44, 57), TILE);  // the floor
  // The box covers y 28 to 35, so 30 is inside and 26 above it.
  EXPECT_EQ(shot->getPixel32(76, 30), RED);
  EXPECT_EQ(shot->getPixel32(76, 26), BG);
  EXPECT_EQ(shot->getPixel32(76, 38), GROUND);
  EXPECT_EQ(shot->getPixel32(2, 2), BG);

  // The walker's animation moves on: within 110 ms it shows both of its frames.
  std::set<std::int32_t> frames{walker->getCurrentFrame()};
  // 11 steps of 10 ms go past one frame's 100 ms. The picture is already taken, so this does not
  // change it.
  for (int i = 0; i < 11; ++i) {
    walker->innerUpdate(10, false);
    frames.insert(walker->getCurrentFrame());
  }
  EXPECT_EQ(frames.size(), 2u);

  // The walker's frame depends on the clock: its box is checked above.
  testsupport::GoldenSlack slack;
  slack.edgeChannel = 1;
  // x, y, width and height of the walker's box, which is left out of the comparison.
  slack.skip[0] = 40;
  slack.skip[1] = 48;
  slack.skip[2] = slack.skip[3] = 8;
  EXPECT_TRUE(testsupport::matchesGolden(*shot, std::string(SKV_FIXTURES) + "/actors/scene_golden.png", slack));

  // Cleanup comes while the world still exists. World and engine are locals, so the pointers to
  // them are cleared before the return.
  eng.cleanup();
  eng.world = nullptr;
  ActorEngine::engine = nullptr;
}

}  // namespace
