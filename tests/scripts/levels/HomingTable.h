// The homing bullets (scenes 169, 170 and 190) as one table: a bullet placed at a spot
// and given its launch speed is caught (or not) in the next step, and a caught one
// heads for the hero at the level's homing speed, from the rounded top-left corners,
// again in every later step. The test is in Levels168to179Test.cpp; each range file
// adds its rows.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

#include "LevelKit.h"

namespace homing {

struct Row {
  std::int32_t scene;
  const char* what;
  std::int32_t heroType;
  // The level's field that holds the bullet, or none (every bullet is watched).
  const char* field;
  double x, speed;
  bool caught;
  double homingSpeed;
  bool heroAlive = true;
};

inline void PrintTo(const Row& r, std::ostream* os) { *os << "scene " << r.scene << ", " << r.what; }

inline constexpr auto rowName = [](const auto& info) {
  std::string name = "scene_" + std::to_string(info.param.scene) + "_" + std::to_string(info.index);
  return name;
};

// The velocity towards (hx, hy) from (bx, by) at `speed`, as the direction in degrees
// is turned back into x and y speeds.
inline std::pair<double, double> aimed(double bx, double by, double hx, double hy, double speed) {
  const double degrees = std::atan2(hy - by, hx - bx) * 57.29577951308402;
  const double radians = degrees * 0.01745329251994278;
  return {std::cos(radians) * speed, std::sin(radians) * speed};
}

}  // namespace homing

class LevelHoming : public ::testing::TestWithParam<homing::Row> {};
