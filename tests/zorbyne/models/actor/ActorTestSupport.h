// A small scene for actor tests: an actor engine with the built-in groups, a
// collision table and sprites made in code.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "support/state/EngineStatics.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/actor/Animation.h"
#include "zorbyne/models/actor/Collision.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/models/actor/Sprite.h"
#include "zorbyne/models/collision/Grid.h"
#include "zorbyne/models/collision/Hitbox.h"
#include "zorbyne/models/collision/Masklist.h"

namespace actortest {

using namespace zorbyne::models;
using zorbyne::models::collision::Grid;
using zorbyne::models::collision::Hitbox;
using zorbyne::models::collision::Masklist;

// Width and height are all a spec needs: {16, 16} gives a solid box at offset (0, 0).
struct HitboxSpec {
  std::int32_t w, h, x = 0, y = 0;
  bool solid = true;
  std::int32_t group = -1000;
};

// Boxes are keyed by their place in the list, so the first becomes mask 0 and the second mask 1.
struct AnimSpec {
  std::int32_t id;
  std::string name;
  std::int32_t w, h;
  std::vector<HitboxSpec> boxes;
  double originX = -1, originY = -1;  // -1: the frame centre
};

// The first animation listed becomes the default. An empty list gives default 0 with nothing
// stored under it, so the caller has to add that animation itself.
inline std::shared_ptr<actor::Sprite> makeSprite(std::int32_t id, const std::vector<AnimSpec>& anims) {
  auto s =
      std::make_shared<actor::Sprite>(id, -1, "sprite" + std::to_string(id), anims.empty() ? 0 : anims[0].id, false);
  for (const auto& a : anims) {
    auto simple = std::make_shared<std::map<std::int32_t, collision::MaskRef>>();
    std::int32_t k = 0;
    for (const auto& b : a.boxes) (*simple)[k++] = std::make_shared<Hitbox>(b.w, b.h, b.x, b.y, b.solid, b.group);
    // Each axis falls back by itself: a 16 x 32 frame with both origins unset gets (8, 16).
    // Dividing by 2.0 keeps the half pixel of an odd size.
    double ox = a.originX < 0 ? a.w / 2.0 : a.originX, oy = a.originY < 0 ? a.h / 2.0 : a.originY;
    // The animation gets a bare pointer to the sprite that owns it, so the sprite has to outlive
    // any use of that pointer.
    s->animations[a.id] = std::make_shared<actor::Animation>(a.id, a.name, s.get(), simple, nullptr, true, false, a.w,
                                                             a.h, ox, oy, std::vector<std::int32_t>{100}, 1, 1, 1);
  }
  return s;
}

// Groups: 0 players, 1 terrain, 3 actors, 4 sensors, -2 regions. Players and actors
// meet actors and terrain.
struct Scene : ::testing::Test {
  ActorEngine eng;
  // Terrain and regions have no row of their own and are found through the other side's row.
  // Sensors list only actors, so sensors and players don't meet.
  std::map<std::int32_t, std::vector<std::int32_t>> with{{0, {3, 1, -2}}, {3, {3, 1, -2}}, {4, {3}}};
  // Owns the sprites made by box() until the test ends, since animations point back to them
  // without owning them.
  std::vector<std::shared_ptr<actor::Sprite>> sprites;

  // The reset runs first so that the values set after it stand. A fixture that needs a physics
  // world turns NO_PHYSICS off again after calling this.
  void SetUp() override {
    testsupport::resetEngineStatics();
    zorbyne::EngineStatics::NO_PHYSICS = true;
    ActorEngine::engine = &eng;
    zorbyne::EngineStatics::cameraX = zorbyne::EngineStatics::cameraY = 0;
    actor::Collision::resetStatics();
    actor::CollisionPoint::resetStatics();
    Actor::resetStatics();
    Masklist::groupsCollidesWith = &with;
    // Looks the pair up in both orders. For (1, 0) there is no row 1, but row 0 lists 1, so they
    // meet; for (1, -2) neither has a row, so they don't.
    Masklist::collisionMap = [this](std::int32_t a, std::int32_t b) {
      auto it = with.find(a);
      if (it != with.end())
        for (auto g : it->second)
          if (g == b) return true;
      it = with.find(b);
      if (it != with.end())
        for (auto g : it->second)
          if (g == a) return true;
      return false;
    };
    for (auto [id, n] : std::vector<std::pair<std::int32_t, const char*>>{
             {0, "Players"}, {1, "Terrain"}, {3, "Actors"}, {4, "Sensors"}, {-2, "Regions"}})
      eng.groups[id] = std::make_shared<actor::Group>(id, n);
  }
  // The engine is cleaned up while the table and the engine pointer are still set. The statics are
  // cleared next because they point into this fixture, and each test gets a new one.
  void TearDown() override {
    eng.cleanup();
    Masklist::groupsCollidesWith = nullptr;
    Masklist::collisionMap = nullptr;
    ActorEngine::engine = nullptr;
    testsupport::resetEngineStatics();
  }

  // A simple-mode actor whose one animation is w x h with one hitbox covering it.
  Actor* box(std::int32_t id, std::int32_t group, double realX, double realY, std::int32_t w, std::int32_t h,
             bool solid = true, std::int32_t mode = Actor::SIMPLE_PHYSICS) {
    auto s = makeSprite(100 + id, {{0, "idle", w, h, {{w, h, 0, 0, solid, -1000}}}});
    sprites.push_back(s);
    ActorArgs a;
    a.sprite = s;
    a.physicsMode = mode;
    Actor* actor = eng.make<Actor>(&eng, id, group, a);
    // The position is the frame's centre: x 108 with a width of 16 covers 100 to 116.
    actor->resetReal(realX, realY);
    eng.addActor(actor);
    return actor;
  }

  // The invisible actor carrying a tile grid over a w x h scene.
  Actor* tiles(double w, double h, double tile, std::shared_ptr<Grid>& grid) {
    // The caller gets the grid through the reference, so a test can work on it directly.
    grid = std::make_shared<Grid>(w, h, tile, tile);
    ActorArgs a;
    a.width = w;
    a.height = h;
    a.shape = ActorShape::ofMask(grid);
    a.physicsMode = Actor::SIMPLE_PHYSICS;
    a.ignoreGravity = true;
    Actor* t = eng.make<Actor>(&eng, Actor::TILE_ACTOR_ID, 1, a);
    t->resetReal(w / 2, h / 2);
    eng.addActor(t);
    return t;
  }

  // An actor without a list counts as having no records.
  static std::size_t records(Actor* a) { return a->simpleCollisions ? a->simpleCollisions->size() : 0; }
};

}  // namespace actortest
