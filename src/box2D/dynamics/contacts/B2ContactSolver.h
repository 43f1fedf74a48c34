#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "box2D/collision/B2Manifold.h"
#include "box2D/collision/B2WorldManifold.h"
#include "box2D/common/math/B2Mat22.h"
#include "box2D/dynamics/B2TimeStep.h"

namespace box2D::dynamics {
class B2Body;
}

namespace box2D::dynamics::contacts {

class B2Contact;

class B2ContactConstraintPoint {
 public:
  common::math::B2Vec2 localPoint;
  common::math::B2Vec2 rA;
  common::math::B2Vec2 rB;
  double normalImpulse = 0.0;
  double tangentImpulse = 0.0;
  double normalMass = 0.0;
  double tangentMass = 0.0;
  double equalizedMass = 0.0;
  double velocityBias = 0.0;
};

// The velocity constraint of one contact.
class B2ContactConstraint {
 public:
  std::array<B2ContactConstraintPoint, common::B2Settings::b2_maxManifoldPoints> points;
  common::math::B2Vec2 localPlaneNormal;
  common::math::B2Vec2 localPoint;
  common::math::B2Vec2 normal;
  common::math::B2Mat22 normalMass;
  common::math::B2Mat22 K;
  B2Body* bodyA = nullptr;
  B2Body* bodyB = nullptr;
  int32_t type = 0;
  double radius = 0.0;
  double friction = 0.0;
  double restitution = 0.0;
  int32_t pointCount = 0;
  collision::B2Manifold* manifold = nullptr;
};

// World normal, points and separations of a constraint at the bodies'
// current transforms.
class B2PositionSolverManifold {
 public:
  void initialize(const B2ContactConstraint& cc);

  common::math::B2Vec2 m_normal;
  std::array<common::math::B2Vec2, common::B2Settings::b2_maxManifoldPoints> m_points;
  std::array<double, common::B2Settings::b2_maxManifoldPoints> m_separations{};
};

// Sequential-impulse solver of the contacts of one island, with a two-point
// block solver for the normal impulses. Records are kept across islands and
// steps.
class B2ContactSolver {
 public:
  B2ContactSolver() = default;
  B2ContactSolver(const B2ContactSolver&) = delete;
  B2ContactSolver& operator=(const B2ContactSolver&) = delete;

  void initialize(const B2TimeStep& step, const std::vector<B2Contact*>& contacts, int32_t contactCount,
                  void* allocator);
  void initVelocityConstraints(const B2TimeStep& step);
  void solveVelocityConstraints();
  void finalizeVelocityConstraints();
  bool solvePositionConstraints(double baumgarte);

  // Room for this many constraints, and for the order of an island of this
  // many bodies, grown by doubling: a world's islands never outgrow its
  // contact and body counts.
  void reserve(int32_t count, int32_t bodyCount = 0) {
    if (count > m_room || bodyCount > m_bodyRoom) grow(count, bodyCount);
  }
  B2ContactConstraint& constraint(int32_t i) { return m_constraints[static_cast<size_t>(i)]; }

  B2TimeStep m_step;
  void* m_allocator = nullptr;
  // One block, grown by doubling when an island has more contacts than any before.
  std::vector<B2ContactConstraint> m_constraints;
  int32_t m_constraintCount = 0;

  // The velocity passes take the constraints in slots of one, or of two
  // two-point constraints solved side by side. A constraint's level is one
  // more than the highest of the constraints before it on either of its
  // bodies: constraints of a level share no body, and taken level by level
  // each body meets its constraints in their own order, so every body gets
  // the very same velocities as when they are taken one by one in order.
  struct VelocitySlot {
    int32_t first;
    int32_t second;  // < 0: the first alone
  };
  // Empty for an island of a few constraints: they are taken one by one.
  std::vector<VelocitySlot> m_slots;

 private:
  void grow(int32_t count, int32_t bodyCount);
  void scheduleVelocities();
  void levelConstraints();
  void pairConstraints();
  bool shareABody(int32_t i, int32_t j) const;

  std::vector<int32_t> m_bodyLevel;   // by island index, 0 between islands
  std::vector<int32_t> m_level;       // by constraint; -1 once paired ahead
  std::vector<int32_t> m_byLevel;     // constraints by level, each level in order
  std::vector<int32_t> m_levelStart;  // where each level starts in m_byLevel
  int32_t m_room = 0;                 // the counts reserve() has made room for
  int32_t m_bodyRoom = 0;
};

}  // namespace box2D::dynamics::contacts
