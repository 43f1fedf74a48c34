// Long seeded runs of mixed operations on a few actors, in simple mode and in a
// physics world: moves, animation switches, layer moves, images, pauses, deaths,
// removals and destroys in any order. Nothing may crash or touch freed memory, and
// a destroyed actor keeps answering.
#include <random>

#include "ActorTestSupport.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/dynamics/B2ContactFilter.h"
#include "box2D/dynamics/B2World.h"
#include "platform/display/Graphics.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/fonts/Font.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Terrain.h"
#include "zorbyne/models/scene/Layer.h"

namespace actortest {
namespace {

using box2D::collision::shapes::B2PolygonShape;
using box2D::collision::shapes::B2Shape;
using BlendMode = platform::display::BlendMode;

// Drives a handful of actors through thousands of random calls and fails by crashing or by
// tripping a memory checker rather than by comparing results. SetUp builds layers and a drawing
// target, usePhysics adds a world when wanted, and rounds then clears the engine, calls populate
// and lets run pick the operations. The actors list holds raw pointers that stay in use after die,
// destroy or removeActor, so the engine must keep those objects alive until cleanup. The fixture
// owns the layers and the world, which the engine only points to.
struct Stress : Scene {
  std::vector<std::shared_ptr<scene::Layer>> layers;
  std::shared_ptr<scene::Layer> hud;
  std::shared_ptr<platform::display::Sprite> master = std::make_shared<platform::display::Sprite>();
  std::unique_ptr<box2D::dynamics::B2World> world;
  // Five groups that all collide with one another. The contact filter keeps a pointer to this
  // table, so it has to live as long as the world uses it.
  std::vector<std::vector<bool>> table = std::vector<std::vector<bool>>(5, std::vector<bool>(5, true));
  platform::display::Graphics gr;
  std::unique_ptr<zorbyne::graphics::G> g;
  std::vector<Actor*> actors;
  Region* region = nullptr;

  void SetUp() override {
    Scene::SetUp();
    for (std::int32_t i = 0; i < 3; ++i) {
      auto l = std::make_shared<scene::Layer>(i, "L" + std::to_string(i), i, 1.0, 1.0, 1.0, BlendMode::NORMAL, nullptr);
      // The engine gets a bare pointer; the layers vector holds the owning reference for the whole
      // test.
      eng.layers[i] = l.get();
      master->addChild(l);
      layers.push_back(l);
    }
    hud = std::make_shared<scene::Layer>(9, "__hud__", 9, 1.0, 1.0, 1.0, BlendMode::NORMAL, nullptr);
    eng.hudLayer = hud.get();
    g = std::make_unique<zorbyne::graphics::G>(std::make_shared<Font>(1, -1, "test", false));
    g->graphics = &gr;
  }
  void TearDown() override {
    // Order matters: actors are cleaned up while their world and layers still exist, then the
    // engine's pointers are cleared, and only then is the world freed.
    eng.cleanup();
    eng.hudLayer = nullptr;
    eng.world = nullptr;
    world.reset();
    box2D::dynamics::B2ContactFilter::s_collisionMap = nullptr;
    Scene::TearDown();
  }
  // Call this before populate: without physics an actor asked for normal mode falls back to simple
  // mode and gets no body.
  void usePhysics() {
    zorbyne::EngineStatics::NO_PHYSICS = false;
    zorbyne::EngineStatics::physicsScale = 10;
    box2D::dynamics::B2ContactFilter::s_collisionMap = &table;
    world = std::make_unique<box2D::dynamics::B2World>(box2D::common::math::B2Vec2(0, 10), false);
    eng.world = world.get();
  }
  std::shared_ptr<B2Shape> boxShape(double w, double h) {
    auto s = std::make_shared<B2PolygonShape>();
    // setAsBox takes half the width and height, hence the division by two.
    s->setAsBox(zorbyne::EngineStatics::toPhysicalUnits(w / 2), zorbyne::EngineStatics::toPhysicalUnits(h / 2));
    return s;
  }
  // A sprite of two animations with different boxes (and fixtures with physics).
  std::shared_ptr<actor::Sprite> twoAnimations(std::int32_t id, bool physics) {
    // Switching goes between one box and two, so the mask list changes in length as well as in
    // size.
    auto s = makeSprite(id, {{0, "idle", 8, 8, {{8, 8}}}, {1, "walk", 12, 6, {{6, 6, 3, 0}, {4, 2, 0, 4, false}}}});
    if (physics) {
      for (auto [animID, w, h] : std::vector<std::tuple<int, double, double>>{{0, 8, 8}, {1, 12, 6}}) {
        auto shapes = std::make_shared<std::map<std::int32_t, actor::ShapeDefRef>>();
        auto def = std::make_shared<actor::ShapeDef>();
        def->shape = boxShape(w, h);
        def->density = 1;
        def->groupID = -1000;
        (*shapes)[0] = def;
        s->animations[animID]->physicsShapes = shapes;
      }
    }
    sprites.push_back(s);
    return s;
  }
  // Fills the scene with five sprite actors, a tile map, a region and, with physics, a terrain.
  // Everything in actors is open to the random calls, tiles and terrain included. The region stays
  // out of that list because each step queries it, so it must not be removed halfway.
  void populate(bool physics) {
    for (std::int32_t id = 1; id <= 5; ++id) {
      ActorArgs a;
      a.sprite = twoAnimations(200 + id, physics);
      a.physicsMode = physics ? Actor::NORMAL_PHYSICS : Actor::SIMPLE_PHYSICS;
      a.x = 20.0 * id;
      a.y = 10;
      a.layerID = id % 3;
      // Odd ids join group 3 and even ids group 0, so both like and unlike groups meet.
      Actor* actor = eng.make<Actor>(&eng, id, id % 2 ? 3 : 0, a);
      eng.addActor(actor);
      actors.push_back(actor);
    }
    std::shared_ptr<Grid> grid;
    actors.push_back(tiles(160, 96, 16, grid));
    // A floor across row 5 (y 80..96) and a wall in column 5 above it (x 80..96, y 32..80), so
    // that actors falling or pushed about have something to hit.
    grid->setRect(0, 5, 10, 1);
    grid->setRect(5, 2, 1, 3);
    if (physics) {
      auto* t = eng.make<Terrain>(&eng, 80, 90, std::vector<std::shared_ptr<B2Shape>>{boxShape(160, 8)}, 1);
      t->ID = 50;
      actors.push_back(t);
      // With physics the region is made from a shape; in simple mode it has no shapes and gets a
      // plain rectangle instead.
      region = eng.make<Region>(&eng, 0, 0, std::vector<std::shared_ptr<B2Shape>>{boxShape(40, 40)}, std::nullopt);
      region->setXY(60, 40);
    } else {
      region = eng.make<Region>(&eng, 40, 20, std::vector<std::shared_ptr<B2Shape>>{},
                                platform::geom::Rectangle(0, 0, 40, 40));
    }
    region->ID = 60;
    eng.addActor(region);
    auto count = [](const runtime::Args&) { return runtime::Dynamic(); };
    for (Actor* a : actors) {
      // The listeners do nothing, but having one makes the dispatch paths run.
      a->whenCollided->add(runtime::Dynamic(runtime::makeFunction(count)));
      a->whenMousedOver->add(runtime::Dynamic(runtime::makeFunction(count)));
    }
    region->whenActorEntered->add(runtime::Dynamic(runtime::makeFunction(count)));
    region->whenActorExited->add(runtime::Dynamic(runtime::makeFunction(count)));
  }
  // Makes the given number of random calls, each on a randomly picked actor, and queries that
  // actor after every one. The second actor is picked independently, so it can be the same one,
  // which also covers an actor following or testing itself.
  void run(std::uint32_t seed, int steps) {
    std::mt19937 rng(seed);
    // A plain remainder is used, as the results of the standard distributions differ between
    // libraries while mt19937's numbers are fixed.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto real = [&](double lo, double hi) { return lo + (hi - lo) * (rng() % 10000) / 10000.0; };
    for (int i = 0; i < steps; ++i) {
      Actor* a = actors[static_cast<std::size_t>(pick(static_cast<int>(actors.size())))];
      Actor* other = actors[static_cast<std::size_t>(pick(static_cast<int>(actors.size())))];
      switch (pick(20)) {
        case 0: a->moveActorBy(real(-6, 6), real(-6, 6), pick(2) == 0, pick(2) == 0); break;
        case 1: a->setXY(real(-20, 180), real(-20, 110), pick(2) == 0, pick(2) == 0); break;
        case 2: a->switchAnimation(pick(2) ? "walk" : "idle", pick(4) == 0); break;
        case 3:
          // Endings are kept rare so that actors live long enough to be used. This comes up about
          // once in 20 * 40 = 800 steps, some five times in a run of 4000; destroy and removal are
          // half as frequent.
          if (pick(40) == 0) a->die();
          break;
        case 4:
          if (pick(80) == 0) a->destroy();
          break;
        case 5:
          if (pick(80) == 0) eng.removeActor(a);
          break;
        case 6: a->setAngle(real(-4, 4)); break;
        case 7: a->collide(pick(2) ? 3 : 1, a->getX(), a->getY() + 1); break;
        case 8: a->push(real(-1, 1), real(-1, 1), real(0, 20)); break;
        case 9:
          switch (pick(4)) {
            case 0: a->bringForward(); break;
            case 1: a->sendBackward(); break;
            case 2: a->bringToFront(); break;
            default: a->sendToBack(); break;
          }
          break;
        case 10: {
          auto img = std::make_shared<zorbyne::graphics::BitmapWrapper>(
              nullptr, std::make_shared<platform::bitmap::BitmapData>(2, 2, true, 0xFF00FF00));
          a->attachImage(img, pick(2) == 0);
          // Sometimes the same image object is handed to a second actor as well, so that taking it
          // from one while the other still holds it is covered.
          if (pick(3) == 0) other->attachImage(img);
          break;
        }
        case 11: a->removeAttachedImages(); break;
        case 12: pick(2) ? a->anchorToScreen() : a->unanchorFromScreen(); break;
        case 13: pick(2) ? a->pause() : a->unpause(); break;
        case 14:
          a->updateDrawingMatrix(pick(2) == 0);
          a->drawImage(*g);
          break;
        case 15: a->moveToLayer(layers[static_cast<std::size_t>(pick(3))].get()); break;
        case 16: a->setXVelocity(real(-50, 50)); break;
        case 17: a->collideWith(other, a->getX(), a->getY()); break;
        case 18: a->followWithOffset(other, pick(9) - 4, pick(9) - 4); break;
        // The remaining value, 19, plays one frame: about one step in twenty. Several calls
        // therefore pile up between updates.
        default: {
          zorbyne::Input::mouseX = real(0, 160);
          zorbyne::Input::mouseY = real(0, 96);
          zorbyne::Input::mouseDown = pick(2) == 0;
          if (world) {
            // 0.01 seconds matches the 10 ms given to the updates below. The world moves first, so
            // the actors read fresh body positions.
            world->step(0.01, 3, 3);
            world->clearForces();
          }
          region->innerUpdate(10, true);
          actor::Animation::updateAll(10);
          // Every actor is updated, including those already dead, destroyed or removed.
          for (Actor* x : actors) x->innerUpdate(10, false);
          break;
        }
      }
      // The answers of an actor in any state.
      (void)a->getX();
      (void)a->getWidth();
      (void)a->isOnScreen();
      (void)a->getZIndex();
      (void)a->getLayerOrder();
      (void)region->containsActor(a);
    }
  }
  // Fresh actors for each seed; the last ones go with the scene's clean-up.
  void rounds(bool physics, std::initializer_list<std::uint32_t> seeds) {
    for (std::uint32_t seed : seeds) {
      // The engine is emptied first and the old pointers are dropped right after, before anything
      // can read them.
      eng.cleanup();
      actors.clear();
      populate(physics);
      run(seed, 4000);
      EXPECT_FALSE(actors.empty());
    }
  }
};

TEST_F(Stress, SimpleModeInAnyOrder) { rounds(false, {1u, 2u, 3u}); }

TEST_F(Stress, PhysicsModeInAnyOrder) {
  // One world serves all three seeds, so each clean-up must leave it fit for the next set of
  // actors.
  usePhysics();
  rounds(true, {4u, 5u, 6u});
}

}  // namespace
}  // namespace actortest
