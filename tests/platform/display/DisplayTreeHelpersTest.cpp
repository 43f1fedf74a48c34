/*
 * Builds small display trees by hand and checks the helpers that walk them: visiting descendants,
 * taking a tree apart, switching off mouse flags and finding an anchor point. The expectations pin
 * down the order of the walk, how deep the helpers reach and what happens to containers without
 * children. In the removal test the objects are also held by local shared pointers, so their state
 * can still be read once they are detached.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/display/DisplayTree.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilemap.h"

using namespace platform::display;

TEST(DisplayTreeHelpers, ApplyToAllChildrenVisitsChildrenAfterTheirContents) {
  auto root = std::make_shared<Sprite>();
  auto A = std::make_shared<Sprite>();
  A->name = "A";
  auto a1 = std::make_shared<Shape>(), a2 = std::make_shared<Shape>(), B = std::make_shared<Shape>();
  a1->name = "a1";
  a2->name = "a2";
  B->name = "B";
  A->addChild(a1);
  A->addChild(a2);
  root->addChild(A);
  root->addChild(B);
  std::string log;
  // The callback gets descendants only: root leaves no entry in the log, and A comes after a1 and
  // a2.
  applyToAllChildren(*root, [&](DisplayObject& o) { log += o.name + ","; });
  EXPECT_EQ(log, "a1,a2,A,B,");
}

TEST(DisplayTreeHelpers, ApplyToAllChildrenKeepsTheStartCount) {
  auto root = std::make_shared<Sprite>();
  root->addChild(std::make_shared<Shape>());
  root->addChild(std::make_shared<Shape>());
  int calls = 0;
  // Adding while walking does not extend the walk.
  applyToAllChildren(*root, [&](DisplayObject&) {
    ++calls;
    // Each call adds to the very container being walked; two children at the start and two added
    // give the 4 below.
    root->addChild(std::make_shared<Shape>());
  });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(root->numChildren(), 4);
}

TEST(DisplayTreeHelpers, RemoveAllChildrenDetachesBottomUpAndEmptiesTileMaps) {
  Sprite empty;
  removeAllChildren(empty);
  EXPECT_EQ(empty.numChildren(), 0);

  auto outer = std::make_shared<Sprite>();
  auto inner = std::make_shared<Sprite>();
  auto leaf = std::make_shared<Shape>();
  inner->addChild(leaf);
  outer->addChild(inner);
  auto map = std::make_shared<Tilemap>(32, 32);
  auto group = std::make_shared<TileContainer>();
  auto nested = std::make_shared<Tile>(1);
  group->addTile(nested);
  map->addTile(std::make_shared<Tile>(0));
  map->addTile(group);
  outer->addChild(map);
  auto parent = std::make_shared<Sprite>();
  parent->addChild(outer);

  // The walk must also reach the tiles, down to the one inside group, although they were added
  // with addTile and not as display children.
  removeAllChildren(*outer);
  EXPECT_EQ(outer->numChildren(), 0);
  EXPECT_EQ(inner->numChildren(), 0);
  EXPECT_EQ(leaf->parent(), nullptr);
  EXPECT_EQ(map->numTiles(), 0);
  EXPECT_EQ(group->numTiles(), 0);
  EXPECT_EQ(nested->parent(), nullptr);
  EXPECT_EQ(map->parent(), nullptr);
  EXPECT_EQ(outer->parent(), parent.get());  // the container itself stays
}

TEST(DisplayTreeHelpers, DemouseClearsFlagsOfContainersWithChildrenOnly) {
  Sprite empty;
  demouse(empty);
  EXPECT_TRUE(empty.mouseEnabled);
  EXPECT_TRUE(empty.mouseChildren);

  auto c = std::make_shared<Sprite>();
  auto inner = std::make_shared<Sprite>();
  auto leafOwner = std::make_shared<Sprite>();
  auto shape = std::make_shared<Sprite>();
  leafOwner->addChild(shape);
  inner->addChild(leafOwner);
  c->addChild(inner);
  demouse(*c);
  EXPECT_FALSE(c->mouseEnabled);
  EXPECT_FALSE(c->mouseChildren);
  EXPECT_FALSE(inner->mouseEnabled);
  EXPECT_FALSE(leafOwner->mouseChildren);
  EXPECT_TRUE(shape->mouseEnabled);  // a childless container keeps its flags
}

TEST(DisplayTreeHelpers, AnchorPointOfACentredShape) {
  Shape s;
  s.graphics().lineStyle(6, 0);
  s.graphics().beginFill(0x00FF00);
  s.graphics().drawRect(-16, -8, 32, 16);
  s.x = 100;  // own space: the position does not matter
  platform::geom::Point p = getAnchorPoint(s);
  // The origin lies 16 right of and 8 below the rectangle's corner at (-16, -8). Half the line's
  // thickness of 6 is not counted, or x would be 19.
  EXPECT_DOUBLE_EQ(p.x, 16);
  EXPECT_DOUBLE_EQ(p.y, 8);
}
