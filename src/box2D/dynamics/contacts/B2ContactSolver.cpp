/*
 * Solves the contacts of one island by applying impulses to their bodies in turn. initialize()
 * copies each contact into a constraint and plans an order in which independent constraints can be
 * solved two at a time. initVelocityConstraints() then applies last step's impulses,
 * solveVelocityConstraints() is repeated to refine them, and finalizeVelocityConstraints() stores
 * them in the manifolds. solvePositionConstraints() separately pushes overlapping bodies apart.
 * The constraints and work lists are kept between islands, so m_constraintCount, not the size of
 * the vector, says how many are live.
 */
#include "box2D/dynamics/contacts/B2ContactSolver.h"

#include <algorithm>
#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/contacts/B2Contact.h"

namespace box2D::dynamics::contacts {

using common::B2Settings;
using common::math::B2Math;
using common::math::B2Vec2;

namespace {
// Grows to at least twice the old capacity, so that slowly rising counts seldom reallocate:
// capacity 10 asked for 11 becomes 20. The size of the vector is left alone.
template <typename T>
void reserveByDoubling(std::vector<T>& v, size_t count) {
  if (v.capacity() < count) v.reserve(std::max(count, 2 * v.capacity()));
}
}  // namespace

// Makes room for the given counts and gives none back. Growing may move the constraints, so no
// reference to one may be held across this call.
void B2ContactSolver::grow(int32_t count, int32_t bodyCount) {
  const size_t n = static_cast<size_t>(std::max(count, 0));
  if (m_constraints.size() < n) m_constraints.resize(std::max(n, 2 * m_constraints.size()));
  reserveByDoubling(m_slots, n);
  reserveByDoubling(m_level, n);
  reserveByDoubling(m_byLevel, n);
  // Levels run from 1 to at most n, and the table needs an entry for level 0 and one past the last
  // level as well.
  reserveByDoubling(m_levelStart, n + 2);
  const size_t bodies = static_cast<size_t>(std::max(bodyCount, 0));
  // New entries are 0, which levelConstraints() relies on: between its calls the whole array is
  // zero.
  if (m_bodyLevel.size() < bodies) m_bodyLevel.resize(std::max(bodies, 2 * m_bodyLevel.size()), 0);
  m_room = std::max(m_room, count);
  m_bodyRoom = std::max(m_bodyRoom, bodyCount);
}

namespace {
// Two lanes of doubles, each lane one constraint or one point: every
// operation works on both lanes at once and gives each the bits the scalar
// code would.
using Lanes = double __attribute__((vector_size(16)));
using LaneMask = long long __attribute__((vector_size(16)));

// a < b ? a : b in each lane.
inline Lanes lowerOf(Lanes a, Lanes b) {
#ifdef __SSE2__
  // When the values are equal or one is not a number, this instruction gives the second operand,
  // exactly as the comparison in the other branch does.
  return _mm_min_pd(a, b);
#else
  return a < b ? a : b;
#endif
}

// The points of a constraint: anchors, masses along the normal and the
// tangent, and the bounce wanted, from the manifold at the bodies' current
// places and speeds.
void preparePoints(B2ContactConstraint& cc, const collision::B2Manifold& manifold,
                   const collision::B2WorldManifold& worldManifold, const B2Body& bodyA, const B2Body& bodyB,
                   double vAX, double vAY, double vBX, double vBY, double wA, double wB) {
  const double normalX = cc.normal.x;
  const double normalY = cc.normal.y;
  for (int32_t k = 0; k < cc.pointCount; ++k) {
    const collision::B2ManifoldPoint& cp = manifold.m_points[static_cast<size_t>(k)];
    B2ContactConstraintPoint& ccp = cc.points[static_cast<size_t>(k)];
    // The impulses start from those B2Contact::update() carried over; initVelocityConstraints()
    // later scales or clears them.
    ccp.normalImpulse = cp.m_normalImpulse;
    ccp.tangentImpulse = cp.m_tangentImpulse;
    ccp.localPoint.setV(cp.m_localPoint);
    const B2Vec2& p = worldManifold.m_points[static_cast<size_t>(k)];
    // The arms from each body's centre of mass to the contact point, from which turning effects
    // are computed.
    const double rAX = ccp.rA.x = p.x - bodyA.m_sweep.c.x;
    const double rAY = ccp.rA.y = p.y - bodyA.m_sweep.c.y;
    const double rBX = ccp.rB.x = p.x - bodyB.m_sweep.c.x;
    const double rBY = ccp.rB.y = p.y - bodyB.m_sweep.c.y;
    // The cross product of arm and normal is the leverage of a normal impulse. An arm of (2, -1)
    // with normal (0, 1) gives 2 * 1 - (-1) * 0 = 2, squared to 4.
    double rnA = rAX * normalY - rAY * normalX;
    double rnB = rBX * normalY - rBY * normalX;
    rnA *= rnA;
    rnB *= rnB;
    // The change in normal speed that a unit impulse causes; its inverse turns a wanted speed
    // change into an impulse. With A immovable, B's inverse mass 0.5, inverse inertia 0.25 and
    // squared leverage 4, it is 0.5 + 1 = 1.5. If neither body can move it is 0 and the inverse is
    // not finite.
    const double kNormal = bodyA.m_invMass + bodyB.m_invMass + bodyA.m_invI * rnA + bodyB.m_invI * rnB;
    ccp.normalMass = 1.0 / kNormal;
    // The same sum with each body's terms multiplied by its own mass. solvePositionConstraints()
    // scales its factors in the same way, and the two must stay in step.
    const double kEqualized = bodyA.m_mass * bodyA.m_invMass + bodyB.m_mass * bodyB.m_invMass +
                              bodyA.m_mass * bodyA.m_invI * rnA + bodyB.m_mass * bodyB.m_invI * rnB;
    ccp.equalizedMass = 1.0 / kEqualized;
    // The normal turned a quarter clockwise: (0, 1) becomes (1, 0). The solver passes derive the
    // tangent by the same rule, so the sign of a stored tangent impulse keeps its meaning.
    const double tangentX = normalY;
    const double tangentY = -normalX;
    double rtA = rAX * tangentY - rAY * tangentX;
    double rtB = rBX * tangentY - rBY * tangentX;
    rtA *= rtA;
    rtB *= rtB;
    const double kTangent = bodyA.m_invMass + bodyB.m_invMass + bodyA.m_invI * rtA + bodyB.m_invI * rtB;
    ccp.tangentMass = 1.0 / kTangent;
    ccp.velocityBias = 0.0;
    // The velocity of the contact point on B minus that on A, turning included. Along the normal,
    // a negative value means the bodies approach.
    const double tX = vBX + (-wB * rBY) - vAX - (-wA * rAY);
    const double tY = vBY + (wB * rBX) - vAY - (wA * rAX);
    const double vRel = cc.normal.x * tX + cc.normal.y * tY;
    // Only an approach faster than the threshold bounces, so slow resting contacts do not keep
    // hopping. If restitution is 0.5 and vRel = -4 is beyond the threshold, the bias is 2: the
    // bodies should part at speed 2.
    if (vRel < -B2Settings::b2_velocityThreshold) ccp.velocityBias += -cc.restitution * vRel;
  }
}

// The same for the two points of a two-point constraint, one in each lane.
void preparePointPair(B2ContactConstraint& cc, const collision::B2Manifold& manifold,
                      const collision::B2WorldManifold& worldManifold, const B2Body& bodyA, const B2Body& bodyB,
                      double vAX, double vAY, double vBX, double vBY, double wA, double wB) {
  const collision::B2ManifoldPoint& cp1 = manifold.m_points[0];
  const collision::B2ManifoldPoint& cp2 = manifold.m_points[1];
  B2ContactConstraintPoint& ccp1 = cc.points[0];
  B2ContactConstraintPoint& ccp2 = cc.points[1];
  ccp1.normalImpulse = cp1.m_normalImpulse;
  ccp1.tangentImpulse = cp1.m_tangentImpulse;
  ccp1.localPoint.setV(cp1.m_localPoint);
  ccp2.normalImpulse = cp2.m_normalImpulse;
  ccp2.tangentImpulse = cp2.m_tangentImpulse;
  ccp2.localPoint.setV(cp2.m_localPoint);
  const Lanes normalX = {cc.normal.x, cc.normal.x};
  const Lanes normalY = {cc.normal.y, cc.normal.y};
  const Lanes pX = {worldManifold.m_points[0].x, worldManifold.m_points[1].x};
  const Lanes pY = {worldManifold.m_points[0].y, worldManifold.m_points[1].y};
  // The scalar is applied to both lanes, as the two points belong to the same two bodies.
  const Lanes rAX = pX - bodyA.m_sweep.c.x;
  const Lanes rAY = pY - bodyA.m_sweep.c.y;
  const Lanes rBX = pX - bodyB.m_sweep.c.x;
  const Lanes rBY = pY - bodyB.m_sweep.c.y;
  // Both lanes hold the same value here; only what depends on the point's place differs between
  // them.
  const Lanes invMassA = {bodyA.m_invMass, bodyA.m_invMass};
  const Lanes invMassB = {bodyB.m_invMass, bodyB.m_invMass};
  const Lanes invIA = {bodyA.m_invI, bodyA.m_invI};
  const Lanes invIB = {bodyB.m_invI, bodyB.m_invI};
  const Lanes massA = {bodyA.m_mass, bodyA.m_mass};
  const Lanes massB = {bodyB.m_mass, bodyB.m_mass};
  const Lanes one = {1.0, 1.0};
  Lanes rnA = rAX * normalY - rAY * normalX;
  Lanes rnB = rBX * normalY - rBY * normalX;
  rnA *= rnA;
  rnB *= rnB;
  const Lanes kNormal = invMassA + invMassB + invIA * rnA + invIB * rnB;
  const Lanes normalMass = one / kNormal;
  const Lanes kEqualized = massA * invMassA + massB * invMassB + massA * invIA * rnA + massB * invIB * rnB;
  const Lanes equalizedMass = one / kEqualized;
  const Lanes tangentX = normalY;
  const Lanes tangentY = -normalX;
  Lanes rtA = rAX * tangentY - rAY * tangentX;
  Lanes rtB = rBX * tangentY - rBY * tangentX;
  rtA *= rtA;
  rtB *= rtB;
  const Lanes kTangent = invMassA + invMassB + invIA * rtA + invIB * rtB;
  const Lanes tangentMass = one / kTangent;
  const Lanes tX = vBX + (-wB * rBY) - vAX - (-wA * rAY);
  const Lanes tY = vBY + (wB * rBX) - vAY - (wA * rAX);
  const Lanes vRel = normalX * tX + normalY * tY;
  const Lanes zero = {0.0, 0.0};
  const Lanes threshold = {-B2Settings::b2_velocityThreshold, -B2Settings::b2_velocityThreshold};
  const Lanes restitution = {cc.restitution, cc.restitution};
  // Both outcomes are computed and the comparison picks one in each lane. Adding to zero follows
  // the scalar code's step of adding to a bias of 0.0.
  const Lanes velocityBias = vRel < threshold ? zero + -restitution * vRel : zero;
  for (size_t k = 0; k < 2; ++k) {
    B2ContactConstraintPoint& ccp = cc.points[k];
    ccp.rA.x = rAX[k];
    ccp.rA.y = rAY[k];
    ccp.rB.x = rBX[k];
    ccp.rB.y = rBY[k];
    ccp.normalMass = normalMass[k];
    ccp.equalizedMass = equalizedMass[k];
    ccp.tangentMass = tangentMass[k];
    ccp.velocityBias = velocityBias[k];
  }
}
}  // namespace

void B2ContactSolver::initialize(const B2TimeStep& step, const std::vector<B2Contact*>& contacts, int32_t contactCount,
                                 void* allocator) {
  m_step.set(step);
  m_allocator = allocator;
  m_constraintCount = contactCount;
  // Room must be there first, because the constraints below are written by index.
  reserve(m_constraintCount);

  for (int32_t i = 0; i < contactCount; ++i) {
    // The island's contacts, their fixtures, shapes and bodies lie scattered:
    // ask ahead for a contact, for the fixtures of the one after the next and
    // for what the next one's fixtures point to.
    if (i + 3 < contactCount) __builtin_prefetch(contacts[static_cast<size_t>(i + 3)]);
    if (i + 2 < contactCount) {
      const B2Contact* ahead = contacts[static_cast<size_t>(i + 2)];
      __builtin_prefetch(ahead->m_fixtureA);
      __builtin_prefetch(ahead->m_fixtureB);
      __builtin_prefetch(ahead->m_manifold);
    }
    if (i + 1 < contactCount) {
      const B2Contact* next = contacts[static_cast<size_t>(i + 1)];
      // The next contact's fixtures were asked for one turn earlier, so following their pointers
      // here should not have to wait long.
      __builtin_prefetch(next->m_fixtureA->m_body);
      __builtin_prefetch(next->m_fixtureB->m_body);
      __builtin_prefetch(next->m_fixtureA->getShape());
      __builtin_prefetch(next->m_fixtureB->getShape());
    }
    B2Contact* contact = contacts[static_cast<size_t>(i)];
    B2Fixture* fixtureA = contact->m_fixtureA;
    B2Fixture* fixtureB = contact->m_fixtureB;
    const double radiusA = fixtureA->getShape()->m_radius;
    const double radiusB = fixtureB->getShape()->m_radius;
    B2Body* bodyA = fixtureA->m_body;
    B2Body* bodyB = fixtureB->m_body;
    collision::B2Manifold* manifold = contact->getManifold();
    const double friction = B2Settings::b2MixFriction(fixtureA->getFriction(), fixtureB->getFriction());
    const double restitution = B2Settings::b2MixRestitution(fixtureA->getRestitution(), fixtureB->getRestitution());
    const double vAX = bodyA->m_linearVelocity.x;
    const double vAY = bodyA->m_linearVelocity.y;
    const double vBX = bodyB->m_linearVelocity.x;
    const double vBY = bodyB->m_linearVelocity.y;
    const double wA = bodyA->m_angularVelocity;
    const double wB = bodyB->m_angularVelocity;

    // The caller must pass contacts with at least one manifold point; the island searches see to
    // this by taking only touching contacts that are not sensors.
    B2Settings::b2Assert(manifold->m_pointCount > 0);
    // A local, not the shared static: the stores into the constraint below
    // would otherwise make every read of it wait for them.
    collision::B2WorldManifold worldManifold;
    worldManifold.initialize(*manifold, bodyA->m_xf, radiusA, bodyB->m_xf, radiusB);
    const double normalX = worldManifold.m_normal.x;
    const double normalY = worldManifold.m_normal.y;

    B2ContactConstraint& cc = m_constraints[static_cast<size_t>(i)];
    cc.bodyA = bodyA;
    cc.bodyB = bodyB;
    // The pointer is kept so that finalizeVelocityConstraints() can write back.
    // B2Contact::update() swaps the two manifolds, so it must not run on this contact in between.
    cc.manifold = manifold;
    cc.normal.x = normalX;
    cc.normal.y = normalY;
    cc.pointCount = manifold->m_pointCount;
    cc.friction = friction;
    cc.restitution = restitution;
    cc.localPlaneNormal.x = manifold->m_localPlaneNormal.x;
    cc.localPlaneNormal.y = manifold->m_localPlaneNormal.y;
    cc.localPoint.x = manifold->m_localPoint.x;
    cc.localPoint.y = manifold->m_localPoint.y;
    cc.radius = radiusA + radiusB;
    cc.type = manifold->m_type;

    // Either way the same fields are filled; the pair version merely does both points at once.
    if (cc.pointCount == 2) {
      preparePointPair(cc, *manifold, worldManifold, *bodyA, *bodyB, vAX, vAY, vBX, vBY, wA, wB);
    } else {
      preparePoints(cc, *manifold, worldManifold, *bodyA, *bodyB, vAX, vAY, vBX, vBY, wA, wB);
    }

    // Two points on the same bodies affect each other, so their normal impulses are solved
    // together through a 2 by 2 matrix. The matrix says how much normal speed each impulse causes
    // at each point.
    if (cc.pointCount == 2) {
      const B2ContactConstraintPoint& ccp1 = cc.points[0];
      const B2ContactConstraintPoint& ccp2 = cc.points[1];
      const double invMassA = bodyA->m_invMass;
      const double invIA = bodyA->m_invI;
      const double invMassB = bodyB->m_invMass;
      const double invIB = bodyB->m_invI;
      const double rn1A = ccp1.rA.x * normalY - ccp1.rA.y * normalX;
      const double rn1B = ccp1.rB.x * normalY - ccp1.rB.y * normalX;
      const double rn2A = ccp2.rA.x * normalY - ccp2.rA.y * normalX;
      const double rn2B = ccp2.rB.x * normalY - ccp2.rB.y * normalX;
      const double k11 = invMassA + invMassB + invIA * rn1A * rn1A + invIB * rn1B * rn1B;
      const double k22 = invMassA + invMassB + invIA * rn2A * rn2A + invIB * rn2B * rn2B;
      // The coupling term: the normal speed gained at one point from a unit impulse at the other.
      // It is the same in both directions, so the matrix is symmetric.
      const double k12 = invMassA + invMassB + invIA * rn1A * rn2A + invIB * rn1B * rn2B;
      const double k_maxConditionNumber = 100.0;
      // Refuses a matrix too near singular to invert well. With k11 = k22 = 2 and k12 = 1 the test
      // is 4 < 300 and passes; with k12 = 1.99 it is 4 < 3.99 and fails.
      if (k11 * k11 < k_maxConditionNumber * (k11 * k22 - k12 * k12)) {
        cc.K.col1.set(k11, k12);
        cc.K.col2.set(k12, k22);
        // Both are kept: the inverse yields the impulses, and K itself is needed to take the old
        // impulses out and to test the one-point cases.
        cc.K.getInverse(cc.normalMass);
      } else {
        // The two points are nearly redundant, so the constraint goes on with the first alone and
        // is treated as a one-point constraint from here on.
        cc.pointCount = 1;
      }
    }
  }
  // Must come last, as the plan depends on the final point counts.
  scheduleVelocities();
}

void B2ContactSolver::initVelocityConstraints(const B2TimeStep& step) {
  for (int32_t i = 0; i < m_constraintCount; ++i) {
    B2ContactConstraint& c = m_constraints[static_cast<size_t>(i)];
    B2Body* bodyA = c.bodyA;
    B2Body* bodyB = c.bodyB;
    const double invMassA = bodyA->m_invMass;
    const double invIA = bodyA->m_invI;
    const double invMassB = bodyB->m_invMass;
    const double invIB = bodyB->m_invI;
    const double normalX = c.normal.x;
    const double normalY = c.normal.y;
    const double tangentX = normalY;
    const double tangentY = -normalX;
    // Starting from last step's impulses brings the passes closer to the answer, so fewer are
    // needed. This must run once, before the first velocity pass.
    if (step.warmStarting) {
      for (int32_t j = 0; j < c.pointCount; ++j) {
        B2ContactConstraintPoint& ccp = c.points[static_cast<size_t>(j)];
        // An impulse is force times time, so it is scaled with the step length: an impulse of 3
        // with dtRatio 0.5 becomes 1.5.
        ccp.normalImpulse *= step.dtRatio;
        ccp.tangentImpulse *= step.dtRatio;
        const double PX = ccp.normalImpulse * normalX + ccp.tangentImpulse * tangentX;
        const double PY = ccp.normalImpulse * normalY + ccp.tangentImpulse * tangentY;
        // A receives the opposite of what B receives, which keeps the total momentum unchanged.
        // The inverse mass and inertia of an immovable body are 0, so it stays put without a
        // special case.
        bodyA->m_angularVelocity -= invIA * (ccp.rA.x * PY - ccp.rA.y * PX);
        bodyA->m_linearVelocity.x -= invMassA * PX;
        bodyA->m_linearVelocity.y -= invMassA * PY;
        bodyB->m_angularVelocity += invIB * (ccp.rB.x * PY - ccp.rB.y * PX);
        bodyB->m_linearVelocity.x += invMassB * PX;
        bodyB->m_linearVelocity.y += invMassB * PY;
      }
    } else {
      for (int32_t j = 0; j < c.pointCount; ++j) {
        B2ContactConstraintPoint& ccp = c.points[static_cast<size_t>(j)];
        // The impulses must be cleared, not just left unapplied: the passes treat the stored
        // values as already acting on the bodies and would work out wrong differences.
        ccp.normalImpulse = 0.0;
        ccp.tangentImpulse = 0.0;
      }
    }
  }
}

namespace {
// One constraint's velocity pass.
[[gnu::always_inline]] inline void solveVelocity(B2ContactConstraint& c) {
  {
    // Each constraint starts from the speeds left by the one before it on the same body.
    // Constraints that share a body must therefore keep their order for the result to stay the
    // same.
    B2Body* bodyA = c.bodyA;
    B2Body* bodyB = c.bodyB;
    // Worked on in locals: stores through the bodies would make every
    // later read of the constraint wait for them.
    double wA = bodyA->m_angularVelocity;
    double wB = bodyB->m_angularVelocity;
    B2Vec2 vA = bodyA->m_linearVelocity;
    B2Vec2 vB = bodyB->m_linearVelocity;
    const double invMassA = bodyA->m_invMass;
    const double invIA = bodyA->m_invI;
    const double invMassB = bodyB->m_invMass;
    const double invIB = bodyB->m_invI;
    const double normalX = c.normal.x;
    const double normalY = c.normal.y;
    const double tangentX = normalY;
    const double tangentY = -normalX;
    const double friction = c.friction;

    // Friction first, bounded by the normal impulse so far.
    for (int32_t j = 0; j < c.pointCount; ++j) {
      B2ContactConstraintPoint& ccp = c.points[static_cast<size_t>(j)];
      const double dvX = vB.x - wB * ccp.rB.y - vA.x + wA * ccp.rA.y;
      const double dvY = vB.y + wB * ccp.rB.x - vA.y - wA * ccp.rA.x;
      const double vt = dvX * tangentX + dvY * tangentY;
      // The impulse that would stop the sliding altogether, before friction's limit is applied.
      double lambda = ccp.tangentMass * -vt;
      const double maxFriction = friction * ccp.normalImpulse;
      // The total is limited, not the increment, so later passes can take back what earlier ones
      // gave. With friction 0.5 and a normal impulse of 4 the limit is 2: a total of 1.5 plus 1 is
      // cut to 2, and only 0.5 is applied.
      const double newImpulse = B2Math::clamp(ccp.tangentImpulse + lambda, -maxFriction, maxFriction);
      lambda = newImpulse - ccp.tangentImpulse;
      const double PX = lambda * tangentX;
      const double PY = lambda * tangentY;
      vA.x -= invMassA * PX;
      vA.y -= invMassA * PY;
      wA -= invIA * (ccp.rA.x * PY - ccp.rA.y * PX);
      vB.x += invMassB * PX;
      vB.y += invMassB * PY;
      wB += invIB * (ccp.rB.x * PY - ccp.rB.y * PX);
      ccp.tangentImpulse = newImpulse;
    }

    if (c.pointCount == 1) {
      B2ContactConstraintPoint& ccp = c.points[0];
      const double dvX = vB.x + (-wB * ccp.rB.y) - vA.x - (-wA * ccp.rA.y);
      const double dvY = vB.y + (wB * ccp.rB.x) - vA.y - (wA * ccp.rA.x);
      const double vn = dvX * normalX + dvY * normalY;
      // Aims for a normal speed equal to the bias: zero for a resting contact, positive for a
      // bounce.
      double lambda = -ccp.normalMass * (vn - ccp.velocityBias);
      double newImpulse = ccp.normalImpulse + lambda;
      // A contact can push but not pull, so the total stays at or above 0. A total of 3 with
      // lambda = -5 becomes 0, and the applied change is -3.
      newImpulse = newImpulse > 0.0 ? newImpulse : 0.0;
      lambda = newImpulse - ccp.normalImpulse;
      const double PX = lambda * normalX;
      const double PY = lambda * normalY;
      vA.x -= invMassA * PX;
      vA.y -= invMassA * PY;
      wA -= invIA * (ccp.rA.x * PY - ccp.rA.y * PX);
      vB.x += invMassB * PX;
      vB.y += invMassB * PY;
      wB += invIB * (ccp.rB.x * PY - ccp.rB.y * PX);
      ccp.normalImpulse = newImpulse;
    } else {
      B2ContactConstraintPoint& cp1 = c.points[0];
      B2ContactConstraintPoint& cp2 = c.points[1];
      // The totals so far. The block solver works out new totals, not increments, and the
      // difference is applied at the end.
      const double aX = cp1.normalImpulse;
      const double aY = cp2.normalImpulse;
      const double dv1X = vB.x - wB * cp1.rB.y - vA.x + wA * cp1.rA.y;
      const double dv1Y = vB.y + wB * cp1.rB.x - vA.y - wA * cp1.rA.x;
      const double dv2X = vB.x - wB * cp2.rB.y - vA.x + wA * cp2.rA.y;
      const double dv2Y = vB.y + wB * cp2.rB.x - vA.y - wA * cp2.rA.x;
      double vn1 = dv1X * normalX + dv1Y * normalY;
      double vn2 = dv2X * normalX + dv2Y * normalY;
      // From here on speeds are measured relative to the bias, so that zero means the target has
      // been met.
      double bX = vn1 - cp1.velocityBias;
      double bY = vn2 - cp2.velocityBias;
      const common::math::B2Mat22& K = c.K;
      // Takes out the effect of the totals so far, leaving b as the speeds without any normal
      // impulse. The task is then to find x with vn = K x + b, where x and vn are not negative and
      // each point has at least one of them at zero.
      bX -= K.col1.x * aX + K.col2.x * aY;
      bY -= K.col1.y * aX + K.col2.y * aY;
      const common::math::B2Mat22& NM = c.normalMass;

      double xX = 0.0;
      double xY = 0.0;
      bool solved = false;
      // Both points active.
      xX = -(NM.col1.x * bX + NM.col2.x * bY);
      xY = -(NM.col1.y * bX + NM.col2.y * bY);
      // Here both speeds come out as zero. With K rows (2, 1) and (1, 2) and b = (-3, -3), x is
      // (1, 1) and is accepted; a negative impulse would mean pulling, so then the other cases are
      // tried.
      if (xX >= 0.0 && xY >= 0.0) {
        solved = true;
      } else {
        // Point 0 only.
        xX = -cp1.normalMass * bX;
        xY = 0.0;
        // The speed this leaves at the other point must not be an approach. For the same K and b =
        // (-4, 1) the first case gives (3, -2) and fails; here x = 0.5 * 4 = 2 and vn2 = 2 + 1 =
        // 3, so (2, 0) is accepted.
        vn2 = K.col1.y * xX + bY;
        if (xX >= 0.0 && vn2 >= 0.0) {
          solved = true;
        } else {
          // Point 1 only.
          xX = 0.0;
          xY = -cp2.normalMass * bY;
          // The mirror of the case above, with the first point's speed as the test.
          vn1 = K.col2.x * xY + bX;
          if (xY >= 0.0 && vn1 >= 0.0) {
            solved = true;
          } else {
            // Neither.
            xX = 0.0;
            xY = 0.0;
            // Without impulses the speeds are b itself, so both points must already be parting or
            // at rest.
            if (bX >= 0.0 && bY >= 0.0) solved = true;
          }
        }
      }
      // If no case fits, which rounding can bring about, the normal impulses stay as they were and
      // only the friction above takes effect.
      if (solved) {
        // Only the change from the old totals is applied, since the bodies' speeds already contain
        // the old ones.
        const double dX = xX - aX;
        const double dY = xY - aY;
        const double P1X = dX * normalX;
        const double P1Y = dX * normalY;
        const double P2X = dY * normalX;
        const double P2Y = dY * normalY;
        vA.x -= invMassA * (P1X + P2X);
        vA.y -= invMassA * (P1Y + P2Y);
        wA -= invIA * ((cp1.rA.x * P1Y - cp1.rA.y * P1X) + (cp2.rA.x * P2Y - cp2.rA.y * P2X));
        vB.x += invMassB * (P1X + P2X);
        vB.y += invMassB * (P1Y + P2Y);
        wB += invIB * ((cp1.rB.x * P1Y - cp1.rB.y * P1X) + (cp2.rB.x * P2Y - cp2.rB.y * P2X));
        cp1.normalImpulse = xX;
        cp2.normalImpulse = xY;
      }
    }
    bodyA->m_linearVelocity = vA;
    bodyB->m_linearVelocity = vB;
    bodyA->m_angularVelocity = wA;
    bodyB->m_angularVelocity = wB;
  }
}

// The same, called where the pair pass gives way: kept out of line, as
// inlined there it crowds the pair pass's registers.
[[gnu::noinline]] void solveVelocityAlone(B2ContactConstraint& c) { solveVelocity(c); }

// The velocity pass of two two-point constraints that share no body, the
// scalar pass above on two lanes. Nothing is written until both lanes are
// known to take the usual case of the block solver, both points active; where
// one does not, the scalar pass takes the two in turn instead, which gives
// the same as it shares no body.
void solveVelocityPair(B2ContactConstraint& c0, B2ContactConstraint& c1) {
  // Lane 0 is c0 and lane 1 is c1 throughout. Both must have two points, as both points are read
  // without a check.
  B2Body* bodyA0 = c0.bodyA;
  B2Body* bodyB0 = c0.bodyB;
  B2Body* bodyA1 = c1.bodyA;
  B2Body* bodyB1 = c1.bodyB;
  Lanes vAX = {bodyA0->m_linearVelocity.x, bodyA1->m_linearVelocity.x};
  Lanes vAY = {bodyA0->m_linearVelocity.y, bodyA1->m_linearVelocity.y};
  Lanes wA = {bodyA0->m_angularVelocity, bodyA1->m_angularVelocity};
  Lanes vBX = {bodyB0->m_linearVelocity.x, bodyB1->m_linearVelocity.x};
  Lanes vBY = {bodyB0->m_linearVelocity.y, bodyB1->m_linearVelocity.y};
  Lanes wB = {bodyB0->m_angularVelocity, bodyB1->m_angularVelocity};
  const Lanes invMassA = {bodyA0->m_invMass, bodyA1->m_invMass};
  const Lanes invIA = {bodyA0->m_invI, bodyA1->m_invI};
  const Lanes invMassB = {bodyB0->m_invMass, bodyB1->m_invMass};
  const Lanes invIB = {bodyB0->m_invI, bodyB1->m_invI};
  const Lanes normalX = {c0.normal.x, c1.normal.x};
  const Lanes normalY = {c0.normal.y, c1.normal.y};
  const Lanes tangentX = normalY;
  const Lanes tangentY = -normalX;
  const Lanes friction = {c0.friction, c1.friction};
  const Lanes zero = {0.0, 0.0};

  B2ContactConstraintPoint& p10 = c0.points[0];
  B2ContactConstraintPoint& p20 = c0.points[1];
  B2ContactConstraintPoint& p11 = c1.points[0];
  B2ContactConstraintPoint& p21 = c1.points[1];
  const Lanes r1AX = {p10.rA.x, p11.rA.x};
  const Lanes r1AY = {p10.rA.y, p11.rA.y};
  const Lanes r1BX = {p10.rB.x, p11.rB.x};
  const Lanes r1BY = {p10.rB.y, p11.rB.y};
  const Lanes r2AX = {p20.rA.x, p21.rA.x};
  const Lanes r2AY = {p20.rA.y, p21.rA.y};
  const Lanes r2BX = {p20.rB.x, p21.rB.x};
  const Lanes r2BY = {p20.rB.y, p21.rB.y};
  // aX holds the first point's normal impulse of each constraint and aY the second's. Friction
  // does not alter them, so they serve both as friction limits and as the old totals of the block
  // solver.
  const Lanes aX = {p10.normalImpulse, p11.normalImpulse};
  const Lanes aY = {p20.normalImpulse, p21.normalImpulse};

  // Friction first, bounded by the normal impulse so far.
  auto friction1 = [&](const Lanes& rAX, const Lanes& rAY, const Lanes& rBX, const Lanes& rBY,
                       const Lanes& tangentImpulse, const Lanes& tangentMass, const Lanes& normalImpulse) {
    // The speeds are captured by reference, so the second call sees what the first one changed,
    // just as the scalar loop does from point to point.
    const Lanes dvX = vBX - wB * rBY - vAX + wA * rAY;
    const Lanes dvY = vBY + wB * rBX - vAY - wA * rAX;
    const Lanes vt = dvX * tangentX + dvY * tangentY;
    Lanes lambda = tangentMass * -vt;
    const Lanes maxFriction = friction * normalImpulse;
    const Lanes sum = tangentImpulse + lambda;
    const Lanes lowFriction = -maxFriction;
    // The clamp: sum > maxFriction ? maxFriction : sum, and then the low
    // bound where some lane is below it, as the scalar pass branches.
    Lanes newImpulse = lowerOf(maxFriction, sum);
    const LaneMask belowLow = sum < lowFriction;
    // A comparison gives all bits set or none in each lane, so the combined value is non-zero when
    // either lane needs the low bound.
    if (belowLow[0] | belowLow[1]) newImpulse = belowLow ? lowFriction : newImpulse;
    lambda = newImpulse - tangentImpulse;
    const Lanes PX = lambda * tangentX;
    const Lanes PY = lambda * tangentY;
    vAX -= invMassA * PX;
    vAY -= invMassA * PY;
    wA -= invIA * (rAX * PY - rAY * PX);
    vBX += invMassB * PX;
    vBY += invMassB * PY;
    wB += invIB * (rBX * PY - rBY * PX);
    return newImpulse;
  };
  // The first point goes before the second, in the order of the scalar loop; swapping them would
  // change the result.
  const Lanes tangentImpulse1 = friction1(r1AX, r1AY, r1BX, r1BY, Lanes{p10.tangentImpulse, p11.tangentImpulse},
                                          Lanes{p10.tangentMass, p11.tangentMass}, aX);
  const Lanes tangentImpulse2 = friction1(r2AX, r2AY, r2BX, r2BY, Lanes{p20.tangentImpulse, p21.tangentImpulse},
                                          Lanes{p20.tangentMass, p21.tangentMass}, aY);

  // Taken after both friction steps, so the normal solve answers to the speeds that friction left.
  const Lanes dv1X = vBX - wB * r1BY - vAX + wA * r1AY;
  const Lanes dv1Y = vBY + wB * r1BX - vAY - wA * r1AX;
  const Lanes dv2X = vBX - wB * r2BY - vAX + wA * r2AY;
  const Lanes dv2Y = vBY + wB * r2BX - vAY - wA * r2AX;
  const Lanes vn1 = dv1X * normalX + dv1Y * normalY;
  const Lanes vn2 = dv2X * normalX + dv2Y * normalY;
  Lanes bX = vn1 - Lanes{p10.velocityBias, p11.velocityBias};
  Lanes bY = vn2 - Lanes{p20.velocityBias, p21.velocityBias};
  // The same removal of old totals as in solveVelocity(), with one matrix entry of each constraint
  // per vector.
  bX -= Lanes{c0.K.col1.x, c1.K.col1.x} * aX + Lanes{c0.K.col2.x, c1.K.col2.x} * aY;
  bY -= Lanes{c0.K.col1.y, c1.K.col1.y} * aX + Lanes{c0.K.col2.y, c1.K.col2.y} * aY;
  const Lanes xX = -(Lanes{c0.normalMass.col1.x, c1.normalMass.col1.x} * bX +
                     Lanes{c0.normalMass.col2.x, c1.normalMass.col2.x} * bY);
  const Lanes xY = -(Lanes{c0.normalMass.col1.y, c1.normalMass.col1.y} * bX +
                     Lanes{c0.normalMass.col2.y, c1.normalMass.col2.y} * bY);
  const LaneMask both = (xX >= zero) & (xY >= zero);
  // So far only locals have changed, so the scalar pass can start over from the untouched bodies
  // and impulses, friction included. Any write placed above this line would be counted twice.
  if (!(both[0] & both[1])) {
    solveVelocityAlone(c0);
    solveVelocityAlone(c1);
    return;
  }

  const Lanes dX = xX - aX;
  const Lanes dY = xY - aY;
  const Lanes P1X = dX * normalX;
  const Lanes P1Y = dX * normalY;
  const Lanes P2X = dY * normalX;
  const Lanes P2Y = dY * normalY;
  vAX -= invMassA * (P1X + P2X);
  vAY -= invMassA * (P1Y + P2Y);
  wA -= invIA * ((r1AX * P1Y - r1AY * P1X) + (r2AX * P2Y - r2AY * P2X));
  vBX += invMassB * (P1X + P2X);
  vBY += invMassB * (P1Y + P2Y);
  wB += invIB * ((r1BX * P1Y - r1BY * P1X) + (r2BX * P2Y - r2BY * P2X));

  // From here the results are stored. The two sets of bodies must be distinct, or the second
  // pair's speeds would overwrite the first's.
  p10.tangentImpulse = tangentImpulse1[0];
  p11.tangentImpulse = tangentImpulse1[1];
  p20.tangentImpulse = tangentImpulse2[0];
  p21.tangentImpulse = tangentImpulse2[1];
  p10.normalImpulse = xX[0];
  p11.normalImpulse = xX[1];
  p20.normalImpulse = xY[0];
  p21.normalImpulse = xY[1];
  bodyA0->m_linearVelocity.x = vAX[0];
  bodyA0->m_linearVelocity.y = vAY[0];
  bodyA0->m_angularVelocity = wA[0];
  bodyB0->m_linearVelocity.x = vBX[0];
  bodyB0->m_linearVelocity.y = vBY[0];
  bodyB0->m_angularVelocity = wB[0];
  bodyA1->m_linearVelocity.x = vAX[1];
  bodyA1->m_linearVelocity.y = vAY[1];
  bodyA1->m_angularVelocity = wA[1];
  bodyB1->m_linearVelocity.x = vBX[1];
  bodyB1->m_linearVelocity.y = vBY[1];
  bodyB1->m_angularVelocity = wB[1];
}
}  // namespace

void B2ContactSolver::solveVelocityConstraints() {
  // No slots means the constraints were too few to plan, so they are taken by index.
  if (m_slots.empty()) {
    for (int32_t i = 0; i < m_constraintCount; ++i) solveVelocity(m_constraints[static_cast<size_t>(i)]);
    return;
  }
  for (const VelocitySlot& slot : m_slots) {
    B2ContactConstraint& c = m_constraints[static_cast<size_t>(slot.first)];
    // A negative second index marks a constraint that goes alone.
    if (slot.second < 0) solveVelocityAlone(c);
    else solveVelocityPair(c, m_constraints[static_cast<size_t>(slot.second)]);
  }
}

// Gives each constraint a level one above the highest level already reached by either body.
// Constraints over bodies (0,1), (2,3) and (1,2) get levels 1, 1 and 2. Those on one level share
// no body, and those on a shared body keep their original order.
void B2ContactSolver::levelConstraints() {
  const size_t n = static_cast<size_t>(m_constraintCount);
  m_level.resize(n);
  int32_t levels = 0;
  for (size_t i = 0; i < n; ++i) {
    const B2ContactConstraint& c = m_constraints[i];
    // m_islandIndex must be the body's own index within the current island. Two bodies with one
    // index would merely be ordered needlessly, but a negative one would reach outside the array.
    const size_t a = static_cast<size_t>(c.bodyA->m_islandIndex);
    const size_t b = static_cast<size_t>(c.bodyB->m_islandIndex);
    const size_t needed = std::max(a, b) + 1;
    if (m_bodyLevel.size() < needed) m_bodyLevel.resize(std::max(needed, 2 * m_bodyLevel.size()), 0);
    const int32_t level = std::max(m_bodyLevel[a], m_bodyLevel[b]) + 1;
    m_bodyLevel[a] = level;
    m_bodyLevel[b] = level;
    m_level[i] = level;
    levels = std::max(levels, level);
  }
  // Only the entries used are put back to zero, so the cost follows the number of constraints and
  // not the size of the array.
  for (size_t i = 0; i < n; ++i) {
    m_bodyLevel[static_cast<size_t>(m_constraints[i].bodyA->m_islandIndex)] = 0;
    m_bodyLevel[static_cast<size_t>(m_constraints[i].bodyB->m_islandIndex)] = 0;
  }
  // Each level's constraints in their own order, level by level.
  m_levelStart.assign(static_cast<size_t>(levels) + 2, 0);
  // A counting sort, with counts kept one place further on so that the sums become starts. Levels
  // 1, 1, 2 give counts 0, 0, 2, 1 and then sums 0, 0, 2, 3: level 1 starts at 0, level 2 at 2 and
  // ends at 3.
  for (size_t i = 0; i < n; ++i) ++m_levelStart[static_cast<size_t>(m_level[i]) + 1];
  for (size_t l = 1; l < m_levelStart.size(); ++l) m_levelStart[l] += m_levelStart[l - 1];
  m_byLevel.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // Each placement moves its level's start on by one. Going through i in rising order keeps the
    // constraints of a level in their original order.
    const size_t at = static_cast<size_t>(m_levelStart[static_cast<size_t>(m_level[i])]++);
    m_byLevel[at] = static_cast<int32_t>(i);
  }
  // The starts moved to the ends; the end of level l - 1 is where l starts.
  for (size_t l = m_levelStart.size() - 1; l > 0; --l) m_levelStart[l] = m_levelStart[l - 1];
  m_levelStart[0] = 0;
}

// Static bodies count too, so two boxes on one floor are refused. The pair pass writes back all
// four bodies, and a shared one would be written twice.
bool B2ContactSolver::shareABody(int32_t i, int32_t j) const {
  const B2ContactConstraint& a = m_constraints[static_cast<size_t>(i)];
  const B2ContactConstraint& b = m_constraints[static_cast<size_t>(j)];
  return a.bodyA == b.bodyA || a.bodyA == b.bodyB || a.bodyB == b.bodyA || a.bodyB == b.bodyB;
}

// Turns the levels into slots of one or two constraints. Within a level any two two-point
// constraints may be paired, since they share no body; one left over may borrow a partner from the
// next level.
void B2ContactSolver::pairConstraints() {
  m_slots.clear();
  // The table has two entries more than there are levels.
  const size_t levels = m_levelStart.size() - 2;
  // Written over the level of a constraint that has been borrowed, which is fine as the levels
  // themselves are no longer read. Real levels start at 1, so it cannot be mistaken for one.
  constexpr int32_t k_taken = -1;
  // How far into the next level a constraint left alone looks for a partner.
  constexpr int32_t k_partnerSearch = 8;
  for (size_t l = 1; l <= levels; ++l) {
    int32_t waiting = -1;
    for (int32_t k = m_levelStart[l]; k < m_levelStart[l + 1]; ++k) {
      const int32_t i = m_byLevel[static_cast<size_t>(k)];
      // Already placed together with a leftover of the level before; placing it again would solve
      // it twice in a pass.
      if (m_level[static_cast<size_t>(i)] == k_taken) continue;
      // The pair pass handles only two-point constraints, so the others get a slot of their own at
      // once.
      if (m_constraints[static_cast<size_t>(i)].pointCount != 2) {
        m_slots.push_back({i, -1});
      } else if (waiting < 0) {
        // Held until a partner turns up. Two-point constraints 4, 7 and 9 on one level give the
        // slot {4, 7} and leave 9 waiting.
        waiting = i;
      } else {
        m_slots.push_back({waiting, i});
        waiting = -1;
      }
    }
    if (waiting < 0) continue;
    // A constraint of the next level that shares no body with it has all it
    // waits for done by the end of this level, so it can go along.
    int32_t partner = -1;
    if (l < levels) {
      // Bounded by the end of the next level and by a fixed number of tries, so a large level does
      // not make each leftover costly.
      const int32_t end = std::min(m_levelStart[l + 2], m_levelStart[l + 1] + k_partnerSearch);
      for (int32_t k = m_levelStart[l + 1]; k < end; ++k) {
        const int32_t j = m_byLevel[static_cast<size_t>(k)];
        if (m_level[static_cast<size_t>(j)] == k_taken || m_constraints[static_cast<size_t>(j)].pointCount != 2)
          continue;
        // A shared body means that constraint has to see the result of the waiting one, so it
        // cannot run beside it.
        if (shareABody(waiting, j)) continue;
        partner = j;
        m_level[static_cast<size_t>(j)] = k_taken;
        break;
      }
    }
    // If no partner was found, -1 stays in place and the constraint goes alone.
    m_slots.push_back({waiting, partner});
  }
}

void B2ContactSolver::scheduleVelocities() {
  // Cleared before the early return, or a small island would run with the slots of the one before
  // it.
  m_slots.clear();
  // A few constraints are not worth ordering: without slots they are taken
  // one by one in order.
  constexpr int32_t k_fewest = 4;
  if (m_constraintCount < k_fewest) return;
  levelConstraints();
  pairConstraints();
}

// Stores the final impulses where the next B2Contact::update() finds them as old values and hands
// them to matching points. A second point dropped in initialize() is not written and keeps the
// impulses it had.
void B2ContactSolver::finalizeVelocityConstraints() {
  for (int32_t i = 0; i < m_constraintCount; ++i) {
    B2ContactConstraint& c = m_constraints[static_cast<size_t>(i)];
    collision::B2Manifold& m = *c.manifold;
    for (int32_t j = 0; j < c.pointCount; ++j) {
      collision::B2ManifoldPoint& point1 = m.m_points[static_cast<size_t>(j)];
      const B2ContactConstraintPoint& point2 = c.points[static_cast<size_t>(j)];
      point1.m_normalImpulse = point2.normalImpulse;
      point1.m_tangentImpulse = point2.tangentImpulse;
    }
  }
}

// Corrects overlap by moving the bodies directly, without touching their speeds. Returns true when
// the deepest overlap found is small enough to stop; it is measured before each point's own
// correction, so a pass that fixes everything can still return false.
bool B2ContactSolver::solvePositionConstraints(double baumgarte) {
  // Starting at 0 means points that are apart do not affect the result, and an island without
  // constraints returns true.
  double minSeparation = 0.0;
  for (int32_t i = 0; i < m_constraintCount; ++i) {
    B2ContactConstraint& c = m_constraints[static_cast<size_t>(i)];
    B2Body* bodyA = c.bodyA;
    B2Body* bodyB = c.bodyB;
    // For a body of non-zero mass the first factor is 1 up to rounding, and for one of zero mass
    // both are 0. These are the factors behind equalizedMass.
    const double invMassA = bodyA->m_mass * bodyA->m_invMass;
    const double invIA = bodyA->m_mass * bodyA->m_invI;
    const double invMassB = bodyB->m_mass * bodyB->m_invMass;
    const double invIB = bodyB->m_mass * bodyB->m_invI;
    const bool movesA = invMassA != 0.0 || invIA != 0.0;
    const bool movesB = invMassB != 0.0 || invIB != 0.0;
    // A local: the bodies' sweeps written below cannot be taken for it.
    B2PositionSolverManifold psm;
    // Worked out once for all points of the constraint. The second point therefore uses the
    // separation from before the first point's correction.
    psm.initialize(c);
    const B2Vec2& normal = psm.m_normal;
    for (int32_t j = 0; j < c.pointCount; ++j) {
      const B2ContactConstraintPoint& ccp = c.points[static_cast<size_t>(j)];
      const B2Vec2& point = psm.m_points[static_cast<size_t>(j)];
      const double separation = psm.m_separations[static_cast<size_t>(j)];
      // The arms, in contrast, are taken from the sweeps as they stand now, including what the
      // first point has just changed.
      const double rAX = point.x - bodyA->m_sweep.c.x;
      const double rAY = point.y - bodyA->m_sweep.c.y;
      const double rBX = point.x - bodyB->m_sweep.c.x;
      const double rBY = point.y - bodyB->m_sweep.c.y;
      minSeparation = minSeparation < separation ? minSeparation : separation;
      // Only part of the overlap is removed, and none within the slop, so that resting shapes stay
      // in contact. With slop s, separation -3s and baumgarte 0.2, C is 0.2 * -2s = -0.4s. The
      // upper bound of 0 stops it from pulling bodies together, and the lower one prevents large
      // jumps.
      const double C =
          B2Math::clamp(baumgarte * (separation + B2Settings::b2_linearSlop), -B2Settings::b2_maxLinearCorrection, 0.0);
      // C is at most 0, so this is a push along the normal from A towards B.
      const double impulse = -ccp.equalizedMass * C;
      const double PX = impulse * normal.x;
      const double PY = impulse * normal.y;
      if (movesA) {
        bodyA->m_sweep.c.x -= invMassA * PX;
        bodyA->m_sweep.c.y -= invMassA * PY;
        bodyA->m_sweep.a -= invIA * (rAX * PY - rAY * PX);
      }
      if (movesB) {
        bodyB->m_sweep.c.x += invMassB * PX;
        bodyB->m_sweep.c.y += invMassB * PY;
        bodyB->m_sweep.a += invIB * (rBX * PY - rBY * PX);
      }
    }
    // The points above read the sweeps, not the transforms, so each body's
    // transform is rebuilt once, after its last point. A body that cannot
    // move (both factors 0: static or kinematic, whose centre is its origin)
    // would get back the very same transform, so its rebuild is skipped.
    if (movesA) bodyA->synchronizeTransform();
    // Needed before the next constraint, because B2PositionSolverManifold::initialize() reads the
    // transforms and would otherwise measure the old overlap.
    if (movesB) bodyB->synchronizeTransform();
  }
  // The corrections aim at an overlap of one slop, and half a slop more is accepted so that the
  // passes can finish without reaching the aim exactly.
  return minSeparation > -1.5 * B2Settings::b2_linearSlop;
}

// Recomputes the world normal, points and separations from the bodies' present transforms and the
// local data kept in the constraint. That lets each position pass see the effect of the last one
// without running collision again.
void B2PositionSolverManifold::initialize(const B2ContactConstraint& cc) {
  B2Settings::b2Assert(cc.pointCount > 0);
  const common::math::B2Transform& xfA = cc.bodyA->m_xf;
  const common::math::B2Transform& xfB = cc.bodyB->m_xf;
  switch (cc.type) {
    case collision::B2Manifold::e_circles: {
      const common::math::B2Mat22& RA = xfA.R;
      const common::math::B2Mat22& RB = xfB.R;
      const B2Vec2& lpA = cc.localPoint;
      // Rotates the local point and adds the body's position, which takes it into world space; the
      // other cases do the same.
      const double pointAX = xfA.position.x + (RA.col1.x * lpA.x + RA.col2.x * lpA.y);
      const double pointAY = xfA.position.y + (RA.col1.y * lpA.x + RA.col2.y * lpA.y);
      const B2Vec2& lpB = cc.points[0].localPoint;
      const double pointBX = xfB.position.x + (RB.col1.x * lpB.x + RB.col2.x * lpB.y);
      const double pointBY = xfB.position.y + (RB.col1.y * lpB.x + RB.col2.y * lpB.y);
      const double dX = pointBX - pointAX;
      const double dY = pointBY - pointAY;
      const double d2 = dX * dX + dY * dY;
      // Coinciding centres have no direction and would divide by zero, so a fixed normal along x
      // is used for them.
      if (d2 > 0.0) {
        const double d = std::sqrt(d2);
        m_normal.x = dX / d;
        m_normal.y = dY / d;
      } else {
        m_normal.x = 1.0;
        m_normal.y = 0.0;
      }
      m_points[0].x = 0.5 * (pointAX + pointBX);
      m_points[0].y = 0.5 * (pointAY + pointBY);
      // The distance between the centres less both radii. Centres (0, 0) and (3, 0) with a radius
      // sum of 4 give normal (1, 0), contact point (1.5, 0) and separation -1.
      m_separations[0] = dX * m_normal.x + dY * m_normal.y - cc.radius;
      break;
    }
    case collision::B2Manifold::e_faceA: {
      const common::math::B2Mat22& RA = xfA.R;
      // A's face supplies the plane and B the points. The normal is a direction, so it is rotated
      // but not shifted.
      m_normal.x = RA.col1.x * cc.localPlaneNormal.x + RA.col2.x * cc.localPlaneNormal.y;
      m_normal.y = RA.col1.y * cc.localPlaneNormal.x + RA.col2.y * cc.localPlaneNormal.y;
      const double planePointX = xfA.position.x + (RA.col1.x * cc.localPoint.x + RA.col2.x * cc.localPoint.y);
      const double planePointY = xfA.position.y + (RA.col1.y * cc.localPoint.x + RA.col2.y * cc.localPoint.y);
      const common::math::B2Mat22& RB = xfB.R;
      for (int32_t i = 0; i < cc.pointCount; ++i) {
        const B2Vec2& lp = cc.points[static_cast<size_t>(i)].localPoint;
        const double clipPointX = xfB.position.x + (RB.col1.x * lp.x + RB.col2.x * lp.y);
        const double clipPointY = xfB.position.y + (RB.col1.y * lp.x + RB.col2.y * lp.y);
        // The distance of the point from the plane, less the radii. For a plane through y = 1 with
        // normal (0, 1), the point (2, 0.75) and radius 0 give -0.25, an overlap.
        m_separations[static_cast<size_t>(i)] =
            (clipPointX - planePointX) * m_normal.x + (clipPointY - planePointY) * m_normal.y - cc.radius;
        m_points[static_cast<size_t>(i)].x = clipPointX;
        m_points[static_cast<size_t>(i)].y = clipPointY;
      }
      break;
    }
    case collision::B2Manifold::e_faceB: {
      const common::math::B2Mat22& RB = xfB.R;
      // The roles are swapped: the plane is fixed to B and the points to A.
      m_normal.x = RB.col1.x * cc.localPlaneNormal.x + RB.col2.x * cc.localPlaneNormal.y;
      m_normal.y = RB.col1.y * cc.localPlaneNormal.x + RB.col2.y * cc.localPlaneNormal.y;
      const double planePointX = xfB.position.x + (RB.col1.x * cc.localPoint.x + RB.col2.x * cc.localPoint.y);
      const double planePointY = xfB.position.y + (RB.col1.y * cc.localPoint.x + RB.col2.y * cc.localPoint.y);
      const common::math::B2Mat22& RA = xfA.R;
      for (int32_t i = 0; i < cc.pointCount; ++i) {
        const B2Vec2& lp = cc.points[static_cast<size_t>(i)].localPoint;
        const double clipPointX = xfA.position.x + (RA.col1.x * lp.x + RA.col2.x * lp.y);
        const double clipPointY = xfA.position.y + (RA.col1.y * lp.x + RA.col2.y * lp.y);
        m_separations[static_cast<size_t>(i)] =
            (clipPointX - planePointX) * m_normal.x + (clipPointY - planePointY) * m_normal.y - cc.radius;
        m_points[static_cast<size_t>(i)].x = clipPointX;
        m_points[static_cast<size_t>(i)].y = clipPointY;
      }
      // The solver pushes B along the normal and A against it, so the normal has to point from A
      // to B. It is turned only after the loop, because the separations are measured along B's own
      // face normal and would otherwise change sign.
      m_normal.x *= -1.0;
      m_normal.y *= -1.0;
      break;
    }
    default: break;
  }
}

}  // namespace box2D::dynamics::contacts
