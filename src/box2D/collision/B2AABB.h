#pragma once

#include "box2D/collision/B2RayCastInput.h"
#include "box2D/collision/B2RayCastOutput.h"
#include "box2D/common/math/B2Vec2.h"

namespace box2D::collision {

// Axis-aligned bounding box. The corners belong to the box and are always
// written in place.
class B2AABB {
public:
    using B2Vec2 = common::math::B2Vec2;

    bool isValid() const;
    B2Vec2 getCenter() const;
    B2Vec2 getExtents() const;
    bool contains(const B2AABB& aabb) const;
    bool rayCast(B2RayCastOutput& output, const B2RayCastInput& input) const;
    bool testOverlap(const B2AABB& other) const;
    void combine(const B2AABB& aabb1, const B2AABB& aabb2);
    void reset();
    void setTo(const B2AABB& other);

    B2Vec2 lowerBound;
    B2Vec2 upperBound;
};

} // namespace box2D::collision
