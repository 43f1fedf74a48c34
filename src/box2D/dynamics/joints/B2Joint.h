#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "box2D/common/math/B2Vec2.h"
#include "box2D/dynamics/B2TimeStep.h"
#include "box2D/dynamics/joints/B2JointDef.h"
#include "box2D/dynamics/joints/B2JointEdge.h"

namespace box2D::dynamics {
class B2Body;
}

namespace box2D::dynamics::joints {

// Base of the joints. The world links joints and their edges and calls the
// solver passes from its islands; the joints change the bodies' public fields.
class B2Joint {
 public:
  using B2Vec2 = common::math::B2Vec2;

  static constexpr int32_t e_unknownJoint = 0;
  static constexpr int32_t e_revoluteJoint = 1;
  static constexpr int32_t e_prismaticJoint = 2;
  static constexpr int32_t e_distanceJoint = 3;
  static constexpr int32_t e_pulleyJoint = 4;
  static constexpr int32_t e_mouseJoint = 5;
  static constexpr int32_t e_gearJoint = 6;
  static constexpr int32_t e_lineJoint = 7;
  static constexpr int32_t e_weldJoint = 8;
  static constexpr int32_t e_frictionJoint = 9;

  static constexpr int32_t e_inactiveLimit = 0;
  static constexpr int32_t e_atLowerLimit = 1;
  static constexpr int32_t e_atUpperLimit = 2;
  static constexpr int32_t e_equalLimits = 3;

  // The maker of each type's joint, indexed by type. The nine joint types
  // fill their slots; a slot left empty makes nothing.
  using Creator = std::unique_ptr<B2Joint> (*)(const B2JointDef& def);
  static std::array<Creator, 10> s_creators;
  // Throws runtime::InvalidCast when the definition is not of its type's class.
  static std::unique_ptr<B2Joint> create(const B2JointDef& def, void* allocator);
  // The world has unlinked the joint; its memory stays with the world.
  static void destroy(B2Joint* joint, void* allocator);

  // Throws "Assertion Failed" when both bodies are the same (or both null).
  explicit B2Joint(const B2JointDef& def);
  virtual ~B2Joint() = default;
  B2Joint(const B2Joint&) = delete;
  B2Joint& operator=(const B2Joint&) = delete;

  virtual B2Vec2 getAnchorA() const = 0;
  virtual B2Vec2 getAnchorB() const = 0;
  virtual B2Vec2 getReactionForce(double inv_dt) const = 0;
  virtual double getReactionTorque(double inv_dt) const = 0;
  virtual void initVelocityConstraints(const B2TimeStep& step) = 0;
  virtual void solveVelocityConstraints(const B2TimeStep& step) = 0;
  virtual bool solvePositionConstraints(double baumgarte) = 0;
  void finalizeVelocityConstraints() {}
  // Pulley joints report their two fixed anchors for debug drawing.
  virtual B2Vec2 getGroundAnchorA() const { return getAnchorA(); }
  virtual B2Vec2 getGroundAnchorB() const { return getAnchorB(); }

  int32_t getType() const { return m_type; }
  B2Body* getBodyA() const { return m_bodyA; }
  B2Body* getBodyB() const { return m_bodyB; }
  B2Joint* getNext() const { return m_next; }
  void* getUserData() const { return m_userData; }
  void setUserData(void* data) { m_userData = data; }
  // Throws runtime::NullObjectReference on a joint without bodies.
  bool isActive() const;
  // Whether the world has destroyed this joint.
  bool isDestroyed() const { return m_destroyed; }
  // Joints that read this one (gears) are told when it is destroyed, so
  // none of them keeps using it afterwards.
  void addDependent(B2Joint* joint);
  void removeDependent(B2Joint* joint);

  int32_t m_type = e_unknownJoint;
  B2Joint* m_prev = nullptr;
  B2Joint* m_next = nullptr;
  B2JointEdge m_edgeA;
  B2JointEdge m_edgeB;
  B2Body* m_bodyA = nullptr;
  B2Body* m_bodyB = nullptr;
  bool m_islandFlag = false;
  bool m_collideConnected = false;
  void* m_userData = nullptr;
  B2Vec2 m_localCenterA;
  B2Vec2 m_localCenterB;
  double m_invMassA = 0.0;
  double m_invMassB = 0.0;
  double m_invIA = 0.0;
  double m_invIB = 0.0;
  int32_t ID = 0;

 protected:
  // Logs a degenerate setting once per joint and kind, so a broken joint
  // is reported without flooding the log every step.
  void reportOnce(uint32_t kind, const std::string& text);

  // Called on a dependent when a joint it reads has been destroyed.
  virtual void coupledJointDestroyed(B2Joint* joint) { (void)joint; }
  // Called when this joint is destroyed, after its dependents were told.
  virtual void destroyed() {}

 private:
  bool m_destroyed = false;
  uint32_t m_reported = 0;
  std::vector<B2Joint*> m_dependents;
};

}  // namespace box2D::dynamics::joints
