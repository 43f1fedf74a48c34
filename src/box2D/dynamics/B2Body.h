#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "box2D/collision/shapes/B2EdgeShape.h"
#include "box2D/collision/shapes/B2MassData.h"
#include "box2D/collision/shapes/B2Shape.h"
#include "box2D/common/math/B2Sweep.h"
#include "box2D/common/math/B2Transform.h"
#include "box2D/dynamics/B2BodyDef.h"

namespace box2D::dynamics {

class B2World;
class B2Fixture;
class B2FixtureDef;
class B2ContactOwner;
namespace contacts {
class B2ContactEdge;
}
namespace joints {
class B2JointEdge;
}
namespace controllers {
class B2ControllerEdge;
}

// A rigid body of the world. Made only by B2World::createBody; it owns the
// memory of its fixtures, which stays valid until the world goes.
class B2Body {
 public:
  using B2Vec2 = common::math::B2Vec2;
  using B2Transform = common::math::B2Transform;
  using B2Sweep = common::math::B2Sweep;
  using B2MassData = collision::shapes::B2MassData;
  using B2Shape = collision::shapes::B2Shape;

  static constexpr int32_t e_islandFlag = 0x0001;
  static constexpr int32_t e_awakeFlag = 0x0002;
  static constexpr int32_t e_allowSleepFlag = 0x0004;
  static constexpr int32_t e_bulletFlag = 0x0008;
  static constexpr int32_t e_fixedRotationFlag = 0x0010;
  static constexpr int32_t e_activeFlag = 0x0020;
  static constexpr int32_t e_ignoreGravityFlag = 0x0080;
  static constexpr int32_t e_alwaysActiveFlag = 0x0100;
  static constexpr int32_t e_pausedFlag = 0x0200;

  static constexpr int32_t b2_staticBody = 0;
  static constexpr int32_t b2_kinematicBody = 1;
  static constexpr int32_t b2_dynamicBody = 2;

  static B2Transform s_xf1;

  B2Body(const B2BodyDef& bd, B2World* world);
  ~B2Body();
  B2Body(const B2Body&) = delete;
  B2Body& operator=(const B2Body&) = delete;

  // State and flags.
  int32_t getType() const { return m_type; }
  void setType(int32_t type);
  bool isBullet() const { return (m_flags & e_bulletFlag) == e_bulletFlag; }
  bool isSleepingAllowed() const { return (m_flags & e_allowSleepFlag) == e_allowSleepFlag; }
  bool isAwake() const { return (m_flags & e_awakeFlag) == e_awakeFlag; }
  bool isFixedRotation() const { return (m_flags & e_fixedRotationFlag) == e_fixedRotationFlag; }
  bool isActive() const { return (m_flags & e_activeFlag) == e_activeFlag; }
  bool isIgnoringGravity() const { return (m_flags & e_ignoreGravityFlag) == e_ignoreGravityFlag; }
  bool isAlwaysActive() const { return (m_flags & e_alwaysActiveFlag) == e_alwaysActiveFlag; }
  bool isPaused() const { return (m_flags & e_pausedFlag) == e_pausedFlag; }
  void setBullet(bool flag) { setFlag(e_bulletFlag, flag); }
  void setIgnoreGravity(bool flag) { setFlag(e_ignoreGravityFlag, flag); }
  void setAlwaysActive(bool flag) { setFlag(e_alwaysActiveFlag, flag); }
  void setPaused(bool flag) { setFlag(e_pausedFlag, flag); }
  void setSleepingAllowed(bool flag);
  void setAwake(bool flag);
  void setFixedRotation(bool fixed);
  void setActive(bool flag);
  B2BodyDef getDefinition() const;
  bool shouldCollide(const B2Body* other) const;

  joints::B2JointEdge* getJointList() const { return m_jointList; }
  controllers::B2ControllerEdge* getControllerList() const { return m_controllerList; }
  contacts::B2ContactEdge* getContactList() const { return m_contactList; }
  B2Body* getNext() const { return m_next; }
  B2World* getWorld() const { return m_world; }

  // Fixtures and mass.
  B2Fixture* createFixture(const B2FixtureDef& def);
  B2Fixture* createFixture2(const B2Shape& shape, double density = 0.0);
  void DestroyFixture(B2Fixture* fixture);
  B2Fixture* getFixtureList() const { return m_fixtureList; }
  void resetMassData();
  void setMassData(const B2MassData& massData);
  void getMassData(B2MassData& data) const;
  double getMass() const { return m_mass; }
  double getInertia() const { return m_I; }
  void synchronizeFixtures();
  // The rotation of an angle, from a kept one when it is that angle.
  void rotationOf(double angle, common::math::B2Mat22& R) const {
    uint64_t bits;
    std::memcpy(&bits, &angle, sizeof bits);
    if (m_rotationKept && bits == m_rotationAngleBits) {
      R.col1.x = m_rotationCos;
      R.col2.x = -m_rotationSin;
      R.col1.y = m_rotationSin;
      R.col2.y = m_rotationCos;
    } else if (m_startRotationKept && bits == m_startRotationAngleBits) {
      R.col1.x = m_startRotationCos;
      R.col2.x = -m_startRotationSin;
      R.col1.y = m_startRotationSin;
      R.col2.y = m_startRotationCos;
    } else {
      R.set(angle);
    }
  }
  // The step starts its sweep here: the rotation kept for the angle it starts
  // from is kept on for it, as the broad-phase update asks for it at the end.
  void keepStartRotation() {
    m_startRotationKept = m_rotationKept;
    m_startRotationAngleBits = m_rotationAngleBits;
    m_startRotationCos = m_rotationCos;
    m_startRotationSin = m_rotationSin;
  }
  // The transform from the sweep's centre and angle.
  void synchronizeTransform() {
    setRotation(m_sweep.a);
    const B2Vec2& lc = m_sweep.localCenter;
    m_xf.position.x = m_sweep.c.x - (m_xf.R.col1.x * lc.x + m_xf.R.col2.x * lc.y);
    m_xf.position.y = m_sweep.c.y - (m_xf.R.col1.y * lc.x + m_xf.R.col2.y * lc.y);
  }
  void advance(double t);
  void setFriction(double value);
  void setBounciness(double value);
  B2Body* split(const std::function<bool(B2Fixture*)>& callback);
  void merge(B2Body* other);
  static double connectEdges(collision::shapes::B2EdgeShape& s1, collision::shapes::B2EdgeShape& s2, double angle1);

  // Motion and transforms.
  void setTransform(const B2Transform& xf);
  void setPositionAndAngle(const B2Vec2& position, double angle);
  void setPosition(const B2Vec2& position);
  void setAngle(double angle);
  void setPositionFast(const B2Vec2& position);
  B2Transform& getTransform() { return m_xf; }
  const B2Transform& getTransform() const { return m_xf; }
  B2Vec2& getPosition() { return m_xf.position; }
  const B2Vec2& getPosition() const { return m_xf.position; }
  double getAngle() const { return m_sweep.a; }
  B2Vec2& getWorldCenter() { return m_sweep.c; }
  const B2Vec2& getWorldCenter() const { return m_sweep.c; }
  B2Vec2& getLocalCenter() { return m_sweep.localCenter; }
  B2Vec2 getWorldPoint(const B2Vec2& localPoint) const;
  B2Vec2 getWorldVector(const B2Vec2& localVector) const;
  // A pooled temporary: read or copy it at once.
  B2Vec2& getLocalPoint(const B2Vec2& worldPoint) const;
  B2Vec2 getLocalVector(const B2Vec2& worldVector) const;
  B2Vec2 getLinearVelocityFromWorldPoint(const B2Vec2& worldPoint) const;
  B2Vec2 getLinearVelocityFromLocalPoint(const B2Vec2& localPoint) const;
  void setLinearVelocity(const B2Vec2& v);
  B2Vec2& getLinearVelocity() { return m_linearVelocity; }
  void setAngularVelocity(double omega);
  double getAngularVelocity() const { return m_angularVelocity; }
  void applyForce(const B2Vec2& force, const B2Vec2& point);
  void applyTorque(double torque);
  void applyImpulse(const B2Vec2& impulse, const B2Vec2& point);
  void setLinearDamping(double d) { m_linearDamping = d; }
  double getLinearDamping() const { return m_linearDamping; }
  void setAngularDamping(double d) { m_angularDamping = d; }
  double getAngularDamping() const { return m_angularDamping; }
  void setUserData(B2ContactOwner* data) { m_userData = data; }
  B2ContactOwner* getUserData() const { return m_userData; }

  int32_t m_flags = 0;
  int32_t m_type = 0;
  int32_t m_islandIndex = 0;
  B2Transform m_xf;
  B2Sweep m_sweep;
  B2Vec2 m_linearVelocity;
  double m_angularVelocity = 0.0;
  // Beside the velocities: the solvers read both for every contact.
  double m_mass = 0.0;
  double m_invMass = 0.0;
  double m_I = 0.0;
  double m_invI = 0.0;
  B2Vec2 m_force;
  double m_torque = 0.0;
  B2World* m_world = nullptr;
  B2Body* m_prev = nullptr;
  B2Body* m_next = nullptr;
  B2Fixture* m_fixtureList = nullptr;
  int32_t m_fixtureCount = 0;
  controllers::B2ControllerEdge* m_controllerList = nullptr;
  int32_t m_controllerCount = 0;
  joints::B2JointEdge* m_jointList = nullptr;
  contacts::B2ContactEdge* m_contactList = nullptr;
  // How many contacts in m_contactList are touching: the island search skips
  // the list of a body without any, as it would add none of them.
  int32_t m_touchingContactCount = 0;
  double m_inertiaScale = 0.0;
  double m_linearDamping = 0.0;
  double m_angularDamping = 0.0;
  double m_sleepTime = 0.0;
  B2ContactOwner* m_userData = nullptr;
  int32_t groupID = 0;
  bool m_destroyed = false;  // unlinked from its world
  // The owning actor's box relative to the body position, for the
  // screen-bounds pass.
  B2Vec2 origin;
  B2Vec2 size;

 private:
  void setFlag(int32_t bit, bool on) {
    if (on) m_flags |= bit;
    else m_flags &= ~bit;
  }
  void moveCentre(const B2Vec2& localCenter);
  // m_xf.R for an angle. A body at rest in its angle (most, between two
  // position iterations) skips the sine and cosine: the last angle and its
  // values are kept, and an angle of the very same bits gets the very same
  // values.
  void setRotation(double angle) {
    uint64_t bits;
    std::memcpy(&bits, &angle, sizeof bits);
    if (!m_rotationKept || bits != m_rotationAngleBits) {
      m_rotationCos = std::cos(angle);
      m_rotationSin = std::sin(angle);
      m_rotationAngleBits = bits;
      m_rotationKept = true;
    }
    m_xf.R.col1.x = m_rotationCos;
    m_xf.R.col2.x = -m_rotationSin;
    m_xf.R.col1.y = m_rotationSin;
    m_xf.R.col2.y = m_rotationCos;
  }
  uint64_t m_rotationAngleBits = 0;
  double m_rotationCos = 1.0;
  double m_rotationSin = 0.0;
  bool m_rotationKept = false;
  bool m_startRotationKept = false;
  uint64_t m_startRotationAngleBits = 0;
  double m_startRotationCos = 1.0;
  double m_startRotationSin = 0.0;

  // Every fixture ever made on this body; destroyed ones stay as empty
  // husks so stray pointers never reach freed memory.
  std::vector<std::unique_ptr<B2Fixture>> m_fixtureStore;
  friend class B2World;
};

}  // namespace box2D::dynamics
