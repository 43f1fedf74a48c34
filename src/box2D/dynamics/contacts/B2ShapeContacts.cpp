/*
 * Connects three shape pairings to their colliders: two circles, two polygons, and a polygon with
 * a circle. Each create() takes a contact from the matching store in B2ContactStores, reset()
 * hands the fixtures to the base class, and evaluate() passes the manifold, both shapes and their
 * bodies' transforms to B2Collision. The fixtures have to be in place before evaluate(), which
 * follows their pointers without a check.
 */
#include "box2D/dynamics/contacts/B2ShapeContacts.h"

#include "box2D/collision/B2Collision.h"
#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/common/B2Settings.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/contacts/B2ContactStores.h"

namespace box2D::dynamics::contacts {

using collision::B2Collision;
using collision::shapes::B2CircleShape;
using collision::shapes::B2PolygonShape;
using collision::shapes::B2Shape;

B2Contact* B2CircleContact::create(void* stores) { return static_cast<B2ContactStores*>(stores)->circles.make(); }
void B2CircleContact::destroy(B2Contact*, void*) {}
void B2CircleContact::reset(B2Fixture* fixtureA, B2Fixture* fixtureB) { B2Contact::reset(fixtureA, fixtureB); }
// The casts are unchecked, so both fixtures must hold circles.
void B2CircleContact::evaluate() {
  B2Collision::collideCircles(*m_manifold, static_cast<const B2CircleShape&>(*m_fixtureA->getShape()),
                              m_fixtureA->getBody()->m_xf, static_cast<const B2CircleShape&>(*m_fixtureB->getShape()),
                              m_fixtureB->getBody()->m_xf);
}

B2Contact* B2PolygonContact::create(void* stores) { return static_cast<B2ContactStores*>(stores)->polygons.make(); }
void B2PolygonContact::destroy(B2Contact*, void*) {}
void B2PolygonContact::reset(B2Fixture* fixtureA, B2Fixture* fixtureB) { B2Contact::reset(fixtureA, fixtureB); }
// Both fixtures must hold polygons, for the same reason.
void B2PolygonContact::evaluate() {
  B2Collision::collidePolygons(*m_manifold, static_cast<const B2PolygonShape&>(*m_fixtureA->getShape()),
                               m_fixtureA->getBody()->m_xf, static_cast<const B2PolygonShape&>(*m_fixtureB->getShape()),
                               m_fixtureB->getBody()->m_xf);
}

B2Contact* B2PolyAndCircleContact::create(void* stores) {
  return static_cast<B2ContactStores*>(stores)->polygonsAndCircles.make();
}
void B2PolyAndCircleContact::destroy(B2Contact*, void*) {}
// Nothing is swapped here, so the polygon has to come first. Neither fixture may be null, since
// the asserts read both types.
void B2PolyAndCircleContact::reset(B2Fixture* fixtureA, B2Fixture* fixtureB) {
  B2Contact::reset(fixtureA, fixtureB);
  common::B2Settings::b2Assert(fixtureA->getType() == B2Shape::e_polygonShape);
  common::B2Settings::b2Assert(fixtureB->getType() == B2Shape::e_circleShape);
}
// Relies on the order asserted in reset(): the first shape is cast to a polygon and the second to
// a circle.
void B2PolyAndCircleContact::evaluate() {
  B2Collision::collidePolygonAndCircle(
      *m_manifold, static_cast<const B2PolygonShape&>(*m_fixtureA->getShape()), m_fixtureA->getBody()->m_xf,
      static_cast<const B2CircleShape&>(*m_fixtureB->getShape()), m_fixtureB->getBody()->m_xf);
}

}  // namespace box2D::dynamics::contacts
