/*
 * Implements an actor that acts as a sensor area and tracks which actors are inside it. With
 * physics its extent comes from its shapes and it carries sensor fixtures; without physics it
 * comes from plain bounds, and the update itself looks for actors whose hitboxes no longer touch.
 * addActor and removeActor only record changes, in containedActors and two queues. innerUpdate
 * later empties the queues into the entered and exited events, so listeners run there and not at
 * the moment of contact.
 */
#include "zorbyne/models/Region.h"

#include <algorithm>
#include <cmath>

#include "box2D/collision/B2AABB.h"
#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/common/math/B2Transform.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2FixtureDef.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::models {

using box2D::collision::shapes::B2CircleShape;
using box2D::collision::shapes::B2PolygonShape;

// Runs while the Actor base is still to be built, so it works from its parameters and the statics
// alone. Only the first shape goes to the base; the constructor deals with the rest.
ActorArgs Region::args(double x, double y,
                       const std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>>& shapes,
                       const std::optional<platform::geom::Rectangle>& bounds) {
  ActorArgs a;
  a.x = x;
  a.y = y;
  a.layerID = -1;
  a.width = EngineStatics::NO_PHYSICS && bounds ? bounds->width : 1;
  a.height = EngineStatics::NO_PHYSICS && bounds ? bounds->height : 1;
  if (!EngineStatics::NO_PHYSICS && !shapes.empty()) a.shape = ActorShape::of(shapes[0]);
  a.autoScale = EngineStatics::NO_PHYSICS;
  a.ownerKind = box2D::dynamics::B2ContactOwner::e_region;
  return a;
}

Region::Region(ActorEngine* engine, double x, double y,
               const std::vector<std::shared_ptr<box2D::collision::shapes::B2Shape>>& shapes,
               std::optional<platform::geom::Rectangle> bounds)
    : Actor(engine, -1, -2, args(x, y, shapes, bounds)) {
  alwaysSimulate = true;
  isRegion = true;
  isTerrainRegion = false;
  solid = false;
  name = "Region";
  simpleBounds = bounds;
  copy = shapes.empty() ? nullptr : shapes[0];
  auto setSizes = [this](double w, double h) {
    regionWidth = originalWidth = cacheWidth = w;
    regionHeight = originalHeight = cacheHeight = h;
  };
  if (!EngineStatics::NO_PHYSICS) {
    if (body) {
      body->setSleepingAllowed(true);
      body->setAwake(false);
      body->setIgnoreGravity(true);
    }
    if (copy && dynamic_cast<B2PolygonShape*>(copy.get())) {
      isCircle = false;
      box2D::common::math::B2Transform xf;
      xf.setIdentity();
      box2D::collision::B2AABB box;
      copy->computeAABB(box, xf);
      double lx = box.lowerBound.x, ly = box.lowerBound.y, ux = box.upperBound.x, uy = box.upperBound.y;
      // The box starts from the first shape and grows to cover them all: spans of 0 to 2 and 1 to
      // 5 give a width of 5 physics units, converted to pixels below.
      for (auto& s : shapes) {
        if (!s) continue;
        if (body) {
          box2D::dynamics::B2FixtureDef fd;
          // A sensor reports contacts without pushing bodies apart, so actors can pass through the
          // region.
          fd.isSensor = true;
          fd.userData = this;
          fd.shape = s.get();
          fd.density = 1;
          fd.friction = 0.1;
          fd.restitution = 0;
          fd.groupID = -1000;
          body->createFixture(fd);
        }
        s->computeAABB(box, xf);
        lx = std::min(lx, box.lowerBound.x);
        ly = std::min(ly, box.lowerBound.y);
        ux = std::max(ux, box.upperBound.x);
        uy = std::max(uy, box.upperBound.y);
      }
      // Adding 0.5 before the floor rounds to the nearest whole pixel: 47.6 becomes 48 and 47.4
      // becomes 47.
      setSizes(std::trunc(std::floor(EngineStatics::toPixelUnits(std::fabs(lx - ux)) + 0.5)),
               std::trunc(std::floor(EngineStatics::toPixelUnits(std::fabs(ly - uy)) + 0.5)));
    } else if (auto* c = dynamic_cast<B2CircleShape*>(copy.get())) {
      isCircle = true;
      double d = EngineStatics::toPixelUnits(2 * c->m_radius);
      setSizes(d, d);
    }
  } else {
    // Missing bounds give a region of size zero.
    double w = bounds ? std::trunc(std::floor(std::fabs(bounds->width) + 0.5)) : 0;
    double h = bounds ? std::trunc(std::floor(std::fabs(bounds->height) + 0.5)) : 0;
    setSizes(w, h);
    currOffset = {-cacheWidth / 2, -cacheHeight / 2};
    resetReal(x, y);
  }
}

// A contact owner that is not an actor casts to null, which the overloads below ignore.
void Region::addActor(box2D::dynamics::B2ContactOwner* a) { addActor(dynamic_cast<Actor*>(a)); }
void Region::removeActor(box2D::dynamics::B2ContactOwner* a) { removeActor(dynamic_cast<Actor*>(a)); }

void Region::addActor(Actor* a) {
  if (!a || a->ID == UNSET_ID || containedActors.count(a->ID)) return;
  containedActors[a->ID] = a->ID;
  // An actor that left and came back before the queues were emptied cancels its pending exit, and
  // neither event is sent. The reverse does not cancel: one that enters and then leaves stays in
  // both queues and gets both events.
  auto it = std::find(justRemoved.begin(), justRemoved.end(), a);
  if (it != justRemoved.end()) justRemoved.erase(it);
  else justAdded.push_back(a);
}

void Region::removeActor(Actor* a) {
  if (!a || a->ID == UNSET_ID) return;
  // An exit already waiting is not queued twice.
  if (std::find(justRemoved.begin(), justRemoved.end(), a) != justRemoved.end()) return;
  containedActors.erase(a->ID);
  justRemoved.push_back(a);
}

bool Region::containsActor(const Actor* a) const { return a && containedActors.count(a->ID) > 0; }

// Takes actors from the back, so A, B, C are reported as C, B, A. Each is popped before its event
// runs, so a listener may add to the queue, and what it adds is handled in this same call. Without
// listeners the queue is still emptied.
void Region::dispatchQueue(std::vector<Actor*>& queue, const event::EventRef& list) {
  while (!queue.empty()) {
    Actor* a = queue.back();
    queue.pop_back();
    if (list && list->length > 0) event::dispatch(list, {runtime::Dynamic(static_cast<runtime::Object*>(a))});
  }
}

void Region::innerUpdate(double, bool) {
  if (destroyed) return;
  clearCollisionInfoList();
  if (EngineStatics::NO_PHYSICS) {
    // The ids are copied first because the loop erases from containedActors.
    std::vector<std::int32_t> ids;
    for (auto& [id, v] : containedActors) ids.push_back(id);
    auto& e = eng();
    for (std::int32_t id : ids) {
      Actor* a = e.getActor(id);
      // The actor is gone for good. Keeping its id would report it inside for ever,
      // and a later actor given the same id would never enter.
      if (!a) {
        containedActors.erase(id);
        continue;
      }
      if (a->destroyed) {
        containedActors.erase(id);
        // A destroyed actor can still be handed to listeners, so it gets an exit event, unlike one
        // that can no longer be found.
        if (std::find(justRemoved.begin(), justRemoved.end(), a) == justRemoved.end()) justRemoved.push_back(a);
        continue;
      }
      if (HITBOX && a->HITBOX && !HITBOX->collide(*a->HITBOX)) {
        if (a->ID != UNSET_ID && std::find(justRemoved.begin(), justRemoved.end(), a) == justRemoved.end()) {
          containedActors.erase(id);
          justRemoved.push_back(a);
        }
      }
    }
  }
  // Entries go before exits, so an actor waiting in both queues is seen to enter first.
  dispatchQueue(justAdded, whenActorEntered);
  dispatchQueue(justRemoved, whenActorExited);
  if (whenMousedOver && whenMousedOver->length > 0) runMouseStateMachine();
}

bool Region::isMouseOver() {
  // Camera and mouse are in scaled pixels: a camera at 100 and a mouse at 60 with a scale of 2
  // give 80 in scene pixels. The left and top edges count as inside, the right and bottom ones do
  // not.
  double mx = (EngineStatics::cameraX + Input::mouseX) / EngineStatics::SCALE;
  double my = (EngineStatics::cameraY + Input::mouseY) / EngineStatics::SCALE;
  double x = getX(), y = getY();
  return mx >= x && my >= y && mx < x + regionWidth && my < y + regionHeight;
}

void Region::follow(Actor* a) {
  if (!a) return;
  // An actor at 100 that is 32 wide gives 116, its middle; the region's own size plays no part.
  setX(a->realX + a->cacheWidth / 2);
  setY(a->realY + a->cacheHeight / 2);
}

void Region::setLocation(double x, double y) {
  // The given point is a corner, while setX and setY are passed the middle: 10 with a width of 40
  // becomes 30.
  setX(x + regionWidth / 2);
  setY(y + regionHeight / 2);
}

void Region::setRegionSize(double width, double height) {
  double oldW = regionWidth, oldH = regionHeight;
  double w = EngineStatics::toPhysicalUnits(width), h = EngineStatics::toPhysicalUnits(height);
  if (body && body->getFixtureList()) {
    std::shared_ptr<box2D::collision::shapes::B2Shape> shape;
    if (isCircle) {
      // A circle takes its diameter from the width alone.
      shape = std::make_shared<B2CircleShape>(w / 2);
    } else {
      auto p = std::make_shared<B2PolygonShape>();
      // setAsBox expects half sizes.
      p->setAsBox(w / 2, h / 2);
      shape = p;
    }
    box2D::dynamics::B2FixtureDef fd;
    fd.isSensor = true;
    fd.userData = this;
    fd.shape = shape.get();
    fd.groupID = -1000;
    while (body->getFixtureList()) body->DestroyFixture(body->getFixtureList());
    body->createFixture(fd);
    // The recorded size changes only here, so a region without a fixture keeps its old one.
    regionWidth = cacheWidth = EngineStatics::toPixelUnits(w);
    regionHeight = cacheHeight = EngineStatics::toPixelUnits(h);
  }
  setLocation(getX() + (regionWidth - oldW) / 2, getY() + (regionHeight - oldH) / 2);
}

}  // namespace zorbyne::models
