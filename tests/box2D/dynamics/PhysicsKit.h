/*
 * Builds worlds, bodies and fixtures from a few numbers and advances them with fixed settings, so
 * that tests state only what matters to them. A test starts with makeWorld, which also resets the
 * static collision map and pre-solve rule, then adds bodies through box or circle and runs steps.
 * The static state is shared between worlds, so a rule has to be installed after the last
 * makeWorld call. Recorder can be passed as the owner of a body or fixture to log the actors added
 * to and removed from it.
 */
#pragma once

// Small builders for world tests: bodies with one box or circle fixture, a
// collision map in which the default groups all collide, and a recording
// contact owner.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "box2D/collision/shapes/B2CircleShape.h"
#include "box2D/collision/shapes/B2EdgeShape.h"
#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2BodyDef.h"
#include "box2D/dynamics/B2ContactFilter.h"
#include "box2D/dynamics/B2ContactListener.h"
#include "box2D/dynamics/B2ContactOwner.h"
#include "box2D/dynamics/B2Fixture.h"
#include "box2D/dynamics/B2FixtureDef.h"
#include "box2D/dynamics/B2World.h"
#include "box2D/dynamics/contacts/B2Contact.h"

namespace kit {

using namespace box2D::dynamics;
using box2D::collision::B2AABB;
using box2D::collision::shapes::B2CircleShape;
using box2D::collision::shapes::B2EdgeShape;
using box2D::collision::shapes::B2PolygonShape;
using box2D::common::math::B2Vec2;
using contacts::B2Contact;

// The engine's settings: 0.01 s steps, 3 and 3 iterations.
constexpr double kDt = 0.01;
constexpr int kVel = 3;
constexpr int kPos = 3;

// Groups 0..5 all collide with each other.
inline void useAllCollideMap() {
  // The filter keeps only a pointer, so the map has to outlive every world; being a function
  // static, it is built once and lasts until the program exits.
  static const B2ContactFilter::CollisionMap map(6, std::vector<bool>(6, true));
  B2ContactFilter::s_collisionMap = &map;
}

inline std::unique_ptr<B2World> makeWorld(double gx = 0.0, double gy = 10.0, bool sleep = false) {
  useAllCollideMap();
  B2ContactListener::s_preSolveRule = nullptr;
  return std::make_unique<B2World>(B2Vec2(gx, gy), sleep);
}

inline B2Body* body(B2World& w, int32_t type, double x, double y, B2ContactOwner* owner = nullptr) {
  B2BodyDef bd;
  bd.type = type;
  bd.position.set(x, y);
  bd.userData = owner;
  // Bodies made here stay awake even in a world created with sleep on. A sleep test has to fill in
  // its own B2BodyDef.
  bd.allowSleep = false;
  return w.createBody(bd);
}

// hx and hy are half extents: 0.5 and 0.5 give a box of side 1.
inline B2Fixture* boxFixture(B2Body* b, double hx, double hy, double density = 1.0, double friction = 0.2,
                             double restitution = 0.0, B2ContactOwner* owner = nullptr, bool sensor = false) {
  B2PolygonShape shape;
  shape.setAsBox(hx, hy);
  B2FixtureDef fd;
  fd.shape = &shape;
  fd.density = density;
  fd.friction = friction;
  fd.restitution = restitution;
  fd.userData = owner;
  fd.isSensor = sensor;
  return b->createFixture(fd);
}

inline B2Fixture* circleFixture(B2Body* b, double r, double density = 1.0, double friction = 0.2,
                                double restitution = 0.0, B2ContactOwner* owner = nullptr, bool sensor = false) {
  B2CircleShape shape(r);
  B2FixtureDef fd;
  fd.shape = &shape;
  fd.density = density;
  fd.friction = friction;
  fd.restitution = restitution;
  fd.userData = owner;
  fd.isSensor = sensor;
  return b->createFixture(fd);
}

inline B2Body* box(B2World& w, int32_t type, double x, double y, double hx, double hy, double density = 1.0,
                   double friction = 0.2, double restitution = 0.0) {
  B2Body* b = body(w, type, x, y);
  boxFixture(b, hx, hy, density, friction, restitution);
  return b;
}

inline B2Body* circle(B2World& w, int32_t type, double x, double y, double r, double density = 1.0,
                      double friction = 0.2, double restitution = 0.0) {
  B2Body* b = body(w, type, x, y);
  circleFixture(b, r, density, friction, restitution);
  return b;
}

inline void steps(B2World& w, int n) {
  for (int i = 0; i < n; ++i) {
    w.step(kDt, kVel, kPos);
    // Forces a test applies beforehand therefore act during the first of the n steps only.
    w.clearForces();
  }
}

// Counts every contact in the world's list, touching or not; an empty list gives 0.
inline int listLength(const B2World& w) {
  int n = 0;
  for (B2Contact* c = w.getContactList(); c; c = c->getNext()) ++n;
  return n;
}

// Records the listener's calls to it and files contacts like an actor.
class Recorder : public B2ContactOwner {
 public:
  explicit Recorder(std::string name, Kind kind = e_actor) : B2ContactOwner(kind), name(std::move(name)) {}
  void addActor(B2ContactOwner* actor) override {
    // A repeated add leaves no trace in either the log or the members, so each actor is held at
    // most once.
    if (std::find(members.begin(), members.end(), actor) != members.end()) return;
    // The cast is unchecked: every actor passed in must itself be a Recorder.
    log.push_back("add:" + static_cast<Recorder*>(actor)->name);
    members.push_back(actor);
  }
  void removeActor(B2ContactOwner* actor) override {
    // Unlike an add, a removal is logged even when the actor is not a member; the erase then does
    // nothing.
    log.push_back("remove:" + static_cast<Recorder*>(actor)->name);
    std::erase(members, actor);
  }
  std::string name;
  std::vector<std::string> log;
  // Plain pointers that are not owned; the test keeps the actors alive.
  std::vector<B2ContactOwner*> members;
};

}  // namespace kit
