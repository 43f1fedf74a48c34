// FNV-1a over the bits of every body's position, angle and velocities, in the
// world's body order: two runs of the physics agree bit for bit when this does.
#pragma once

#include <cstdint>
#include <cstring>

#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2World.h"

namespace testsupport {

inline std::uint64_t worldChecksum(const box2D::dynamics::B2World& w) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) {
      h ^= (bits >> (8 * i)) & 0xff;
      h *= 1099511628211ull;
    }
  };
  for (box2D::dynamics::B2Body* b = w.getBodyList(); b; b = b->getNext()) {
    mix(b->getPosition().x);
    mix(b->getPosition().y);
    mix(b->getAngle());
    mix(b->getLinearVelocity().x);
    mix(b->getLinearVelocity().y);
    mix(b->getAngularVelocity());
  }
  return h;
}

}  // namespace testsupport
