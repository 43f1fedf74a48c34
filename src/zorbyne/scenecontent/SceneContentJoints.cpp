// Joints between the bodies of a scene. Every anchor is computed on copies of the
// bodies' centre vectors, so making a joint never moves a body's mass centre.
#include "zorbyne/scenecontent/SceneContent.h"

#include <algorithm>

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2World.h"
#include "box2D/dynamics/joints/B2DistanceJointDef.h"
#include "box2D/dynamics/joints/B2Joint.h"
#include "box2D/dynamics/joints/B2LineJointDef.h"
#include "box2D/dynamics/joints/B2RevoluteJointDef.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/Scene.h"
#include "zorbyne/models/scene/Placements.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne {

namespace b2 = box2D::dynamics;
using b2::joints::B2Joint;
using box2D::common::math::B2Vec2;

namespace {
// A static body of an actor anchors at the actor's middle; any other at its mass centre.
B2Vec2 anchorOf(b2::B2Body* body) {
  // Type 0 is Box2D's static body. Its mass centre says nothing useful about the actor's extent,
  // so half the physics width and height is taken as a point local to the body, then turned into
  // world space with the body's rotation.
  if (body->getType() == 0) {
    if (auto* a = dynamic_cast<models::Actor*>(body->getUserData())) {
      B2Vec2 local(a->getPhysicsWidth() * 0.5, a->getPhysicsHeight() * 0.5);
      return body->getWorldPoint(local);
    }
  }
  B2Vec2 centre = body->getLocalCenter();
  return body->getWorldPoint(centre);
}
}  // namespace

// A plain find, so asking for an unknown id gives null and leaves no empty entry behind in the
// table.
B2Joint* SceneContent::getJoint(std::int32_t id) {
  auto it = joints.find(id);
  return it == joints.end() ? nullptr : it->second;
}

// Unfiles the joint, then lets the world destroy it. The order matters because the ID is read from
// the joint itself, which must not be touched after the world has freed it.
void SceneContent::destroyJoint(B2Joint* joint) {
  if (!joint) return;
  auto it = joints.find(joint->ID);
  // Filing under a used id replaces the table entry, so the id may now belong to another joint;
  // that entry has to stay.
  if (it != joints.end() && it->second == joint) joints.erase(it);
  if (world) world->destroyJoint(joint);
}

namespace {
// Gives the joint its ID and stores it under that same number. An id of -1 asks for the next free
// one, which the caller works out before the joint is in the table; any other id is used as given
// and takes over an entry already there. A null joint is ignored.
void file(std::map<std::int32_t, B2Joint*>& table, B2Joint* j, std::int32_t id, std::int32_t next) {
  if (!j) return;
  j->ID = id == -1 ? next : id;
  table[j->ID] = j;
}
}  // namespace

// Both anchors are world points taken from where the bodies stand now, and the definition takes
// its rest length from their distance. Bodies must therefore be in place before the joint is made.
B2Joint* SceneContent::createStickJoint(b2::B2Body* one, b2::B2Body* two, std::int32_t id, bool collide, double damping,
                                        double frequency) {
  if (!world || !one || !two) return nullptr;
  b2::joints::B2DistanceJointDef def;
  def.initialize(one, two, anchorOf(one), anchorOf(two));
  def.collideConnected = collide;
  def.dampingRatio = damping;
  def.frequencyHz = frequency;
  B2Joint* j = world->createJoint(def);
  file(joints, j, id, nextJointID());
  return j;
}

B2Joint* SceneContent::createHingeJoint(b2::B2Body* one, b2::B2Body* two, const double* pointPx, std::int32_t id,
                                        bool collide, bool limit, bool motor, double lower, double upper, double torque,
                                        double speed) {
  if (!world || !one) return nullptr;
  // Without a second body the hinge is pinned to the world's ground body.
  if (!two) two = world->getGroundBody();
  // The mass centre is already in physics units; a given point is in pixels.
  B2Vec2 local = pointPx ? B2Vec2(pointPx[0] / EngineStatics::physicsScale, pointPx[1] / EngineStatics::physicsScale)
                         : B2Vec2(one->getLocalCenter());
  b2::joints::B2RevoluteJointDef def;
  def.bodyA = one;
  def.bodyB = two;
  def.localAnchorA = local;
  // One world point is expressed in both bodies' own frames, so the two anchors coincide from the
  // start and the solver has nothing to pull together.
  B2Vec2 worldPoint = one->getWorldPoint(local);
  def.localAnchorB = B2Vec2(two->getLocalPoint(worldPoint));
  def.collideConnected = collide;
  def.enableLimit = limit;
  def.enableMotor = motor;
  // Angles go in unscaled, unlike the limits of a sliding joint, which are lengths in pixels.
  def.lowerAngle = lower;
  def.upperAngle = upper;
  def.maxMotorTorque = torque;
  def.motorSpeed = speed;
  B2Joint* j = world->createJoint(def);
  file(joints, j, id, nextJointID());
  return j;
}

B2Joint* SceneContent::createSlidingJoint(b2::B2Body* one, b2::B2Body* two, const double* axisIn, std::int32_t id,
                                          bool collide, bool limit, bool motor, double lower, double upper,
                                          double force, double speed) {
  if (!world || !one) return nullptr;
  if (!two) two = world->getGroundBody();
  B2Vec2 axis = axisIn ? B2Vec2(axisIn[0], axisIn[1]) : B2Vec2(1, 0);
  // The limits are distances along the axis, so it has to be of unit length: (3, 4) becomes (0.6,
  // 0.8).
  axis.normalize();
  b2::joints::B2LineJointDef def;
  def.initialize(one, two, anchorOf(one), axis);
  const double scale = EngineStatics::physicsScale;
  def.collideConnected = collide;
  def.enableLimit = limit;
  def.enableMotor = motor;
  // Limits and motor speed are pixel lengths and are divided by the scale; with a scale of 10, an
  // upper limit of 50 becomes 5. The force is passed on as it is.
  def.lowerTranslation = lower / scale;
  def.upperTranslation = upper / scale;
  def.maxMotorForce = force;
  def.motorSpeed = speed / scale;
  B2Joint* j = world->createJoint(def);
  file(joints, j, id, nextJointID());
  return j;
}

B2Joint* SceneContent::createCustomStickJoint(b2::B2Body* one, double x1, double y1, b2::B2Body* two, double x2,
                                              double y2) {
  if (!world || !one || !two) return nullptr;
  const double scale = EngineStatics::physicsScale;
  // Each point is local to its own body and in pixels, so it is scaled first and then carried to
  // world space, where the definition expects its anchors.
  B2Vec2 p1 = one->getWorldPoint(B2Vec2(x1 / scale, y1 / scale));
  B2Vec2 p2 = two->getWorldPoint(B2Vec2(x2 / scale, y2 / scale));
  b2::joints::B2DistanceJointDef def;
  def.initialize(one, two, p1, p2);
  B2Joint* j = world->createJoint(def);
  file(joints, j, -1, nextJointID());
  return j;
}

// Always files under a fresh number, overwriting whatever ID the joint carried before.
void SceneContent::addJoint(B2Joint* joint) { file(joints, joint, -1, nextJointID()); }

// One above the highest ID in use, so gaps are not refilled: IDs 0 and 4 give 5, and an empty
// table gives 0.
std::int32_t SceneContent::nextJointID() const {
  std::int32_t highest = -1;
  for (auto& [key, j] : joints)
    if (j) highest = std::max(highest, j->ID);
  return highest + 1;
}

// Looks its bodies up through the actors, so the actors have to be loaded first.
void SceneContent::loadJoints() {
  if (!physics || !world || !scene || !scene->joints) return;
  auto bodyOf = [this](std::int32_t actorID) -> b2::B2Body* {
    Actor* a = getActor(actorID);
    return a ? a->getBody() : nullptr;
  };
  using Kind = models::scene::JointDef::Kind;
  for (auto& [key, d] : *scene->joints) {
    b2::B2Body* one = bodyOf(d.actor1);
    if (!one) continue;  // a joint naming a missing actor is skipped
    // An actor2 of -1 stands for the ground body, not for a missing actor.
    b2::B2Body* second = d.actor2 == -1 ? world->getGroundBody() : bodyOf(d.actor2);
    if (!second) continue;
    switch (d.kind) {
      case Kind::Distance:
        // A distance joint is made between two actors only; one tied to the ground is passed over.
        if (d.actor2 != -1) createStickJoint(one, second, d.ID, d.collideConnected);
        break;
      // The stored motor speed changes sign on the way in, 2 becoming -2; the line joint below
      // keeps its sign.
      case Kind::Revolute:
        // The stored hinge sits at body one's mass centre.
        createHingeJoint(one, second, nullptr, d.ID, d.collideConnected, d.enableLimit, d.enableMotor, d.lower, d.upper,
                         d.maxMotorTorque, -d.motorSpeed);
        break;
      case Kind::Line: {
        const double axis[2] = {d.localAxisX, d.localAxisY};
        createSlidingJoint(one, second, axis, d.ID, d.collideConnected, d.enableLimit, d.enableMotor, d.lower, d.upper,
                           d.maxMotorForce, d.motorSpeed);
        break;
      }
    }
  }
}

}  // namespace zorbyne
