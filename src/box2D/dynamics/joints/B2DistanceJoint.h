/*
 * Declares the joint's settings together with the solver state that initVelocityConstraints
 * prepares and the later passes consume.
 */
#pragma once

#include "box2D/dynamics/joints/B2DistanceJointDef.h"
#include "box2D/dynamics/joints/B2Joint.h"

namespace box2D::dynamics::joints {

// Keeps two anchor points at a fixed distance, or pulls them towards it as a
// spring when the frequency is positive.
class B2DistanceJoint : public B2Joint {
 public:
  explicit B2DistanceJoint(const B2DistanceJointDef& def);

  B2Vec2 getAnchorA() const override;
  B2Vec2 getAnchorB() const override;
  B2Vec2 getReactionForce(double inv_dt) const override;
  double getReactionTorque(double inv_dt) const override;
  double getLength() const { return m_length; }
  void setLength(double length) { m_length = length; }
  double getFrequency() const { return m_frequencyHz; }
  void setFrequency(double hz) { m_frequencyHz = hz; }
  double getDampingRatio() const { return m_dampingRatio; }
  void setDampingRatio(double ratio) { m_dampingRatio = ratio; }
  void initVelocityConstraints(const B2TimeStep& step) override;
  void solveVelocityConstraints(const B2TimeStep& step) override;
  bool solvePositionConstraints(double baumgarte) override;

  B2Vec2 m_localAnchor1;
  B2Vec2 m_localAnchor2;
  // Unit vector from the first anchor to the second, or zero when they are too close to give a
  // direction.
  B2Vec2 m_u;
  double m_frequencyHz = 0.0;
  double m_dampingRatio = 0.0;
  // Softness of the spring: larger values let the accumulated impulse give way more.
  double m_gamma = 0.0;
  double m_bias = 0.0;
  // Total impulse along m_u, kept between steps for warm starting.
  double m_impulse = 0.0;
  // Effective mass along m_u, softened in spring mode; zero if neither body can move.
  double m_mass = 0.0;
  double m_length = 0.0;
};

}  // namespace box2D::dynamics::joints
