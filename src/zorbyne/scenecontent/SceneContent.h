// One loaded scene's live content, as the engine object builds it from the scene
// model: groups, layers, the physics world, terrain outlines, regions, actors with
// their pools, the camera and joints; and the per-scene actor operations: creation,
// recycling and revival, removal, queries and the type- and group-pair collision
// listeners.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/SpareNodes.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/models/ActorEngine.h"

namespace box2D::dynamics {
class B2World;
class B2Body;
namespace joints {
class B2Joint;
}
}  // namespace box2D::dynamics
namespace box2D::collision::shapes {
class B2Shape;
}
namespace platform::display {
class Sprite;
}
namespace zorbyne::behavior {
class TimedTask;
class BehaviorManager;
}  // namespace zorbyne::behavior
namespace zorbyne::models {
class Scene;
class Terrain;
namespace scene {
class ActorInstance;
class Layer;
class TileLayer;
namespace layers {
class RegularLayer;
class BackgroundLayer;
}  // namespace layers
}  // namespace scene
namespace actor {
class ActorType;
class Group;
}  // namespace actor
}  // namespace zorbyne::models

namespace zorbyne {

using models::Actor;

class SceneContent : public models::ActorEngine {
 public:
  static constexpr std::int32_t NEW_ID = 100000000;
  static constexpr double PARK = 1000000;

  SceneContent();
  ~SceneContent() override;
  SceneContent(const SceneContent&) = delete;
  SceneContent& operator=(const SceneContent&) = delete;

  // Builds everything from a loaded scene model (io::SceneReader already read it).
  void build(const std::shared_ptr<models::Scene>& scene, bool physics);
  // Ends the scene: behaviours, camera, joints and bodies, actors, tables, world.
  void cleanup();

  // ---- layers (SceneContentLayers.cpp) ----
  using RegularLayer = models::scene::layers::RegularLayer;
  using SceneLayer = models::scene::Layer;
  void initLayers();
  // Holds every scene layer as a display child; a layer's order is its index here.
  // The engine may hand its own container in before build().
  std::shared_ptr<platform::display::Sprite> master;
  // Every scene layer by id (the inherited `layers` keeps the interactive ones only).
  std::map<std::int32_t, RegularLayer*> allLayers;
  std::vector<SceneLayer*> interactiveLayers;
  std::vector<models::scene::layers::BackgroundLayer*> backgroundLayers;
  std::map<std::int32_t, RegularLayer*> layersToDraw;
  std::map<std::string, RegularLayer*> layersByName;
  SceneLayer* bottomLayer = nullptr;
  SceneLayer* middleLayer = nullptr;
  SceneLayer* topLayer = nullptr;

  // kind 0 looks the reference up as an id, any other kind as a name.
  RegularLayer* getLayer(std::int32_t kind, const std::string& reference);
  // A missing id or name logs and gives the top layer, or null when `warn` is false.
  RegularLayer* getLayerById(std::int32_t id, bool warn);
  SceneLayer* getLayerById(std::int32_t id) override;
  RegularLayer* getLayerByName(const std::string& name, bool warn = true);
  // 0 front, 1 middle, 2 back; anything else logs and gives the front.
  SceneLayer* getLayerByOrder(std::int32_t code);
  std::int32_t getTopLayer() const;
  std::int32_t getMiddleLayer() const;
  std::int32_t getBottomLayer() const;
  std::int32_t getNumberOfLayers() const;
  std::int32_t getOrderOfLayer(const RegularLayer* layer) const;
  std::int32_t getNextLayerID() const;
  void insertLayer(const std::shared_ptr<RegularLayer>& layer, std::int32_t position);
  void removeLayer(RegularLayer* layer);
  void moveLayerToOrder(RegularLayer* layer, std::int32_t position);
  void refreshLayers();
  // The actors' own layer moves come through these too.
  void bringToFront(Actor* a) override;
  void sendToBack(Actor* a) override;
  void bringForward(Actor* a) override;
  void sendBackward(Actor* a) override;
  RegularLayer* layerAtOrder(std::int32_t order) override;
  SceneLayer* topActorLayer() override { return topLayer; }
  SceneLayer* bottomActorLayer() override { return bottomLayer; }
  void setLayerScrollFactor(RegularLayer* layer, double x, std::optional<double> y = std::nullopt);
  void setScrollFactor(std::int32_t id, double x, std::optional<double> y = std::nullopt);
  // Places every layer for the camera (its statics): once per step.
  void scrollLayers(double elapsed);

  // ---- actor queries and layer moves (SceneContentLayers.cpp) ----
  std::int32_t getNumberOfActorsWithinLayer(const RegularLayer* layer) const;

  // The model hooks that reach the running content (tile grids, sprite reloads).
  static void installHooks();

  // ---- placing ----
  void loadTerrain();
  void loadRegions();
  void loadActors();
  void loadCamera();
  // Brings each layer's actors into the order of their placements; stops at an
  // order that is out of range or repeats.
  void restoreStacking(models::scene::Layer& layer);

  // ---- actors ----
  Actor* createActor(const models::scene::ActorInstance& ai);
  Actor* createActorOfType(const std::shared_ptr<models::actor::ActorType>& type, double x, double y,
                           std::int32_t layerID);
  // ---- recycling and removal (SceneContentRecycle.cpp) ----
  // Revives the oldest parked actor of the type, or makes a new one.
  Actor* getRecycledActorOfTypeOnLayer(const std::shared_ptr<models::actor::ActorType>& type, double x, double y,
                                       std::int32_t layerID);
  // The same on the layer of a front/middle/back code; paused while the engine is.
  Actor* getRecycledActorOfType(const std::shared_ptr<models::actor::ActorType>& type, double x, double y,
                                std::int32_t layerConstant);
  // The type's pool itself, or null when it has none.
  std::vector<Actor*>* getRecycledActorsOfType(const models::actor::ActorType* type);
  // Parks the actor: listeners, tweens, tasks and contacts gone, body out of the world.
  void recycleActor(Actor* a);
  // Out of every table but its pool, and destroyed.
  void removeActorForGood(Actor* a);
  void optimizePool();
  // The type's actors, parked ones included; the list itself. None (or a null type)
  // gives an empty list stored nowhere.
  std::vector<Actor*>* getActorsOfType(const models::actor::ActorType* type);
  // Runs the created listeners of the actor's type, then of its group.
  void dispatchCreated(Actor* a);
  // Removes the timed tasks bound to the actor from the list the engine hands out.
  void removeTasksOf(const Actor* a);
  // The engine's task list, filled in by the engine; none means no tasks to drop.
  std::function<std::vector<std::shared_ptr<behavior::TimedTask>>*()> taskList;
  // Builds an actor's behaviours from values; filled in by the script side.
  std::function<void(behavior::BehaviorManager&, const runtime::MapRef&, Actor&)> behaviorBuilder;
  models::BehaviorsRef makeBehaviors() override;
  void initBehaviors(behavior::BehaviorManager& manager, const runtime::MapRef& values, Actor& owner) override;
  std::int32_t nextID = 0;
  std::map<std::int32_t, std::vector<Actor*>> actorsOfType;
  std::map<std::int32_t, std::vector<Actor*>> recycledActorsOfType;
  std::vector<Actor*> actorsToCreate;
  // The terrain actors of tiles placed by scripts, by tile key.
  std::map<std::string, Actor*> dynamicTiles;

  // ---- collisions ----
  // The pair listeners are in whenCollidedEvents (first key -> second key; keys are
  // type ids or group id + GROUP_OFFSET).
  // Pairs of actors already handled this step; null switches the rule off.
  using PairRow = std::map<std::int32_t, bool>;
  using PairRows = std::map<std::int32_t, PairRow>;
  std::unique_ptr<PairRows> collisionPairs;
  // The nodes of earlier steps' pairs, refilled by later steps.
  runtime::SpareNodes<PairRows> spareRows;
  runtime::SpareNodes<PairRow> spareCells;
  void handleCollision(Actor& actor, const std::shared_ptr<models::actor::Collision>& record) override;
  // The start of each step: no pair handled yet.
  void clearCollisionPairs();
  // Steps every region; one removed by a listener during the walk is skipped.
  void updateRegions(double elapsed);

  // ---- step ----
  void step(double elapsed);

  // ---- regions, terrain, joints ----
  std::map<std::int32_t, models::Region*> regions;
  std::map<std::int32_t, models::Terrain*> terrainRegions;
  std::map<std::int32_t, box2D::dynamics::joints::B2Joint*> joints;
  // Joints; positions in pixels, the centre vectors of the bodies are never written.
  void loadJoints();
  box2D::dynamics::joints::B2Joint* createStickJoint(box2D::dynamics::B2Body* one, box2D::dynamics::B2Body* two,
                                                     std::int32_t id = -1, bool collide = false, double damping = 0,
                                                     double frequency = 0);
  // A null point hinges at body one's mass centre; a given point is local, in pixels.
  box2D::dynamics::joints::B2Joint* createHingeJoint(box2D::dynamics::B2Body* one,
                                                     box2D::dynamics::B2Body* two = nullptr,
                                                     const double* pointPx = nullptr, std::int32_t id = -1,
                                                     bool collide = false, bool limit = false, bool motor = false,
                                                     double lower = 0, double upper = 0, double torque = 0,
                                                     double speed = 0);
  box2D::dynamics::joints::B2Joint* createSlidingJoint(box2D::dynamics::B2Body* one,
                                                       box2D::dynamics::B2Body* two = nullptr,
                                                       const double* axis = nullptr, std::int32_t id = -1,
                                                       bool collide = false, bool limit = false, bool motor = false,
                                                       double lower = 0, double upper = 0, double force = 0,
                                                       double speed = 0);
  box2D::dynamics::joints::B2Joint* getJoint(std::int32_t id);
  void destroyJoint(box2D::dynamics::joints::B2Joint* joint);
  box2D::dynamics::joints::B2Joint* createCustomStickJoint(box2D::dynamics::B2Body* one, double x1, double y1,
                                                           box2D::dynamics::B2Body* two, double x2, double y2);
  void addJoint(box2D::dynamics::joints::B2Joint* joint);
  std::int32_t nextJointID() const;

  // ---- regions, terrain regions and groups (SceneContentRegions.cpp) ----
  void loadTerrainRegions();
  void addRegion(models::Region* r);
  models::Region* createBoxRegion(double x, double y, double w, double h);
  models::Region* createCircularRegion(double x, double y, double r);
  models::Region* createRegion(double x, double y, const std::shared_ptr<box2D::collision::shapes::B2Shape>& shape,
                               bool offset = false);
  void removeRegion(std::int32_t id);
  models::Region* getRegion(std::int32_t id) const;
  std::map<std::int32_t, models::Region*>& getRegions() { return regions; }
  std::int32_t nextRegionID() const;
  bool isInRegion(Actor* a, models::Region* region);
  void addTerrainRegion(models::Terrain* t);
  models::Terrain* createBoxTerrainRegion(double x, double y, double w, double h, std::int32_t groupID = 1);
  models::Terrain* createCircularTerrainRegion(double x, double y, double r, std::int32_t groupID = 1);
  models::Terrain* createTerrainRegion(double x, double y,
                                       const std::shared_ptr<box2D::collision::shapes::B2Shape>& shape,
                                       bool offset = false, std::int32_t groupID = 1);
  void removeTerrainRegion(std::int32_t id);
  models::Terrain* getTerrainRegion(std::int32_t id) const;
  std::map<std::int32_t, models::Terrain*>& getTerrainRegions() { return terrainRegions; }
  std::int32_t nextTerrainRegionID() const;
  models::actor::Group* getGroup(std::int32_t id, Actor* owner = nullptr) override;
  models::actor::Group* getGroupByName(const std::string& name);
  // The invisible terrain actor carrying a tile layer's collision grid.
  Actor* mountTileGrid(models::scene::TileLayer& tiles);

  // ---- camera (SceneContentCamera.cpp) ----
  // Centres the view on a scene point, inside the scene when the engine limits it;
  // writes the camera statics every drawing and on-screen test reads.
  void moveCamera(double x, double y);
  void cameraFollow(Actor* a);
  // The camera statics for a view centred on a scene point, without a camera actor.
  static void placeView(double centreX, double centreY);

  std::shared_ptr<models::Scene> scene;
  std::unique_ptr<box2D::dynamics::B2World> ownedWorld;
  Actor* camera = nullptr;
  bool physics = true;
  // Counts a destroy beyond the first of one actor (must stay harmless).
  std::int32_t actorsDestroyed = 0;

 private:
  // Layers a script removed: their actors may still point at them.
  std::vector<std::shared_ptr<RegularLayer>> retiredLayers;
  // Actors inside recycleActor, so a listener cannot recycle them again.
  std::set<const Actor*> recycling;
  std::vector<Actor*> noActors;
  // Puts a parked body back at the head of the world's body list.
  void relinkBody(box2D::dynamics::B2Body* body);
  void unlinkBody(box2D::dynamics::B2Body* body);
  bool bodyUnlinked(const box2D::dynamics::B2Body* body) const;
};

}  // namespace zorbyne
