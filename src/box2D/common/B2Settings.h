/*
 * Collects the tolerances and limits of the physics as compile-time constants, along with the
 * rules that mix the friction and restitution of two touching surfaces and an assertion that
 * reports failure by throwing. Nothing here holds state and the class cannot be instantiated.
 */
#pragma once

#include <cmath>
#include <stdexcept>

namespace box2D::common {

// Thrown when an internal precondition of the physics does not hold.
class B2AssertionError : public std::runtime_error {
 public:
  B2AssertionError() : std::runtime_error("Assertion Failed") {}
};

// Global tuning constants of the physics. Derived values are single double
// products of earlier ones, evaluated exactly as at start-up.
class B2Settings {
 public:
  B2Settings() = delete;

  static constexpr const char* VERSION = "2.1alpha";
  static constexpr double b2_pi = 3.141592653589793;
  static constexpr int b2_maxManifoldPoints = 2;
  static constexpr double b2_aabbExtension = 0.1;
  static constexpr double b2_aabbMultiplier = 2.0;
  static constexpr double b2_linearSlop = 0.005;
  static constexpr double b2_polygonRadius = 2.0 * b2_linearSlop;
  // Pi / 90 radians, which is 2 degrees.
  static constexpr double b2_angularSlop = b2_pi * 0.011111111111111112;
  static constexpr double b2_toiSlop = 8.0 * b2_linearSlop;
  static constexpr int b2_maxTOIContactsPerIsland = 32;
  static constexpr int b2_maxTOIJointsPerIsland = 32;
  static constexpr double b2_velocityThreshold = 1.0;
  static constexpr double b2_maxLinearCorrection = 0.2;
  // 8 degrees in radians.
  static constexpr double b2_maxAngularCorrection = b2_pi * 0.044444444444444446;
  static constexpr double b2_maxTranslation = 2.0;
  // The squared limits let a squared length or angle be compared without taking a root.
  static constexpr double b2_maxTranslationSquared = b2_maxTranslation * b2_maxTranslation;
  static constexpr double b2_maxRotation = b2_pi * 0.5;
  static constexpr double b2_maxRotationSquared = b2_maxRotation * b2_maxRotation;
  static constexpr double b2_contactBaumgarte = 0.2;
  static constexpr double b2_timeToSleep = 0.5;
  static constexpr double b2_linearSleepTolerance = 0.01;
  static constexpr double b2_angularSleepTolerance = b2_pi * 0.011111111111111112;

  // Geometric mean: 0.2 and 0.8 give sqrt(0.16) = 0.4, and a frictionless surface makes the pair
  // frictionless. The product must not be negative, or the root is NaN.
  static double b2MixFriction(double friction1, double friction2) {
    double p = friction1 * friction2;
    return std::sqrt(p);
  }

  // The bouncier surface decides: 0.0 and 0.5 give 0.5.
  static double b2MixRestitution(double restitution1, double restitution2) {
    return restitution1 > restitution2 ? restitution1 : restitution2;
  }

  static void b2Assert(bool a) {
    if (!a) throw B2AssertionError();
  }
};

}  // namespace box2D::common
