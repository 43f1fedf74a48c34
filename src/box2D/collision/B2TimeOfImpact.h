#pragma once

#include <cstdint>

#include "box2D/collision/B2Distance.h"
#include "box2D/common/math/B2Sweep.h"

namespace box2D::collision {

// Input of the time of impact. The sweeps point at the record's own sweeps
// until a caller points them at its bodies' sweeps.
class B2TOIInput {
 public:
  B2TOIInput() = default;
  B2TOIInput(const B2TOIInput&) = delete;
  B2TOIInput& operator=(const B2TOIInput&) = delete;

  B2DistanceProxy proxyA;
  B2DistanceProxy proxyB;
  common::math::B2Sweep ownSweepA;
  common::math::B2Sweep ownSweepB;
  common::math::B2Sweep* sweepA = &ownSweepA;
  common::math::B2Sweep* sweepB = &ownSweepB;
  double tolerance = 0.0;
};

// Separating axis built from the closest features that GJK found.
class B2SeparationFunction {
 public:
  using B2Vec2 = common::math::B2Vec2;
  using B2Transform = common::math::B2Transform;

  static constexpr int32_t e_points = 0x01;
  static constexpr int32_t e_faceA = 0x02;
  static constexpr int32_t e_faceB = 0x04;

  void initialize(const B2SimplexCache& cache, const B2DistanceProxy& proxyA, const B2Transform& transformA,
                  const B2DistanceProxy& proxyB, const B2Transform& transformB);
  double evaluate(const B2Transform& transformA, const B2Transform& transformB) const;

  const B2DistanceProxy* m_proxyA = nullptr;
  const B2DistanceProxy* m_proxyB = nullptr;
  int32_t m_type = 0;
  B2Vec2 m_localPoint;
  B2Vec2 m_axis;
};

// Conservative advancement: the first fraction of a step at which two moving
// shapes come within the target distance. Uses static scratch objects.
class B2TimeOfImpact {
 public:
  B2TimeOfImpact() = delete;

  static constexpr int32_t k_maxIterations = 1000;
  static constexpr int32_t k_maxRootIterations = 50;

  static double timeOfImpact(B2TOIInput& input);

  static int32_t b2_toiCalls;
  static int32_t b2_toiIters;
  static int32_t b2_toiMaxIters;
  static int32_t b2_toiRootIters;
  static int32_t b2_toiMaxRootIters;
  static B2SimplexCache s_cache;
  static B2DistanceInput s_distanceInput;
  static common::math::B2Transform s_xfA;
  static common::math::B2Transform s_xfB;
  static B2SeparationFunction s_fcn;
  static B2DistanceOutput s_distanceOutput;
};

}  // namespace box2D::collision
