#pragma once

#include <cstdint>

#include "box2D/dynamics/joints/B2Joint.h"
#include "box2D/dynamics/joints/B2PulleyJointDef.h"

namespace box2D::dynamics::joints {

// Hangs two bodies from two fixed points by one rope: length1 + ratio *
// length2 never exceeds the rope's total, and each side has a maximum length.
class B2PulleyJoint : public B2Joint {
 public:
  // Shortest length one side may be drawn to by pulling on the other.
  static double b2_minPulleyLength;

  explicit B2PulleyJoint(const B2PulleyJointDef& def);

  B2Vec2 getAnchorA() const override;
  B2Vec2 getAnchorB() const override;
  B2Vec2 getReactionForce(double inv_dt) const override;
  double getReactionTorque(double inv_dt) const override;
  B2Vec2 getGroundAnchorA() const override;
  B2Vec2 getGroundAnchorB() const override;
  double getLength1() const;
  double getLength2() const;
  double getRatio() const { return m_ratio; }
  void initVelocityConstraints(const B2TimeStep& step) override;
  void solveVelocityConstraints(const B2TimeStep& step) override;
  bool solvePositionConstraints(double baumgarte) override;

  B2Body* m_ground = nullptr;
  B2Vec2 m_groundAnchor1;
  B2Vec2 m_groundAnchor2;
  B2Vec2 m_localAnchor1;
  B2Vec2 m_localAnchor2;
  B2Vec2 m_u1;
  B2Vec2 m_u2;
  double m_constant = 0.0;
  double m_ratio = 0.0;
  double m_maxLength1 = 0.0;
  double m_maxLength2 = 0.0;
  double m_pulleyMass = 0.0;
  double m_limitMass1 = 0.0;
  double m_limitMass2 = 0.0;
  double m_impulse = 0.0;
  double m_limitImpulse1 = 0.0;
  double m_limitImpulse2 = 0.0;
  int32_t m_state = e_inactiveLimit;
  int32_t m_limitState1 = e_inactiveLimit;
  int32_t m_limitState2 = e_inactiveLimit;

 private:
  // An inverted mass, 0 (and reported) when nothing can move along the row.
  double invert(double k, uint32_t kind, const char* text);
};

}  // namespace box2D::dynamics::joints
