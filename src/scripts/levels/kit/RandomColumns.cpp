/*
 * Draws a tile column and turns it into an x: with 16-pixel tiles, column 5 is x 80.
 */
#include "scripts/levels/kit/RandomColumns.h"

namespace scripts {

double columnX(double column) { return Script::getTileWidth() * column; }

void drawColumn(double& column, std::int32_t first, std::int32_t last) { column = Script::randomInt(first, last); }

Actor& releaseAtRandomColumn(double& column, ActorTypeId type, std::int32_t first, std::int32_t last, double y) {
  // Must come first, since columnX reads the drawn value.
  drawColumn(column, first, last);
  return create(type, columnX(column), y, Script::BACK);
}

}  // namespace scripts
