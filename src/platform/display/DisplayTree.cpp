/*
 * Walks a display tree recursively to visit, empty or silence it, and derives an anchor point from
 * an object's bounds. The two removing walks take index 0 until the count reaches zero, so they
 * end only if each removal shrinks the list. What lies below an entry goes before the entry
 * itself.
 */
#include "platform/display/DisplayTree.h"

namespace platform::display {

void applyToAllChildren(DisplayObjectContainer& container, const std::function<void(DisplayObject&)>& f) {
  int n = container.numChildren();
  for (int i = 0; i < n; ++i) {
    DisplayObjectPtr child = container.getChildAt(i);
    // The callback may have shrunk the list; an absent child is skipped.
    if (!child) continue;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get())) applyToAllChildren(*c, f);
    f(*child);
  }
}

void removeAllChildren(DisplayObjectContainer& container) {
  while (container.numChildren() > 0) {
    DisplayObjectPtr child = container.getChildAt(0);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get())) removeAllChildren(*c);
    if (auto* t = dynamic_cast<Tilemap*>(child.get())) removeAllTiles(*t);
    container.removeChild(child);
  }
}

void removeAllTiles(ITileContainer& tiles) {
  while (tiles.numTiles() > 0) {
    // The shared pointer keeps the tile alive through its own removal, which takes a raw pointer.
    std::shared_ptr<Tile> t = tiles.getTileAt(0);
    if (auto* c = t->asContainer()) removeAllTiles(*c);
    tiles.removeTile(t.get());
  }
}

void demouse(DisplayObjectContainer& container) {
  int n = container.numChildren();
  for (int i = 0; i < n; ++i) {
    DisplayObjectPtr child = container.getChildAt(i);
    if (!child) continue;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get())) demouse(*c);
    container.mouseEnabled = false;
    container.mouseChildren = false;
  }
}

geom::Point getAnchorPoint(const DisplayObject& object) {
  geom::Rectangle r = object.getRect(&object);
  // Bounds starting at (-10, -20) give (10, 20).
  return {-r.x, -r.y};
}

}  // namespace platform::display
