/*
 * Keeps one rigid body's pose, mass, velocities and fixture list consistent with each other and
 * with the world's broad phase. Motion is tracked at the centre of mass in m_sweep, while m_xf
 * holds the pose of the body origin; localCenter links the two, so code that changes one has to
 * update the other. Fixture changes lead to resetMassData, which moves the centre through
 * moveCentre. Pose changes reach the broad phase through each fixture's synchronize call, which
 * needs m_xf to be current. Several mutators return without effect while the world is locked.
 */
#include "box2D/dynamics/B2Body.h"

#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2World.h"
#include "box2D/dynamics/contacts/B2Contact.h"
#include "box2D/dynamics/joints/B2Joint.h"

namespace box2D::dynamics {

using common::math::B2Math;

common::math::B2Transform B2Body::s_xf1;

B2Body::B2Body(const B2BodyDef& bd, B2World* world) {
  m_flags = 0;
  if (bd.bullet) m_flags |= e_bulletFlag;
  if (bd.fixedRotation) m_flags |= e_fixedRotationFlag;
  if (bd.allowSleep) m_flags |= e_allowSleepFlag;
  if (bd.awake) m_flags |= e_awakeFlag;
  if (bd.active) m_flags |= e_activeFlag;
  if (bd.ignoreGravity) m_flags |= e_ignoreGravityFlag;
  m_world = world;
  m_xf.position.setV(bd.position);
  m_xf.R.set(bd.angle);
  m_sweep.localCenter.setZero();
  // With start and end pose equal, the sweep begins with no motion in it.
  m_sweep.t0 = 1.0;
  m_sweep.a0 = m_sweep.a = bd.angle;
  // c = R * localCenter + position
  const B2Vec2& lc = m_sweep.localCenter;
  m_sweep.c.x = m_xf.R.col1.x * lc.x + m_xf.R.col2.x * lc.y;
  m_sweep.c.y = m_xf.R.col1.y * lc.x + m_xf.R.col2.y * lc.y;
  m_sweep.c.x += m_xf.position.x;
  m_sweep.c.y += m_xf.position.y;
  m_sweep.c0.setV(m_sweep.c);
  m_linearVelocity.setV(bd.linearVelocity);
  m_angularVelocity = bd.angularVelocity;
  m_linearDamping = bd.linearDamping;
  m_angularDamping = bd.angularDamping;
  m_force.setZero();
  m_torque = 0.0;
  m_sleepTime = 0.0;
  m_type = bd.type;
  // A dynamic body has unit mass even before it gets a fixture, so the inverse mass is never zero
  // for it. Inertia stays zero until resetMassData finds some.
  if (m_type == b2_dynamicBody) {
    m_mass = 1.0;
    m_invMass = 1.0;
  } else {
    m_mass = 0.0;
    m_invMass = 0.0;
  }
  m_I = 0.0;
  m_invI = 0.0;
  m_inertiaScale = bd.inertiaScale;
  m_userData = bd.userData;
  groupID = bd.groupID;
}

B2Body::~B2Body() = default;

void B2Body::setType(int32_t type) {
  if (m_type == type) return;
  m_type = type;
  // Runs after m_type is set, since the new type decides whether the body has mass at all.
  resetMassData();
  if (m_type == b2_staticBody) {
    m_linearVelocity.setZero();
    m_angularVelocity = 0.0;
  }
  setAwake(true);
  m_force.setZero();
  m_torque = 0.0;
  // shouldCollide depends on the body type, so existing contacts have to be filtered again.
  for (contacts::B2ContactEdge* ce = m_contactList; ce; ce = ce->next) ce->contact->flagForFiltering();
}

void B2Body::setSleepingAllowed(bool flag) {
  if (flag) {
    m_flags |= e_allowSleepFlag;
  } else {
    m_flags &= ~e_allowSleepFlag;
    // A body that may no longer sleep must not stay asleep.
    setAwake(true);
  }
}

void B2Body::setAwake(bool flag) {
  if (flag) {
    m_flags |= e_awakeFlag;
    m_sleepTime = 0.0;
  } else {
    // Falling asleep discards velocity and any force or torque gathered so far, so nothing stale
    // acts on the body when it wakes.
    m_flags &= ~e_awakeFlag;
    m_sleepTime = 0.0;
    m_linearVelocity.setZero();
    m_angularVelocity = 0.0;
    m_force.setZero();
    m_torque = 0.0;
  }
}

void B2Body::setFixedRotation(bool fixed) {
  setFlag(e_fixedRotationFlag, fixed);
  // The flag decides whether resetMassData keeps the inertia or zeroes it, so the mass data must
  // be rebuilt after the change.
  resetMassData();
}

void B2Body::setActive(bool flag) {
  if (flag == isActive()) return;
  collision::IBroadPhase& broadPhase = *m_world->m_contactManager.m_broadPhase;
  if (flag) {
    m_flags |= e_activeFlag;
    for (B2Fixture* f = m_fixtureList; f; f = f->m_next) f->createProxy(broadPhase, m_xf);
  } else {
    m_flags &= ~e_activeFlag;
    for (B2Fixture* f = m_fixtureList; f; f = f->m_next) f->destroyProxy(broadPhase);
    contacts::B2ContactEdge* ce = m_contactList;
    while (ce) {
      contacts::B2ContactEdge* ce0 = ce;
      // Moves on before the destroy call, so next is not read from the edge of a destroyed
      // contact.
      ce = ce->next;
      m_world->m_contactManager.destroy(ce0->contact);
    }
    m_contactList = nullptr;
  }
}

B2BodyDef B2Body::getDefinition() const {
  B2BodyDef bd;
  bd.type = getType();
  bd.allowSleep = (m_flags & e_allowSleepFlag) == e_allowSleepFlag;
  bd.angle = getAngle();
  bd.angularDamping = m_angularDamping;
  bd.angularVelocity = m_angularVelocity;
  bd.fixedRotation = (m_flags & e_fixedRotationFlag) == e_fixedRotationFlag;
  bd.bullet = (m_flags & e_bulletFlag) == e_bulletFlag;
  bd.awake = (m_flags & e_awakeFlag) == e_awakeFlag;
  bd.linearDamping = m_linearDamping;
  bd.linearVelocity.setV(m_linearVelocity);
  // The position is that of the body origin, not the centre of mass, which matches how the
  // constructor reads it.
  bd.position.setV(m_xf.position);
  bd.userData = m_userData;
  return bd;
}

bool B2Body::shouldCollide(const B2Body* other) const {
  // At least one of the two bodies must be dynamic. After that, a single joint between them with
  // m_collideConnected off is enough to prevent collision.
  if (m_type != b2_dynamicBody && other->m_type != b2_dynamicBody) return false;
  for (joints::B2JointEdge* jn = m_jointList; jn; jn = jn->next) {
    if (jn->other == other && !jn->joint->m_collideConnected) return false;
  }
  return true;
}

// --- fixtures and mass ---

B2Fixture* B2Body::createFixture(const B2FixtureDef& def) {
  if (m_world->isLocked()) return nullptr;
  // The store owns the fixture, while m_fixtureList links it by raw pointer. The list is what
  // iteration uses, and new fixtures go to its head.
  m_fixtureStore.push_back(std::make_unique<B2Fixture>());
  B2Fixture* fixture = m_fixtureStore.back().get();
  fixture->create(this, m_xf, def);
  // An inactive body has no proxies; setActive(true) creates them later for the whole list.
  if ((m_flags & e_activeFlag) != 0) fixture->createProxy(*m_world->m_contactManager.m_broadPhase, m_xf);
  fixture->m_next = m_fixtureList;
  m_fixtureList = fixture;
  ++m_fixtureCount;
  fixture->m_body = this;
  // A fixture without density adds no mass, so the rebuild is skipped.
  if (fixture->m_density > 0.0) resetMassData();
  m_world->m_flags |= B2World::e_newFixture;
  return fixture;
}

B2Fixture* B2Body::createFixture2(const B2Shape& shape, double density) {
  B2FixtureDef def;
  def.shape = &shape;
  def.density = density;
  return createFixture(def);
}

void B2Body::DestroyFixture(B2Fixture* fixture) {
  if (m_world->isLocked()) return;
  // Find and unlink; a fixture of another body is left alone.
  B2Fixture* node = m_fixtureList;
  B2Fixture* ppF = nullptr;
  bool found = false;
  while (node) {
    if (node == fixture) {
      // Without a predecessor the fixture is the list head, so the head itself moves on.
      if (ppF) ppF->m_next = fixture->m_next;
      else m_fixtureList = fixture->m_next;
      found = true;
      break;
    }
    ppF = node;
    node = node->m_next;
  }
  if (!found) return;
  contacts::B2ContactEdge* edge = m_contactList;
  while (edge) {
    contacts::B2Contact* c = edge->contact;
    // The edge is advanced first because destroying the contact may take the edge with it.
    edge = edge->next;
    if (fixture == c->getFixtureA() || fixture == c->getFixtureB()) m_world->m_contactManager.destroy(c);
  }
  if ((m_flags & e_activeFlag) != 0) fixture->destroyProxy(*m_world->m_contactManager.m_broadPhase);
  // Contacts and proxy are gone by now, so nothing in the broad phase refers to the fixture when
  // it is emptied. Its memory stays in m_fixtureStore.
  fixture->destroy();
  fixture->m_body = nullptr;
  fixture->m_next = nullptr;
  --m_fixtureCount;
  resetMassData();
}

void B2Body::moveCentre(const B2Vec2& localCenter) {
  // A copy, because m_sweep.c is overwritten below and the old centre is needed for the velocity
  // correction.
  B2Vec2 oldCenter = m_sweep.c;
  m_sweep.localCenter.setV(localCenter);
  B2Vec2 c = B2Math::mulX(m_xf, m_sweep.localCenter);
  m_sweep.c0.setV(c);
  m_sweep.c.setV(m_sweep.c0);
  // The linear velocity belongs to the centre of mass, so moving the centre on a spinning body
  // changes it by angular velocity times offset. With angular velocity 2 and a shift of (1, 0),
  // the y velocity grows by 2 and the motion of the body's points stays the same.
  m_linearVelocity.x += m_angularVelocity * -(m_sweep.c.y - oldCenter.y);
  m_linearVelocity.y += m_angularVelocity * +(m_sweep.c.x - oldCenter.x);
}

void B2Body::resetMassData() {
  m_mass = 0.0;
  m_invMass = 0.0;
  m_I = 0.0;
  m_invI = 0.0;
  // Clears the local centre but not m_sweep.c, which moveCentre still needs as the old centre.
  m_sweep.localCenter.setZero();
  if (m_type == b2_staticBody || m_type == b2_kinematicBody) return;
  B2Vec2 center(0.0, 0.0);
  B2MassData massData;
  for (B2Fixture* f = m_fixtureList; f; f = f->m_next) {
    if (f->m_density == 0.0) continue;
    f->getMassData(massData);
    m_mass += massData.mass;
    // Sums centres weighted by mass: mass 1 at x = 0 and mass 3 at x = 4 give 12, which divided by
    // the total mass 4 puts the centre at x = 3.
    center.x += massData.center.x * massData.mass;
    center.y += massData.center.y * massData.mass;
    m_I += massData.I;
  }
  if (m_mass > 0.0) {
    m_invMass = 1.0 / m_mass;
    center.x *= m_invMass;
    center.y *= m_invMass;
  } else {
    // A dynamic body without mass from its fixtures falls back to unit mass, so that forces can
    // still move it.
    m_mass = 1.0;
    m_invMass = 1.0;
  }
  if (m_I > 0.0 && (m_flags & e_fixedRotationFlag) == 0) {
    // The summed inertia is about the body origin; the parallel axis theorem shifts it to the
    // centre of mass. Mass 4 with the centre at x = 3 takes off 4 * 9 = 36. The scale applies
    // after the shift.
    m_I -= m_mass * (center.x * center.x + center.y * center.y);
    m_I *= m_inertiaScale;
    common::B2Settings::b2Assert(m_I > 0.0);
    m_invI = 1.0 / m_I;
  } else {
    m_I = 0.0;
    m_invI = 0.0;
  }
  moveCentre(center);
}

// Overrides the mass computed from the fixtures until the next resetMassData, which createFixture,
// DestroyFixture, setType and setFixedRotation can trigger. Bodies that aren't dynamic ignore it,
// and a mass of zero or less becomes 1.
void B2Body::setMassData(const B2MassData& massData) {
  common::B2Settings::b2Assert(!m_world->isLocked());
  if (m_type != b2_dynamicBody) return;
  m_invMass = 0.0;
  m_I = 0.0;
  m_invI = 0.0;
  m_mass = massData.mass;
  if (m_mass <= 0.0) m_mass = 1.0;
  m_invMass = 1.0 / m_mass;
  if (massData.I > 0.0 && (m_flags & e_fixedRotationFlag) == 0) {
    // massData.I is read about the body origin: I = 10, mass 2 and centre (1, 0) leave 8 about the
    // centre of mass.
    m_I = massData.I - m_mass * (massData.center.x * massData.center.x + massData.center.y * massData.center.y);
    m_invI = 1.0 / m_I;
  }
  B2Vec2 center = massData.center;
  moveCentre(center);
}

void B2Body::getMassData(B2MassData& data) const {
  data.mass = m_mass;
  // This inertia is about the centre of mass, whereas setMassData reads it about the body origin.
  data.I = m_I;
  data.center.setV(m_sweep.localCenter);
}

void B2Body::synchronizeFixtures() {
  // A static scratch transform shared by all bodies; each call overwrites it.
  B2Transform& xf1 = s_xf1;
  rotationOf(m_sweep.a0, xf1.R);
  const B2Vec2& lc = m_sweep.localCenter;
  // Origin at the start of the sweep: the centre c0 minus the rotated local centre. Each fixture
  // then gets the start and the current pose, so its broad-phase entry can account for the motion
  // between them.
  xf1.position.x = m_sweep.c0.x - (xf1.R.col1.x * lc.x + xf1.R.col2.x * lc.y);
  xf1.position.y = m_sweep.c0.y - (xf1.R.col1.y * lc.x + xf1.R.col2.y * lc.y);
  collision::IBroadPhase& broadPhase = *m_world->m_contactManager.m_broadPhase;
  for (B2Fixture* f = m_fixtureList; f; f = f->m_next) f->synchronize(broadPhase, xf1, m_xf);
}

void B2Body::advance(double t) {
  m_sweep.advance(t);
  // Makes the end pose equal to the advanced start pose, which drops the rest of the step's
  // motion, and then rebuilds m_xf from it.
  m_sweep.c.setV(m_sweep.c0);
  m_sweep.a = m_sweep.a0;
  synchronizeTransform();
}

void B2Body::setFriction(double value) {
  // Writes to the fixtures present now; ones created later keep the friction of their own
  // definition.
  for (B2Fixture* f = m_fixtureList; f; f = f->m_next) f->m_friction = value;
}

void B2Body::setBounciness(double value) {
  for (B2Fixture* f = m_fixtureList; f; f = f->m_next) f->m_restitution = value;
}

B2Body* B2Body::split(const std::function<bool(B2Fixture*)>& callback) {
  // Saved before the fixtures move, because resetMassData shifts the centre and adjusts the
  // velocity.
  B2Vec2 linearVelocity = m_linearVelocity;
  double angularVelocity = m_angularVelocity;
  B2Vec2 center = m_sweep.c;
  B2Body* body2 = m_world->createBody(getDefinition());
  // No fixture has moved yet, so a failed creation leaves this body as it was.
  if (!body2) return nullptr;
  B2Fixture* prev = nullptr;
  for (B2Fixture* f = m_fixtureList; f;) {
    B2Fixture* next = f->m_next;
    if (callback(f)) {
      // Fixtures for which the callback returns true go to the new body. prev advances past kept
      // fixtures alone, so it stays the last node still in this list.
      if (prev) prev->m_next = next;
      else m_fixtureList = next;
      --m_fixtureCount;
      f->m_next = body2->m_fixtureList;
      body2->m_fixtureList = f;
      ++body2->m_fixtureCount;
      f->m_body = body2;
    } else {
      prev = f;
    }
    f = next;
  }
  resetMassData();
  body2->resetMassData();
  B2Vec2 center1 = m_sweep.c;
  B2Vec2 center2 = body2->m_sweep.c;
  // Each half gets the velocity the old body had at that half's new centre. With no linear
  // velocity, angular velocity 2 and centres 1 left and 1 right of the old one, the y velocities
  // become -2 and 2.
  m_linearVelocity.x = linearVelocity.x - angularVelocity * (center1.y - center.y);
  m_linearVelocity.y = linearVelocity.y + angularVelocity * (center1.x - center.x);
  body2->m_linearVelocity.x = linearVelocity.x - angularVelocity * (center2.y - center.y);
  body2->m_linearVelocity.y = linearVelocity.y + angularVelocity * (center2.x - center.x);
  m_angularVelocity = angularVelocity;
  body2->m_angularVelocity = angularVelocity;
  synchronizeFixtures();
  body2->synchronizeFixtures();
  return body2;
}

// Relinks the fixtures without transforming their shapes, so they keep their local coordinates and
// are now placed by this body's m_xf. They stay where they were in the world if both bodies have
// the same position and angle.
void B2Body::merge(B2Body* other) {
  for (B2Fixture* f = other->m_fixtureList; f;) {
    B2Fixture* next = f->m_next;
    --other->m_fixtureCount;
    f->m_next = m_fixtureList;
    m_fixtureList = f;
    ++m_fixtureCount;
    f->m_body = this;
    f = next;
  }
  other->m_fixtureList = nullptr;
  resetMassData();
  synchronizeFixtures();
}

double B2Body::connectEdges(collision::shapes::B2EdgeShape& s1, collision::shapes::B2EdgeShape& s2, double angle1) {
  const B2Vec2& d2 = s2.getDirectionVector();
  const B2Vec2& n2 = s2.getNormalVector();
  double angle2 = std::atan2(d2.y, d2.x);
  // Half the turn between the edges gives the offset along d2 at which the two inset lines meet.
  // Without a turn it is tan(0) = 0, and the core point lies b2_toiSlop from the vertex, straight
  // against n2.
  double coreOffset = std::tan((angle2 - angle1) * 0.5);
  auto core = std::make_shared<B2Vec2>(coreOffset * d2.x - n2.x, coreOffset * d2.y - n2.y);
  core->multiply(common::B2Settings::b2_toiSlop);
  core->add(s2.getVertex1());
  auto cornerDir = std::make_shared<B2Vec2>(s1.getDirectionVector().x + d2.x, s1.getDirectionVector().y + d2.y);
  cornerDir->normalize();
  // The corner is convex if s1 runs towards the side n2 points to: direction (1, 0) with n2 = (1,
  // 0) gives 1. Both edges share the same core and cornerDir objects.
  bool convex = B2Math::dot(s1.getDirectionVector(), n2) > 0.0;
  s1.setNextEdge(&s2, core, cornerDir, convex);
  s2.setPrevEdge(&s1, core, cornerDir, convex);
  // Serves as angle1 for the next pair when a chain of edges is connected in order.
  return angle2;
}

// --- motion and transforms ---

void B2Body::setTransform(const B2Transform& xf) { setPositionAndAngle(xf.position, xf.getAngle()); }

void B2Body::setPositionAndAngle(const B2Vec2& position, double angle) {
  // A locked world makes this a silent no-op, and so also setPosition, setAngle and setTransform.
  if (m_world->isLocked()) return;
  m_xf.R.set(angle);
  m_xf.position.setV(position);
  const B2Vec2& lc = m_sweep.localCenter;
  m_sweep.c.x = m_xf.R.col1.x * lc.x + m_xf.R.col2.x * lc.y;
  m_sweep.c.y = m_xf.R.col1.y * lc.x + m_xf.R.col2.y * lc.y;
  m_sweep.c.x += m_xf.position.x;
  m_sweep.c.y += m_xf.position.y;
  // Start and end of the sweep coincide, so the jump is not treated as motion to sweep through.
  m_sweep.c0.setV(m_sweep.c);
  m_sweep.a0 = m_sweep.a = angle;
  collision::IBroadPhase& broadPhase = *m_world->m_contactManager.m_broadPhase;
  // The same transform is passed twice because a teleport covers no path. New contacts are then
  // sought at once instead of waiting for a step.
  for (B2Fixture* f = m_fixtureList; f; f = f->m_next) f->synchronize(broadPhase, m_xf, m_xf);
  m_world->m_contactManager.findNewContacts();
}

void B2Body::setPosition(const B2Vec2& position) { setPositionAndAngle(position, getAngle()); }

void B2Body::setAngle(double angle) {
  B2Vec2 position = m_xf.position;
  setPositionAndAngle(position, angle);
}

// Moves the body without telling the broad phase or looking for contacts, so the fixtures' proxies
// keep their old place until a later synchronize. The angle is unchanged.
void B2Body::setPositionFast(const B2Vec2& position) {
  if (m_world->isLocked()) return;
  m_xf.position.setV(position);
  const B2Vec2& lc = m_sweep.localCenter;
  m_sweep.c.x = m_xf.R.col1.x * lc.x + m_xf.R.col2.x * lc.y;
  m_sweep.c.y = m_xf.R.col1.y * lc.x + m_xf.R.col2.y * lc.y;
  m_sweep.c.x += m_xf.position.x;
  m_sweep.c.y += m_xf.position.y;
  m_sweep.c0.setV(m_sweep.c);
}

B2Body::B2Vec2 B2Body::getWorldPoint(const B2Vec2& localPoint) const {
  const common::math::B2Mat22& A = m_xf.R;
  B2Vec2 u(A.col1.x * localPoint.x + A.col2.x * localPoint.y, A.col1.y * localPoint.x + A.col2.y * localPoint.y);
  u.x += m_xf.position.x;
  u.y += m_xf.position.y;
  return u;
}

B2Body::B2Vec2 B2Body::getWorldVector(const B2Vec2& localVector) const { return B2Math::mulMV(m_xf.R, localVector); }

B2Body::B2Vec2& B2Body::getLocalPoint(const B2Vec2& worldPoint) const { return B2Math::mulXT(m_xf, worldPoint); }

B2Body::B2Vec2 B2Body::getLocalVector(const B2Vec2& worldVector) const { return B2Math::mulTMV(m_xf.R, worldVector); }

B2Body::B2Vec2 B2Body::getLinearVelocityFromWorldPoint(const B2Vec2& worldPoint) const {
  // Adds the spin about the centre of mass: at angular velocity 2, a point 3 to the right of the
  // centre gains 6 in y.
  return B2Vec2(m_linearVelocity.x - m_angularVelocity * (worldPoint.y - m_sweep.c.y),
                m_linearVelocity.y + m_angularVelocity * (worldPoint.x - m_sweep.c.x));
}

B2Body::B2Vec2 B2Body::getLinearVelocityFromLocalPoint(const B2Vec2& localPoint) const {
  B2Vec2 p = getWorldPoint(localPoint);
  return getLinearVelocityFromWorldPoint(p);
}

void B2Body::setLinearVelocity(const B2Vec2& v) {
  // Static bodies keep zero velocity. For others the value is set without waking the body.
  if (m_type == b2_staticBody) return;
  m_linearVelocity.setV(v);
}

void B2Body::setAngularVelocity(double omega) {
  if (m_type == b2_staticBody) return;
  m_angularVelocity = omega;
}

void B2Body::applyForce(const B2Vec2& force, const B2Vec2& point) {
  if (m_type != b2_dynamicBody) return;
  if (!isAwake()) setAwake(true);
  m_force.x += force.x;
  m_force.y += force.y;
  // Torque is the cross product of the arm from the centre of mass and the force: an arm of (2, 0)
  // and a force of (0, 5) add 10. Force and torque accumulate across calls.
  m_torque += (point.x - m_sweep.c.x) * force.y - (point.y - m_sweep.c.y) * force.x;
}

void B2Body::applyTorque(double torque) {
  if (m_type != b2_dynamicBody) return;
  if (!isAwake()) setAwake(true);
  m_torque += torque;
}

void B2Body::applyImpulse(const B2Vec2& impulse, const B2Vec2& point) {
  if (m_type != b2_dynamicBody) return;
  if (!isAwake()) setAwake(true);
  // Changes velocity at once instead of accumulating like applyForce: inverse mass 0.5 and impulse
  // (0, 6) add 3 in y. With fixed rotation m_invI is zero, so the spin stays as it is.
  m_linearVelocity.x += m_invMass * impulse.x;
  m_linearVelocity.y += m_invMass * impulse.y;
  m_angularVelocity += m_invI * ((point.x - m_sweep.c.x) * impulse.y - (point.y - m_sweep.c.y) * impulse.x);
}

}  // namespace box2D::dynamics
