/*
 * Advances one island: a set of bodies with the contacts and joints to be solved together. The
 * caller runs initialize, adds the members, then calls solve for a full step or solveTOI for a
 * sub-step. Where there are constraints, velocities are solved first, then the bodies move, then
 * positions are corrected and the impulses reported. The arrays keep their size from one island to
 * the next, so only the counts tell which entries are valid.
 */
#include "box2D/dynamics/B2Island.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/contacts/B2Contact.h"
#include "box2D/dynamics/contacts/B2ContactSolver.h"
#include "box2D/dynamics/joints/B2Joint.h"

namespace box2D::dynamics {

using common::B2Settings;
using common::math::B2Math;

// Shared by all islands and overwritten for each contact, so a listener must copy what it wants to
// keep.
B2ContactImpulse B2Island::s_impulse;

namespace {
// Never shrinks. With 8 slots, a capacity of 9 gives 16 and a capacity of 20 gives 20.
template <typename T>
void grow(std::vector<T*>& v, int32_t capacity) {
  // By doubling, so a count that creeps up does not allocate again and again.
  if (static_cast<int32_t>(v.size()) < capacity)
    v.resize(std::max(static_cast<size_t>(capacity), 2 * v.size()), nullptr);
}
// Reuses an old slot while there is one and appends otherwise, so the capacities given to
// initialize are not hard limits.
template <typename T>
void put(std::vector<T*>& v, int32_t& count, T* item) {
  if (count == static_cast<int32_t>(v.size())) v.push_back(item);
  else v[static_cast<size_t>(count)] = item;
  ++count;
}
}  // namespace

// Sets the counts to zero but leaves old pointers in the slots. The solver may be null only if the
// island will hold no contacts or joints, since solve then never uses it.
void B2Island::initialize(int32_t bodyCapacity, int32_t contactCapacity, int32_t jointCapacity, void* allocator,
                          B2ContactListener* listener, contacts::B2ContactSolver* contactSolver) {
  m_bodyCapacity = bodyCapacity;
  m_contactCapacity = contactCapacity;
  m_jointCapacity = jointCapacity;
  m_bodyCount = 0;
  m_contactCount = 0;
  m_jointCount = 0;
  m_allocator = allocator;
  m_listener = listener;
  m_contactSolver = contactSolver;
  grow(m_bodies, bodyCapacity);
  grow(m_contacts, contactCapacity);
  grow(m_joints, jointCapacity);
  if (contactSolver) contactSolver->reserve(contactCapacity, bodyCapacity);
}

void B2Island::addBody(B2Body* body) {
  // Taken before the count goes up, so the index is the body's slot in m_bodies.
  body->m_islandIndex = m_bodyCount;
  put(m_bodies, m_bodyCount, body);
}

void B2Island::addContact(contacts::B2Contact* contact) { put(m_contacts, m_contactCount, contact); }

void B2Island::addJoint(joints::B2Joint* joint) { put(m_joints, m_jointCount, joint); }

void B2Island::integratePositions(const B2TimeStep& step) {
  for (int32_t i = 0; i < m_bodyCount; ++i) {
    B2Body* b = m_bodies[static_cast<size_t>(i)];
    if (b->getType() == B2Body::b2_staticBody) continue;
    const double translationX = step.dt * b->m_linearVelocity.x;
    const double translationY = step.dt * b->m_linearVelocity.y;
    // Limits the move of one step to b2_maxTranslation by cutting the velocity itself. If the
    // limit were 2 and dt 0.1, a faster body would be set to speed 20 and so move exactly 2.
    // Squares are compared to spare the root for ordinary bodies.
    if (translationX * translationX + translationY * translationY > B2Settings::b2_maxTranslationSquared) {
      b->m_linearVelocity.normalize();
      b->m_linearVelocity.x *= B2Settings::b2_maxTranslation * step.inv_dt;
      b->m_linearVelocity.y *= B2Settings::b2_maxTranslation * step.inv_dt;
    }
    const double rotation = step.dt * b->m_angularVelocity;
    if (rotation * rotation > B2Settings::b2_maxRotationSquared) {
      // The sign is kept, so the body goes on turning the same way at the limit.
      if (b->m_angularVelocity < 0.0) b->m_angularVelocity = -B2Settings::b2_maxRotation * step.inv_dt;
      else b->m_angularVelocity = B2Settings::b2_maxRotation * step.inv_dt;
    }
    // The starting centre and angle are saved before the move, so the sweep spans this step. Saved
    // any later, start and end would be the same.
    b->m_sweep.c0.setV(b->m_sweep.c);
    b->m_sweep.a0 = b->m_sweep.a;
    b->keepStartRotation();
    b->m_sweep.c.x += step.dt * b->m_linearVelocity.x;
    b->m_sweep.c.y += step.dt * b->m_linearVelocity.y;
    b->m_sweep.a += step.dt * b->m_angularVelocity;
    b->synchronizeTransform();
  }
}

void B2Island::solve(const B2TimeStep& step, const common::math::B2Vec2& gravity, bool allowSleep) {
  for (int32_t i = 0; i < m_bodyCount; ++i) {
    B2Body* b = m_bodies[static_cast<size_t>(i)];
    // Only dynamic bodies respond to forces, gravity and damping; other non-static ones still move
    // in integratePositions at the velocity they have.
    if (b->getType() != B2Body::b2_dynamicBody) continue;
    // Gravity is an acceleration and is added without the inverse mass, which scales only the
    // force.
    if (b->isIgnoringGravity()) {
      b->m_linearVelocity.x += step.dt * (b->m_invMass * b->m_force.x);
      b->m_linearVelocity.y += step.dt * (b->m_invMass * b->m_force.y);
    } else {
      b->m_linearVelocity.x += step.dt * (gravity.x + b->m_invMass * b->m_force.x);
      b->m_linearVelocity.y += step.dt * (gravity.y + b->m_invMass * b->m_force.y);
    }
    b->m_angularVelocity += step.dt * b->m_invI * b->m_torque;
    // The clamp keeps strong damping from reversing the motion. With dt 0.02, damping 5 gives a
    // factor of 0.9, while damping 60 would give -0.2 and is held at 0.
    b->m_linearVelocity.multiply(B2Math::clamp(1.0 - step.dt * b->m_linearDamping, 0.0, 1.0));
    b->m_angularVelocity *= B2Math::clamp(1.0 - step.dt * b->m_angularDamping, 0.0, 1.0);
  }

  // An island of bodies alone (most of a world in flight) has nothing to
  // solve: its bodies only move, and the position pass would stop at once.
  if (m_contactCount == 0 && m_jointCount == 0) {
    integratePositions(step);
  } else {
    solveConstraints(step);
  }

  if (allowSleep) {
    // Starts at the largest value so that the first non-static body sets it.
    double minSleepTime = B2Math::MAX_VALUE;
    const double linTolSqr = B2Settings::b2_linearSleepTolerance * B2Settings::b2_linearSleepTolerance;
    const double angTolSqr = B2Settings::b2_angularSleepTolerance * B2Settings::b2_angularSleepTolerance;
    for (int32_t i = 0; i < m_bodyCount; ++i) {
      B2Body* b = m_bodies[static_cast<size_t>(i)];
      if (b->getType() == B2Body::b2_staticBody) continue;
      // One body that moves too fast or may not sleep pulls the minimum to 0 and keeps the whole
      // island awake.
      if ((b->m_flags & B2Body::e_allowSleepFlag) == 0 || b->m_angularVelocity * b->m_angularVelocity > angTolSqr ||
          B2Math::dot(b->m_linearVelocity, b->m_linearVelocity) > linTolSqr) {
        b->m_sleepTime = 0.0;
        minSleepTime = 0.0;
      } else {
        b->m_sleepTime += step.dt;
        minSleepTime = B2Math::min(minSleepTime, b->m_sleepTime);
      }
    }
    // The island falls asleep as a whole or not at all. If the limit were 0.5, bodies at rest for
    // 0.3 and 0.8 would both stay awake.
    if (minSleepTime >= B2Settings::b2_timeToSleep) {
      for (int32_t i = 0; i < m_bodyCount; ++i) m_bodies[static_cast<size_t>(i)]->setAwake(false);
    }
  }
}

// Runs the full solve for an island with contacts or joints. The constraints are prepared from the
// velocities that solve has just updated, so this must come after forces and damping.
void B2Island::solveConstraints(const B2TimeStep& step) {
  m_contactSolver->initialize(step, m_contacts, m_contactCount, m_allocator);
  contacts::B2ContactSolver& contactSolver = *m_contactSolver;
  contactSolver.initVelocityConstraints(step);
  for (int32_t i = 0; i < m_jointCount; ++i) m_joints[static_cast<size_t>(i)]->initVelocityConstraints(step);

  for (int32_t i = 0; i < step.velocityIterations; ++i) {
    // Joints go first in each round, so the contacts have the last word on the velocities.
    for (int32_t j = 0; j < m_jointCount; ++j) m_joints[static_cast<size_t>(j)]->solveVelocityConstraints(step);
    contactSolver.solveVelocityConstraints();
  }
  for (int32_t i = 0; i < m_jointCount; ++i) m_joints[static_cast<size_t>(i)]->finalizeVelocityConstraints();
  contactSolver.finalizeVelocityConstraints();

  integratePositions(step);

  // Corrects the overlap and joint error left after the move, and stops early once contacts and
  // joints both report that they are satisfied.
  for (int32_t i = 0; i < step.positionIterations; ++i) {
    const bool contactsOkay = contactSolver.solvePositionConstraints(B2Settings::b2_contactBaumgarte);
    bool jointsOkay = true;
    for (int32_t j = 0; j < m_jointCount; ++j) {
      const bool jointOkay =
          m_joints[static_cast<size_t>(j)]->solvePositionConstraints(B2Settings::b2_contactBaumgarte);
      // The joint has already been solved by now, so a failed one does not keep later joints from
      // their turn.
      jointsOkay = jointsOkay && jointOkay;
    }
    if (contactsOkay && jointsOkay) break;
  }

  report();
}

// Solves a sub-step without applying forces, gravity, damping or sleep. Unlike solveConstraints,
// it solves contacts before joints in each velocity round and does not call
// initVelocityConstraints on the contact solver.
void B2Island::solveTOI(const B2TimeStep& subStep) {
  m_contactSolver->initialize(subStep, m_contacts, m_contactCount, m_allocator);
  contacts::B2ContactSolver& contactSolver = *m_contactSolver;
  for (int32_t i = 0; i < m_jointCount; ++i) m_joints[static_cast<size_t>(i)]->initVelocityConstraints(subStep);
  for (int32_t i = 0; i < subStep.velocityIterations; ++i) {
    contactSolver.solveVelocityConstraints();
    for (int32_t j = 0; j < m_jointCount; ++j) m_joints[static_cast<size_t>(j)]->solveVelocityConstraints(subStep);
  }
  integratePositions(subStep);
  // Used for contacts only; the joints below keep b2_contactBaumgarte.
  const double k_toiBaumgarte = 0.75;
  for (int32_t i = 0; i < subStep.positionIterations; ++i) {
    const bool contactsOkay = contactSolver.solvePositionConstraints(k_toiBaumgarte);
    bool jointsOkay = true;
    for (int32_t j = 0; j < m_jointCount; ++j) {
      const bool jointOkay =
          m_joints[static_cast<size_t>(j)]->solvePositionConstraints(B2Settings::b2_contactBaumgarte);
      jointsOkay = jointsOkay && jointOkay;
    }
    if (contactsOkay && jointsOkay) break;
  }
  report();
}

// Hands each contact's solved impulses to a listener of a derived class. typeid looks at the
// object's actual class, so any subclass passes the test, even one that does not override
// postSolve.
void B2Island::report() {
  // The plain listener's postSolve does nothing: no impulses to hand it.
  if (!m_listener || typeid(*m_listener) == typeid(B2ContactListener)) return;
  for (int32_t i = 0; i < m_contactCount; ++i) {
    contacts::B2Contact* c = m_contacts[static_cast<size_t>(i)];
    // Constraint i belongs to contact i, so the order of m_contacts must not change between the
    // solver's initialize and this point.
    const contacts::B2ContactConstraint& cc = m_contactSolver->constraint(i);
    for (int32_t j = 0; j < cc.pointCount; ++j) {
      const size_t k = static_cast<size_t>(j);
      // Grows to fit the point at hand and is never cut back, which spares allocations for later
      // contacts.
      if (s_impulse.normalImpulses.size() <= k) s_impulse.normalImpulses.resize(k + 1, 0.0);
      if (s_impulse.tangentImpulses.size() <= k) s_impulse.tangentImpulses.resize(k + 1, 0.0);
      s_impulse.normalImpulses[k] = cc.points[k].normalImpulse;
      s_impulse.tangentImpulses[k] = cc.points[k].tangentImpulse;
    }
    m_listener->postSolve(c, &s_impulse);
  }
}

}  // namespace box2D::dynamics
