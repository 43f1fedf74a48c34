#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "box2D/common/math/B2Vec2.h"
#include "box2D/dynamics/B2TimeStep.h"

namespace box2D::dynamics {
class B2Body;
}

namespace box2D::dynamics::joints {

class B2Joint;

// A body's node for one of its joints.
class B2JointEdge {
public:
    B2Body* other = nullptr;
    B2Joint* joint = nullptr;
    B2JointEdge* prev = nullptr;
    B2JointEdge* next = nullptr;
};

class B2JointDef {
public:
    virtual ~B2JointDef() = default;

    int32_t type = 0;
    void* userData = nullptr;
    B2Body* bodyA = nullptr;
    B2Body* bodyB = nullptr;
    bool collideConnected = false;
};

// Base of the joints. The world links joints and their edges and calls the
// solver hooks from the island.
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

    // Makes the joint of a definition's type; each joint class puts its maker
    // in this table by type.
    using Creator = std::unique_ptr<B2Joint> (*)(const B2JointDef& def);
    static std::array<Creator, 10> s_creators;
    static std::unique_ptr<B2Joint> create(const B2JointDef& def, void* allocator);
    static void destroy(B2Joint* joint, void* allocator) {
        (void)joint;
        (void)allocator;
    }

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
};

} // namespace box2D::dynamics::joints
