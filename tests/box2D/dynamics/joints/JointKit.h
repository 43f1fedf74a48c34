/*
 * Gives each test a small scene to work on. makeWorld comes first, since it also sets the
 * collision map that all worlds share. Bodies are then added to that world, make ties them with a
 * joint, and the test either runs steps or feeds a stepRecord to the joint's solver methods.
 * Bodies and joints come back as raw pointers tied to the world that made them, so the world's
 * unique_ptr has to outlive their use.
 */
#pragma once

// Builders for joint tests: worlds at the engine's step settings, bodies with
// one box or circle fixture of known mass, and a step loop.

#include <cmath>
#include <memory>
#include <vector>

#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2BodyDef.h"
#include "box2D/dynamics/B2ContactFilter.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2FixtureDef.h"
#include "box2D/dynamics/B2World.h"
#include "box2D/dynamics/joints/B2DistanceJoint.h"
#include "box2D/dynamics/joints/B2FrictionJoint.h"
#include "box2D/dynamics/joints/B2GearJoint.h"
#include "box2D/dynamics/joints/B2Jacobian.h"
#include "box2D/dynamics/joints/B2Joint.h"
#include "box2D/dynamics/joints/B2LineJoint.h"
#include "box2D/dynamics/joints/B2MouseJoint.h"
#include "box2D/dynamics/joints/B2PrismaticJoint.h"
#include "box2D/dynamics/joints/B2PulleyJoint.h"
#include "box2D/dynamics/joints/B2RevoluteJoint.h"
#include "box2D/dynamics/joints/B2WeldJoint.h"

namespace jkit {

using namespace box2D::dynamics;
using namespace box2D::dynamics::joints;
using box2D::collision::shapes::B2CircleShape;
using box2D::collision::shapes::B2PolygonShape;
using box2D::common::math::B2Vec2;

constexpr double kDt = 0.01;
constexpr int kVel = 3;
constexpr int kPos = 3;
constexpr double kPi = 3.141592653589793;
constexpr double kLinearSlop = 0.005;
// This is pi / 90, or 2 degrees, about 0.0349 radians.
constexpr double kAngularSlop = kPi * 0.011111111111111112;

// solid: every default group collides with every other; otherwise no
// fixtures collide, so only the joints act.
inline std::unique_ptr<B2World> makeWorld(double gx = 0.0, double gy = 10.0, bool solid = false) {
  // Static because only a pointer to the map is stored below, and it must stay valid after this
  // function returns.
  static const B2ContactFilter::CollisionMap all(6, std::vector<bool>(6, true));
  static const B2ContactFilter::CollisionMap none(6, std::vector<bool>(6, false));
  B2ContactFilter::s_collisionMap = solid ? &all : &none;
  return std::make_unique<B2World>(B2Vec2(gx, gy), false);
}

inline B2Body* body(B2World& w, int32_t type, double x, double y, double angle = 0.0) {
  B2BodyDef bd;
  bd.type = type;
  bd.position.set(x, y);
  bd.angle = angle;
  // Keeps steps from putting the body to sleep, though a test can still do so with
  // setAwake(false).
  bd.allowSleep = false;
  return w.createBody(bd);
}

// hx and hy are half extents, so 0.5 and 0.5 at density 1 give a unit square of mass 1.
inline B2Body* box(B2World& w, int32_t type, double x, double y, double hx, double hy, double density = 1.0) {
  B2Body* b = body(w, type, x, y);
  B2PolygonShape shape;
  shape.setAsBox(hx, hy);
  B2FixtureDef fd;
  fd.shape = &shape;
  fd.density = density;
  fd.friction = 0.3;
  b->createFixture(fd);
  return b;
}

inline B2Body* disc(B2World& w, int32_t type, double x, double y, double r, double density = 1.0) {
  B2Body* b = body(w, type, x, y);
  B2CircleShape shape(r);
  B2FixtureDef fd;
  fd.shape = &shape;
  fd.density = density;
  fd.friction = 0.3;
  b->createFixture(fd);
  return b;
}

inline B2Body* ground(B2World& w) { return body(w, B2Body::b2_staticBody, 0.0, 0.0); }

inline void steps(B2World& w, int n) {
  for (int i = 0; i < n; ++i) {
    w.step(kDt, kVel, kPos);
    // Box2D keeps applied forces until they are cleared, so without this they would act again in
    // the next step.
    w.clearForces();
  }
}

inline double dist(const B2Vec2& a, const B2Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

inline bool finite(const B2Body* b) {
  return std::isfinite(b->m_sweep.c.x) && std::isfinite(b->m_sweep.c.y) && std::isfinite(b->m_sweep.a) &&
         std::isfinite(b->m_linearVelocity.x) && std::isfinite(b->m_linearVelocity.y) &&
         std::isfinite(b->m_angularVelocity);
}

template <class J>
J* make(B2World& w, const B2JointDef& def) {
  // The cast is unchecked: J must be the joint class that def's type selects.
  return static_cast<J*>(w.createJoint(def));
}

// A step record as the world fills it.
inline B2TimeStep stepRecord(double dtRatio = 1.0, bool warm = true) {
  B2TimeStep s;
  s.dt = kDt;
  s.inv_dt = 1.0 / kDt;
  // Scales the impulses kept from the last step: 1 means equal step lengths, 0 a world's first
  // step.
  s.dtRatio = dtRatio;
  s.velocityIterations = kVel;
  s.positionIterations = kPos;
  s.warmStarting = warm;
  return s;
}

}  // namespace jkit
