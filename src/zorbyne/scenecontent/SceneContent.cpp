/*
 * Turns a scene's records into live layers, terrain, regions, actors and a camera, runs them step
 * by step, and tears them down again. build() sets up the groups and the optional physics world
 * before the loaders that rely on them; step() then advances physics, regions, actors and layers
 * in that order. Actors are found through allActors, while pools, groups and type lists refer to
 * the same objects. Collisions pass through handleCollision(), which reports a pair to its
 * listeners once between clearings of collisionPairs. cleanup() releases everything in dependency
 * order and also runs from the destructor.
 */
#include "zorbyne/scenecontent/SceneContent.h"

#include <algorithm>
#include <cmath>

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2ContactFilter.h"
#include "box2D/dynamics/B2ContactListener.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2World.h"
#include "box2D/dynamics/joints/B2Joint.h"
#include "runtime/Errors.h"
#include "runtime/KeptArgs.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/loader/Data.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/GameModel.h"
#include "zorbyne/models/Region.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/Terrain.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Collision.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/models/actor/Sprite.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/models/scene/Placements.h"
#include "zorbyne/models/scene/TileLayer.h"
#include "zorbyne/models/scene/layers/BackgroundLayer.h"
#include "zorbyne/models/scene/layers/RegularLayer.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne {

using models::GameModel;
using models::Region;
using models::scene::Layer;
using models::scene::layers::RegularLayer;
namespace b2 = box2D::dynamics;

namespace {
// The actor must already be owned by a shared_ptr, or shared_from_this() throws.
runtime::Dynamic actorValue(Actor* a) {
  return runtime::Dynamic(std::static_pointer_cast<Actor>(a->shared_from_this()));
}
}  // namespace

SceneContent::SceneContent() = default;

SceneContent::~SceneContent() { cleanup(); }

// Without physics, world stays null and the terrain outlines are skipped; later code tests world
// or physics before touching bodies.
void SceneContent::build(const std::shared_ptr<models::Scene>& s, bool withPhysics) {
  scene = s;
  physics = withPhysics;
  collisionPairs = std::make_unique<PairRows>();
  gravityX = s->gravityX;
  gravityY = s->gravityY;
  groups.clear();
  if (auto* model = GameModel::instance.get()) {
    for (const auto& def : model->groups) groups[def.ID] = std::make_shared<models::actor::Group>(def.ID, def.name);
  }
  // Added after the model's groups, so it replaces a model group that has the same id.
  groups[GameModel::REGION_ID] = std::make_shared<models::actor::Group>(GameModel::REGION_ID, "Regions");
  nextID = 0;
  if (physics) {
    ownedWorld = std::make_unique<b2::B2World>(box2D::common::math::B2Vec2(s->gravityX, s->gravityY), false);
    world = ownedWorld.get();
  }
  // Set before the loaders run, because the hooks find their content through this pointer.
  engine = this;
  installHooks();
  loadTerrain();
  loadRegions();
  loadTerrainRegions();
  loadActors();
  loadCamera();
  loadJoints();
  // First paint of the tiles at the camera's start.
  for (Layer* l : interactiveLayers) l->drawTiles(0, 0, true);
}

// The hooks are global and outlive this object, so they capture nothing and do nothing when the
// current engine is not a SceneContent.
void SceneContent::installHooks() {
  // The world's group filter reads the game's collision table; solid contacts go
  // through the actors' rule (one-way and non-solid actors) before they are solved.
  b2::B2ContactFilter::s_collisionMap = &GameModel::collisionMap;
  b2::B2ContactListener::s_preSolveRule = &models::actor::Collision::preSolve;
  // Both hooks are stateless: they reach whichever content runs actors now.
  models::scene::TileLayer::mountGridHook = [](models::scene::TileLayer& tiles) {
    if (auto* c = dynamic_cast<SceneContent*>(ActorEngine::engine)) c->mountTileGrid(tiles);
  };
  models::actor::Sprite::refreshActors = [](models::actor::Sprite& sprite, std::int32_t animID) {
    auto* c = dynamic_cast<SceneContent*>(ActorEngine::engine);
    if (!c) return;
    // Sprites are matched by object, not by id, so only actors sharing this very sprite reload
    // their graphics.
    for (auto& [id, a] : c->allActors)
      if (a && a->sprite.get() == &sprite) a->reloadAnimationGraphics(animID);
  };
}

// ---- placing ----

void SceneContent::loadTerrain() {
  // Done before the physics test, since a scene needs its layers even when it has no solid
  // terrain.
  initLayers();
  if (!physics || !scene->wireframes) return;
  for (const auto& wf : *scene->wireframes) {
    models::ActorArgs args;
    args.x = wf.x;
    args.y = wf.y;
    args.width = static_cast<std::int32_t>(wf.width);
    args.height = static_cast<std::int32_t>(wf.height);
    args.behaviorValues = runtime::makeMap();
    // Each outline becomes its own unmoving actor, which lets terrain take part in collisions like
    // other actors.
    args.isStationary = true;
    std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>> edges(wf.shape.begin(), wf.shape.end());
    args.shape = models::ActorShape::array(edges);
    auto* a = make<Actor>(this, NEW_ID, GameModel::TERRAIN_ID, args);
    a->name = "Terrain";
    // Stands for no type: handleCollision() skips the type listeners when both sides have -1.
    a->typeID = -1;
    a->visible = false;
    if (auto* g = getGroup(GameModel::TERRAIN_ID)) g->addChild(a);
  }
}

void SceneContent::loadRegions() {
  regions.clear();
  if (!scene->regions) return;
  for (auto& [id, def] : *scene->regions) {
    std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>> shapes(def->shapes.begin(), def->shapes.end());
    auto* r = make<Region>(this, def->x, def->y, shapes, def->simpleBounds);
    r->name = def->name;
    // Moves from the corner to the centre: x = 100 with a width of 40 gives 120.
    if (physics) r->setXY(def->x + r->regionWidth * 0.5, def->y + r->regionHeight * 0.5);
    r->ID = def->ID;
    addRegion(r);
  }
}

void SceneContent::loadActors() {
  actorsToCreate.clear();
  if (!scene->actors) return;
  for (auto& [id, ai] : *scene->actors) {
    if (Actor* a = createActor(*ai)) actorsToCreate.push_back(a);
  }
  // Runs only once all the actors exist, because orderInLayer is a position among the complete set
  // of children.
  for (Layer* l : interactiveLayers) restoreStacking(*l);
}

// Puts the children in their recorded order by swapping in place. For orders 2, 0, 1, position 0
// swaps with 2, giving 1, 0, 2, then with 1, giving 0, 1, 2.
void SceneContent::restoreStacking(Layer& layer) {
  if (!layer.actorContainer) return;
  auto& box = *layer.actorContainer;
  const std::int32_t n = box.numChildren();
  auto orderAt = [&](std::int32_t j) -> std::int32_t {
    auto* a = dynamic_cast<Actor*>(box.getChildAt(j).get());
    // A child that is not an actor, or has no record in the scene, gets -1, which ends the
    // sorting.
    if (!a || !scene->actors) return -1;
    auto it = scene->actors->find(a->ID);
    return it == scene->actors->end() ? -1 : it->second->orderInLayer;
  };
  for (std::int32_t j = 0; j < n; ++j) {
    // At most n swaps place one position; a bad order stops the walk.
    for (std::int32_t guard = 0; guard <= n; ++guard) {
      const std::int32_t o = orderAt(j);
      if (o == j) break;
      // Stops on an order outside the list, or when the target already holds its rightful child.
      // Two children with the same order would otherwise keep swapping. The remaining children
      // stay as they are.
      if (o < 0 || o >= n || orderAt(o) == o) return;
      box.swapChildrenAt(j, o);
    }
  }
}

void SceneContent::loadCamera() {
  models::ActorArgs args;
  args.width = 2;
  args.height = 2;
  // A sensor reports contacts but does not push, so the camera can pass through actors and
  // terrain.
  args.isSensor = true;
  args.isKinematic = true;
  args.autoScale = true;
  camera = make<Actor>(this, -1, GameModel::DOODAD_ID, args);
  camera->name = "Camera";
  camera->isCamera = true;
  EngineStatics::cameraX = 0;
  EngineStatics::cameraY = 0;
}

// ---- actors ----

Actor* SceneContent::createActor(const models::scene::ActorInstance& ai) {
  // The type may be null: the actor is then made without sprite, body definition or type settings.
  auto type = std::dynamic_pointer_cast<models::actor::ActorType>(ai.actorType);
  std::shared_ptr<models::actor::Sprite> sprite;
  if (type) {
    auto res = models::ActorEngine::resource(type->spriteID);
    if (res) {
      sprite = std::dynamic_pointer_cast<models::actor::Sprite>(res);
      // A missing resource is accepted and leaves the sprite null, but one of another kind is
      // treated as an error.
      if (!sprite) throw runtime::InvalidCast();
    }
  }
  models::ActorArgs args;
  args.x = ai.x;
  args.y = ai.y;
  args.layerID = ai.layerID;
  args.width = -1.0;
  args.height = -1.0;
  args.sprite = sprite;
  args.behaviorValues = ai.behaviorValues;
  args.actorType = type;
  if (physics && type) args.bodyDef = type->bodyDef;
  if (type) {
    args.autoScale = type->autoScale;
    args.ignoreGravity = type->ignoreGravity;
    args.physicsMode = type->physicsMode;
  }
  auto* a = make<Actor>(this, ai.elementID, ai.groupID, args);

  // Angle and scale are applied after construction, and only when they differ from the defaults.
  if (ai.angle != 0) a->setAngle(ai.angle, false);
  if (ai.scaleX != 1.0 || ai.scaleY != 1.0) a->growTo(ai.scaleX, ai.scaleY, 0, nullptr);
  if (type) a->name = type->name;

  // Untyped actors share the pool under -1. New actors enter the pool at once, and cleanup()
  // relies on finding them there.
  const std::int32_t typeKey = type ? type->ID : -1;
  recycledActorsOfType[typeKey].push_back(a);
  if (!type || type->physicsMode != Actor::MINIMAL_PHYSICS) {
    if (auto* g = getGroup(ai.groupID)) g->addChild(a);
  }
  if (ai.elementID == NEW_ID) {
    ++nextID;
    a->ID = nextID;
  } else {
    // Keeps nextID at the highest id seen, so new ids do not clash with placed ones: after ids 3
    // and 8, the next new actor gets 9.
    nextID = std::max(nextID, ai.elementID);
  }
  // Filed only now, because the ID used as the key may just have been assigned.
  allActors[a->ID] = a;
  // An update with no elapsed time followed by the matrix gives the actor a correct place on
  // screen before the first step.
  a->internalUpdate(0, false);
  a->updateDrawingMatrix();
  if (type && type->ID != -1) actorsOfType[type->ID].push_back(a);
  return a;
}

// Creates an actor while the scene runs: it starts the scripts and announces the actor, which
// createActor() leaves to its caller.
Actor* SceneContent::createActorOfType(const std::shared_ptr<models::actor::ActorType>& type, double x, double y,
                                       std::int32_t layerID) {
  if (!type) {
    utils::Log::error("Tried to create actor with null or invalid type.");
    return nullptr;
  }
  // The position is cut to whole pixels: 12.9 becomes 12.
  models::scene::ActorInstance ai(NEW_ID, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), 1.0, 1.0, layerID,
                                  -1, 0, type->groupID, type->ID, nullptr, false);
  ai.actorType = type;
  Actor* a = createActor(ai);
  // Scripts start before the event goes out, so listeners meet an actor whose scripts are set up.
  a->initScripts();
  dispatchCreated(a);
  return a;
}

void SceneContent::dispatchCreated(Actor* a) {
  // Both lists are fetched before either is dispatched, so a type listener that changes the table
  // does not alter which group list is called.
  event::EventRef typeList = listFor(whenTypeGroupCreatedEvents, a->type.get());
  event::EventRef groupList = listFor(whenTypeGroupCreatedEvents, a->getGroup());
  const runtime::Args args{actorValue(a)};
  event::dispatch(typeList, args, "whenTypeGroupCreated");
  event::dispatch(groupList, args, "whenTypeGroupCreated");
}

// ---- collisions ----

void SceneContent::clearCollisionPairs() {
  if (collisionPairs) spareRows.keepAll(*collisionPairs, [this](PairRow& row) { spareCells.keepAll(row); });
}

namespace {
// Finds the group that counts for one side of a contact. A fixture may have its own group; with
// INHERIT_ID it takes that of the actor owning its body. Without physics or a fixture the actor's
// group is used, or 0 for no actor.
std::int32_t sideGroup(Actor* actor, b2::B2Fixture* shape, bool physics) {
  if (!physics || !shape) return actor ? actor->groupID : 0;
  std::int32_t g = shape->groupID;
  if (g == GameModel::INHERIT_ID) {
    auto* body = shape->getBody();
    if (body)
      if (auto* owner = dynamic_cast<Actor*>(body->getUserData())) g = owner->groupID;
  }
  return g;
}
}  // namespace

void SceneContent::handleCollision(Actor& a, const std::shared_ptr<models::actor::Collision>& c) {
  Actor* other = c->otherActor;
  if (!other) return;
  const std::int32_t typeA = a.typeID, typeB = other->typeID;
  // Types and groups are keys in the same table, so the group keys are shifted by GROUP_OFFSET to
  // keep them apart.
  const std::int32_t gA = sideGroup(&a, c->thisShape, physics) + GROUP_OFFSET;
  const std::int32_t gB = sideGroup(other, c->otherShape, physics) + GROUP_OFFSET;
  if (collisionPairs) {
    auto& mine = spareRows.at(*collisionPairs, a.ID);
    auto& theirs = spareRows.at(*collisionPairs, other->ID);
    // Either row is enough to stop here: once actor 4 has reported actor 9, the report from 9
    // about 4 is dropped.
    if (mine.count(other->ID) || theirs.count(a.ID)) return;
  }
  // The table is held for the walk: a listener may end the scene's tables.
  const std::shared_ptr<event::EventTable2> pairs = whenCollidedEvents;
  auto fire = [&](std::int32_t k1, std::int32_t k2, const std::shared_ptr<models::actor::Collision>& rec) {
    event::EventRef list = pairs->get(k1, k2);
    if (!list) return;
    event::dispatch(list, runtime::KeptArgs{runtime::Dynamic(rec)}, "whenCollidedEvents");
    // The listener may have refiled the pair: prune only the list that emptied.
    if (list->length == 0 && pairs->get(k1, k2) == list) pairs->remove(k1, k2);
  };
  // The reversed key needs a record seen from the other side. It is taken only when a list exists
  // for that key.
  auto twin = [&]() {
    auto r = models::actor::Collision::get();
    c->switchData(r);
    return r;
  };
  // For types 2 and 5, listeners under (2, 5) get c and those under (5, 2) get the twin. Equal
  // types fire only once.
  if (pairs && (typeA > -1 || typeB > -1)) {
    if (!c->otherCollidedWithTerrain) fire(typeA, typeB, c);
    if (typeA != typeB && pairs->get(typeB, typeA)) fire(typeB, typeA, twin());
  }
  if (pairs && gA > 0 && gB > 0) {
    fire(gA, gB, c);
    if (gA != gB && pairs->get(gB, gA)) fire(gB, gA, twin());
  }
  // Tested again, and the rows looked up again, because a listener may have ended the scene or
  // changed the rows. Only the presence of a cell is read above, not its value.
  if (collisionPairs) {
    spareCells.at(spareRows.at(*collisionPairs, a.ID), other->ID) = false;
    spareCells.at(spareRows.at(*collisionPairs, other->ID), a.ID) = false;
  }
}

// ---- step ----

void SceneContent::step(double elapsed) {
  if (world) {
    // The world advances by a fixed 0.01 per call whatever the elapsed time, so physics speed
    // follows the step rate.
    world->step(0.01, 3, 3);
    world->clearForces();
  }
  // Emptied each step, so a contact that lasts can be reported again in the next one.
  clearCollisionPairs();
  updateRegions(elapsed);
  // The walk uses a copy because updates may add or remove actors, which could invalidate
  // iteration over allActors. Actors created now wait for the next step. Removed ones must stay
  // allocated until the step ends, since their flags are still read.
  std::vector<Actor*> live;
  live.reserve(allActors.size());
  for (auto& [id, a] : allActors) live.push_back(a);
  for (std::size_t i = 0; i < live.size(); ++i) {
    Actor* a = live[i];
    if (!a || a->destroyed || a->recycled) continue;
    a->innerUpdate(elapsed, true);
  }
  // Actors that died this step leave for good.
  for (std::size_t i = 0; i < live.size(); ++i) {
    Actor* a = live[i];
    // A separate pass, so an actor that dies is still there while the others update.
    if (a && !a->destroyed && !a->recycled && (a->dead || a->dying)) removeActorForGood(a);
  }
  scrollLayers(elapsed);
}

// ---- end of scene ----

void SceneContent::cleanup() {
  for (Layer* l : interactiveLayers)
    if (l && l->actorContainer) l->actorContainer->removeChildren();
  if (camera) camera->destroy();
  camera = nullptr;
  // Joints go before the actors, since a joint refers to two bodies and must not outlast either.
  if (world) {
    // Take each successor before the destroy unlinks it.
    auto* j = world->getJointList();
    while (j) {
      auto* next = j->getNext();
      world->destroyJoint(j);
      j = next;
    }
  }
  actorsOfType.clear();
  for (auto& [id, pool] : recycledActorsOfType)
    for (Actor* a : pool)
      if (a && !a->destroyed) {
        // A pooled actor's body may be out of the world's list; it is linked back so that
        // destroying it works on a complete list.
        if (a->body && bodyUnlinked(a->body)) relinkBody(a->body);
        a->destroy();
      }
  recycledActorsOfType.clear();
  // Many of these actors were also in the pools, so Actor::destroy() must tolerate a second call,
  // and it must not change allActors during this loop.
  for (auto& [id, a] : allActors) a->destroy();
  allActors.clear();
  ActorEngine::cleanup();
  if (world) {
    // Removes the bodies still left in the world after the actors have gone.
    auto* b = world->getBodyList();
    while (b) {
      auto* next = b->getNext();
      world->destroyBody(b);
      b = next;
    }
  }
  regions.clear();
  terrainRegions.clear();
  joints.clear();
  // The listener tables were the scene's: a next build starts with empty ones.
  whenCollidedEvents = std::make_shared<event::EventTable2>();
  whenTypeGroupCreatedEvents = std::make_shared<event::EventTable>();
  whenTypeGroupKilledEvents = std::make_shared<event::EventTable>();
  whenTypeGroupPositionStateChangedEvents = std::make_shared<event::EventTable>();
  // handleCollision() takes null to mean that pairs are not tracked, so a call during teardown
  // does not write into it.
  collisionPairs.reset();
  spareRows.release();
  spareCells.release();
  interactiveLayers.clear();
  backgroundLayers.clear();
  layers.clear();
  layersToDraw.clear();
  layersByName.clear();
  bottomLayer = middleLayer = topLayer = nullptr;
  // Only layers still attached to master are removed; a layer may have been moved to another
  // parent.
  if (master)
    for (auto& [id, l] : allLayers)
      if (l && l->parent() == master.get()) master->removeChild(l);
  allLayers.clear();
  retiredLayers.clear();
  recycling.clear();
  groups.clear();
  if (scene) scene->unload();
  scene.reset();
  // The plain pointer is cleared before its owner frees the world, so it never dangles.
  world = nullptr;
  ownedWorld.reset();
  // Another content may already have taken over as the engine, and its pointer must then be left
  // alone.
  if (ActorEngine::engine == this) ActorEngine::engine = nullptr;
}

}  // namespace zorbyne
