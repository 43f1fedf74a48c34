// What actors need of the scene they run in: gravity, the physics world, groups and
// actors by id, the engine's listener tables, layers and the HUD. The camera, the
// scale, the screen and the margins are the engine's statics and the mouse is the
// input's: actors read those where they live. The engine object fills or replaces
// it; the defaults here are enough to run actors in a scene built in code, and
// tests use it directly.
//
// It is the models' one way up to the engine: what a model must ask of the engine
// or of the data object (an actor's behaviours, resources, the sound channels, the
// tile size, redraws) goes through it, the instance's hooks through `engine` and
// the rest through its statics, which the engine and the data object install.
//
// It also owns the actors of the scene: they live in stable storage and are freed
// only by `cleanup`, so a script may keep a pointer to a dead actor.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Dynamic.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/event/EventMap.h"
#include "zorbyne/models/ActorBehaviors.h"
#include "zorbyne/models/ActorTable.h"

namespace box2D::dynamics {
class B2World;
class B2ContactListener;
}  // namespace box2D::dynamics
namespace zorbyne::behavior {
class BehaviorManager;
}
namespace vrk::io {
class VrkReader;
}

namespace zorbyne::models {

class Actor;
class Region;
class Resource;
class SoundChannel;
namespace actor {
class ActorType;
class Collision;
class Group;
}  // namespace actor
namespace scene {
class Layer;
namespace layers {
class BackgroundLayer;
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
  // The engine's HUD layer and its cover layer, handed in by the engine. An actor on
  // either keeps to the screen (isHUD).
  scene::Layer* hudLayer = nullptr;
  scene::Layer* coverLayer = nullptr;
  bool isScreenLayer(const scene::Layer* l) const { return l && (l == hudLayer || l == coverLayer); }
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
  // A new actor's behaviour manager: the script framework's engine makes one; a bare
  // engine has no script framework and gives none.
  virtual BehaviorsRef makeBehaviors();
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

  // ---- what the models reach of the engine and the data object ----
  // Beyond the engine's statics: hooks and readers that the engine and the data
  // object install, and the current scene's tile size. They are static, so that
  // models reach them with or without an engine; tests set them directly.

  // Tile size of the current scene (scene pixels), for the layers' camera cells.
  static inline double tileWidth = 16;
  static inline double tileHeight = 16;

  // The data object's game and scene-list readers; released once read.
  static inline std::shared_ptr<vrk::io::VrkReader> gameVrk;
  static inline std::shared_ptr<vrk::io::VrkReader> sceneListVrk;
  // The data object's lazy resource map (builds on first use); null when absent.
  static inline std::function<std::shared_ptr<Resource>(std::int32_t)> resources;
  // The same by name, and every actor type of the game; null when absent.
  static inline std::function<std::shared_ptr<Resource>(const std::string&)> resourcesByName;
  static inline std::function<std::vector<std::shared_ptr<actor::ActorType>>()> actorTypes;
  // The engine's end-of-sound report for a channel.
  static inline std::function<void(std::int32_t)> soundFinished;
  // The engine's 32 channels; stopInstances walks them.
  static inline std::vector<SoundChannel*> channels;
  // The engine's background layers, for image backgrounds that reload.
  static inline std::function<std::vector<scene::layers::BackgroundLayer*>()> backgroundLayers;
  // The engine's report that a tile changed: every tile layer redraws.
  static inline std::function<void()> tilesChanged;

  static std::shared_ptr<Resource> resource(std::int32_t id) { return resources ? resources(id) : nullptr; }
  static std::shared_ptr<Resource> resourceNamed(const std::string& name) {
    return resourcesByName ? resourcesByName(name) : nullptr;
  }
  // The folder word used in asset paths: the engine's asset-scale word ("1x",
  // "1.5x", "2x", "3x", "4x"), empty before the screen is set up, which reads as "1x"
  // (EngineStatics::imgBase, where the font resource below the models reads it too).
  static std::string imgBase();
  // Scaled pixel sizes: the engine's view and scene times SCALE, truncated.
  static std::int32_t scaledScreenWidth();
  static std::int32_t scaledScreenHeight();
  static std::int32_t scaledSceneWidth();
  static std::int32_t scaledSceneHeight();

  static void setTileUpdated() {
    if (tilesChanged) tilesChanged();
  }
  // Puts the hooks and readers back to their start values (the engine's statics
  // have their own reset, Engine::resetStatics).
  static void resetStatics();

 private:
  std::vector<std::shared_ptr<Actor>> pool;
};

}  // namespace zorbyne::models
