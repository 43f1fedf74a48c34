#pragma once

#include <cstdint>

#include "box2D/collision/shapes/B2Shape.h"
#include "box2D/dynamics/B2FilterData.h"

namespace box2D::dynamics {

class B2ContactOwner;

// Everything a fixture needs at creation. The fixture copies the shape and
// the filter, so a definition can be reused.
class B2FixtureDef {
 public:
  const collision::shapes::B2Shape* shape = nullptr;
  B2ContactOwner* userData = nullptr;
  double friction = 0.2;
  double restitution = 0.0;
  double density = 0.0;
  bool isSensor = false;
  B2FilterData filter;
  // -1000 stands for the group of the fixture's body.
  int32_t groupID = 3;
};

}  // namespace box2D::dynamics
