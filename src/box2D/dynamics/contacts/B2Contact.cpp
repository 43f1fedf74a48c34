/*
 * Keeps the state of one touching pair of fixtures: its manifold, its flags and the touching
 * counts of its bodies. reset() prepares a new or reused contact, and update() then recomputes the
 * manifold, carries impulses over from the previous one and tells the listener what changed. The
 * island searches read the flags and counts set here, and the contact solver reads the manifold
 * and writes its impulses back.
 */
#include "box2D/dynamics/contacts/B2Contact.h"

#include <utility>

#include "box2D/collision/shapes/B2Shape.h"
#include "box2D/common/B2Settings.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2ContactListener.h"
#include "box2D/dynamics/B2Fixture.h"

namespace box2D::dynamics::contacts {

// One input object serves all contacts and is overwritten by each computeTOI(), so two such calls
// must not overlap.
collision::B2TOIInput& B2Contact::s_input() {
  static collision::B2TOIInput input;
  return input;
}

void B2Contact::countTouching(int32_t change) {
  // The bodies whose lists hold the edges, which the edges name as each
  // other's other (a fixture moved to another body leaves its edges behind).
  if (B2Body* owner = m_nodeB.other) owner->m_touchingContactCount += change;
  if (B2Body* owner = m_nodeA.other) owner->m_touchingContactCount += change;
}

void B2Contact::reset(B2Fixture* fixtureA, B2Fixture* fixtureB) {
  m_flags = e_enabledFlag;
  m_keyed = false;
  // Called without fixtures, it leaves the manifold, links and edges as they were.
  if (!fixtureA || !fixtureB) {
    m_fixtureA = nullptr;
    m_fixtureB = nullptr;
    return;
  }
  if (fixtureA->isSensor() || fixtureB->isSensor()) m_flags |= e_sensorFlag;
  B2Body* bodyA = fixtureA->getBody();
  B2Body* bodyB = fixtureB->getBody();
  // Impact times are wanted where a body is not dynamic or is a bullet; two ordinary dynamic
  // bodies go without.
  if (bodyA->getType() != B2Body::b2_dynamicBody || bodyA->isBullet() || bodyB->getType() != B2Body::b2_dynamicBody ||
      bodyB->isBullet())
    m_flags |= e_continuousFlag;
  m_fixtureA = fixtureA;
  m_fixtureB = fixtureB;
  m_manifold->m_pointCount = 0;
  m_prev = nullptr;
  m_next = nullptr;
  m_nodeA = B2ContactEdge();
  m_nodeB = B2ContactEdge();
}

void B2Contact::update(B2ContactListener* listener) {
  // The last result becomes the old manifold and evaluate() fills the other, so both are at hand
  // for matching points.
  std::swap(m_manifold, m_oldManifold);
  // Disabling a contact, for instance from preSolve(), lasts only until the next update.
  m_flags |= e_enabledFlag;
  bool touching = false;
  const bool wasTouching = (m_flags & e_touchingFlag) == e_touchingFlag;
  B2Body* bodyA = m_fixtureA->m_body;
  B2Body* bodyB = m_fixtureB->m_body;
  const bool aabbOverlap = m_fixtureA->m_aabb.testOverlap(m_fixtureB->m_aabb);
  if ((m_flags & e_sensorFlag) != 0) {
    if (aabbOverlap) {
      touching = collision::shapes::B2Shape::testOverlap(*m_fixtureA->getShape(), bodyA->getTransform(),
                                                         *m_fixtureB->getShape(), bodyB->getTransform());
    }
    // Without points a sensor reports touching but gives the solver nothing to push on.
    m_manifold->m_pointCount = 0;
  } else {
    if (bodyA->getType() != B2Body::b2_dynamicBody || bodyA->isBullet() || bodyB->getType() != B2Body::b2_dynamicBody ||
        bodyB->isBullet())
      m_flags |= e_continuousFlag;
    else m_flags &= ~e_continuousFlag;
    if (aabbOverlap) {
      evaluate();
      touching = m_manifold->m_pointCount > 0;
      for (int32_t i = 0; i < m_manifold->m_pointCount; ++i) {
        collision::B2ManifoldPoint& mp2 = m_manifold->m_points[static_cast<size_t>(i)];
        // A point with the same id as an old one inherits its impulses for warm starting; a new
        // point starts from zero. If old ids are 5 and 8 and new ones 8 and 9, only 8 inherits.
        mp2.m_normalImpulse = 0.0;
        mp2.m_tangentImpulse = 0.0;
        const int32_t id2 = mp2.m_id.get_key();
        for (int32_t j = 0; j < m_oldManifold->m_pointCount; ++j) {
          const collision::B2ManifoldPoint& mp1 = m_oldManifold->m_points[static_cast<size_t>(j)];
          if (mp1.m_id.get_key() == id2) {
            mp2.m_normalImpulse = mp1.m_normalImpulse;
            mp2.m_tangentImpulse = mp1.m_tangentImpulse;
            break;
          }
        }
      }
    } else {
      m_manifold->m_pointCount = 0;
    }
    // Gaining or losing a touch wakes both bodies; sensors do not come here and wake nobody.
    if (touching != wasTouching) {
      bodyA->setAwake(true);
      bodyB->setAwake(true);
    }
  }
  if (touching) m_flags |= e_touchingFlag;
  else m_flags &= ~e_touchingFlag;
  // Flag and counts are brought up to date before the listener is called, so it sees the new
  // state.
  if (touching != wasTouching) countTouching(touching ? 1 : -1);
  if (!wasTouching && touching) listener->beginContact(this);
  if (wasTouching && !touching) listener->endContact(this);
  if ((m_flags & e_sensorFlag) == 0) listener->preSolve(this, m_oldManifold);
}

double B2Contact::computeTOI(common::math::B2Sweep& sweepA, common::math::B2Sweep& sweepB) {
  collision::B2TOIInput& input = s_input();
  input.proxyA.set(*m_fixtureA->getShape());
  input.proxyB.set(*m_fixtureB->getShape());
  // The shared input keeps pointers to the caller's sweeps, which are good only during this call.
  input.sweepA = &sweepA;
  input.sweepB = &sweepB;
  input.tolerance = common::B2Settings::b2_linearSlop;
  return collision::B2TimeOfImpact::timeOfImpact(input);
}

void B2Contact::getWorldManifold(collision::B2WorldManifold& worldManifold) const {
  B2Body* bodyA = m_fixtureA->getBody();
  B2Body* bodyB = m_fixtureB->getBody();
  worldManifold.initialize(*m_manifold, bodyA->getTransform(), m_fixtureA->getShape()->m_radius, bodyB->getTransform(),
                           m_fixtureB->getShape()->m_radius);
}

}  // namespace box2D::dynamics::contacts
