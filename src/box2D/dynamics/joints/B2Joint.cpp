/*
 * Builds joints from definitions and handles their shared lifetime rules. create picks a maker by
 * the definition's type number, and the base constructor checks and stores the bodies. destroy
 * marks a joint and tells its dependents to let go, but does not free it: that is left to the
 * holder of the unique_ptr.
 */
#include "box2D/dynamics/joints/B2Joint.h"

#include <algorithm>

#include "box2D/common/B2Settings.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/joints/B2DistanceJoint.h"
#include "box2D/dynamics/joints/B2FrictionJoint.h"
#include "box2D/dynamics/joints/B2GearJoint.h"
#include "box2D/dynamics/joints/B2LineJoint.h"
#include "box2D/dynamics/joints/B2MouseJoint.h"
#include "box2D/dynamics/joints/B2PrismaticJoint.h"
#include "box2D/dynamics/joints/B2PulleyJoint.h"
#include "box2D/dynamics/joints/B2RevoluteJoint.h"
#include "box2D/dynamics/joints/B2WeldJoint.h"
#include "runtime/Errors.h"
#include "runtime/Trace.h"

namespace box2D::dynamics::joints {

namespace {

// Makes a joint of class J from a definition that must be of class D.
template <class J, class D>
std::unique_ptr<B2Joint> make(const B2JointDef& def) {
  const D* typed = dynamic_cast<const D*>(&def);
  // The type number and the class of a definition can disagree, for instance if type was changed
  // by hand; this stops a wrong downcast.
  if (!typed) throw runtime::InvalidCast();
  return std::make_unique<J>(*typed);
}

}  // namespace

// Indexed by B2JointDef::type, so the order must match the numbers the definitions set, such as 3
// for distance, 6 for gear and 9 for friction. Slot 0 has no maker.
std::array<B2Joint::Creator, 10> B2Joint::s_creators{
    nullptr,
    &make<B2RevoluteJoint, B2RevoluteJointDef>,
    &make<B2PrismaticJoint, B2PrismaticJointDef>,
    &make<B2DistanceJoint, B2DistanceJointDef>,
    &make<B2PulleyJoint, B2PulleyJointDef>,
    &make<B2MouseJoint, B2MouseJointDef>,
    &make<B2GearJoint, B2GearJointDef>,
    &make<B2LineJoint, B2LineJointDef>,
    &make<B2WeldJoint, B2WeldJointDef>,
    &make<B2FrictionJoint, B2FrictionJointDef>,
};

std::unique_ptr<B2Joint> B2Joint::create(const B2JointDef& def, void* allocator) {
  (void)allocator;
  // Negative numbers are rejected before the cast to size_t would turn them into huge indices.
  // Unknown types give null, as slot 0 does.
  if (def.type < 0 || def.type >= static_cast<int32_t>(s_creators.size())) return nullptr;
  Creator maker = s_creators[static_cast<size_t>(def.type)];
  return maker ? maker(def) : nullptr;
}

void B2Joint::destroy(B2Joint* joint, void* allocator) {
  (void)allocator;
  if (!joint || joint->m_destroyed) return;
  // Set before anyone is told, so a repeated or nested call for the same joint returns at once.
  joint->m_destroyed = true;
  // Taken out first: a dependent lets go of this joint while it is told.
  std::vector<B2Joint*> dependents;
  dependents.swap(joint->m_dependents);
  for (B2Joint* dependent : dependents) dependent->coupledJointDestroyed(joint);
  // Comes last, so the joint's own cleanup runs after its dependents have released it.
  joint->destroyed();
}

B2Joint::B2Joint(const B2JointDef& def) {
  common::B2Settings::b2Assert(def.bodyA != def.bodyB);
  // The world links both bodies and every pass reads them.
  if (!def.bodyA || !def.bodyB) throw runtime::NullObjectReference();
  m_type = def.type;
  m_bodyA = def.bodyA;
  m_bodyB = def.bodyB;
  m_collideConnected = def.collideConnected;
  m_userData = def.userData;
}

bool B2Joint::isActive() const {
  if (!m_bodyA || !m_bodyB) throw runtime::NullObjectReference();
  return m_bodyA->isActive() && m_bodyB->isActive();
}

void B2Joint::addDependent(B2Joint* joint) {
  // Keeps entries unique, so each dependent is told once.
  if (std::find(m_dependents.begin(), m_dependents.end(), joint) == m_dependents.end()) m_dependents.push_back(joint);
}

void B2Joint::removeDependent(B2Joint* joint) { std::erase(m_dependents, joint); }

// kind is a bit mask kept per joint: each kind of message needs its own bit, or one would silence
// another.
void B2Joint::reportOnce(uint32_t kind, const std::string& text) {
  if ((m_reported & kind) != 0) return;
  m_reported |= kind;
  runtime::log(runtime::LogLevel::Warn, runtime::Dynamic(text));
}

}  // namespace box2D::dynamics::joints
