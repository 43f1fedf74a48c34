/*
 * Answers spatial queries and ray casts, and draws the world for debugging. A query stores
 * pointers to its arguments in the world's callback object for that kind and passes it to the
 * broad phase, which calls back with candidate proxies; the callback turns a proxy into its
 * fixture, tests it more closely where the kind calls for it, and asks the user's function whether
 * to go on. Ray casts use a local wrapper instead, and the fraction it returns limits the rest of
 * the cast. Debug drawing walks the world's lists and sends primitives to the debug drawer, one
 * layer for each flag set.
 */
#include "box2D/dynamics/B2World.h"

#include "box2D/collision/B2RayCastOutput.h"
#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2EdgeShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/common/B2Settings.h"
#include "box2D/common/math/B2Math.h"
#include "box2D/dynamics/B2DebugDraw.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/contacts/B2Contact.h"
#include "box2D/dynamics/controllers/B2Controller.h"
#include "box2D/dynamics/joints/B2Joint.h"

namespace box2D::dynamics {

using common::math::B2Math;

// Makes no test of the shape itself, so a fixture can be reported because its broad-phase box
// overlaps although its outline does not.
bool AABBQueryCallback::queryCallback(collision::B2DynamicTreeNode* proxy) {
  auto* fixture = static_cast<B2Fixture*>(broadPhase->getUserData(proxy));
  return (*callbackMethod)(fixture);
}

bool PointQueryCallback::queryCallback(collision::B2DynamicTreeNode* proxy) {
  auto* fixture = static_cast<B2Fixture*>(broadPhase->getUserData(proxy));
  if (fixture->testPoint(*p)) return (*callbackMethod)(fixture);
  // A miss must return true; false would end the query before the remaining candidates were seen.
  return true;
}

bool ShapeQueryCallback::queryCallback(collision::B2DynamicTreeNode* proxy) {
  auto* fixture = static_cast<B2Fixture*>(broadPhase->getUserData(proxy));
  if (collision::shapes::B2Shape::testOverlap(*shape, *transform, *fixture->getShape(),
                                              fixture->getBody()->getTransform()))
    return (*callbackMethod)(fixture);
  return true;
}

// The callback object is shared by all queries of this kind and keeps pointers, not copies, so its
// contents belong to one query at a time and the arguments must outlive the call.
void B2World::queryAABB(const B2QueryFixtureCallback& callback, const B2AABB& aabb) {
  aabbQueryCallback.broadPhase = m_contactManager.m_broadPhase;
  aabbQueryCallback.callbackMethod = &callback;
  m_contactManager.m_broadPhase->query(aabbQueryCallback, aabb);
}

void B2World::queryPoint(const B2QueryFixtureCallback& callback, const B2Vec2& p) {
  pointQueryCallback.broadPhase = m_contactManager.m_broadPhase;
  pointQueryCallback.callbackMethod = &callback;
  pointQueryCallback.p = &p;
  B2AABB aabb;
  // The broad phase needs a box, so the point is widened by the slop on each side: with slop s,
  // (2, 3) searches from (2-s, 3-s) to (2+s, 3+s). The exact test uses the point itself, so the
  // margin adds candidates, not results.
  aabb.lowerBound.set(p.x - common::B2Settings::b2_linearSlop, p.y - common::B2Settings::b2_linearSlop);
  aabb.upperBound.set(p.x + common::B2Settings::b2_linearSlop, p.y + common::B2Settings::b2_linearSlop);
  m_contactManager.m_broadPhase->query(pointQueryCallback, aabb);
}

void B2World::queryShape(const B2QueryFixtureCallback& callback, const B2Shape& shape, const B2Transform* transform) {
  shapeQueryCallback.broadPhase = m_contactManager.m_broadPhase;
  shapeQueryCallback.callbackMethod = &callback;
  // Declared outside the branch because the callback object points to it until the query ends.
  B2Transform identity;
  if (!transform) {
    identity.setIdentity();
    transform = &identity;
  }
  shapeQueryCallback.transform = transform;
  B2AABB aabb;
  shape.computeAABB(aabb, *transform);
  shapeQueryCallback.shape = &shape;
  m_contactManager.m_broadPhase->query(shapeQueryCallback, aabb);
  // The identity lives on this frame only.
  if (transform == &identity) shapeQueryCallback.transform = nullptr;
}

// Reports hits as the broad phase finds them. The point and normal given to the callback are
// references to locals here, so a callback that wants to keep them must copy them.
void B2World::rayCast(const B2RayCastFixtureCallback& callback, const B2Vec2& point1, const B2Vec2& point2) {
  collision::IBroadPhase* broadPhase = m_contactManager.m_broadPhase;
  collision::B2RayCastOutput output;
  auto wrapper = [&](const collision::B2RayCastInput& input, collision::B2DynamicTreeNode* proxy) -> double {
    auto* fixture = static_cast<B2Fixture*>(broadPhase->getUserData(proxy));
    if (fixture->rayCast(output, input)) {
      const double fraction = output.fraction;
      // Interpolates along the segment: from (0, 0) to (10, 0), a fraction of 0.25 gives 0.75 * 0
      // + 0.25 * 10, the point (2.5, 0).
      B2Vec2 point((1.0 - fraction) * point1.x + fraction * point2.x,
                   (1.0 - fraction) * point1.y + fraction * point2.y);
      return callback(fixture, point, output.normal, fraction);
    }
    // Returning the current limit on a miss leaves the length of the cast unchanged.
    return input.maxFraction;
  };
  collision::B2RayCastInput input(point1, point2);
  broadPhase->rayCast(wrapper, input);
}

std::vector<B2Fixture*> B2World::rayCastAll(const B2Vec2& point1, const B2Vec2& point2) {
  std::vector<B2Fixture*> result;
  rayCast(
      [&](B2Fixture* fixture, const B2Vec2&, const B2Vec2&, double) {
        result.push_back(fixture);
        // A fraction of 1 keeps the full segment, so a near hit does not hide those behind it. The
        // result is in the order of discovery and is not sorted by distance.
        return 1.0;
      },
      point1, point2);
  return result;
}

// Finds the nearest hit, or null if there is none. Each hit shortens the cast to itself: after one
// at 0.8, only something nearer can still be reported, so a later hit at 0.3 replaces it and the
// last one stored is the closest.
B2Fixture* B2World::rayCastOne(const B2Vec2& point1, const B2Vec2& point2) {
  B2Fixture* result = nullptr;
  rayCast(
      [&](B2Fixture* fixture, const B2Vec2&, const B2Vec2&, double fraction) {
        result = fixture;
        return fraction;
      },
      point1, point2);
  return result;
}

// --- debug drawing ---

void B2World::drawDebugData() {
  if (!m_debugDraw) return;
  // The sprite is emptied before the flags are read, so the drawing from the previous call goes
  // away even when no layer is switched on.
  m_debugDraw->m_sprite->clear();
  const int32_t flags = m_debugDraw->getFlags();
  common::B2Color color(0, 0, 0);
  if ((flags & B2DebugDraw::e_shapeBit) != 0) {
    for (B2Body* b = m_bodyList; b; b = b->m_next) {
      const B2Transform& xf = b->m_xf;
      for (B2Fixture* f = b->getFixtureList(); f; f = f->m_next) {
        // The order decides which state shows: inactive wins over body type, and type over sleep.
        // A sleeping static body therefore gets the static colour, and only dynamic bodies show
        // the sleeping one.
        if (!b->isActive()) color.set(0.5, 0.5, 0.3);
        else if (b->getType() == B2Body::b2_staticBody) color.set(0.5, 0.9, 0.5);
        else if (b->getType() == B2Body::b2_kinematicBody) color.set(0.5, 0.5, 0.9);
        else if (!b->isAwake()) color.set(0.6, 0.6, 0.6);
        else color.set(0.9, 0.7, 0.7);
        drawShape(*f->getShape(), xf, color);
      }
    }
  }
  if ((flags & B2DebugDraw::e_jointBit) != 0) {
    for (joints::B2Joint* j = m_jointList; j; j = j->getNext()) drawJoint(j);
  }
  if ((flags & B2DebugDraw::e_controllerBit) != 0) {
    for (controllers::B2Controller* c = m_controllerList; c; c = c->getNext()) c->draw(*m_debugDraw);
  }
  if ((flags & B2DebugDraw::e_pairBit) != 0) {
    color.set(0.3, 0.9, 0.9);
    for (contacts::B2Contact* contact = m_contactList; contact; contact = contact->getNext()) {
      // Joins the centres of the two fixtures' boxes for each contact in the list, without asking
      // whether the shapes touch.
      B2Vec2 cA = contact->getFixtureA()->getAABB().getCenter();
      B2Vec2 cB = contact->getFixtureB()->getAABB().getCenter();
      m_debugDraw->drawSegment(cA, cB, color);
    }
  }
  if ((flags & B2DebugDraw::e_aabbBit) != 0) {
    collision::IBroadPhase& bp = *m_contactManager.m_broadPhase;
    std::vector<B2Vec2> vs(4);
    for (B2Body* b = m_bodyList; b; b = b->getNext()) {
      // Fixtures of inactive bodies have no proxy, and so no fat box to look up.
      if (!b->isActive()) continue;
      for (B2Fixture* f = b->getFixtureList(); f; f = f->getNext()) {
        const B2AABB& aabb = bp.getFatAABB(f->m_proxy);
        // The corners go round the box in order, so the polygon's edges do not cross.
        vs[0].set(aabb.lowerBound.x, aabb.lowerBound.y);
        vs[1].set(aabb.upperBound.x, aabb.lowerBound.y);
        vs[2].set(aabb.upperBound.x, aabb.upperBound.y);
        vs[3].set(aabb.lowerBound.x, aabb.upperBound.y);
        m_debugDraw->drawPolygon(vs, 4, color);
      }
    }
  }
  if ((flags & B2DebugDraw::e_centerOfMassBit) != 0) {
    for (B2Body* b = m_bodyList; b; b = b->m_next) {
      // The body's rotation is combined with its centre of mass in a scratch transform, because
      // m_xf.position is the body's origin and must not be changed for drawing.
      s_xf.R.setM(b->m_xf.R);
      s_xf.position.setV(b->getWorldCenter());
      m_debugDraw->drawTransform(s_xf);
    }
  }
}

void B2World::drawJoint(joints::B2Joint* joint) {
  B2Body* b1 = joint->getBodyA();
  B2Body* b2 = joint->getBodyB();
  const B2Vec2& x1 = b1->m_xf.position;
  const B2Vec2& x2 = b2->m_xf.position;
  B2Vec2 p1 = joint->getAnchorA();
  B2Vec2 p2 = joint->getAnchorB();
  const common::B2Color& color = s_jointColor;
  switch (joint->m_type) {
    case joints::B2Joint::e_distanceJoint:
    case joints::B2Joint::e_mouseJoint: m_debugDraw->drawSegment(p1, p2, color); break;
    case joints::B2Joint::e_pulleyJoint: {
      B2Vec2 s1 = joint->getGroundAnchorA();
      B2Vec2 s2 = joint->getGroundAnchorB();
      m_debugDraw->drawSegment(s1, p1, color);
      m_debugDraw->drawSegment(s2, p2, color);
      m_debugDraw->drawSegment(s1, s2, color);
      break;
    }
    default:
      // The ground body gets no line to its anchor. A joint between the ground and a crate draws
      // two segments: anchor to anchor, and the crate's position to its own anchor.
      if (b1 != m_groundBody) m_debugDraw->drawSegment(x1, p1, color);
      m_debugDraw->drawSegment(p1, p2, color);
      if (b2 != m_groundBody) m_debugDraw->drawSegment(x2, p2, color);
  }
}

// The type tag alone selects the cast, which is unchecked, so m_type must match the real class.
// Shape points are local to the body and go through xf to reach world space.
void B2World::drawShape(const B2Shape& shape, const B2Transform& xf, const common::B2Color& color) {
  switch (shape.m_type) {
    case B2Shape::e_circleShape: {
      const auto& circle = static_cast<const collision::shapes::B2CircleShape&>(shape);
      B2Vec2 center = B2Math::mulX(xf, circle.m_p);
      // The rotation's first column is the body's x axis in world space, which lets the drawer
      // show how far the circle has turned.
      m_debugDraw->drawSolidCircle(center, circle.m_radius, xf.R.col1, color);
      break;
    }
    case B2Shape::e_polygonShape: {
      const auto& poly = static_cast<const collision::shapes::B2PolygonShape&>(shape);
      const int32_t vertexCount = poly.getVertexCount();
      std::vector<B2Vec2> vertices(static_cast<size_t>(vertexCount));
      for (int32_t i = 0; i < vertexCount; ++i)
        vertices[static_cast<size_t>(i)] = B2Math::mulX(xf, poly.getVertices()[static_cast<size_t>(i)]);
      m_debugDraw->drawSolidPolygon(vertices, vertexCount, color);
      break;
    }
    case B2Shape::e_edgeShape: {
      const auto& edge = static_cast<const collision::shapes::B2EdgeShape&>(shape);
      m_debugDraw->drawSegment(B2Math::mulX(xf, edge.getVertex1()), B2Math::mulX(xf, edge.getVertex2()), color);
      break;
    }
    // Shapes of other types are left undrawn.
    default: break;
  }
}

}  // namespace box2D::dynamics
