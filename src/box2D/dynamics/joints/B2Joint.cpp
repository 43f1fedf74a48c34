#include "box2D/dynamics/joints/B2Joint.h"

namespace box2D::dynamics::joints {

std::array<B2Joint::Creator, 10> B2Joint::s_creators{};

std::unique_ptr<B2Joint> B2Joint::create(const B2JointDef& def, void* allocator) {
    (void)allocator;
    if (def.type < 0 || def.type >= static_cast<int32_t>(s_creators.size())) return nullptr;
    Creator make = s_creators[static_cast<size_t>(def.type)];
    return make ? make(def) : nullptr;
}

B2Joint::B2Joint(const B2JointDef& def)
    : m_type(def.type), m_bodyA(def.bodyA), m_bodyB(def.bodyB), m_collideConnected(def.collideConnected),
      m_userData(def.userData) {}

} // namespace box2D::dynamics::joints
