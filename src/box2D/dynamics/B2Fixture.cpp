/*
 * Ties a copied shape to a body and keeps its box in the broad phase up to date. create fills in
 * the fixture, createProxy enters it in the broad phase, synchronize follows the body's moves and
 * destroyProxy takes it out. Changes of sensor flag or filter reach existing contacts through the
 * body's edge list.
 */
#include "box2D/dynamics/B2Fixture.h"

#include "box2D/common/math/B2Math.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/contacts/B2Contact.h"

namespace box2D::dynamics {

// Scratch boxes shared by all fixtures, so two synchronize calls must not overlap in time.
collision::B2AABB B2Fixture::tempAABB1;
collision::B2AABB B2Fixture::tempAABB2;

// Makes no proxy: the fixture can meet no others until createProxy has run.
void B2Fixture::create(B2Body* body, const B2Transform& xf, const B2FixtureDef& def) {
  (void)xf;
  m_userData = def.userData;
  m_friction = def.friction;
  m_restitution = def.restitution;
  m_body = body;
  m_next = nullptr;
  m_filter = def.filter.copy();
  m_isSensor = def.isSensor;
  m_shape = def.shape->copy();
  m_density = def.density;
  groupID = def.groupID;
}

void B2Fixture::createProxy(IBroadPhase& broadPhase, const B2Transform& xf) {
  m_shape->computeAABB(m_aabb, xf);
  // The fixture's address travels as the proxy's user data, which is how B2ContactManager::addPair
  // gets its fixtures.
  m_proxy = broadPhase.createProxy(m_aabb, this);
}

void B2Fixture::destroyProxy(IBroadPhase& broadPhase) {
  if (!m_proxy) return;
  broadPhase.destroyProxy(m_proxy);
  m_proxy = nullptr;
}

void B2Fixture::synchronize(IBroadPhase& broadPhase, const B2Transform& transform1, const B2Transform& transform2) {
  if (!m_proxy) return;
  m_shape->computeAABB(tempAABB1, transform1);
  m_shape->computeAABB(tempAABB2, transform2);
  // The box covers both the start and the end of the move, so pairs met on the way are found too.
  // A box from x 0 to 1 that moves to 5 to 6 becomes 0 to 6.
  m_aabb.combine(tempAABB1, tempAABB2);
  const B2Vec2 displacement(transform2.position.x - transform1.position.x,
                            transform2.position.y - transform1.position.y);
  broadPhase.moveProxy(m_proxy, m_aabb, displacement);
}

void B2Fixture::setSensor(bool sensor) {
  if (m_isSensor == sensor) return;
  m_isSensor = sensor;
  if (!m_body) return;
  for (contacts::B2ContactEdge* edge = m_body->getContactList(); edge; edge = edge->next) {
    contacts::B2Contact* contact = edge->contact;
    B2Fixture* fixtureA = contact->getFixtureA();
    B2Fixture* fixtureB = contact->getFixtureB();
    // One sensor is enough to make the contact a sensor, so clearing this flag changes nothing
    // while the other fixture is one.
    if (fixtureA == this || fixtureB == this) contact->setSensor(fixtureA->isSensor() || fixtureB->isSensor());
  }
}

// Only flags the contacts; B2ContactManager::collide asks the filters again on a later pass.
void B2Fixture::setFilterData(const B2FilterData& filter) {
  m_filter = filter.copy();
  if (!m_body) return;
  for (contacts::B2ContactEdge* edge = m_body->getContactList(); edge; edge = edge->next) {
    contacts::B2Contact* contact = edge->contact;
    if (contact->getFixtureA() == this || contact->getFixtureB() == this) contact->flagForFiltering();
  }
}

bool B2Fixture::testPoint(const B2Vec2& p) const { return m_shape->testPoint(m_body->getTransform(), p); }

bool B2Fixture::rayCast(collision::B2RayCastOutput& output, const collision::B2RayCastInput& input) const {
  return m_shape->rayCast(output, input, m_body->getTransform());
}

B2Fixture::B2MassData& B2Fixture::getMassData(B2MassData& massData) const {
  m_shape->computeMass(massData, m_density);
  return massData;
}

}  // namespace box2D::dynamics
