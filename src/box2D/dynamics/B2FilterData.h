#pragma once

#include <cstdint>

namespace box2D::dynamics {

// Category and mask bits of a fixture. Kept and copied, but collisions are
// decided by group ids (see B2ContactFilter).
class B2FilterData {
 public:
  B2FilterData copy() const { return *this; }

  int32_t categoryBits = 0x0001;
  int32_t maskBits = 0xFFFF;
  int32_t groupIndex = 0;
};

}  // namespace box2D::dynamics
