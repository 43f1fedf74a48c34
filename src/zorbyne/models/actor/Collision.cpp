/*
 * Keeps the records of contacts between two actors and the table of responses between groups.
 * Records and contact points are pooled: get reuses a returned one or makes a new one, while
 * recycle and free hand them back. switchData fills a second record with the same contact seen
 * from the other side, after which both share one point list. Once addResponse has installed the
 * hook, preSolve disables contacts whose pair of groups has the response "sensor".
 */
#include "zorbyne/models/actor/Collision.h"

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2ContactListener.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/contacts/B2Contact.h"

namespace zorbyne::models::actor {

SKV_CLASS_DEFINE(CollisionPoint)
SKV_CLASS_DEFINE(Collision)

CollisionPointRef CollisionPoint::get(double x, double y, double normalX, double normalY) {
  if (freedCollisionPoints.empty()) return std::make_shared<CollisionPoint>(x, y, normalX, normalY);
  auto p = freedCollisionPoints.back();
  freedCollisionPoints.pop_back();
  // A freed point keeps its old values, so all four are overwritten before reuse.
  p->x = x;
  p->y = y;
  p->normalX = normalX;
  p->normalY = normalY;
  return p;
}

void CollisionPoint::free(const CollisionPointRef& point) {
  // The caller must let go of the point: get will hand it out again with new values, and freeing
  // it twice would give it to two users.
  if (point) freedCollisionPoints.push_back(point);
}

// Empties the point list in place, so a record that still shares the list loses its points too.
void Collision::clear() {
  while (!points->empty()) points->pop_back();
  thisFromTop = thisFromLeft = thisFromBottom = thisFromRight = false;
  thisCollidedWithActor = thisCollidedWithTile = thisCollidedWithSensor = thisCollidedWithTerrain = false;
  otherFromTop = otherFromLeft = otherFromBottom = otherFromRight = false;
  otherCollidedWithActor = otherCollidedWithTile = otherCollidedWithSensor = otherCollidedWithTerrain = false;
  useBounds = remove = solidCollision = false;
  thisActor = otherActor = actorA = actorB = nullptr;
  thisShape = otherShape = nullptr;
  maskA = maskB = nullptr;
  linkedCollision.reset();
  bounds.setEmpty();
}

std::shared_ptr<Collision> Collision::switchData(const std::shared_ptr<Collision>& o) {
  if (!o) return nullptr;
  // The this and other sides trade places: thisFromTop here becomes otherFromTop in the twin. The
  // A and B actors, masks and groups are copied unswapped, because they do not depend on which
  // side is looking.
  o->thisActor = otherActor;
  o->thisShape = otherShape;
  o->thisFromTop = otherFromTop;
  o->thisFromLeft = otherFromLeft;
  o->thisFromBottom = otherFromBottom;
  o->thisFromRight = otherFromRight;
  o->thisCollidedWithActor = otherCollidedWithActor;
  o->thisCollidedWithTile = otherCollidedWithTile;
  o->thisCollidedWithSensor = otherCollidedWithSensor;
  o->thisCollidedWithTerrain = otherCollidedWithTerrain;
  o->otherActor = thisActor;
  o->otherShape = thisShape;
  o->otherFromTop = thisFromTop;
  o->otherFromLeft = thisFromLeft;
  o->otherFromBottom = thisFromBottom;
  o->otherFromRight = thisFromRight;
  o->otherCollidedWithActor = thisCollidedWithActor;
  o->otherCollidedWithTile = thisCollidedWithTile;
  o->otherCollidedWithSensor = thisCollidedWithSensor;
  o->otherCollidedWithTerrain = thisCollidedWithTerrain;
  o->actorA = actorA;
  o->actorB = actorB;
  // Copies the pointer, not the points: a point added through one record shows in both.
  o->points = points;
  o->useBounds = useBounds;
  o->maskA = maskA;
  o->maskB = maskB;
  o->solidCollision = solidCollision;
  o->groupA = groupA;
  o->groupB = groupB;
  // This record must be owned by a shared_ptr; otherwise the twin's link stays empty.
  o->linkedCollision = weak_from_this();
  linkedCollision = o;
  return o;
}

CollisionRef Collision::get() {
  if (recycledCollisions.empty()) return std::make_shared<Collision>();
  // Pooled records were cleared when recycled, so their flags are down and their point list is
  // empty.
  auto c = recycledCollisions.back();
  recycledCollisions.pop_back();
  return c;
}

void Collision::recycle(const CollisionRef& c) {
  if (!c) return;
  // The shared point list may still be the twin's: give this record its own.
  c->points = std::make_shared<PointList>();
  // Must follow the new list: clearing first would wipe the points the twin still uses.
  c->clear();
  recycledCollisions.push_back(c);
}

void Collision::resetStatics() {
  // The preSolve hook stays installed, but with an empty table it finds no response and leaves
  // contacts alone.
  recycledCollisions = {};
  collisionResponses = {};
}

void Collision::addResponse(std::int32_t a, std::int32_t b, const std::string& response) {
  // The world's contact listener asks this table only once the hook is in.
  box2D::dynamics::B2ContactListener::s_preSolveRule = &Collision::preSolve;
  // Stored both ways round, so the order of the fixtures in a contact does not matter; a later
  // call for the same pair replaces the text.
  collisionResponses[a][b] = response;
  collisionResponses[b][a] = response;
}

const std::string* Collision::response(std::int32_t a, std::int32_t b) {
  // Looks up with find, since indexing would add empty entries for unknown groups. The returned
  // pointer leads into the table and must not be kept past resetStatics.
  auto it = collisionResponses.find(a);
  if (it == collisionResponses.end()) return nullptr;
  auto jt = it->second.find(b);
  return jt == it->second.end() ? nullptr : &jt->second;
}

void Collision::preSolve(box2D::dynamics::contacts::B2Contact& contact, const box2D::collision::B2Manifold&) {
  auto* fa = contact.getFixtureA();
  auto* fb = contact.getFixtureB();
  if (!fa || !fb || !fa->getBody() || !fb->getBody()) return;
  const std::string* r = response(fa->getBody()->groupID, fb->getBody()->groupID);
  // In Box2D a contact disabled before solving is off for the current step only, so the rule has
  // to be applied again each step.
  if (r && *r == "sensor") contact.setEnabled(false);
}

}  // namespace zorbyne::models::actor
