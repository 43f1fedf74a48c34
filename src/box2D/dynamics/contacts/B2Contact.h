#pragma once

#include <cstdint>

#include "box2D/collision/B2Manifold.h"
#include "box2D/collision/B2TimeOfImpact.h"
#include "box2D/collision/B2WorldManifold.h"
#include "box2D/common/math/B2Sweep.h"

namespace box2D::dynamics {
class B2Body;
class B2Fixture;
class B2ContactListener;
}  // namespace box2D::dynamics

namespace box2D::dynamics::contacts {

class B2Contact;

// A body's node for one of its contacts.
class B2ContactEdge {
 public:
  B2Body* other = nullptr;
  B2Contact* contact = nullptr;
  B2ContactEdge* next = nullptr;
  B2ContactEdge* prev = nullptr;
};

// The contact of two fixtures whose broad-phase boxes overlap. Only the
// shape-pair subclasses exist; the factory makes and pools them.
class alignas(64) B2Contact {
 public:
  using B2Manifold = collision::B2Manifold;

  static constexpr int32_t e_sensorFlag = 0x0001;
  static constexpr int32_t e_continuousFlag = 0x0002;
  static constexpr int32_t e_islandFlag = 0x0004;
  static constexpr int32_t e_toiFlag = 0x0008;
  static constexpr int32_t e_touchingFlag = 0x0010;
  static constexpr int32_t e_enabledFlag = 0x0020;
  static constexpr int32_t e_filterFlag = 0x0040;

  static collision::B2TOIInput& s_input();

  B2Contact() = default;
  virtual ~B2Contact() = default;
  B2Contact(const B2Contact&) = delete;
  B2Contact& operator=(const B2Contact&) = delete;

  virtual void reset(B2Fixture* fixtureA = nullptr, B2Fixture* fixtureB = nullptr);
  virtual void evaluate() {}

  void update(B2ContactListener* listener);
  double computeTOI(common::math::B2Sweep& sweepA, common::math::B2Sweep& sweepB);
  void getWorldManifold(collision::B2WorldManifold& worldManifold) const;
  B2Manifold* getManifold() const { return m_manifold; }
  B2Fixture* getFixtureA() const { return m_fixtureA; }
  B2Fixture* getFixtureB() const { return m_fixtureB; }
  B2Contact* getNext() const { return m_next; }
  bool isTouching() const { return (m_flags & e_touchingFlag) == e_touchingFlag; }
  // Adds change to the touching count of the two bodies whose lists hold
  // this contact's edges.
  void countTouching(int32_t change);
  bool isSensor() const { return (m_flags & e_sensorFlag) == e_sensorFlag; }
  bool isEnabled() const { return (m_flags & e_enabledFlag) == e_enabledFlag; }
  bool isContinuous() const { return (m_flags & e_continuousFlag) == e_continuousFlag; }
  void setSensor(bool sensor) {
    if (sensor) m_flags |= e_sensorFlag;
    else m_flags &= ~e_sensorFlag;
  }
  void setEnabled(bool flag) {
    if (flag) m_flags |= e_enabledFlag;
    else m_flags &= ~e_enabledFlag;
  }
  void flagForFiltering() { m_flags |= e_filterFlag; }

  // Laid out for the step's walks: the walk over all contacts reads the first
  // cache line (after the vtable pointer), the island search over the bodies'
  // edges the second, which holds the flags and all it reads of both edges.
  B2Contact* m_next = nullptr;
  B2Fixture* m_fixtureA = nullptr;
  B2Fixture* m_fixtureB = nullptr;
  // The two manifold objects change places on every update.
  B2Manifold* m_manifold = &m_manifolds[0];
  B2Manifold* m_oldManifold = &m_manifolds[1];
  B2Contact* m_prev = nullptr;
  double m_toi = 0.0;
  int32_t m_flags = 0;
  B2ContactEdge m_nodeA;
  B2ContactEdge m_nodeB;
  int32_t key = 0;
  // True once the listener has stamped a key on this use of the contact;
  // a reused contact still holds its previous key until it begins again.
  bool m_keyed = false;

 private:
  B2Manifold m_manifolds[2];
};

}  // namespace box2D::dynamics::contacts
