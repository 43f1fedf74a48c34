/*
 * Defines the shared zero and identity constants and draws random numbers from one generator with
 * a fixed seed, so the same calls give the same numbers in another run.
 */
#include "box2D/common/math/B2Math.h"

#include <random>

namespace box2D::common::math {

const B2Vec2 B2Math::b2Vec2_zero(0.0, 0.0);
const B2Mat22 B2Math::b2Mat22_identity = B2Mat22::fromVV(B2Vec2(1.0, 0.0), B2Vec2(0.0, 1.0));
const B2Transform B2Math::b2Transform_identity(B2Vec2(0.0, 0.0), B2Mat22::fromVV(B2Vec2(1.0, 0.0), B2Vec2(0.0, 1.0)));

namespace {
double uniform01() {
  static std::mt19937_64 gen{0x5eedu};
  return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
}
}  // namespace

// Stretches [0, 1) to [-1, 1).
double B2Math::random() { return 2.0 * uniform01() - 1.0; }

double B2Math::randomRange(double lo, double hi) { return (hi - lo) * uniform01() + lo; }

}  // namespace box2D::common::math
