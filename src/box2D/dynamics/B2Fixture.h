/*
 * Holds what the collision code needs to know about one shape on a body. A fixture is built empty
 * and filled by create; after that the contact manager uses its proxy, the contact filter its
 * groupID and the contact listener its user data. It owns the shape, while body, owner and proxy
 * are plain pointers to things kept elsewhere.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "box2D/collision/B2AABB.h"
#include "box2D/collision/B2DynamicTree.h"
#include "box2D/collision/IBroadPhase.h"
#include "box2D/collision/shapes/B2MassData.h"
#include "box2D/collision/shapes/B2Shape.h"
#include "box2D/dynamics/B2FilterData.h"
#include "box2D/dynamics/B2FixtureDef.h"

namespace box2D::dynamics {

class B2Body;
class B2ContactOwner;

// One shape on one body: its own copy of the shape, material, sensor flag,
// filter, collision group, owner and broad-phase proxy.
class B2Fixture {
 public:
  using B2Vec2 = common::math::B2Vec2;
  using B2Transform = common::math::B2Transform;
  using B2AABB = collision::B2AABB;
  using IBroadPhase = collision::IBroadPhase;
  using B2Shape = collision::shapes::B2Shape;
  using B2MassData = collision::shapes::B2MassData;

  static B2AABB tempAABB1;
  static B2AABB tempAABB2;

  // Until create has run, shape and body are null, and calls such as getType or testPoint must not
  // be made.
  B2Fixture() = default;
  // Copying is barred because the proxy and the contacts refer to a fixture by its address.
  B2Fixture(const B2Fixture&) = delete;
  B2Fixture& operator=(const B2Fixture&) = delete;

  void create(B2Body* body, const B2Transform& xf, const B2FixtureDef& def);
  // Frees only the shape; the proxy is taken out separately by destroyProxy.
  void destroy() { m_shape.reset(); }
  void createProxy(IBroadPhase& broadPhase, const B2Transform& xf);
  void destroyProxy(IBroadPhase& broadPhase);
  void synchronize(IBroadPhase& broadPhase, const B2Transform& transform1, const B2Transform& transform2);

  int32_t getType() const { return m_shape->getType(); }
  B2Shape* getShape() const { return m_shape.get(); }
  void setSensor(bool sensor);
  bool isSensor() const { return m_isSensor; }
  void setFilterData(const B2FilterData& filter);
  B2FilterData getFilterData() const { return m_filter.copy(); }
  B2Body* getBody() const { return m_body; }
  B2Fixture* getNext() const { return m_next; }
  B2ContactOwner* getUserData() const { return m_userData; }
  // Best changed while no contact is touching: the listener looks up the owner at the begin and
  // again at the end, and must find the same one to remove the entry.
  void SetUserData(B2ContactOwner* data) { m_userData = data; }
  bool testPoint(const B2Vec2& p) const;
  bool rayCast(collision::B2RayCastOutput& output, const collision::B2RayCastInput& input) const;
  B2MassData& getMassData(B2MassData& massData) const;
  double getDensity() const { return m_density; }
  // Shows in the next getMassData; the body's mass is not recomputed here.
  void setDensity(double density) { m_density = density; }
  double getFriction() const { return m_friction; }
  void setFriction(double friction) { m_friction = friction; }
  double getRestitution() const { return m_restitution; }
  void setRestitution(double restitution) { m_restitution = restitution; }
  // A reference to the live box, which createProxy and synchronize rewrite.
  B2AABB& getAABB() { return m_aabb; }

  B2AABB m_aabb;
  double m_density = 0.0;
  B2Fixture* m_next = nullptr;
  B2Body* m_body = nullptr;
  std::unique_ptr<B2Shape> m_shape;
  double m_friction = 0.0;
  double m_restitution = 0.0;
  // Null while the fixture is outside the broad phase; synchronize and destroyProxy then do
  // nothing.
  collision::B2DynamicTreeNode* m_proxy = nullptr;
  B2FilterData m_filter;
  bool m_isSensor = false;
  B2ContactOwner* m_userData = nullptr;
  // Read whenever the filter is asked, with -1000 standing for the body's group. An existing
  // contact is judged by a new value only after it has been flagged for filtering.
  int32_t groupID = 3;
};

}  // namespace box2D::dynamics
