#pragma once

#include <cstdint>
#include <vector>

#include "box2D/collision/B2Manifold.h"

namespace box2D::dynamics {

namespace contacts {
class B2Contact;
}
namespace joints {
class B2Joint;
}
class B2Fixture;

// Impulses of one solved contact, reported after the island solve. The arrays
// only grow: entries past the contact's point count may be stale.
class B2ContactImpulse {
 public:
  std::vector<double> normalImpulses;
  std::vector<double> tangentImpulses;
};

// The engine's rule run before a touching contact is solved; it may disable
// the contact for the step.
using B2PreSolveRule = void (*)(contacts::B2Contact& contact, const collision::B2Manifold& oldManifold);

// Turns contacts into the owners' bookkeeping: every contact that begins
// touching gets a run-wide key and is filed in its two owners' tables (or an
// actor enters a region); the end takes it out again.
class B2ContactListener {
 public:
  virtual ~B2ContactListener() = default;

  virtual void beginContact(contacts::B2Contact* contact);
  virtual void endContact(contacts::B2Contact* contact);
  virtual void preSolve(contacts::B2Contact* contact, const collision::B2Manifold* oldManifold);
  virtual void postSolve(contacts::B2Contact* contact, const B2ContactImpulse* impulse);

  // Key of the next contact to begin touching; never reset.
  static int32_t KEY_LOCK;
  static B2ContactListener b2_defaultListener;
  // Set by the engine at start-up; null runs no rule.
  static B2PreSolveRule s_preSolveRule;
};

// Told about joints and fixtures that go with a destroyed body.
class B2DestructionListener {
 public:
  virtual ~B2DestructionListener() = default;
  virtual void sayGoodbyeJoint(joints::B2Joint* joint) { (void)joint; }
  virtual void sayGoodbyeFixture(B2Fixture* fixture) { (void)fixture; }
};

}  // namespace box2D::dynamics
