// Actor pools: parking an actor for reuse, reviving the oldest parked one, removal
// for good and dropping the parked ones. A parked body leaves the world's body list
// so the step never walks it; it goes back at the head when revived.
#include "zorbyne/scenecontent/SceneContent.h"

#include <algorithm>

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2BodyDef.h"
#include "box2D/dynamics/B2World.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/behavior/TimedTask.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/statics/EngineClock.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne {

namespace b2 = box2D::dynamics;

namespace {
// Wraps the actor's shared handle for listeners, so the actor must already be owned by a shared
// pointer.
runtime::Dynamic actorValue(Actor* a) {
  return runtime::Dynamic(std::static_pointer_cast<Actor>(a->shared_from_this()));
}

}  // namespace

// ---- the world's body list ----

bool SceneContent::bodyUnlinked(const b2::B2Body* body) const {
  // Null links alone do not prove a body is out: the only body in a list has none either, but then
  // it is the head. Without a body or a world the answer is false.
  if (!body || !world) return false;
  return world->m_bodyList != body && !body->m_prev && !body->m_next;
}

// Takes the body out of the doubly linked list without destroying it. Both neighbours are joined,
// the head moves on if it was this body, and the count follows the list. A second call does
// nothing.
void SceneContent::unlinkBody(b2::B2Body* body) {
  if (!body || !world || bodyUnlinked(body)) return;
  if (body->m_prev) body->m_prev->m_next = body->m_next;
  if (body->m_next) body->m_next->m_prev = body->m_prev;
  if (world->m_bodyList == body) world->m_bodyList = body->m_next;
  // bodyUnlinked reads these two, so they must be cleared for the body to count as parked.
  body->m_prev = nullptr;
  body->m_next = nullptr;
  --world->m_bodyCount;
}

void SceneContent::relinkBody(b2::B2Body* body) {
  // Linking a body that is already in the list would make the list run in a circle.
  if (!body || !world || !bodyUnlinked(body)) return;
  body->m_prev = nullptr;
  body->m_next = world->m_bodyList;
  if (world->m_bodyList) world->m_bodyList->m_prev = body;
  world->m_bodyList = body;
  ++world->m_bodyCount;
}

// ---- revival ----

Actor* SceneContent::getRecycledActorOfTypeOnLayer(const std::shared_ptr<models::actor::ActorType>& type, double x,
                                                   double y, std::int32_t layerID) {
  if (!type) return createActorOfType(type, x, y, layerID);
  // Creates an empty pool for a type that had none, so the reference is always valid.
  auto& pool = recycledActorsOfType[type->ID];
  for (std::size_t i = 0; i < pool.size(); ++i) {
    Actor* a = pool[i];
    // Revived actors stay in their pool, so the `recycled` flag and not membership tells a free
    // one from one in use. The walk starts at the front, where the oldest are.
    if (!a || !a->recycled || a->destroyed) continue;
    a->createTime = static_cast<double>(EngineClock::now());
    // Parking took the actor out of this table; its ID is unchanged.
    allActors[a->ID] = a;
    a->dead = a->dying = a->recycled = a->killLeaveScreen = false;
    a->switchToDefaultAnimation();
    // Behaviours changed during the last life are thrown away and built again from the type's
    // values. Unchanged ones only need to be switched on.
    if (a->customizedBehaviors) {
      a->customizedBehaviors = false;
      if (a->behaviors) a->behaviors->destroy();
      a->behaviors = makeBehaviors();
      initBehaviors(*a->behaviors, type->behaviorValues, *a);
    } else {
      a->enableAllBehaviors();
    }
    const bool physical = a->physicsMode == Actor::NORMAL_PHYSICS && a->body;
    // The body goes back into the world's list before it is activated, since the step finds bodies
    // through that list.
    if (physical) {
      relinkBody(a->body);
      a->body->setActive(true);
      a->body->setAwake(true);
    }
    // A fresh map, so values stored in the previous life are not seen in this one.
    a->registry = std::make_shared<std::map<std::string, runtime::Dynamic>>();
    a->enableActorDrawing();
    a->visible = true;
    a->setXY(x, y, false, true);
    // Parking wrote PARK into both fields directly, so they are written directly here too;
    // cameraFollow reads them.
    if (physical) {
      a->colX = x;
      a->colY = y;
    }
    a->setAngle(0, false);
    a->setIgnoreGravity(a->defaultGravity);
    a->alpha = 1.0;
    a->realScaleX = a->realScaleY = 1.0;
    // recycleActor switched this off; the body definition holds the setting the actor began with.
    if (a->bodyDef) a->continuousCollision = a->bodyDef->bullet;
    a->updateDrawingMatrix(true);
    moveActorToLayer(*a, dynamic_cast<SceneLayer*>(getLayerById(layerID, true)));
    // Scripts are set up before the created listeners run, so those listeners meet an actor that
    // is in place, on its layer and initialised.
    a->initScripts();
    dispatchCreated(a);
    return a;
  }
  return createActorOfType(type, x, y, layerID);
}

Actor* SceneContent::getRecycledActorOfType(const std::shared_ptr<models::actor::ActorType>& type, double x, double y,
                                            std::int32_t layerConstant) {
  SceneLayer* layer = getLayerByOrder(layerConstant);
  Actor* a = getRecycledActorOfTypeOnLayer(type, x, y, layer ? layer->ID : -1);
  // An actor appearing during a pause has to stand still like the rest. Its matrix is refreshed
  // first so that it is drawn at its new place.
  if (a && EngineStatics::paused) {
    a->updateDrawingMatrix();
    a->pause();
  }
  return a;
}

std::vector<Actor*>* SceneContent::getRecycledActorsOfType(const models::actor::ActorType* type) {
  if (!type) return nullptr;
  auto it = recycledActorsOfType.find(type->ID);
  return it == recycledActorsOfType.end() ? nullptr : &it->second;
}

// ---- parking ----

void SceneContent::recycleActor(Actor* a) {
  // The `recycled` flag is set only after the listeners have run, so the `recycling` set covers
  // the time between and stops a listener's nested call.
  if (!a || a->recycled || a->destroyed || recycling.count(a)) return;
  recycling.insert(a);
  // Both lists are looked up before any listener runs, so a listener cannot alter which lists are
  // told.
  event::EventRef typeList = listFor(whenTypeGroupKilledEvents, a->type.get());
  event::EventRef groupList = listFor(whenTypeGroupKilledEvents, a->getGroup());
  if (a->whenKilled) event::dispatch(a->whenKilled, {}, "whenKilled");
  const runtime::Args args{actorValue(a)};
  event::dispatch(typeList, args, "whenTypeGroupKilled");
  event::dispatch(groupList, args, "whenTypeGroupKilled");
  recycling.erase(a);
  // A listener may have removed or parked it already.
  if (a->recycled || a->destroyed) return;

  if (a->isHUD) a->unanchorFromScreen();
  if (a->alwaysSimulate) a->makeSometimesSimulate(false);
  a->firstMove = false;
  a->setXY(PARK, PARK, false, true);
  a->colX = a->colY = PARK;
  // Set before the clean-up below, so that any further call for this actor returns at once.
  a->recycled = true;
  a->killLeaveScreen = false;
  a->lastScreenState = a->lastSceneState = false;

  a->cancelTweens();
  a->clearFilters();
  a->resetBlendMode();
  a->alpha = 1.0;
  a->realScaleX = a->realScaleY = 1.0;
  a->switchToDefaultAnimation();
  a->disableActorDrawing();
  a->removeAttachedImages();
  a->visible = false;

  const bool physical = a->physicsMode == Actor::NORMAL_PHYSICS && a->body;
  // Contacts are ended while the body is still active and the listeners are still attached; the
  // next steps take both away.
  if (physical) a->endAllContacts();
  a->removeAllListeners();
  a->resetListeners();
  removeActorFromLayer(*a, a->layer);
  if (physical) {
    a->body->setActive(false);
    a->body->setAwake(false);
    // Scripts can change the bullet flag, so the type's own value is put back for the next life.
    if (a->type && a->type->bodyDef) a->body->setBullet(a->type->bodyDef->bullet);
    unlinkBody(a->body);
  }
  a->xSpeed = a->ySpeed = a->rSpeed = 0;
  a->continuousCollision = false;
  removeTasksOf(a);
  // The actor leaves the live table only. It stays in its type's list and in its pool, which is
  // where revival finds it.
  auto it = allActors.find(a->ID);
  if (it != allActors.end() && it->second == a) allActors.erase(it);
}

void SceneContent::removeTasksOf(const Actor* a) {
  if (!a || !taskList) return;
  auto* tasks = taskList();
  if (!tasks) return;
  // Stay on the same index after a removal so neighbouring tasks are all found.
  for (std::size_t i = 0; i < tasks->size();) {
    const auto& t = (*tasks)[i];
    if (t && t->actor == static_cast<const behavior::ScriptActor*>(a))
      tasks->erase(tasks->begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
}

models::BehaviorsRef SceneContent::makeBehaviors() { return std::make_shared<behavior::BehaviorManager>(); }

void SceneContent::initBehaviors(behavior::BehaviorManager& manager, const runtime::MapRef& values, Actor& owner) {
  // Without a builder the manager simply stays empty.
  if (behaviorBuilder) behaviorBuilder(manager, values, owner);
}

// ---- removal ----

void SceneContent::removeActorForGood(Actor* a) {
  if (!a) return;
  // A parked body must be back in the list for the world to destroy it.
  if (a->body && bodyUnlinked(a->body)) relinkBody(a->body);
  removeActor(a);
  // Type lists keep parked actors as well, so this is where one finally leaves them. A list that
  // becomes empty stays in the map, and pointers to it remain valid.
  if (a->type && a->type->ID != -1) {
    auto it = actorsOfType.find(a->type->ID);
    if (it != actorsOfType.end()) {
      auto& v = it->second;
      v.erase(std::remove(v.begin(), v.end(), a), v.end());
    }
  }
}

void SceneContent::optimizePool() {
  for (auto& [id, pool] : recycledActorsOfType) {
    // Gathered first because the pool shrinks during removal, which would upset a direct walk.
    // Actors in use are in the pool too and are left untouched.
    std::vector<Actor*> parked;
    for (Actor* a : pool)
      if (a && a->recycled) parked.push_back(a);
    for (Actor* a : parked) {
      // Leaves the pool before it is destroyed, so the pool never holds a pointer to a destroyed
      // actor.
      pool.erase(std::find(pool.begin(), pool.end(), a));
      removeActorForGood(a);
    }
  }
}

std::vector<Actor*>* SceneContent::getActorsOfType(const models::actor::ActorType* type) {
  // The shared empty list is handed out by pointer and a caller may have added to it, so it is
  // emptied on each call.
  noActors.clear();
  if (!type) {
    utils::Log::error(
        std::string("Error: getActorsOfType was passed a null type") + " (Run in Debug mode to see the call stack.)",
        runtime::CallSite("com/zorbyne/Engine", 0, "com.zorbyne.Engine", "getActorsOfType"));
    return &noActors;
  }
  auto it = actorsOfType.find(type->ID);
  return it == actorsOfType.end() ? &noActors : &it->second;
}

}  // namespace zorbyne
