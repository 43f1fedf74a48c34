/*
 * Ends, pauses and watches over an actor. die announces the kill to its listeners and marks the
 * actor as dying, while destroy takes it apart: images, contacts, body, tweens, then the tables.
 * checkScreenState compares where the actor is now with the last call and reports what it entered
 * or left. The pause and simulate methods set a flag on the actor and pass the same state on to
 * its live body.
 */
#include "zorbyne/models/Actor.h"

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2ContactListener.h"
#include "box2D/dynamics/B2World.h"
#include "box2D/dynamics/contacts/B2Contact.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/actor/ActorType.h"
#include "zorbyne/models/actor/Group.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne::models {

// With normal physics the body's group counts, and it may differ from the field.
std::int32_t Actor::getGroupID() const {
  if (physicsMode == NORMAL_PHYSICS && body) return body->groupID;
  return groupID;
}

actor::Group* Actor::getGroup() const { return eng().getGroup(getGroupID()); }

void Actor::die() {
  dying = true;
  auto& e = eng();
  // Both lists are looked up before any listener runs, while the body is still there to name the
  // group; a whenKilled listener may destroy the actor.
  event::EventRef typeList = ActorEngine::listFor(e.whenTypeGroupKilledEvents, type.get());
  event::EventRef groupList = ActorEngine::listFor(e.whenTypeGroupKilledEvents, getGroup());
  dispatchGuarded(whenKilled, {}, "whenKilled");
  dispatchGuarded(typeList, {runtime::Dynamic(static_cast<runtime::Object*>(this))}, "whenTypeGroupKilled");
  dispatchGuarded(groupList, {runtime::Dynamic(static_cast<runtime::Object*>(this))}, "whenTypeGroupKilled");
  removeAllListeners();
}

void Actor::endAllContacts() {
  if (!body) return;
  auto* listener = eng().contactListener();
  // The listener edits the tables the edges feed; take the contacts first.
  std::vector<box2D::dynamics::contacts::B2Contact*> list;
  for (auto* edge = body->getContactList(); edge; edge = edge->next) list.push_back(edge->contact);
  for (auto* c : list) {
    // The listener does the full bookkeeping for an ended contact; without one the actor just
    // drops the contact from its own records.
    if (listener) listener->endContact(c);
    else removeContact(c);
  }
}

void Actor::destroy() {
  if (destroyed) return;
  // Set before the teardown, so a call that comes back here while contacts are being ended returns
  // at once.
  destroyed = true;
  for (auto& [n, anim] : animationMap)
    if (anim) anim->visible = false;
  // Runs before removeChildren, so each attached image also gives up its anchor instead of merely
  // losing its parent.
  removeAttachedImages();
  removeChildren();
  if (body && physicsMode == NORMAL_PHYSICS) {
    // The contacts must end while the body and the contact tables still exist; both are gone
    // further down.
    endAllContacts();
    if (auto* w = body->getWorld()) w->destroyBody(body);
  }
  if (tweenProps) tweenProps->cancel();
  lastCollided = nullptr;
  physicsShapeMap.clear();
  shapeMap.clear();
  originMap.clear();
  defaultAnim.clear();
  hasDefaultAnim = false;
  animationMap.clear();
  currAnimation = nullptr;
  body = nullptr;
  sprite = nullptr;
  contacts.clear();
  regionContacts.clear();
  // whenKilled goes too, so kill listeners hear of the end only if die ran before this.
  for (event::EventRef* list : {&whenCreated, &whenUpdated, &whenDrawing, &whenKilled, &whenMousedOver,
                                &whenPositionStateChanged, &whenCollided})
    *list = nullptr;
  allListeners = nullptr;
  allEventReferences = nullptr;
  registry = nullptr;
  contactCount = 0;
  collisionsCount = 0;
  if (collisions)
    for (auto& [k, r] : collisions->entries) freeRecordPoints(r);
  collisions = nullptr;
  simpleCollisions = nullptr;
  if (bodyDef) bodyDef->userData = nullptr;
  bodyDef = nullptr;
  if (auto* m = behaviors.asked()) m->destroy();
}

// Tests the scaled box against the camera's view widened by the padding, in scene pixels; an
// inactive body counts as off screen. With the camera at 100, a 320 wide screen, no padding and a
// 32 wide actor, x passes from 68 up to but not including 420.
bool Actor::isOnScreen() const {
  if (physicsMode == NORMAL_PHYSICS && body && !body->isActive()) return false;
  double cx = EngineStatics::cameraX / EngineStatics::SCALE, cy = EngineStatics::cameraY / EngineStatics::SCALE;
  double x = getX(true), y = getY(true);
  double w = cacheWidth * realScaleX, h = cacheHeight * realScaleY;
  return x + w >= cx - EngineStatics::paddingLeft && y + h >= cy - EngineStatics::paddingTop &&
         x < EngineStatics::screenWidth + cx + EngineStatics::paddingRight &&
         y < EngineStatics::screenHeight + cy + EngineStatics::paddingBottom;
}

// The same box test against the scene's bounds, with no padding.
bool Actor::isInScene() const {
  if (physicsMode == NORMAL_PHYSICS && body && !body->isActive()) return false;
  double x = getX(true), y = getY(true);
  double w = cacheWidth * realScaleX, h = cacheHeight * realScaleY;
  return x + w >= 0 && y + h >= 0 && x < EngineStatics::sceneWidth && y < EngineStatics::sceneHeight;
}

void Actor::checkScreenState() {
  bool onScreen = isOnScreen();
  // Being on screen counts as being in the scene, so an actor seen in the padding beyond the
  // scene's edge has not left it.
  bool inScene = onScreen || isInScene();
  bool enteredScreen = onScreen && !lastScreenState, exitedScreen = lastScreenState && !onScreen;
  bool enteredScene = inScene && !lastSceneState, exitedScene = lastSceneState && !inScene;
  // Listeners are called on every check, also when all four flags are false, so they have to test
  // the flags themselves.
  dispatchGuarded(whenPositionStateChanged,
                  {runtime::Dynamic(enteredScreen), runtime::Dynamic(exitedScreen), runtime::Dynamic(enteredScene),
                   runtime::Dynamic(exitedScene)},
                  "whenPositionStateChanged");
  const auto& table = eng().whenTypeGroupPositionStateChangedEvents;
  event::EventRef groupList = ActorEngine::listFor(table, groupID + GROUP_OFFSET);
  event::EventRef typeList = ActorEngine::listFor(table, typeID);
  runtime::Args args{runtime::Dynamic(static_cast<runtime::Object*>(this)), runtime::Dynamic(enteredScreen),
                     runtime::Dynamic(exitedScreen), runtime::Dynamic(enteredScene), runtime::Dynamic(exitedScene)};
  dispatchGuarded(groupList, args, "whenTypeGroupPositionStateChanged");
  dispatchGuarded(typeList, args, "whenTypeGroupPositionStateChanged");
  // Kept for the next comparison. They advance only when this method runs, so a change is measured
  // from the last check, not the last frame.
  lastScreenState = onScreen;
  lastSceneState = inScene;
}

bool Actor::isPausable() const { return type && type->pausable; }

// The paused flag holds back the actor's own update, but the physics world steps the body by
// itself, so the body has to be told separately.
void Actor::pause() {
  if (!isPausable()) return;
  if (tweenProps) tweenProps->pause();
  // Each behaviour's script pauses the tweens it started.
  if (auto* m = liveBehaviors()) m->callScripts("pauseTweens");
  paused = true;
  if (hasLiveBody()) body->setPaused(true);
}

void Actor::unpause() {
  if (!isPausable()) return;
  if (tweenProps) tweenProps->unpause();
  if (auto* m = liveBehaviors()) m->callScripts("unpauseTweens");
  paused = false;
  if (hasLiveBody()) body->setPaused(false);
}

// With alterBody false only the flag changes. removeActorFromLayer reads that flag to restore the
// body's activation when the actor leaves a screen layer.
void Actor::makeAlwaysSimulate(bool alterBody) {
  if (alwaysSimulate) return;
  if (hasLiveBody() && alterBody) {
    body->setAlwaysActive(true);
    body->setActive(true);
  }
  alwaysSimulate = true;
}

void Actor::makeSometimesSimulate(bool alterBody) {
  if (!alwaysSimulate) return;
  if (hasLiveBody() && alterBody) {
    body->setAlwaysActive(false);
    // The body is put to rest at once, not just allowed to rest later.
    body->setActive(false);
  }
  alwaysSimulate = false;
}

}  // namespace zorbyne::models
