// What actors need of the scene they run in: gravity, the physics world, groups and
// actors by id, the engine's listener tables, layers and the HUD. The camera, the
// scale, the screen and the margins are the engine's statics and the mouse is the
// input's: actors read those where they live. The engine object fills or replaces
// it; the defaults here are enough to run actors in a scene built in code, and
// tests use it directly.
//
// It also owns the actors of the scene: they live in stable storage and are freed
// only by `cleanup`, so a script may keep a pointer to a dead actor.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/Dynamic.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/event/EventMap.h"
#include "zorbyne/models/ActorTable.h"

namespace box2D::dynamics {
class B2World;
class B2ContactListener;
}  // namespace box2D::dynamics
namespace zorbyne::behavior {
class BehaviorManager;
}

namespace zorbyne::models {

class Actor;
class Region;
namespace actor {
class Collision;
class Group;
}  // namespace actor
namespace scene {
class Layer;
namespace layers {
class RegularLayer;
}
}  // namespace scene

class ActorEngine {
 public:
  static constexpr std::int32_t GROUP_OFFSET = 1000000;

  // The engine actors talk to; set by the engine (or a test) before actors are made.
  static inline ActorEngine* engine = nullptr;

  virtual ~ActorEngine();

  // The current scene's gravity, as simple physics moves actors by it.
  double gravityX = 0;
  double gravityY = 0;
  // The engine's HUD layer, handed in by the engine.
  scene::Layer* hudLayer = nullptr;
  // The engine's zoom, for the mouse test of HUD actors; a bare engine is unzoomed.
  virtual double zoomMultiplier() const { return 1; }
  virtual bool isHUDZoomable() const { return false; }
  box2D::dynamics::B2World* world = nullptr;

  std::map<std::int32_t, std::shared_ptr<actor::Group>> groups;
  // Live actors by id (regions and terrain are not in it).
  ActorTable allActors;

  // The keyed listener tables that scripts fill: the engine hands in its own, so
  // there is one table of each kind; these empty ones serve content run without it.
  // Collisions by two keys and screen state by one: a type id, or a group id plus
  // GROUP_OFFSET. Creations and kills by the type or group object.
  std::shared_ptr<event::EventTable2> whenCollidedEvents = std::make_shared<event::EventTable2>();
  std::shared_ptr<event::EventTable> whenTypeGroupPositionStateChangedEvents = std::make_shared<event::EventTable>();
  std::shared_ptr<event::EventTable> whenTypeGroupCreatedEvents = std::make_shared<event::EventTable>();
  std::shared_ptr<event::EventTable> whenTypeGroupKilledEvents = std::make_shared<event::EventTable>();
  // The list filed under a type or group object; null for a null object or table.
  static event::EventRef listFor(const std::shared_ptr<event::EventTable>& table, const runtime::Object* key);
  // The list filed under a type id or a group id plus GROUP_OFFSET.
  static event::EventRef listFor(const std::shared_ptr<event::EventTable>& table, std::int32_t key);

  virtual actor::Group* getGroup(std::int32_t id, Actor* owner = nullptr);
  virtual Actor* getActor(std::int32_t id);
  // Whether collision listeners are filed under the key as the first of a pair.
  virtual bool hasCollisionListeners(std::int32_t key) const;
  // Runs the pair listeners for one of the actor's collision records; the scene
  // content does it, a bare engine has no pairs to run.
  virtual void handleCollision(Actor& actor, const std::shared_ptr<actor::Collision>& record);
  virtual box2D::dynamics::B2ContactListener* contactListener();
  // Fills the manager from behaviour values; the script framework's engine does it.
  virtual void initBehaviors(behavior::BehaviorManager& manager, const runtime::MapRef& values, Actor& owner);
  virtual scene::Layer* getLayerById(std::int32_t id);
  virtual void moveActorToLayer(Actor& actor, scene::Layer* layer);
  virtual void removeActorFromLayer(Actor& actor, scene::Layer* layer);
  std::map<std::int32_t, scene::Layer*> layers;

  // The layer drawn at a draw order, an actor layer or not; null where there is
  // none. By default: the layers of `layers` and their siblings in the display
  // list (where background layers sit).
  virtual scene::layers::RegularLayer* layerAtOrder(std::int32_t order);
  // The front-most and back-most actor layers; by default from `layers`.
  virtual scene::Layer* topActorLayer();
  virtual scene::Layer* bottomActorLayer();
  // To the nearest actor layer above (below) the actor's own in draw order,
  // passing over other layers; a gap in the orders ends the search. Nothing for a
  // null or HUD actor or one without a layer.
  virtual void bringForward(Actor* actor);
  virtual void sendBackward(Actor* actor);
  virtual void bringToFront(Actor* actor);
  virtual void sendToBack(Actor* actor);

  // ---- stable storage ----
  template <class T, class... Args>
  T* make(Args&&... args) {
    auto a = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = a.get();
    pool.push_back(std::move(a));
    placeNew(raw);
    return raw;
  }
  // Puts a new actor on the layer its constructor asked for; the display list
  // can take the actor only once it is owned.
  void placeNew(Actor* a);
  // Adds an actor to its group and the live table, as the engine does for every
  // actor it creates.
  void addActor(Actor* a);
  // The engine's removal for good: out of the tables, the layer and the group,
  // then destroyed. The object stays in storage until `cleanup`.
  void removeActor(Actor* a);
  // End of scene: destroys every actor and frees them.
  void cleanup();
  const std::vector<std::shared_ptr<Actor>>& storage() const { return pool; }

  static double screenX(double sceneX);

 private:
  std::vector<std::shared_ptr<Actor>> pool;
};

}  // namespace zorbyne::models
