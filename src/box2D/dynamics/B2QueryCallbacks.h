#pragma once

#include <functional>

#include "box2D/collision/B2DynamicTree.h"
#include "box2D/collision/IBroadPhase.h"
#include "box2D/collision/shapes/B2Shape.h"
#include "box2D/common/math/B2Transform.h"

namespace box2D::dynamics {

class B2Fixture;

// A world query's callback: true asks for more fixtures.
using B2QueryFixtureCallback = std::function<bool(B2Fixture*)>;
// A world ray cast's callback: (fixture, point, normal, fraction) -> the
// fraction to clip the rest of the cast to; 0 ends it.
using B2RayCastFixtureCallback =
    std::function<double(B2Fixture*, const common::math::B2Vec2&, const common::math::B2Vec2&, double)>;

// The world keeps one of each of these and refills it for every query of its
// kind.
class AABBQueryCallback : public collision::QueryCallback {
 public:
  bool queryCallback(collision::B2DynamicTreeNode* proxy) override;

  collision::IBroadPhase* broadPhase = nullptr;
  const B2QueryFixtureCallback* callbackMethod = nullptr;
};

class PointQueryCallback : public collision::QueryCallback {
 public:
  bool queryCallback(collision::B2DynamicTreeNode* proxy) override;

  collision::IBroadPhase* broadPhase = nullptr;
  const B2QueryFixtureCallback* callbackMethod = nullptr;
  const common::math::B2Vec2* p = nullptr;
};

class ShapeQueryCallback : public collision::QueryCallback {
 public:
  bool queryCallback(collision::B2DynamicTreeNode* proxy) override;

  collision::IBroadPhase* broadPhase = nullptr;
  const collision::shapes::B2Shape* shape = nullptr;
  const common::math::B2Transform* transform = nullptr;
  const B2QueryFixtureCallback* callbackMethod = nullptr;
};

}  // namespace box2D::dynamics
