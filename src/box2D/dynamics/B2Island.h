/*
 * Declares the working set the solver uses for one group of connected bodies. Bodies, contacts and
 * joints are added one at a time, the group is solved for a full step or a time-of-impact substep,
 * and clearing makes room for the next group. The island holds raw pointers and owns nothing they
 * point to.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "box2D/common/math/B2Vec2.h"
#include "box2D/dynamics/B2ContactListener.h"
#include "box2D/dynamics/B2TimeStep.h"

namespace box2D::dynamics {

class B2Body;
namespace contacts {
class B2Contact;
class B2ContactSolver;
class B2ContactConstraint;
}  // namespace contacts
namespace joints {
class B2Joint;
}

// Bodies joined by touching contacts and joints, solved together. The world
// reuses one island for all islands of all steps.
class B2Island {
 public:
  void initialize(int32_t bodyCapacity, int32_t contactCapacity, int32_t jointCapacity, void* allocator,
                  B2ContactListener* listener, contacts::B2ContactSolver* contactSolver);
  // Resets the counts alone. The vectors keep their entries and storage, so from here on the
  // counts, not size(), say what belongs to the island.
  void clear() {
    m_bodyCount = 0;
    m_contactCount = 0;
    m_jointCount = 0;
  }
  void addBody(B2Body* body);
  void addContact(contacts::B2Contact* contact);
  void addJoint(joints::B2Joint* joint);
  void solve(const B2TimeStep& step, const common::math::B2Vec2& gravity, bool allowSleep);
  void solveTOI(const B2TimeStep& subStep);
  void report();

  static B2ContactImpulse s_impulse;

  void* m_allocator = nullptr;
  B2ContactListener* m_listener = nullptr;
  contacts::B2ContactSolver* m_contactSolver = nullptr;
  std::vector<B2Body*> m_bodies;
  std::vector<contacts::B2Contact*> m_contacts;
  std::vector<joints::B2Joint*> m_joints;
  int32_t m_bodyCount = 0;
  int32_t m_jointCount = 0;
  int32_t m_contactCount = 0;
  int32_t m_bodyCapacity = 0;
  int32_t m_contactCapacity = 0;
  int32_t m_jointCapacity = 0;

 private:
  void solveConstraints(const B2TimeStep& step);
  void integratePositions(const B2TimeStep& step);
};

}  // namespace box2D::dynamics
