// Bodies: flags and activation, fixtures and mass, motion; fixtures'
// sensor and filter updates; the group filter.

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsKit.h"

using namespace kit;
using box2D::collision::shapes::B2MassData;

namespace {

TEST(Body, DefinitionDefaultsAndFlags) {
  B2BodyDef d;
  EXPECT_EQ(d.type, 0);
  EXPECT_EQ(d.groupID, 3);
  EXPECT_TRUE(d.allowSleep && d.awake && d.active);
  EXPECT_FALSE(d.fixedRotation || d.bullet || d.ignoreGravity);
  EXPECT_EQ(d.inertiaScale, 1.0);
  EXPECT_EQ(d.friction + d.bounciness + d.mass + d.aMass, 0.0);
  B2FixtureDef f;
  EXPECT_EQ(f.friction, 0.2);
  EXPECT_EQ(f.groupID, 3);
  EXPECT_EQ(f.filter.categoryBits, 1);
  EXPECT_EQ(f.filter.maskBits, 0xFFFF);
  EXPECT_EQ(f.filter.groupIndex, 0);

  auto w = makeWorld();
  d.type = B2Body::b2_dynamicBody;
  d.awake = false;
  d.active = false;
  d.ignoreGravity = true;
  d.groupID = 7;
  B2Body* b = w->createBody(d);
  EXPECT_FALSE(b->isAwake());
  EXPECT_FALSE(b->isActive());
  EXPECT_TRUE(b->isIgnoringGravity());
  EXPECT_EQ(b->groupID, 7);
  // A dynamic body without fixtures gets mass 1, so its inverse mass stays finite.
  EXPECT_EQ(b->getMass(), 1.0);
  EXPECT_EQ(b->m_invMass, 1.0);
  B2Fixture* f1 = boxFixture(b, 0.5, 0.5);
  // Fixtures of an inactive body have no broad-phase proxy; setActive(true) creates it.
  EXPECT_EQ(f1->m_proxy, nullptr);
  b->setActive(true);
  EXPECT_NE(f1->m_proxy, nullptr);
  b->setAlwaysActive(true);
  b->setPaused(true);
  EXPECT_FALSE(b->isAwake());  // these switches wake nothing
  // Both bits of 0x300 must be set once the two switches above are on.
  EXPECT_EQ(b->m_flags & 0x300, 0x300);
  B2Body* s = body(*w, B2Body::b2_staticBody, 0, 0);
  EXPECT_EQ(s->getMass(), 0.0);
}

TEST(Body, SetTypeAndSleepSwitches) {
  auto w = makeWorld(0, 0);
  box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  // The bottom edge at -0.99 lies 0.01 inside the static box's top at -1, so the step creates the
  // contact that the type change below has to flag.
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 0, -1.49, 0.5, 0.5);
  steps(*w, 1);
  b->setType(B2Body::b2_dynamicBody);  // same type: nothing
  b->setLinearVelocity(B2Vec2(1, 2));
  b->setAngularVelocity(3);
  b->applyForce(B2Vec2(1, 1), b->getWorldCenter());
  // Falling asleep clears the velocities and the accumulated force, so nothing stored here carries
  // over to the next wake.
  b->setAwake(false);
  EXPECT_EQ(b->getLinearVelocity().x, 0.0);
  EXPECT_EQ(b->getAngularVelocity(), 0.0);
  EXPECT_EQ(b->m_force.x, 0.0);
  b->setLinearVelocity(B2Vec2(1, 2));
  // Becoming static wakes the body, zeroes its velocity and mass, and flags its contacts for
  // filtering again. The contact itself remains until the next step tests the pair.
  b->setType(B2Body::b2_staticBody);
  EXPECT_TRUE(b->isAwake());
  EXPECT_EQ(b->getLinearVelocity().y, 0.0);
  EXPECT_EQ(b->getMass(), 0.0);
  EXPECT_NE(w->getContactList()->m_flags & B2Contact::e_filterFlag, 0);
  steps(*w, 1);  // two static bodies: the contact goes
  EXPECT_EQ(w->getContactCount(), 0);
  b->setAwake(false);
  // Allowing sleep leaves the current state alone, while forbidding it wakes the body at once.
  b->setSleepingAllowed(true);
  EXPECT_FALSE(b->isAwake());
  b->setSleepingAllowed(false);
  EXPECT_TRUE(b->isAwake());
}

TEST(Body, ShouldCollideNeedsADynamicBody) {
  auto w = makeWorld();
  B2Body* s = body(*w, B2Body::b2_staticBody, 0, 0);
  B2Body* k = body(*w, B2Body::b2_kinematicBody, 0, 0);
  B2Body* d = body(*w, B2Body::b2_dynamicBody, 0, 0);
  // One dynamic body is enough, and it may be on either side of the call.
  EXPECT_FALSE(s->shouldCollide(k));
  EXPECT_TRUE(d->shouldCollide(k));
  EXPECT_TRUE(s->shouldCollide(d));
}

TEST(Body, SetActiveFalseEndsItsContacts) {
  auto w = makeWorld(0, 0);
  Recorder ra("a"), rb("b");
  B2Body* g = body(*w, B2Body::b2_staticBody, 0, 0, &ra);
  boxFixture(g, 1, 1, 0, 0.2, 0, &ra);
  B2Body* b = body(*w, B2Body::b2_dynamicBody, 0, -1.49, &rb);
  boxFixture(b, 0.5, 0.5, 1, 0.2, 0, &rb);
  steps(*w, 1);
  ASSERT_EQ(rb.contactCount, 1);
  // Deactivation ends the contacts immediately, without another step: the listener brings both
  // recorders back to 0, and only the static body's proxy is left.
  b->setActive(false);
  EXPECT_EQ(rb.contactCount, 0);
  EXPECT_EQ(ra.contactCount, 0);
  EXPECT_EQ(b->getContactList(), nullptr);
  EXPECT_EQ(w->getContactCount(), 0);
  EXPECT_EQ(w->getProxyCount(), 1);
}

TEST(Body, MassFromFixtures) {
  auto w = makeWorld();
  B2Body* b = body(*w, B2Body::b2_dynamicBody, 1, 2);
  // A 1 x 2 box of density 2: mass 4, inertia m (w^2 + h^2) / 12.
  boxFixture(b, 0.5, 1.0, 2.0);
  // The half sizes 0.5 and 1.0 give an area of 2, which times density 2 is 4. The inertia is taken
  // about the centre of mass, so the body's position at (1, 2) adds nothing.
  EXPECT_DOUBLE_EQ(b->getMass(), 4.0);
  EXPECT_DOUBLE_EQ(b->getInertia(), 4.0 * (1.0 + 4.0) / 12.0);
  EXPECT_DOUBLE_EQ(b->m_invI, 1.0 / b->getInertia());
  // A density-0 fixture changes nothing; destroying it still recomputes.
  B2Fixture* light = circleFixture(b, 3.0, 0.0);
  EXPECT_DOUBLE_EQ(b->getMass(), 4.0);
  b->DestroyFixture(light);
  // The fixture is still read after its destruction, so DestroyFixture must leave the object in
  // place with its links cleared.
  EXPECT_EQ(light->getNext(), nullptr);
  EXPECT_EQ(light->getBody(), nullptr);
  EXPECT_EQ(light->getShape(), nullptr);
  EXPECT_DOUBLE_EQ(b->getMass(), 4.0);
  b->setFixedRotation(true);
  // Fixed rotation stores zero for both inertia and its inverse, so torques have no effect on the
  // spin.
  EXPECT_EQ(b->getInertia(), 0.0);
  EXPECT_EQ(b->m_invI, 0.0);
  b->DestroyFixture(b->getFixtureList());
  // Losing the last fixture brings back the default mass of 1 instead of leaving the body with
  // none.
  EXPECT_EQ(b->getMass(), 1.0);
  EXPECT_EQ(b->m_invMass, 1.0);
  EXPECT_EQ(b->m_fixtureCount, 0);
}

TEST(Body, SetMassDataTakesInertiaAboutTheOrigin) {
  auto w = makeWorld();
  B2Body* b = body(*w, B2Body::b2_dynamicBody, 0, 0);
  B2MassData m;
  m.mass = 2.0;
  m.I = 5.0;
  m.center.set(1.0, 0.0);
  // The spin must be set before the mass data, because the velocity correction checked below is
  // computed from it when the centre moves.
  b->setAngularVelocity(1.0);
  b->setMassData(m);
  EXPECT_EQ(b->getMass(), 2.0);
  // The input inertia is about the body origin, and the part due to the offset centre is taken
  // off: 5 - 2 * 1 * 1 = 3.
  EXPECT_EQ(b->getInertia(), 5.0 - 2.0 * 1.0);
  B2MassData out;
  b->getMassData(out);
  // getMassData reports inertia about the centre of mass, not the origin. Passing this result
  // straight back to setMassData would take the offset off again and leave 3 - 2 = 1.
  EXPECT_EQ(out.I, 3.0);
  EXPECT_EQ(out.center.x, 1.0);
  // Moving the centre of a spinning body by (1, 0) adds (0, 1).
  EXPECT_EQ(b->getLinearVelocity().x, 0.0);
  EXPECT_EQ(b->getLinearVelocity().y, 1.0);
  EXPECT_EQ(b->getWorldCenter().x, 1.0);
  // A mass that is not positive is replaced by 1, and a zero inertia gives an inverse of 0 instead
  // of a division by zero.
  m.mass = -1.0;
  m.I = 0.0;
  b->setMassData(m);
  EXPECT_EQ(b->getMass(), 1.0);
  EXPECT_EQ(b->m_invI, 0.0);
  B2Body* s = body(*w, B2Body::b2_staticBody, 0, 0);
  s->setMassData(m);
  EXPECT_EQ(s->getMass(), 0.0);
}

TEST(Body, MotionAndConversions) {
  auto w = makeWorld(0, 0);
  box(*w, B2Body::b2_staticBody, 0, 0, 1, 1);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 5, 5, 0.5, 0.5);
  b->setAngle(0.5);
  b->setAwake(false);
  // setPosition keeps the angle and the sleep state but refreshes the proxies and looks for new
  // pairs right away, so no step is needed for the contact to exist.
  b->setPosition(B2Vec2(0, -1.49));
  EXPECT_EQ(b->getAngle(), 0.5);
  EXPECT_FALSE(b->isAwake());
  EXPECT_EQ(w->getContactCount(), 1);  // made at once
  // The fast form moves only the body. Its fixture box still describes the place near x = 0, so
  // collision pairs are out of date until the fixtures are synchronized.
  b->setPositionFast(B2Vec2(10, 10));
  EXPECT_LT(b->getFixtureList()->getAABB().upperBound.x, 2.0);  // proxy left behind
  B2Vec2 q(0.3, -0.2);
  B2Vec2 p = b->getWorldPoint(q);
  const B2Vec2& back = b->getLocalPoint(p);
  EXPECT_NEAR(back.x, q.x, 1e-12);
  EXPECT_NEAR(back.y, q.y, 1e-12);
  b->setLinearVelocity(B2Vec2(1, 2));
  b->setAngularVelocity(2.0);
  B2Vec2 vc = b->getLinearVelocityFromWorldPoint(b->getWorldCenter());
  EXPECT_EQ(vc.x, 1.0);
  EXPECT_EQ(vc.y, 2.0);
  B2Vec2 vp = b->getLinearVelocityFromWorldPoint(B2Vec2(b->getWorldCenter().x + 1, b->getWorldCenter().y));
  // A point one unit to the right of the centre gains spin times distance in y: 2 + 2 * 1 = 4.
  EXPECT_EQ(vp.y, 4.0);
  b->setAwake(false);
  b->applyImpulse(B2Vec2(2, 0), b->getWorldCenter());
  EXPECT_TRUE(b->isAwake());
  // Sleeping had already cleared the velocity, so only the impulse divided by the mass is left.
  // Applied at the centre, it causes no spin.
  EXPECT_EQ(b->getLinearVelocity().x, 0.0 + 2.0 / b->getMass());
  EXPECT_EQ(b->getAngularVelocity(), 0.0);
  // New bodies go to the front of the list, so the entry after b is the static box made before it.
  B2Body* s = w->getBodyList()->getNext();
  s->setLinearVelocity(B2Vec2(3, 3));
  s->applyForce(B2Vec2(3, 3), s->getWorldCenter());
  EXPECT_EQ(s->getLinearVelocity().x, 0.0);
  EXPECT_EQ(s->m_force.x, 0.0);
  s->getLinearVelocity().x = 4.0;  // writing through the vector does change it
  EXPECT_EQ(s->getLinearVelocity().x, 4.0);
}

TEST(Body, KeptRotationsServeOnlyTheirOwnAngle) {
  // A turning body keeps the rotations of its step's first and last angles;
  // a sweep starting at any other angle gets that angle's own.
  auto w = makeWorld(0, 0);
  B2Body* b = box(*w, B2Body::b2_dynamicBody, 0, 0, 1.0, 0.25);
  b->setAngularVelocity(3.0);
  steps(*w, 2);
  // Writing the angle directly makes the sweep start differ from both angles used by the last
  // step, so a rotation kept from that step would be the wrong one.
  b->m_sweep.a0 = 0.7;
  b->synchronizeFixtures();
  box2D::common::math::B2Transform start;
  start.R.set(0.7);
  // The box is centred on the body origin, so the centre c0 is also the position of the start
  // transform.
  start.position.set(b->m_sweep.c0.x, b->m_sweep.c0.y);
  B2AABB first, last, both;
  B2Fixture* f = b->getFixtureList();
  f->getShape()->computeAABB(first, start);
  f->getShape()->computeAABB(last, b->getTransform());
  both.combine(first, last);
  // The fixture box must enclose the shape at both the start and the end of the sweep. The
  // comparison is exact, so the start rotation has to come out the same as R.set(0.7).
  EXPECT_EQ(f->getAABB().lowerBound.x, both.lowerBound.x);
  EXPECT_EQ(f->getAABB().lowerBound.y, both.lowerBound.y);
  EXPECT_EQ(f->getAABB().upperBound.x, both.upperBound.x);
  EXPECT_EQ(f->getAABB().upperBound.y, both.upperBound.y);
}

TEST(Fixture, CopiesAndContactUpdates) {
  auto w = makeWorld(0, 0);
  B2PolygonShape shape;
  shape.setAsBox(1, 1);
  B2FixtureDef fd;
  fd.shape = &shape;
  B2Body* g = body(*w, B2Body::b2_staticBody, 0, 0);
  B2Fixture* fg = g->createFixture(fd);
  // Changing the shape and the definition after creation must not reach fg, because createFixture
  // copies both.
  shape.setAsBox(3, 3);
  fd.filter.maskBits = 0;
  EXPECT_EQ(static_cast<B2PolygonShape*>(fg->getShape())->getVertices()[0].x, -1.0);
  EXPECT_EQ(fg->getFilterData().maskBits, 0xFFFF);
  shape.setAsBox(0.5, 0.5);
  B2Body* b = body(*w, B2Body::b2_dynamicBody, 0, -1.49);
  B2Fixture* fb = b->createFixture(fd);
  // The small circle ends at y = -1.39, well short of the static box's top at -1, so it adds no
  // contact to the count.
  B2Fixture* other = circleFixture(b, 0.1);
  other->groupID = 3;
  steps(*w, 1);
  ASSERT_EQ(w->getContactCount(), 1);
  B2Contact* c = w->getContactList();
  fg->setSensor(true);
  // A contact is a sensor when at least one of its fixtures is, and setSensor updates existing
  // contacts at once.
  EXPECT_TRUE(c->isSensor());
  fb->setSensor(true);
  fg->setSensor(false);
  EXPECT_TRUE(c->isSensor());  // the other fixture is still a sensor
  fb->setFilterData(box2D::dynamics::B2FilterData());
  // New filter data only marks the contact; the pair is judged again at a later update.
  EXPECT_NE(c->m_flags & B2Contact::e_filterFlag, 0);
  B2MassData m;
  EXPECT_EQ(&fb->getMassData(m), &m);
}

TEST(Body, SplitAndMergeMoveFixturesBetweenBodies) {
  auto w = makeWorld(0, 0);
  B2Body* b = body(*w, B2Body::b2_dynamicBody, 0, 0);
  boxFixture(b, 0.5, 0.5);
  B2Fixture* right = circleFixture(b, 0.5);
  b->setAngularVelocity(1.0);
  // Fixtures for which the callback returns true move to the new body, which takes over the spin.
  B2Body* other = b->split([&](B2Fixture* f) { return f == right; });
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(b->m_fixtureCount, 1);
  EXPECT_EQ(other->m_fixtureCount, 1);
  EXPECT_EQ(right->getBody(), other);
  EXPECT_EQ(other->getAngularVelocity(), 1.0);
  b->merge(other);
  EXPECT_EQ(b->m_fixtureCount, 2);
  // Merging empties the other body but does not destroy it, so it can still be read here.
  EXPECT_EQ(other->m_fixtureCount, 0);
  EXPECT_EQ(other->getFixtureList(), nullptr);
  EXPECT_EQ(right->getBody(), b);
  // The total is the unit box's 1 plus the circle's pi * 0.5 * 0.5.
  EXPECT_DOUBLE_EQ(b->getMass(), 1.0 + 3.141592653589793 * 0.25);
}

// Fixture groups may be negative: -1000 takes the body's group, -1 collides with nothing, and -2
// marks a region, which refuses only groups -1 and 1 in the cases below.
struct FilterCase {
  int bodyA, fixtureA, bodyB, fixtureB;
  bool expected;
};

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, DecidesByGroups) {
  // Groups 0..3; 0 and 2 do not collide, the rest do. Row 3 is short.
  static const B2ContactFilter::CollisionMap map = {
      {true, true, false, true}, {true, true, true, true}, {false, true, true, true}, {true, true}};
  auto w = makeWorld();
  // The filter holds a pointer to the map and not a copy, which is why the map is static. The row
  // is the first fixture's group and the column the second's: 3 against 2 fails although row 2
  // allows 3.
  B2ContactFilter::s_collisionMap = &map;
  const FilterCase c = GetParam();
  B2BodyDef d;
  d.groupID = c.bodyA;
  B2Body* a = w->createBody(d);
  d.groupID = c.bodyB;
  B2Body* b = w->createBody(d);
  B2Fixture* fa = circleFixture(a, 1);
  B2Fixture* fb = circleFixture(b, 1);
  fa->groupID = c.fixtureA;
  fb->groupID = c.fixtureB;
  // Filter data plays no part.
  box2D::dynamics::B2FilterData none;
  none.maskBits = 0;
  fa->setFilterData(none);
  EXPECT_EQ(B2ContactFilter::b2_defaultFilter.shouldCollide(fa, fb), c.expected);
  // The map pointer is shared by the whole process, so it is replaced before the next test runs.
  useAllCollideMap();
}

INSTANTIATE_TEST_SUITE_P(Groups, Filter,
                         ::testing::Values(FilterCase{0, -1000, 1, 1, true},    // inherits 0; 0-1
                                           FilterCase{0, 2, 1, 0, false},       // own group 2; 2-0
                                           FilterCase{0, -1, 0, -2, false},     // -1 beats a region
                                           FilterCase{0, 0, 0, -1, false},      //
                                           FilterCase{1, -1000, 0, -2, false},  // terrain and region
                                           FilterCase{0, -2, 0, 1, false},      //
                                           FilterCase{0, -2, 0, -2, true},      // two regions
                                           FilterCase{0, -2, 0, 2, true},       // region with anything else
                                           FilterCase{0, 2, 0, -2, true},       //
                                           FilterCase{0, 3, 0, 2, false},       // past the end of row 3
                                           FilterCase{0, 1, 0, 99, false},      //
                                           FilterCase{0, 99, 0, 1, false},      // no row
                                           FilterCase{-1000, -1000, 0, 1, false}));

}  // namespace
