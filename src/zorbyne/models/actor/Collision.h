// The collision event handed to collision listeners, seen from one of the two
// actors, and its pooled contact points.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"

namespace box2D::dynamics {
class B2Fixture;
namespace contacts {
class B2Contact;
}
}  // namespace box2D::dynamics
namespace box2D::collision {
class B2Manifold;
}

namespace zorbyne::models {
class Actor;
namespace collision {
class Mask;
}
}  // namespace zorbyne::models

namespace zorbyne::models::actor {

class CollisionPoint : public runtime::Object {
  SKV_CLASS_EXTERN(CollisionPoint, runtime::Object, "com.zorbyne.models.actor.CollisionPoint")
  double x = 0;
  SKV_FIELD(x);
  double y = 0;
  SKV_FIELD(y);
  double normalX = 0;
  SKV_FIELD(normalX);
  double normalY = 0;
  SKV_FIELD(normalY);

  CollisionPoint(double x_, double y_, double nx, double ny) : x(x_), y(y_), normalX(nx), normalY(ny) {}

  static inline std::vector<std::shared_ptr<CollisionPoint>> freedCollisionPoints;
  static std::shared_ptr<CollisionPoint> get(double x, double y, double normalX, double normalY);
  static void free(const std::shared_ptr<CollisionPoint>& point);
  static void resetStatics() { freedCollisionPoints = {}; }
};

using CollisionPointRef = std::shared_ptr<CollisionPoint>;
using PointList = std::vector<CollisionPointRef>;

class Collision : public runtime::Object, public std::enable_shared_from_this<Collision> {
  SKV_CLASS_EXTERN(Collision, runtime::Object, "com.zorbyne.models.actor.Collision")

  bool thisFromTop = false;
  SKV_FIELD(thisFromTop);
  bool thisFromLeft = false;
  SKV_FIELD(thisFromLeft);
  bool thisFromBottom = false;
  SKV_FIELD(thisFromBottom);
  bool thisFromRight = false;
  SKV_FIELD(thisFromRight);
  bool thisCollidedWithActor = false;
  SKV_FIELD(thisCollidedWithActor);
  bool thisCollidedWithTile = false;
  SKV_FIELD(thisCollidedWithTile);
  bool thisCollidedWithSensor = false;
  SKV_FIELD(thisCollidedWithSensor);
  bool thisCollidedWithTerrain = false;
  SKV_FIELD(thisCollidedWithTerrain);
  bool otherFromTop = false;
  SKV_FIELD(otherFromTop);
  bool otherFromLeft = false;
  SKV_FIELD(otherFromLeft);
  bool otherFromBottom = false;
  SKV_FIELD(otherFromBottom);
  bool otherFromRight = false;
  SKV_FIELD(otherFromRight);
  bool otherCollidedWithActor = false;
  SKV_FIELD(otherCollidedWithActor);
  bool otherCollidedWithTile = false;
  SKV_FIELD(otherCollidedWithTile);
  bool otherCollidedWithSensor = false;
  SKV_FIELD(otherCollidedWithSensor);
  bool otherCollidedWithTerrain = false;
  SKV_FIELD(otherCollidedWithTerrain);
  // Shared with the twin record.
  std::shared_ptr<PointList> points = std::make_shared<PointList>();
  Actor* thisActor = nullptr;
  Actor* otherActor = nullptr;
  Actor* actorA = nullptr;
  Actor* actorB = nullptr;
  box2D::dynamics::B2Fixture* thisShape = nullptr;
  box2D::dynamics::B2Fixture* otherShape = nullptr;
  collision::Mask* maskA = nullptr;
  collision::Mask* maskB = nullptr;
  std::int32_t groupA = 0;
  SKV_FIELD(groupA);
  std::int32_t groupB = 0;
  SKV_FIELD(groupB);
  platform::geom::Rectangle bounds{0, 0, 0, 0};
  bool useBounds = false;
  SKV_FIELD(useBounds);
  bool remove = false;
  SKV_FIELD(remove);
  bool solidCollision = false;
  SKV_FIELD(solidCollision);
  // The twin, held weakly: a dropped twin must not keep this one alive or be read.
  std::weak_ptr<Collision> linkedCollision;

  Collision() { clear(); }

  void clear();
  // Fills `twin` with this record seen from the other actor and links the two.
  std::shared_ptr<Collision> switchData(const std::shared_ptr<Collision>& twin);
  std::shared_ptr<Collision> linked() const { return linkedCollision.lock(); }

  static inline std::vector<std::shared_ptr<Collision>> recycledCollisions;
  static inline std::map<std::int32_t, std::map<std::int32_t, std::string>> collisionResponses;

  static std::shared_ptr<Collision> get();
  static void recycle(const std::shared_ptr<Collision>& c);
  static void resetStatics();
  // Parties are given by their group ids (an actor type's group, a group's id, -1 else).
  static void addResponse(std::int32_t firstGroup, std::int32_t secondGroup, const std::string& response);
  // The response text of a pair, or null.
  static const std::string* response(std::int32_t a, std::int32_t b);
  static void preSolve(box2D::dynamics::contacts::B2Contact& contact, const box2D::collision::B2Manifold& old);
};

using CollisionRef = std::shared_ptr<Collision>;

}  // namespace zorbyne::models::actor
