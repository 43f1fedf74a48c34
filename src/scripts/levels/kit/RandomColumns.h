// Pieces at random tile columns (scenes 106, 121 and 123). Every draw comes from the
// engine's seeded random source (Script.randomInt), so a game started with a fixed
// seed draws the same columns.
//
//   releaseAtRandomColumn(_RNG, 824, 5, 27, 224).setYVelocity(-5);   // scene 121
//   if (a.getX() == columnX(_RNG)) vanishForASecond(a);               // scene 106
#pragma once

#include <cstdint>

#include "scripts/support/Support.h"

namespace scripts {

// The x of a tile column: the scene's tile width × column, the tile width read now.
// (A row's y is the same product: the levels use the tile width for both.)
double columnX(double column);

// `column` becomes a whole number drawn from first to last, both included.
void drawColumn(double& column, std::int32_t first, std::int32_t last);

// drawColumn, then a piece of the type is created on the back layer with its top-left at (columnX(column), y),
// and returned (it is also the last created actor).
Actor& releaseAtRandomColumn(double& column, ActorTypeId type, std::int32_t first, std::int32_t last, double y);

}  // namespace scripts
