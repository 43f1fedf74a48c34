// Tile, layer and background calls on a loaded content scene: tiles set and read
// back with their collision in step, tiles hit in collisions, and layer calls that
// change what is drawn.
#include "ContentFixture.h"
#include "platform/bitmap/BitmapData.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/models/actor/Collision.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/models/collision/Grid.h"
#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/models/scene/Tileset.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"

namespace contenttest {
namespace {

using zorbyne::models::Actor;
using zorbyne::models::scene::Layer;
using zorbyne::models::scene::TileRef;

// What findSolid hands back. A null layer with row and column -1 means that no layer qualified, so
// a test checks the layer before it uses the other fields.
struct Solid {
  Layer* layer = nullptr;
  TileRef tile;
  std::int32_t emptyRow = -1, emptyCol = -1;
};

// Most tests enter scene 14 and take their cells from findSolid instead of fixed coordinates, so
// they depend on that scene having a layer with both a solid tile and a suitable empty cell.
class TileCalls : public ContentTest {
 protected:
  // A layer holding a tile with a collision shape, that tile and an empty cell of
  // the layer away from the scene's edges.
  static Solid findSolid(zorbyne::SceneContent& c) {
    Solid s;
    for (Layer* l : c.interactiveLayers) {
      if (!l->tiles) continue;
      auto& t = *l->tiles;
      // Tile and cell start afresh for each layer, since both must come from the same one: a tile
      // found in one layer is never paired with an empty cell of another.
      TileRef solid;
      std::int32_t er = -1, ec = -1;
      // The outermost rows and columns are left out, so col - 1 and col + 1 below stay inside the
      // grid. With 10 columns, col runs from 1 to 8.
      for (std::int32_t r = 1; r + 1 < t.numRows; ++r)
        for (std::int32_t col = 1; col + 1 < t.numCols; ++col) {
          TileRef here = t.getTileAt(r, col);
          // The first match is kept. The parent has to be set because the tests read the tileset's
          // ID and name through it.
          if (here && here->collisionID != -1 && here->parent && !solid) solid = here;
          // Both side neighbours must be empty too. The collision test puts a tile at col - 1 and
          // relies on col itself staying empty.
          if (!here && er < 0 && !t.getTileAt(r, col + 1) && !t.getTileAt(r, col - 1)) {
            er = r;
            ec = col;
          }
        }
      // Reached once per layer, after its whole grid has been scanned; the first layer with both
      // finds wins.
      if (solid && er >= 0) return {l, solid, er, ec};
    }
    return s;
  }
  // Lists the live terrain actors of group 1 in list order. Skipping destroyed ones keeps the
  // counts right even while such an actor is still in the list, and the tests take back() as the
  // newest.
  static std::vector<Actor*> tileActors(zorbyne::SceneContent& c) {
    std::vector<Actor*> out;
    for (Actor* a : c.getGroup(1)->list)
      if (a->ID == Actor::TILE_ACTOR_ID && !a->destroyed) out.push_back(a);
    return out;
  }
};

TEST_F(TileCalls, ASetTileReadsBackAndKeepsItsTerrainActorInStep) {
  auto& c = enter(14);
  Solid s = findSolid(c);
  ASSERT_NE(s.layer, nullptr);
  const std::int32_t r = s.emptyRow, col = s.emptyCol, set = s.tile->parent->ID;
  const std::int32_t tw = Script::getTileWidth(), th = Script::getTileHeight();
  ASSERT_GT(tw, 0);
  const std::size_t before = tileActors(c).size();
  // Cleared first, so that the check after the call shows that setTileAt itself raised the flag.
  engine->tileUpdated = false;

  Script::setTileAt(r, col, s.layer, set, s.tile->tileID);
  EXPECT_TRUE(engine->tileUpdated);
  EXPECT_TRUE(Script::tileExistsAt(r, col, s.layer));
  EXPECT_EQ(Script::getTileAt(r, col, s.layer), s.tile);
  EXPECT_EQ(Script::getTileIDAt(r, col, s.layer), s.tile->tileID);
  EXPECT_EQ(Script::getTileColIDAt(r, col, s.layer), s.tile->collisionID);
  EXPECT_EQ(Script::getTilesetIDAt(r, col, s.layer), set);
  EXPECT_EQ(Script::getTileDataAt(r, col, s.layer), s.tile->metadata);
  EXPECT_TRUE(Script::tileCollisionAt(r, col, s.layer));
  // Without a layer the collision query still finds the tile, whereas getTileIDAt without a layer
  // gives -1 further down.
  EXPECT_TRUE(Script::tileCollisionAt(r, col, nullptr));
  auto made = tileActors(c);
  ASSERT_EQ(made.size(), before + 1);
  Actor* first = made.back();
  EXPECT_EQ(first->name, "Terrain");
  // The terrain actor only carries the collision body; the tile's picture is not drawn through it.
  EXPECT_FALSE(first->visible);
  ASSERT_NE(first->body, nullptr);
  // The actor sits at the cell's corner, not its centre: with 32 px tiles, column 5 gives x = 160.
  EXPECT_EQ(first->getX(), col * tw);
  EXPECT_EQ(first->getY(), r * th);

  // Over a tile with a shape: the old terrain actor goes, a new one takes its key.
  Script::setTileAt(r, col, s.layer, set, s.tile->tileID);
  // The old pointer is still read here, so the test needs a destroyed actor to outlive the call
  // that retires it.
  EXPECT_TRUE(first->destroyed);
  made = tileActors(c);
  // Still one more than at the start: the second call replaced the actor instead of stacking
  // another on the same cell.
  ASSERT_EQ(made.size(), before + 1);
  Actor* second = made.back();
  EXPECT_NE(second, first);

  Script::removeTileAt(r, col, s.layer);
  EXPECT_TRUE(second->destroyed);
  EXPECT_EQ(tileActors(c).size(), before);
  EXPECT_FALSE(Script::tileExistsAt(r, col, s.layer));
  EXPECT_EQ(Script::getTileIDAt(r, col, s.layer), -1);
  EXPECT_EQ(Script::getTileColIDAt(r, col, s.layer), -1);
  EXPECT_EQ(Script::getTilesetIDAt(r, col, s.layer), -1);
  EXPECT_EQ(Script::getTileDataAt(r, col, s.layer), "");

  // An index the tileset lacks leaves the cell empty; outside the grid reads empty.
  Script::setTileAt(r, col, s.layer, set, 999999);
  EXPECT_FALSE(Script::tileExistsAt(r, col, s.layer));
  EXPECT_EQ(Script::getTileIDAt(-1, -1, s.layer), -1);
  EXPECT_EQ(Script::getTileIDAt(r, col, nullptr), -1);
  // Nothing is checked after this call; it only has to return normally when there is no layer.
  Script::setTileAt(r, col, nullptr, set, s.tile->tileID);
  EXPECT_EQ(Script::getTileLayerAt(s.layer), s.layer->tiles.get());
  EXPECT_EQ(Script::getTilesetIDByName(s.tile->parent->name), set);
  EXPECT_EQ(Script::getTilesetIDByName("no such tileset"), -1);
}

TEST_F(TileCalls, WithoutPhysicsTheSimpleGridFollowsTheTiles) {
  auto& c = enter(14);
  Solid s = findSolid(c);
  // The flag is static and outlives the test, so it is put back at the end; otherwise later tests
  // would run without physics.
  zorbyne::EngineStatics::NO_PHYSICS = true;
  ASSERT_NE(s.layer, nullptr);
  auto& grid = *s.layer->tiles->grid;
  Script::setTileAt(s.emptyRow, s.emptyCol, s.layer, s.tile->parent->ID, s.tile->tileID);
  // The grid takes column first, then row, the reverse of the order in setTileAt and getTileAt.
  EXPECT_TRUE(grid.getTile(s.emptyCol, s.emptyRow));
  Script::removeTileAt(s.emptyRow, s.emptyCol, s.layer);
  EXPECT_FALSE(grid.getTile(s.emptyCol, s.emptyRow));
  zorbyne::EngineStatics::NO_PHYSICS = false;
}

TEST_F(TileCalls, TilesHitInCollisionsTakeTheBorderRule) {
  auto& c = enter(14);
  Solid s = findSolid(c);
  ASSERT_NE(s.layer, nullptr);
  const double tw = Script::getTileWidth(), th = Script::getTileHeight();
  // A first argument of 0 asks for the column, an empty one for the row. The pixel is divided by
  // the tile size and rounded down: with 32 px tiles, 64 gives 2 and 63 gives 1.
  EXPECT_EQ(Script::getTilePosition(runtime::Dynamic(0), 2 * tw), 2);
  EXPECT_EQ(Script::getTilePosition(runtime::Dynamic(0), 2 * tw - 1), 1);
  EXPECT_EQ(Script::getTilePosition(runtime::Dynamic(), 3 * th), 3);

  const std::int32_t r = s.emptyRow, col = s.emptyCol;
  // Only the left side of the border gets a tile, so the result tells which of the two cells was
  // chosen.
  Script::setTileAt(r, col - 1, s.layer, s.tile->parent->ID, s.tile->tileID);
  // Collision points are in physical units, so pixel positions are converted before the point is
  // built.
  auto phys = [](double px) { return zorbyne::EngineStatics::toPhysicalUnits(px); };
  zorbyne::models::actor::Collision hit;
  hit.otherCollidedWithTile = true;
  // On the border between columns col - 1 and col, at mid-height of row r.
  auto point = zorbyne::models::actor::CollisionPoint::get(phys(col * tw), phys(r * th + th / 2), phys(-1), 0);
  // The point lies exactly on the border, where rounding down alone would give col. The normal of
  // -1 moves the choice to col - 1: with col 5 and 32 px tiles, x = 160 resolves to column 4.
  EXPECT_EQ(Script::getTileForCollision(&hit, point.get()), s.tile);  // normal to the left
  EXPECT_EQ(Script::getTilePositionForCollision(runtime::Dynamic(0), &hit, point.get()), col - 1);
  EXPECT_EQ(Script::getTilePositionForCollision(runtime::Dynamic(), &hit, point.get()), r);
  EXPECT_EQ(Script::getTileDataForCollision(&hit, point.get()), s.tile->metadata);
  // Seen from the tile's side the normal turns round.
  hit.otherCollidedWithTile = false;
  hit.thisCollidedWithTile = true;
  EXPECT_EQ(Script::getTileForCollision(&hit, point.get()), nullptr);
  // The position is reported even though that cell holds no tile; -1 is kept for events without a
  // tile.
  EXPECT_EQ(Script::getTilePositionForCollision(runtime::Dynamic(0), &hit, point.get()), col);
  // No tile in the event.
  hit.thisCollidedWithTile = false;
  EXPECT_EQ(Script::getTileForCollision(&hit, point.get()), nullptr);
  EXPECT_EQ(Script::getTilePositionForCollision(runtime::Dynamic(0), &hit, point.get()), -1);
  EXPECT_EQ(Script::getTileDataForCollision(&hit, point.get()), "");
}

TEST_F(TileCalls, LayerCallsChangeWhatIsDrawn) {
  auto& c = enter(14);
  Solid s = findSolid(c);
  ASSERT_NE(s.layer, nullptr);
  // The renderer reads the layer's own opacity and blend mode.
  Script::hideTileLayer(s.layer);
  EXPECT_EQ(s.layer->alpha, 0);
  // Scripts read opacity as 0 to 100, while the layer's alpha runs from 0 to 1.
  EXPECT_EQ(Script::getTileLayerOpacity(s.layer), 0);
  Script::showTileLayer(s.layer);
  EXPECT_EQ(s.layer->alpha, 1);
  EXPECT_EQ(Script::getTileLayerOpacity(s.layer), 100);

  Script::fadeTileLayerTo(s.layer, 0.5, 0.2);
  // Twenty updates of 10 ms make 200 ms, exactly the 0.2 s of the fade, so the tween has reached
  // its target.
  for (int i = 0; i < 20; ++i) zorbyne::utils::motion::TweenManager::update(10);
  EXPECT_DOUBLE_EQ(Script::getTileLayerOpacity(s.layer), 50);
  Script::fadeTileLayerTo(s.layer, 1, 0);  // no duration: at once
  EXPECT_DOUBLE_EQ(Script::getTileLayerOpacity(s.layer), 100);

  Script::setBlendModeForLayer(s.layer, platform::display::BlendMode::ADD);
  EXPECT_EQ(s.layer->blendMode, platform::display::BlendMode::ADD);
  // The mode is stored on the layer and on its tiles, and the two must agree.
  EXPECT_EQ(s.layer->tiles->blendMode, platform::display::BlendMode::ADD);
  Script::setScrollFactorForLayer(s.layer, 0.5, 0.25);
  EXPECT_EQ(s.layer->scrollFactorX, 0.5);
  EXPECT_EQ(s.layer->scrollFactorY, 0.25);

  Script::setDrawingLayer(s.layer);
  EXPECT_EQ(engine->g->graphics, &s.layer->overlay->graphics());
  Script::setDrawingLayerToSceneLayer();
  EXPECT_EQ(engine->g->graphics, &engine->transitionLayer->graphics());
  // A null layer falls back to the transition layer, the same target as
  // setDrawingLayerToSceneLayer.
  Script::setDrawingLayer(nullptr);
  EXPECT_EQ(engine->g->graphics, &engine->transitionLayer->graphics());

  Script::setColorBackground(0x336699);
  EXPECT_FALSE(engine->colorLayer->graphics().empty());
  Script::setColorBackground(0x000000, 0xFFFFFF);
  // Stops the test here if nothing was drawn, since front() on an empty path list is undefined.
  ASSERT_FALSE(engine->colorLayer->graphics().empty());
  EXPECT_EQ(engine->colorLayer->graphics().paths().front().fill.kind, platform::display::FillStyle::GRADIENT);
  // This value clears the background: no fill is left, not even the earlier gradient.
  Script::setColorBackground(-2);
  EXPECT_TRUE(engine->colorLayer->graphics().empty());
  EXPECT_EQ(c.topLayer->ID, Script::getTopLayer());
  EXPECT_EQ(c.middleLayer->ID, Script::getMiddleLayer());
  EXPECT_EQ(c.bottomLayer->ID, Script::getBottomLayer());
}

}  // namespace
}  // namespace contenttest

namespace contenttest {
namespace {

using zorbyne::models::scene::layers::BackgroundLayer;

TEST_F(TileCalls, BackgroundCallsReachOnlyBackgroundLayers) {
  auto& c = enter(14);
  auto pic = std::make_shared<platform::bitmap::BitmapData>(8, 8, true, 0xFF102030);
  auto bl = std::make_shared<BackgroundLayer>(90, "Sky", 0, 0, 0, 1, platform::display::BlendMode::NORMAL, -1, false);
  // The second argument selects the scrolling bitmap. With false, as for the layer further down,
  // the picture goes into the plain bitmap instead.
  bl->loadFromImg(pic, true);
  ASSERT_NE(bl->scrollingBitmap(), nullptr);
  Script::setScrollSpeedForBackground(bl.get(), 3, 0);
  EXPECT_EQ(bl->scrollingBitmap()->xVelocity, 3);
  EXPECT_TRUE(bl->scrollingBitmap()->scrolling);
  Script::setScrollFactorForLayer(bl.get(), 0.5, 0);
  EXPECT_EQ(bl->scrollFactorX, 0.5);
  // The scroll factor has to reach the scrolling bitmap as well as the layer.
  EXPECT_EQ(bl->scrollingBitmap()->parallaxX, 0.5);
  // A scene layer has no scroll speed; a background has no tiles.
  const double fx = c.topLayer->scrollFactorX;
  Script::setScrollSpeedForBackground(c.topLayer, 9, 9);
  EXPECT_EQ(c.topLayer->scrollFactorX, fx);
  EXPECT_EQ(Script::getTileLayerAt(bl.get()), nullptr);
  EXPECT_EQ(Script::getTileIDAt(0, 0, bl.get()), -1);
  Script::changeBackground(c.topLayer, "no such background");
  Script::changeBackground(bl.get(), "no such background");
  // The failed lookup leaves the layer's resource as it was constructed.
  EXPECT_EQ(bl->resourceID, -1);

  auto plain =
      std::make_shared<BackgroundLayer>(91, "Still", 0, 0, 0, 1, platform::display::BlendMode::NORMAL, -1, false);
  plain->loadFromImg(pic, false);
  auto other = std::make_shared<platform::bitmap::BitmapData>(8, 8, true, 0xFF405060);
  zorbyne::behavior::ScriptImages::changeBackgroundImage(plain.get(), nullptr);
  zorbyne::behavior::ScriptImages::changeBackgroundImage(c.topLayer, other);
  ASSERT_NE(plain->bitmap, nullptr);
  // Neither a null image nor the call on a scene layer has touched this picture; only the next
  // call swaps it.
  EXPECT_EQ(plain->bitmap->bitmapData, pic);
  zorbyne::behavior::ScriptImages::changeBackgroundImage(plain.get(), other);
  EXPECT_EQ(plain->bitmap->bitmapData, other);
}

}  // namespace
}  // namespace contenttest

namespace contenttest {
namespace {

TEST_F(TileCalls, AddedLayersJoinTheSceneWithNewIds) {
  auto& c = enter(14);
  // Read before anything is added. The three layers made below must take next, next + 1 and next +
  // 2 in that order.
  const std::int32_t next = c.getNextLayerID();
  const std::int32_t count = c.getNumberOfLayers();
  Layer* added = Script::addTileLayer("Extra", 0);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->ID, next);
  EXPECT_EQ(added->layerName, "Extra");
  EXPECT_EQ(c.getNumberOfLayers(), count + 1);
  EXPECT_EQ(c.getLayerByName("Extra", false), added);
  const auto* scene = Script::getScene().get();
  // The grid covers the whole scene: a scene 640 px wide with 32 px tiles gets 20 columns.
  EXPECT_EQ(added->tiles->numCols, scene->sceneWidth / scene->tileWidth);
  EXPECT_EQ(added->tiles->numRows, scene->sceneHeight / scene->tileHeight);
  EXPECT_EQ(added->alpha, 1);
  EXPECT_EQ(added->scrollFactorX, 1);

  // Tiles go onto the new layer like onto the scene's own.
  Solid s = findSolid(c);
  ASSERT_NE(s.layer, nullptr);
  Script::setTileAt(1, 1, added, s.tile->parent->ID, s.tile->tileID);
  EXPECT_EQ(Script::getTileIDAt(1, 1, added), s.tile->tileID);

  auto pic = std::make_shared<platform::bitmap::BitmapData>(8, 8, true, 0xFF102030);
  auto* bg = zorbyne::behavior::ScriptImages::addBackgroundFromImage(pic, false, "Picture", 0);
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->ID, next + 1);
  EXPECT_EQ(c.getLayerByName("Picture", false), bg);
  EXPECT_NE(dynamic_cast<BackgroundLayer*>(bg), nullptr);
  // A background made from an image starts with factor 0, unlike the added tile layer, which
  // starts with 1.
  EXPECT_EQ(bg->scrollFactorX, 0);

  auto* missing = Script::addBackground("no such background", "Nothing", 0);
  // An unknown background still yields a layer and uses up an ID; the failure shows only as one
  // logged warning.
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->ID, next + 2);
  EXPECT_EQ(loggedCount("Warning: Could not load a background. Ignoring..."), 1u);
}

TEST_F(TileCalls, AddedLayersScrollWithTheCamera) {
  auto& c = enter(14);
  Layer* added = Script::addTileLayer("Extra", 0);
  ASSERT_NE(added, nullptr);
  c.setLayerScrollFactor(added, 0.5, 0.25);
  // The target lies past the middle of the screen, so that the camera leaves the scene's left and
  // top edges.
  engine->moveCamera(zorbyne::EngineStatics::screenWidth / 2.0 + 40, zorbyne::EngineStatics::screenHeight / 2.0 + 8);
  const double camX = zorbyne::EngineStatics::cameraX, camY = zorbyne::EngineStatics::cameraY;
  // With the camera at 0 the x check below would hold even for a layer that never moved.
  ASSERT_GT(camX, 0);
  // Layers are positioned during the step, so a frame has to run before x and y are read. A camera
  // at (40, 8) then gives (-20, -2).
  frame(16);
  // Position = -(camera x factor); the engine's own step moves layers scripts added.
  EXPECT_DOUBLE_EQ(added->x, -camX * 0.5);
  EXPECT_DOUBLE_EQ(added->y, -camY * 0.25);
}

TEST_F(TileCalls, WithoutPhysicsTheTerrainMasksFollowTheTiles) {
  auto& c = enter(14);
  Solid s = findSolid(c);
  ASSERT_NE(s.layer, nullptr);
  zorbyne::EngineStatics::NO_PHYSICS = true;
  // These grids are the collision masks of group 1's actors, reached separately from the layer's
  // own grid that the earlier test without physics checks.
  std::vector<zorbyne::models::collision::Grid*> masks;
  for (Actor* a : c.getGroup(1)->list)
    if (auto* g = dynamic_cast<zorbyne::models::collision::Grid*>(a->_mask.get())) masks.push_back(g);
  // Without this check, an empty list would let both loops below pass without testing anything.
  ASSERT_FALSE(masks.empty());
  Script::setTileAt(s.emptyRow, s.emptyCol, s.layer, s.tile->parent->ID, s.tile->tileID);
  for (auto* g : masks) EXPECT_TRUE(g->getTile(s.emptyCol, s.emptyRow));
  Script::removeTileAt(s.emptyRow, s.emptyCol, s.layer);
  for (auto* g : masks) EXPECT_FALSE(g->getTile(s.emptyCol, s.emptyRow));
  zorbyne::EngineStatics::NO_PHYSICS = false;
}

}  // namespace
}  // namespace contenttest
