/*
 * Ties the coordinates of two existing joints together by pushing on their second bodies. The
 * constructor takes bodies and anchors from those joints, records the sum to be kept and registers
 * the gear as their dependent. Each step, initVelocityConstraints builds the Jacobian and
 * effective mass that the velocity and position passes use. When a coupled joint is destroyed,
 * releaseCoupledJoints drops every pointer to both and sets m_detached, which the solver passes
 * test before touching them.
 */
#include "box2D/dynamics/joints/B2GearJoint.h"

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/joints/B2PrismaticJoint.h"
#include "box2D/dynamics/joints/B2RevoluteJoint.h"
#include "box2D/dynamics/joints/JointMath.h"
#include "runtime/Errors.h"

namespace box2D::dynamics::joints {

using detail::arm;
using detail::cross;
using detail::rot;

B2GearJointDef::B2GearJointDef() { type = 6; }

namespace {

B2PrismaticJoint* asPrismatic(B2Joint* joint) {
  auto* prismatic = dynamic_cast<B2PrismaticJoint*>(joint);
  // A pointer cast yields null on a mismatch, so a joint of any other type ends here with an
  // exception.
  if (!prismatic) throw runtime::InvalidCast();
  return prismatic;
}

}  // namespace

// The base constructor still requires two bodies in the definition, although both are replaced
// below by the second bodies of the coupled joints.
B2GearJoint::B2GearJoint(const B2GearJointDef& def) : B2Joint(def) {
  if (!def.joint1 || !def.joint2) throw runtime::NullObjectReference();
  const int32_t type1 = def.joint1->m_type;
  const int32_t type2 = def.joint2->m_type;
  double coord1 = 0.0;
  double coord2 = 0.0;

  // The first body of each joint serves as the reference frame only; the gear applies no impulse
  // to it.
  m_ground1 = def.joint1->getBodyA();
  m_bodyA = def.joint1->getBodyB();
  if (type1 == e_revoluteJoint) {
    m_revolute1 = dynamic_cast<B2RevoluteJoint*>(def.joint1);
    if (!m_revolute1) throw runtime::InvalidCast();
    m_groundAnchor1.setV(m_revolute1->m_localAnchor1);
    m_localAnchor1.setV(m_revolute1->m_localAnchor2);
    coord1 = m_revolute1->getJointAngle();
  } else {
    m_prismatic1 = asPrismatic(def.joint1);
    m_groundAnchor1.setV(m_prismatic1->m_localAnchor1);
    m_localAnchor1.setV(m_prismatic1->m_localAnchor2);
    coord1 = m_prismatic1->getJointTranslation();
  }

  m_ground2 = def.joint2->getBodyA();
  m_bodyB = def.joint2->getBodyB();
  if (type2 == e_revoluteJoint) {
    m_revolute2 = dynamic_cast<B2RevoluteJoint*>(def.joint2);
    if (!m_revolute2) throw runtime::InvalidCast();
    m_groundAnchor2.setV(m_revolute2->m_localAnchor1);
    m_localAnchor2.setV(m_revolute2->m_localAnchor2);
    coord2 = m_revolute2->getJointAngle();
  } else {
    m_prismatic2 = asPrismatic(def.joint2);
    m_groundAnchor2.setV(m_prismatic2->m_localAnchor1);
    m_localAnchor2.setV(m_prismatic2->m_localAnchor2);
    coord2 = m_prismatic2->getJointTranslation();
  }

  m_joint1 = def.joint1;
  m_joint2 = def.joint2;
  // A joint destroyed before the gear is made leaves it detached from the start.
  if (m_joint1->isDestroyed() || m_joint2->isDestroyed()) {
    releaseCoupledJoints();
  } else {
    m_joint1->addDependent(this);
    // One joint may be given twice, and then a single registration is enough.
    if (m_joint2 != m_joint1) m_joint2->addDependent(this);
  }
  m_ratio = def.ratio;
  // With ratio 2 and coordinates 0.5 and 1, the constant is 2.5. If the first coordinate later
  // becomes 0.7, the second must be 0.9.
  m_constant = m_ratio * coord2 + coord1;
  m_impulse = 0.0;
}

// Must not be called once detached, since both pointers are then null.
double B2GearJoint::coordinate1() const {
  return m_revolute1 ? m_revolute1->getJointAngle() : m_prismatic1->getJointTranslation();
}

double B2GearJoint::coordinate2() const {
  return m_revolute2 ? m_revolute2->getJointAngle() : m_prismatic2->getJointTranslation();
}

// Also runs from the constructor, before the gear is registered; removing an absent dependent does
// nothing. Mass, impulse and Jacobian are zeroed so that the reaction force and torque read zero
// afterwards.
void B2GearJoint::releaseCoupledJoints() {
  if (m_joint1) m_joint1->removeDependent(this);
  if (m_joint2) m_joint2->removeDependent(this);
  m_joint1 = m_joint2 = nullptr;
  m_revolute1 = m_revolute2 = nullptr;
  m_prismatic1 = m_prismatic2 = nullptr;
  m_ground1 = m_ground2 = nullptr;
  m_detached = true;
  m_mass = 0.0;
  m_impulse = 0.0;
  m_J.setZero();
  reportOnce(1, "B2GearJoint: a coupled joint was destroyed, the gear no longer acts");
}

void B2GearJoint::coupledJointDestroyed(B2Joint*) { releaseCoupledJoints(); }

// Runs when the gear itself is destroyed. Unregistering keeps the coupled joints from notifying it
// later.
void B2GearJoint::destroyed() {
  if (m_joint1) m_joint1->removeDependent(this);
  if (m_joint2) m_joint2->removeDependent(this);
  m_joint1 = m_joint2 = nullptr;
}

B2Joint::B2Vec2 B2GearJoint::getAnchorA() const { return m_bodyA->getWorldPoint(m_localAnchor1); }

B2Joint::B2Vec2 B2GearJoint::getAnchorB() const { return m_bodyB->getWorldPoint(m_localAnchor2); }

B2Joint::B2Vec2 B2GearJoint::getReactionForce(double inv_dt) const {
  return B2Vec2(inv_dt * m_impulse * m_J.linearB.x, inv_dt * m_impulse * m_J.linearB.y);
}

double B2GearJoint::getReactionTorque(double inv_dt) const {
  const B2Body* bB = m_bodyB;
  const B2Vec2 r = arm(bB->m_xf.R, m_localAnchor2, bB->m_sweep.localCenter);
  const double PX = m_impulse * m_J.linearB.x;
  const double PY = m_impulse * m_J.linearB.y;
  // Takes the moment of the linear impulse about the centre of mass off the angular part. For a
  // prismatic second joint the two cancel while the arm is unchanged; for a revolute one the
  // linear part is zero and the angular part remains.
  return inv_dt * (m_impulse * m_J.angularB - r.x * PY + r.y * PX);
}

void B2GearJoint::initVelocityConstraints(const B2TimeStep& step) {
  if (m_detached) return;
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  double K = 0.0;
  m_J.setZero();

  if (m_revolute1) {
    // The Jacobian entries are negative because the error is the constant minus the coordinates. A
    // revolute joint involves rotation only, so its linear entries stay zero.
    m_J.angularA = -1.0;
    K += bA->m_invI;
  } else {
    // The sliding axis is stored in the first body's space, so that body's rotation turns it into
    // world space.
    const B2Vec2 ug = rot(m_ground1->m_xf.R, m_prismatic1->m_localXAxis1.x, m_prismatic1->m_localXAxis1.y);
    const B2Vec2 r = arm(bA->m_xf.R, m_localAnchor1, bA->m_sweep.localCenter);
    const double crug = cross(r, ug);
    m_J.linearA.set(-ug.x, -ug.y);
    m_J.angularA = -crug;
    K += bA->m_invMass + bA->m_invI * crug * crug;
  }

  if (m_revolute2) {
    m_J.angularB = -m_ratio;
    // The ratio enters once through the Jacobian and once through the impulse, hence its square.
    // Two revolute joints with ratio 2 and inverse inertias of 1 give K = 1 + 4 = 5 and a mass of
    // 0.2.
    K += m_ratio * m_ratio * bB->m_invI;
  } else {
    const B2Vec2 ug = rot(m_ground2->m_xf.R, m_prismatic2->m_localXAxis1.x, m_prismatic2->m_localXAxis1.y);
    const B2Vec2 r = arm(bB->m_xf.R, m_localAnchor2, bB->m_sweep.localCenter);
    const double crug = cross(r, ug);
    m_J.linearB.set(-m_ratio * ug.x, -m_ratio * ug.y);
    m_J.angularB = -m_ratio * crug;
    K += m_ratio * m_ratio * (bB->m_invMass + bB->m_invI * crug * crug);
  }

  m_mass = K > 0.0 ? 1.0 / K : 0.0;

  if (step.warmStarting) {
    bA->m_linearVelocity.x += bA->m_invMass * m_impulse * m_J.linearA.x;
    bA->m_linearVelocity.y += bA->m_invMass * m_impulse * m_J.linearA.y;
    bA->m_angularVelocity += bA->m_invI * m_impulse * m_J.angularA;
    bB->m_linearVelocity.x += bB->m_invMass * m_impulse * m_J.linearB.x;
    bB->m_linearVelocity.y += bB->m_invMass * m_impulse * m_J.linearB.y;
    bB->m_angularVelocity += bB->m_invI * m_impulse * m_J.angularB;
  } else {
    m_impulse = 0.0;
  }
}

void B2GearJoint::solveVelocityConstraints(const B2TimeStep&) {
  if (m_detached) return;
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  const double Cdot =
      m_J.compute(bA->m_linearVelocity, bA->m_angularVelocity, bB->m_linearVelocity, bB->m_angularVelocity);
  // With that mass of 0.2, spins of 1 and 0 give Cdot = -1 and an impulse of 0.2. The spins become
  // 0.8 and -0.4, and 0.8 + 2 * -0.4 is zero.
  const double impulse = -m_mass * Cdot;
  m_impulse += impulse;
  bA->m_linearVelocity.x += bA->m_invMass * impulse * m_J.linearA.x;
  bA->m_linearVelocity.y += bA->m_invMass * impulse * m_J.linearA.y;
  bA->m_angularVelocity += bA->m_invI * impulse * m_J.angularA;
  bB->m_linearVelocity.x += bB->m_invMass * impulse * m_J.linearB.x;
  bB->m_linearVelocity.y += bB->m_invMass * impulse * m_J.linearB.y;
  bB->m_angularVelocity += bB->m_invI * impulse * m_J.angularB;
}

bool B2GearJoint::solvePositionConstraints(double) {
  if (m_detached) return true;
  B2Body* bA = m_bodyA;
  B2Body* bB = m_bodyB;
  // The coordinates are read afresh, while the Jacobian and mass are those of the step's start.
  // With constant 2.5 and a present sum of 3, C is -0.5 and the impulse 0.1. For the same two
  // revolute joints the angles change by -0.1 and -0.2, which brings the sum back to 2.5.
  const double C = m_constant - (coordinate1() + m_ratio * coordinate2());
  const double impulse = -m_mass * C;
  bA->m_sweep.c.x += bA->m_invMass * impulse * m_J.linearA.x;
  bA->m_sweep.c.y += bA->m_invMass * impulse * m_J.linearA.y;
  bA->m_sweep.a += bA->m_invI * impulse * m_J.angularA;
  bB->m_sweep.c.x += bB->m_invMass * impulse * m_J.linearB.x;
  bB->m_sweep.c.y += bB->m_invMass * impulse * m_J.linearB.y;
  bB->m_sweep.a += bB->m_invI * impulse * m_J.angularB;
  // The coupled joints' coordinates depend on the bodies, so the transforms are brought in line
  // with the changed sweeps.
  bA->synchronizeTransform();
  bB->synchronizeTransform();
  return true;
}

}  // namespace box2D::dynamics::joints
