#pragma once

#include "box2D/dynamics/joints/B2GearJointDef.h"
#include "box2D/dynamics/joints/B2Jacobian.h"
#include "box2D/dynamics/joints/B2Joint.h"

namespace box2D::dynamics::joints {

class B2RevoluteJoint;
class B2PrismaticJoint;

// Couples two revolute or prismatic joints so that coordinate1 + ratio *
// coordinate2 stays constant. It pushes only on the joints' second bodies.
// Once either coupled joint has been destroyed it lets go and applies nothing.
class B2GearJoint : public B2Joint {
 public:
  // Throws runtime::NullObjectReference for a missing joint and
  // runtime::InvalidCast for a joint that is neither revolute nor prismatic.
  explicit B2GearJoint(const B2GearJointDef& def);

  B2Vec2 getAnchorA() const override;
  B2Vec2 getAnchorB() const override;
  B2Vec2 getReactionForce(double inv_dt) const override;
  double getReactionTorque(double inv_dt) const override;
  double getRatio() const { return m_ratio; }
  void setRatio(double ratio) { m_ratio = ratio; }
  void initVelocityConstraints(const B2TimeStep& step) override;
  void solveVelocityConstraints(const B2TimeStep& step) override;
  bool solvePositionConstraints(double baumgarte) override;
  // Whether a coupled joint is gone, so the gear no longer acts.
  bool isDetached() const { return m_detached; }

  B2Body* m_ground1 = nullptr;
  B2Body* m_ground2 = nullptr;
  B2RevoluteJoint* m_revolute1 = nullptr;
  B2PrismaticJoint* m_prismatic1 = nullptr;
  B2RevoluteJoint* m_revolute2 = nullptr;
  B2PrismaticJoint* m_prismatic2 = nullptr;
  B2Vec2 m_groundAnchor1;
  B2Vec2 m_groundAnchor2;
  B2Vec2 m_localAnchor1;
  B2Vec2 m_localAnchor2;
  B2Jacobian m_J;
  double m_constant = 0.0;
  double m_ratio = 0.0;
  double m_mass = 0.0;
  double m_impulse = 0.0;

 protected:
  void coupledJointDestroyed(B2Joint* joint) override;
  void destroyed() override;

 private:
  B2Joint* m_joint1 = nullptr;
  B2Joint* m_joint2 = nullptr;
  bool m_detached = false;
  double coordinate1() const;
  double coordinate2() const;
  void releaseCoupledJoints();
};

}  // namespace box2D::dynamics::joints
