// Scene layers on content and built by hand: lookup and its fallbacks, the order of
// the master container with the front/middle/back layers, inserting, removing and
// reordering, moving actors between layers and onto the HUD, and the per-step scroll.
#include "SceneFixture.h"
#include "box2D/dynamics/B2Body.h"
#include "support/state/EngineStatics.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"

using namespace scenetest;
using zorbyne::SceneContent;
using zorbyne::models::Actor;
using zorbyne::models::scene::Layer;
using zorbyne::models::scene::layers::BackgroundLayer;
using zorbyne::models::scene::layers::RegularLayer;

namespace {
std::shared_ptr<Layer> sceneLayer(std::int32_t id, const std::string& name, double sx = 1, double sy = 1) {
  return std::make_shared<Layer>(id, name, 0, sx, sy, 1.0, platform::display::BlendMode::NORMAL, nullptr);
}
std::shared_ptr<BackgroundLayer> backLayer(std::int32_t id, const std::string& name) {
  return std::make_shared<BackgroundLayer>(id, name, 0, 1, 1, 1.0, platform::display::BlendMode::NORMAL, -1, false);
}
}  // namespace

TEST_F(SceneFixture, ContentLayersStandInTheMasterBackToFront) {
  SceneContent& c = loadScene(14);
  ASSERT_EQ(c.getNumberOfLayers(), 4);  // three interactive, one background
  ASSERT_EQ(c.interactiveLayers.size(), 3u);
  ASSERT_EQ(c.backgroundLayers.size(), 1u);
  std::vector<Layer*> interactive;
  for (std::int32_t i = 0; i < 4; ++i) {
    auto* l = dynamic_cast<RegularLayer*>(c.master->getChildAt(i).get());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->order, i);
    EXPECT_EQ(c.layersToDraw.at(i), l);
    EXPECT_EQ(c.getLayerById(l->ID, false), l);
    EXPECT_EQ(c.getLayerByName(l->layerName, false), l);
    if (auto* sl = dynamic_cast<Layer*>(l)) interactive.push_back(sl);
  }
  ASSERT_EQ(interactive.size(), 3u);
  EXPECT_EQ(c.bottomLayer, interactive[0]);
  EXPECT_EQ(c.middleLayer, interactive[1]);
  EXPECT_EQ(c.topLayer, interactive[2]);
  EXPECT_EQ(c.getLayerByOrder(0), c.topLayer);
  EXPECT_EQ(c.getLayerByOrder(1), c.middleLayer);
  EXPECT_EQ(c.getLayerByOrder(2), c.bottomLayer);
  EXPECT_EQ(c.getTopLayer(), c.topLayer->ID);
  EXPECT_EQ(c.getBottomLayer(), c.bottomLayer->ID);
  // Actors are only in interactive layers; the background counts none.
  EXPECT_EQ(c.getNumberOfActorsWithinLayer(c.backgroundLayers[0]), 0);
  // The background's picture is loaded with the scene, not on a later reload.
  BackgroundLayer* bg = c.backgroundLayers[0];
  ASSERT_NE(bg->bgChild, nullptr);
  EXPECT_EQ(bg->getChildIndex(bg->bgChild.get()), 0);
}

TEST_F(SceneFixture, MissingLayersLogAndFallBackToTheTop) {
  SceneContent& c = loadScene(14);
  struct Case {
    std::function<RegularLayer*()> call;
    RegularLayer* expected;
    const char* message;
  };
  const std::vector<Case> cases = {
      {[&] { return c.getLayerById(999, true); }, c.topLayer, "Layer ID \"999\" does not exist -- assuming top layer"},
      {[&] { return c.getLayerById(999, false); }, nullptr, nullptr},
      {[&] { return c.getLayerById(-1, true); }, nullptr, nullptr},
      {[&] { return c.getLayerByName("nope", true); }, c.topLayer,
       "Layer name \"nope\" does not exist -- assuming top layer"},
      {[&] { return c.getLayerByName("nope", false); }, nullptr, nullptr},
      {[&] { return c.getLayerByOrder(7); }, c.topLayer,
       "Layer order identifier \"7\" is not FRONT, MIDDLE, or BACK -- assuming top layer"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    logs.clear();
    EXPECT_EQ(cases[i].call(), cases[i].expected) << i;
    if (cases[i].message) {
      ASSERT_EQ(logs.size(), 1u) << i;
      EXPECT_NE(logs[0].find(cases[i].message), std::string::npos) << logs[0];
    } else {
      EXPECT_TRUE(logs.empty()) << i;
    }
  }
}

TEST_F(SceneFixture, GetLayerReadsTheReferenceAsIdOrName) {
  SceneContent c;
  c.insertLayer(sceneLayer(0, "zero"), 0);
  c.insertLayer(sceneLayer(5, "2"), 1);
  EXPECT_EQ(c.getLayer(0, "abc")->ID, 0);  // no integer: id 0
  EXPECT_EQ(c.getLayer(1, "2")->ID, 5);    // by name "2"
  EXPECT_EQ(c.getLayer(0, "5")->ID, 5);
}

TEST_F(SceneFixture, RefreshPicksBottomMiddleTopAmongInteractiveLayers) {
  SceneContent c;
  EXPECT_EQ(c.getNextLayerID(), 0);
  // Positions 0..5: background, scene, scene, background, scene, scene.
  c.insertLayer(backLayer(10, "b0"), 0);
  c.insertLayer(sceneLayer(0, "s1"), 1);
  c.insertLayer(sceneLayer(3, "s2"), 2);
  c.insertLayer(backLayer(7, "b3"), 3);
  c.insertLayer(sceneLayer(1, "s4"), 4);
  c.insertLayer(sceneLayer(2, "s5"), 5);
  EXPECT_EQ(c.getNextLayerID(), 11);
  EXPECT_EQ(c.bottomLayer->layerName, "s1");
  EXPECT_EQ(c.middleLayer->layerName, "s4");  // rank 2 of four
  EXPECT_EQ(c.topLayer->layerName, "s5");

  // One interactive layer alone is top, middle and bottom.
  SceneContent one;
  one.insertLayer(sceneLayer(0, "only"), 0);
  EXPECT_EQ(one.topLayer, one.middleLayer);
  EXPECT_EQ(one.middleLayer, one.bottomLayer);

  // Moving clamps to the ends; inserting in the middle shifts the rest up.
  auto* s1 = c.getLayerByName("s1");
  c.moveLayerToOrder(s1, 99);
  EXPECT_EQ(s1->order, 5);
  EXPECT_EQ(c.topLayer, s1);
  c.moveLayerToOrder(s1, -3);
  EXPECT_EQ(s1->order, 0);
  EXPECT_EQ(c.bottomLayer, s1);
  auto extra = sceneLayer(20, "extra");
  c.insertLayer(extra, 2);
  EXPECT_EQ(extra->order, 2);
  EXPECT_EQ(c.getLayerByName("s5")->order, 6);

  // Removal: out of every table, no stale position left behind.
  c.removeLayer(c.getLayerByName("s5"));
  EXPECT_EQ(c.getNumberOfLayers(), 6);
  EXPECT_EQ(c.getLayerById(2, false), nullptr);
  EXPECT_EQ(c.getLayerByName("s5", false), nullptr);
  EXPECT_EQ(c.layersToDraw.count(6), 0u);
  EXPECT_EQ(c.topLayer->layerName, "s4");
}

TEST_F(SceneFixture, ActorsStepForwardAndBackOverBackgroundLayers) {
  SceneContent& c = loadScene(14);
  auto type = anyActorType();
  // Put a background layer between the bottom two interactive layers.
  auto bg = backLayer(90, "between");
  c.insertLayer(bg, c.bottomLayer->order + 1);
  Actor* a = c.createActorOfType(type, 0, 0, c.bottomLayer->ID);
  ASSERT_EQ(a->layer, c.bottomLayer);
  Layer* second = c.interactiveLayers[1];
  ASSERT_GT(second->order, bg->order);
  c.bringForward(a);
  EXPECT_EQ(a->layer, second);  // the background was stepped over
  c.sendBackward(a);
  EXPECT_EQ(a->layer, c.bottomLayer);
  c.sendBackward(a);  // nothing further back
  EXPECT_EQ(a->layer, c.bottomLayer);
  c.bringToFront(a);
  EXPECT_EQ(a->layer, c.topLayer);
  c.bringForward(a);  // already in front
  EXPECT_EQ(a->layer, c.topLayer);
  c.sendToBack(a);
  EXPECT_EQ(a->layer, c.bottomLayer);
  // The actor's own moves take the same way.
  a->bringForward();
  EXPECT_EQ(a->layer, second);
  a->bringToFront();
  EXPECT_EQ(a->layer, c.topLayer);
  a->sendToBack();
  EXPECT_EQ(a->layer, c.bottomLayer);

  // A HUD actor is left alone by all four.
  auto hud = sceneLayer(-1, "__hud__", 0, 0);
  c.hudLayer = hud.get();
  c.moveActorToLayer(*a, hud.get());
  ASSERT_TRUE(a->isHUD);
  c.bringToFront(a);
  c.sendToBack(a);
  c.bringForward(a);
  c.sendBackward(a);
  EXPECT_EQ(a->layer, hud.get());
  c.moveActorToLayer(*a, a->cachedLayer);
  c.hudLayer = nullptr;
}

TEST_F(SceneFixture, HudMovesKeepTheBodyAwakeAndRememberTheLayer) {
  SceneContent& c = loadScene(14);
  auto type = anyActorType();
  Actor* a = c.createActorOfType(type, 0, 0, c.bottomLayer->ID);
  ASSERT_NE(a->body, nullptr);
  auto hud = sceneLayer(-1, "__hud__", 0, 0);
  c.hudLayer = hud.get();
  a->updateMatrix = false;
  c.moveActorToLayer(*a, hud.get());
  EXPECT_TRUE(a->isHUD);
  EXPECT_TRUE(a->body->isAlwaysActive());
  EXPECT_EQ(a->cachedLayer, c.bottomLayer);
  EXPECT_TRUE(a->updateMatrix);  // scroll factors differ
  EXPECT_EQ(c.getNumberOfActorsWithinLayer(hud.get()), 1);
  c.moveActorToLayer(*a, c.bottomLayer);
  EXPECT_FALSE(a->isHUD);
  EXPECT_FALSE(a->body->isAlwaysActive());  // follows alwaysSimulate again
  EXPECT_EQ(a->cachedLayer, nullptr);
  c.hudLayer = nullptr;

  // Same scroll factors: no matrix rebuild; the current layer: not even a reorder.
  Actor* b = c.createActorOfType(type, 0, 0, c.bottomLayer->ID);
  auto& box = *c.bottomLayer->actorContainer;
  const int bIndex = box.getChildIndex(b);
  c.moveActorToLayer(*a, c.bottomLayer);
  EXPECT_EQ(box.getChildIndex(b), bIndex);
  Layer* other = c.interactiveLayers[1];
  ASSERT_EQ(other->scrollFactorX, c.bottomLayer->scrollFactorX);
  ASSERT_EQ(other->scrollFactorY, c.bottomLayer->scrollFactorY);
  a->updateMatrix = false;
  c.moveActorToLayer(*a, other);
  EXPECT_FALSE(a->updateMatrix);
  EXPECT_EQ(box.getChildIndex(a), -1);
}

TEST_F(SceneFixture, LayersScrollWithTheCameraEachStep) {
  struct Case {
    bool pixelsnap;
    double factorX, factorY, cameraX, cameraY, layerX, layerY;
  };
  // Layer position = -(camera × factor); snapped: the camera rounded, the product truncated.
  const Case cases[] = {
      {false, 0.5, 0.25, 101, 40, -50.5, -10},
      {true, 0.5, 0.25, 101, 40, -50, -10},
      {true, 0.5, 0.5, 100.6, 41.2, -50, -20},
      {false, 1, 0, 300, 80, -300, 0},
  };
  for (const Case& k : cases) {
    SceneContent& c = loadScene(14);
    zorbyne::Config::pixelsnap = k.pixelsnap;
    Layer* l = c.middleLayer;
    c.setLayerScrollFactor(l, k.factorX, k.factorY);
    zorbyne::EngineStatics::cameraX = k.cameraX;
    zorbyne::EngineStatics::cameraY = k.cameraY;
    c.step(10);
    EXPECT_DOUBLE_EQ(l->x, k.layerX) << k.pixelsnap << " " << k.cameraX;
    EXPECT_DOUBLE_EQ(l->y, k.layerY) << k.pixelsnap << " " << k.cameraY;
    content.reset();
  }
  testsupport::resetEngineStatics();
}

TEST_F(SceneFixture, ScrollFactorsTakeOneOrTwoValues) {
  SceneContent c;
  c.insertLayer(sceneLayer(0, "a"), 0);
  auto* l = c.getLayerById(0, true);
  c.setLayerScrollFactor(l, 0.5);
  EXPECT_EQ(l->scrollFactorX, 0.5);
  EXPECT_EQ(l->scrollFactorY, 0.5);
  c.setScrollFactor(0, 0.2, 0.7);
  EXPECT_EQ(l->scrollFactorX, 0.2);
  EXPECT_EQ(l->scrollFactorY, 0.7);
  c.setScrollFactor(-1, 3);  // no layer: nothing changes
  EXPECT_EQ(l->scrollFactorX, 0.2);
}
