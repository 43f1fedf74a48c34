#pragma once
#include <functional>

#include "platform/display/DisplayObject.h"
#include "platform/display/Tilemap.h"

namespace platform::display {

// Calls f on every display object below the container, depth first, each
// child after everything below it. The child count is taken once at the start.
void applyToAllChildren(DisplayObjectContainer& container, const std::function<void(DisplayObject&)>& f);
// Detaches everything below the container, bottom-up; tile maps are emptied too.
void removeAllChildren(DisplayObjectContainer& container);
// Empties the tile container and every tile container below it.
void removeAllTiles(ITileContainer& tiles);
// Switches off mouse interaction below the container.
void demouse(DisplayObjectContainer& container);
// (-x, -y) of the top-left corner of the object's own bounds, strokes excluded.
geom::Point getAnchorPoint(const DisplayObject& object);

}  // namespace platform::display
