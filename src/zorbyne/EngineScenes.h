// One loaded scene's live content, as the engine object builds it from the scene
// model: groups, layers, the physics world, terrain outlines, regions, actors with
// their pools, the camera and joints; and the per-scene actor operations: creation,
// recycling and revival, removal, queries and the type- and group-pair collision
// listeners.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "zorbyne/event/Event.h"
#include "zorbyne/models/ActorEngine.h"

namespace box2D::dynamics {
class B2World;
class B2Body;
namespace joints {
class B2Joint;
}
}  // namespace box2D::dynamics
namespace zorbyne::models {
class Scene;
class Terrain;
namespace scene {
class ActorInstance;
class Layer;
namespace layers {
class RegularLayer;
}
}  // namespace scene
namespace actor {
class ActorType;
}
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

  // Builds everything from a loaded scene model (its load() already ran).
  void build(const std::shared_ptr<models::Scene>& scene, bool physics);
  // Ends the scene: behaviours, camera, joints and bodies, actors, tables, world.
  void cleanup();

  // ---- layers ----
  void initLayers();
  std::vector<models::scene::Layer*> interactiveLayers;
  std::map<std::int32_t, models::scene::layers::RegularLayer*> layersToDraw;
  std::map<std::string, models::scene::layers::RegularLayer*> layersByName;
  models::scene::Layer* bottomLayer = nullptr;
  models::scene::Layer* middleLayer = nullptr;
  models::scene::Layer* topLayer = nullptr;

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
  Actor* getRecycledActorOfTypeOnLayer(const std::shared_ptr<models::actor::ActorType>& type, double x,
                                       double y, std::int32_t layerID);
  void recycleActor(Actor* a);
  void removeActorForGood(Actor* a);
  void optimizePool();
  std::vector<Actor*>* getActorsOfType(const models::actor::ActorType* type);
  std::int32_t nextID = 0;
  std::map<std::int32_t, std::vector<Actor*>> actorsOfType;
  std::map<std::int32_t, std::vector<Actor*>> recycledActorsOfType;
  std::vector<Actor*> actorsToCreate;
  std::map<const void*, event::EventRef> whenTypeGroupCreatedEvents;

  // ---- collisions ----
  // First key -> second key -> listeners; keys are type ids or group id + GROUP_OFFSET.
  std::map<std::int32_t, std::map<std::int32_t, event::EventRef>> whenCollidedPairs;
  // Pairs of actors already handled this step; null switches the rule off.
  std::unique_ptr<std::map<std::int32_t, std::map<std::int32_t, bool>>> collisionPairs;
  void addCollisionListener(std::int32_t key1, std::int32_t key2, const runtime::Dynamic& listener);
  bool hasCollisionListeners(std::int32_t key) const override;
  void handleCollision(Actor& actor, const std::shared_ptr<models::actor::Collision>& record) override;
  // The start of each step: no pair handled yet.
  void clearCollisionPairs();

  // ---- step ----
  void step(double elapsed);

  // ---- regions, terrain, joints ----
  std::map<std::int32_t, models::Region*> regions;
  std::map<std::int32_t, models::Terrain*> terrainRegions;
  std::map<std::int32_t, box2D::dynamics::joints::B2Joint*> joints;
  // Joints; positions in pixels, the centre vectors of the bodies are never written.
  void loadJoints();
  box2D::dynamics::joints::B2Joint* createStickJoint(box2D::dynamics::B2Body* one, box2D::dynamics::B2Body* two,
                                                     std::int32_t id = -1, bool collide = false,
                                                     double damping = 0, double frequency = 0);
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
  void addRegion(models::Region* r);
  std::int32_t nextRegionID() const;
  std::int32_t nextTerrainRegionID() const;
  std::int32_t nextJointID() const;

  std::shared_ptr<models::Scene> scene;
  std::unique_ptr<box2D::dynamics::B2World> ownedWorld;
  Actor* camera = nullptr;
  bool physics = true;
  // Counts a destroy beyond the first of one actor (must stay harmless).
  std::int32_t actorsDestroyed = 0;
};

}  // namespace zorbyne
