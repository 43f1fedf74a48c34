// The simple-collision masks tested on their own, through small owners.
#include <gtest/gtest.h>

#include "platform/bitmap/BitmapData.h"
#include "zorbyne/models/collision/CollisionInfo.h"
#include "zorbyne/models/collision/Grid.h"
#include "zorbyne/models/collision/Hitbox.h"
#include "zorbyne/models/collision/Masklist.h"
#include "zorbyne/models/collision/Pixelmask.h"
#include "zorbyne/utils/Utils.h"

using namespace zorbyne::models::collision;

namespace {

// Exercises each mask kind without a scene: small owners supply position, size and group, masks
// are attached with assignTo, and collide is called on one of the pair. A hit leaves traces on the
// masks (bounds, group id, mask checked), so many tests read those as well as the returned
// boolean. Mask lists also consult two static tables on Masklist, which the fixture installs for
// the tests that depend on group filtering. Offsets given to a mask are relative to its owner, so
// moving the owner between two calls moves the mask.
struct Owner : MaskOwner {
  Owner(double x, double y, double w, double h, std::int32_t group = 0) {
    colX = x;
    colY = y;
    cacheWidth = w;
    cacheHeight = h;
    groupID = group;
  }
};

// Groups 0..9 collide with each other except 5 with anything.
struct TableFixture : ::testing::Test {
  // Groups 4 and 6 both name 7, which gives a list holding both groups a duplicate to merge.
  // Masklist keeps only the address of this map, so it has to live as long as the test body.
  std::map<std::int32_t, std::vector<std::int32_t>> with{{4, {7, 8}}, {6, {7}}};
  void SetUp() override {
    // Negative groups are refused here, so a hit with a region group such as -2 cannot have come
    // through this function.
    Masklist::collisionMap = [](std::int32_t a, std::int32_t b) { return a != 5 && b != 5 && a >= 0 && b >= 0; };
    Masklist::groupsCollidesWith = &with;
  }
  // The statics outlive the fixture; left set, groupsCollidesWith would point into a destroyed
  // object when the next test runs.
  void TearDown() override {
    Masklist::collisionMap = nullptr;
    Masklist::groupsCollidesWith = nullptr;
  }
};

TEST(MaskBase, PlainMasksTouchingEdgesDoNotCollide) {
  Owner a(0, 0, 10, 10), b(10, 0, 10, 10);
  Mask ma, mb;
  EXPECT_TRUE(ma.solid);
  EXPECT_EQ(ma.lastColID, -1);
  EXPECT_EQ(ma.groupID, 0);
  EXPECT_TRUE(ma.collideTypes.empty());
  ma.assignTo(&a);
  mb.assignTo(&b);
  EXPECT_FALSE(ma.collide(mb));
  EXPECT_EQ(ma.lastCheckedMask, nullptr);
  // The owner's position is read at each collide, so no new assignTo is needed. B now covers 9..19
  // and overlaps A's 0..10 by one pixel.
  b.colX = 9;
  EXPECT_TRUE(ma.collide(mb));
  EXPECT_EQ(ma.lastBounds.x, 0);
  EXPECT_EQ(ma.lastBounds.width, 10);
  EXPECT_EQ(ma.lastCheckedMask, &ma);
}

TEST(MaskBase, NoParentIsAnErrorAndAssignNullClears) {
  Mask a, b;
  Owner o(0, 0, 1, 1);
  b.assignTo(&o);
  try {
    a.collide(b);
    // FAIL returns from the test rather than throwing, so the catch below cannot swallow a missing
    // error.
    FAIL();
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "Mask must be attached to a parent Entity");
  }
  b.assignTo(nullptr);
  EXPECT_EQ(b.parent, nullptr);
}

TEST(MaskBase, ProjectMask) {
  Owner o(0, 0, 10, 6);
  o.currOffset = {4, 2};
  Mask m;
  m.assignTo(&o);
  CollisionInfo info;
  // Along the x axis only the width and the x offset count: min is -4 and max is 10 - 4 = 6.
  m.projectMask({1, 0}, info);
  EXPECT_EQ(info.min, -4);
  EXPECT_EQ(info.max, 6);
}

TEST(HitboxMask, StrictSharedEdgesAndFractionalOwners) {
  struct Case {
    double bx;
    bool hit;
  };
  // A: 10 wide at owner x 0; B: 10 wide at owner bx.
  for (Case c : {Case{10, false}, Case{9.999, true}, Case{-10, false}, Case{-9.5, true}, Case{5, true}}) {
    Owner a(0, 0, 10, 10), b(c.bx, 0, 10, 10);
    Hitbox ha(10, 10), hb(10, 10);
    ha.assignTo(&a);
    hb.assignTo(&b);
    EXPECT_EQ(ha.collide(hb), c.hit) << c.bx;
  }
  // Hitbox arguments run width, height, x, y, so the recorded corner is 10.5 + 2 = 12.5 and 20 + 3
  // = 23, with the fraction kept.
  Owner o(10.5, 20, 1, 1), p(0, 0, 100, 100);
  Hitbox h(4, 4, 2, 3), big(100, 100);
  h.assignTo(&o);
  big.assignTo(&p);
  ASSERT_TRUE(h.collide(big));
  EXPECT_EQ(h.lastBounds.x, 12.5);
  EXPECT_EQ(h.lastBounds.y, 23);
  EXPECT_EQ(h.lastCheckedMask, &h);
  EXPECT_EQ(big.lastCheckedMask, nullptr);  // only the caller records
}

TEST(HitboxMask, AgainstPlainMaskRecordsOwnersBox) {
  // The hitbox spans 6..26 on both axes and B starts at 25, so they overlap by one pixel. The
  // recorded width is the owner's 30, not the hitbox's 20.
  Owner a(0, 0, 30, 30), b(25, 25, 10, 10);
  Hitbox h(6, 6, 20, 20);
  Mask plain;
  h.assignTo(&a);
  plain.assignTo(&b);
  ASSERT_TRUE(plain.collide(h));  // the plain mask hands over to the hitbox
  EXPECT_EQ(h.lastBounds.width, 30);
  EXPECT_EQ(h.lastCheckedMask, &h);
  b.colX = 26;  // hitbox right edge 26: shared edge
  EXPECT_FALSE(h.collide(plain));
}

TEST(HitboxMask, CloneAndSetters) {
  Hitbox h(4, 6, 1, 2, false, 5);
  // A clone copies geometry, solidity and group but not the links to owner and list, so it can
  // join another list.
  auto c = h.clone();
  EXPECT_EQ(c->_width, 4);
  EXPECT_EQ(c->_height, 6);
  EXPECT_EQ(c->_x, 1);
  EXPECT_EQ(c->_y, 2);
  EXPECT_FALSE(c->solid);
  EXPECT_EQ(c->groupID, 5);
  EXPECT_EQ(c->parent, nullptr);
  EXPECT_EQ(c->list, nullptr);

  Owner o(0, 0, 1, 1);
  Masklist list({c}, &o);
  EXPECT_EQ(list._width, 4);
  c->set_width(4);  // same value: no update
  // 99 is a marker: a recomputed union would overwrite it with 4, so its survival shows that
  // setting an equal width stops before the list is updated.
  list._width = 99;
  c->set_width(4);
  EXPECT_EQ(list._width, 99);
  c->set_width(8);
  EXPECT_EQ(list._width, 8);  // union from x 1 to 9
}

TEST(GridMask, SizesCellsAndTruncation) {
  // Partial cells are dropped: 100 / 16 = 6.25 gives 6 columns and 50 / 16 = 3.125 gives 3 rows.
  Grid g(100, 50, 16, 16);
  EXPECT_EQ(g.columns, 6);
  EXPECT_EQ(g.rows, 3);
  EXPECT_EQ(g.groupID, 1);
  EXPECT_EQ(g.get_tileWidth(), 16);
  EXPECT_FALSE(g.getTile(5, 0));
  g.setTile(5, 0);
  EXPECT_EQ(g.data[0].size(), 6u);
  for (int c = 0; c < 5; ++c) EXPECT_FALSE(g.getTile(c, 0));
  EXPECT_TRUE(g.getTile(5, 0));
  // Writes outside the grid are ignored and reads there return false. Column 6 and row 3 are the
  // first indices past the end.
  g.setTile(-1, 0);
  g.setTile(6, 0);
  g.setTile(0, 3);
  EXPECT_FALSE(g.getTile(-1, 0));
  EXPECT_FALSE(g.getTile(0, 3));
  // Arguments are column, row, width and height in cells, so this fills columns 2..3 and rows
  // 1..2.
  g.setRect(2, 1, 2, 2);
  EXPECT_TRUE(g.getTile(2, 1) && g.getTile(3, 1) && g.getTile(2, 2) && g.getTile(3, 2));
  EXPECT_FALSE(g.getTile(4, 1));
  g.clearRect(2, 1, 2, 2);
  EXPECT_FALSE(g.getTile(2, 1));
  // A zero width fills nothing, whatever the height.
  g.setRect(0, 0, 0, 5);
  EXPECT_FALSE(g.getTile(0, 0));
  for (auto sizes : {std::array<double, 4>{0, 10, 16, 16}, std::array<double, 4>{10, 10, 16, 0}}) {
    try {
      Grid bad(sizes[0], sizes[1], sizes[2], sizes[3]);
      FAIL();
    } catch (const runtime::Error& e) {
      EXPECT_STREQ(e.what(), "Illegal Grid, sizes cannot be 0.");
    }
  }
}

TEST(GridMask, HitboxCellRangeTable) {
  struct Case {
    double left;
    std::int32_t width;
    std::int32_t solidColumn;
    bool hit;
  };
  // One row of 16-pixel tiles; the hitbox sits at owner x `left`, 16 high.
  const Case cases[] = {
      {16, 16, 1, true},   {16, 16, 0, false},  {16, 16, 2, false},    // exactly column 1
      {15.5, 16, 0, true}, {15.5, 16, 1, true},                        // columns 0 and 1
      {-8, 16, 0, true},                                               // trunc(-0.5) is 0
      {-20, 8, 0, true},                                               // columns -1 and 0
      {-40, 8, 0, false},  {32.9, 15, 2, true}, {32.9, 15, 3, false},  // overhang below a pixel ignored
  };
  // Columns come from dividing by the tile width and truncating toward zero. A box at -20 starts
  // at trunc(-1.25) = -1 and ends in column 0, while one at 16..32 stops before column 2 because
  // the right edge is exclusive.
  for (const Case& c : cases) {
    Grid g(160, 16, 16, 16);
    Owner grid(0, 0, 160, 16), mover(c.left, 0, 16, 16, 3);
    g.assignTo(&grid);
    g.setTile(c.solidColumn, 0);
    Hitbox h(c.width, 16);
    h.assignTo(&mover);
    EXPECT_EQ(h.collide(g), c.hit) << c.left << " " << c.width << " col " << c.solidColumn;
    if (c.hit) {
      // The hitbox records the grid's default group, 1, while the grid records the box of the
      // solid cell that was struck, not its full extent.
      EXPECT_EQ(h.lastColID, 1);
      EXPECT_EQ(g.lastBounds.x, c.solidColumn * 16);
      EXPECT_EQ(g.lastBounds.width, 16);
    }
  }
}

TEST(GridMask, PlainMaskIsRelativeToGridOwner) {
  Grid g(64, 64, 16, 16);
  // With the grid's owner at 100, tile (2, 2) starts at 100 + 2 * 16 = 132. Moving the other owner
  // to 148 puts it in empty column 3.
  g.setTile(2, 2);
  Owner grid(100, 100, 64, 64), o(132, 132, 16, 16);
  g.assignTo(&grid);
  Mask m;
  m.assignTo(&o);
  EXPECT_TRUE(m.collide(g));
  o.colX = 148;
  EXPECT_FALSE(m.collide(g));
}

// The outcome table of a.collide(b) for each pair of mask kinds.
TEST_F(TableFixture, OutcomeTable) {
  auto image = std::make_shared<platform::bitmap::BitmapData>(20, 10);
  // The two boxes overlap from 4 to 16 on both axes and share group 3, which the table allows, so
  // a false entry reflects the pair of kinds rather than distance or filtering.
  Owner oa(0, 0, 16, 16, 3), ob(4, 4, 16, 16, 3);
  // The order must match the rows and columns of the expected table, because the loops cast their
  // indices to Kind.
  enum Kind { Plain, Box, GridK, Pixel, List };
  auto make = [&](Kind k, Owner* o) -> std::shared_ptr<Mask> {
    std::shared_ptr<Mask> m;
    switch (k) {
      case Plain: m = std::make_shared<Mask>(); break;
      case Box: m = std::make_shared<Hitbox>(16, 16, 0, 0, true, 3); break;
      case GridK: {
        auto g = std::make_shared<Grid>(64, 64, 16, 16);
        // Every cell is solid, so a miss against the grid cannot be due to an empty tile.
        g->setRect(0, 0, 4, 4);
        m = g;
        break;
      }
      case Pixel: m = std::make_shared<Pixelmask>(image); break;
      case List:
        m = std::make_shared<Masklist>(std::vector<MaskRef>{std::make_shared<Hitbox>(16, 16, 0, 0, true, 3)}, o);
        break;
    }
    m->assignTo(o);
    return m;
  };
  // Rows a, columns b. Grid against grid and every pixel-mask pair report nothing.
  const bool expected[5][5] = {
      /* plain */ {true, true, true, false, true},
      /* box   */ {true, true, true, false, true},
      /* grid  */ {true, true, false, false, true},
      /* pixel */ {false, false, false, false, false},
      /* list  */ {true, true, true, false, true},
  };
  for (int a = 0; a < 5; ++a)
    for (int b = 0; b < 5; ++b) {
      // New masks for each pair keep the traces of one collision from reaching the next.
      auto ma = make(Kind(a), &oa);
      auto mb = make(Kind(b), &ob);
      EXPECT_EQ(ma->collide(*mb), expected[a][b]) << a << " vs " << b;
    }
}

TEST(PixelMask, SizeAndNoCollision) {
  auto image = std::make_shared<platform::bitmap::BitmapData>(20, 10);
  Pixelmask p(image, 3, 4);
  EXPECT_EQ(p._width, 20);
  EXPECT_EQ(p._height, 10);
  EXPECT_EQ(p._x, 3);
  EXPECT_EQ(p._y, 4);
  EXPECT_EQ(p.threshold, 1);
  Owner a(0, 0, 100, 100), b(10, 10, 5, 5);
  Hitbox h(5, 5);
  p.assignTo(&a);
  h.assignTo(&b);
  // The box at 10..15 overlaps the 20 by 10 image placed at (3, 4), yet the result is false and
  // nothing is recorded.
  EXPECT_FALSE(h.collide(p));
  EXPECT_EQ(h.lastCheckedMask, nullptr);
  EXPECT_EQ(zorbyne::utils::Utils::rect->x, 10);  // the scratch box is filled
  try {
    Pixelmask bad(nullptr);
    FAIL();
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "Invalid Pixelmask source image.");
  }
}

TEST_F(TableFixture, MasklistBoxGroupsAndSolidity) {
  Owner o(0, 0, 10, 10, 4);
  // A member with group -1000 takes the owner's group, here 4, when it joins the list; m2 keeps
  // its own 6.
  auto m1 = std::make_shared<Hitbox>(10, 10, 0, 0, false, -1000);
  auto m2 = std::make_shared<Hitbox>(4, 30, 20, -5, false, 6);
  // The union runs over x from 0 to 24 and over y from -5 to 25, hence 24 by 30.
  Masklist list({m1, m2}, &o);
  EXPECT_EQ(list._x, 0);
  EXPECT_EQ(list._y, -5);
  EXPECT_EQ(list._width, 24);
  EXPECT_EQ(list._height, 30);
  EXPECT_EQ(m1->groupID, 4);
  EXPECT_EQ(m1->list, &list);
  EXPECT_EQ(m1->parent, &o);
  EXPECT_EQ(list.collideTypes, (std::vector<std::int32_t>{7, 8}));  // 7 once
  EXPECT_FALSE(list.solid);
  auto solid = std::make_shared<Hitbox>(1, 1, 0, 0, true, 0);
  list.add(solid);
  EXPECT_TRUE(list.solid);
  list.remove(solid);
  // Adding a solid member turns the list solid, but removing it does not turn that back.
  EXPECT_TRUE(list.solid);
  EXPECT_EQ(solid->list, nullptr);
  EXPECT_EQ(list.get_count(), 2);
  // An index past the end yields the last member, while a negative one yields null.
  EXPECT_EQ(list.getMask(5), m2);
  EXPECT_EQ(list.getMask(-1), nullptr);

  Masklist neg({std::make_shared<Hitbox>(10, 10, -30, -30)}, &o);
  EXPECT_EQ(neg._x, -30);
  // The member ends at -20, but the list's right edge stays at 0, so the width is 0 - (-30) = 30.
  EXPECT_EQ(neg._width, 30);
  Masklist empty({}, &o);
  empty.removeAll();
  // With no members the left edge keeps its starting value of 100000, and the width is 0 - 100000.
  EXPECT_EQ(empty._x, 100000);
  EXPECT_EQ(empty._width, -100000);
}

TEST_F(TableFixture, MasklistFiltersByGroupAndStopsAtFirstHit) {
  Owner mover(0, 0, 40, 10, 3), other(0, 0, 40, 10, 3);
  auto m0 = std::make_shared<Hitbox>(10, 10, 0, 0, true, 3);
  auto m1 = std::make_shared<Hitbox>(10, 10, 10, 0, true, 3);
  auto m2 = std::make_shared<Hitbox>(10, 10, 20, 0, true, 3);
  Masklist list({m0, m1, m2}, &mover);
  // The target spans 11..19, so only m1, at 10..20, can hit it. The list then takes over the
  // member's bounds and the target's group.
  Hitbox target(8, 10, 11, 0, true, 3);
  target.assignTo(&other);
  ASSERT_TRUE(list.collide(target));
  EXPECT_EQ(list.lastCheckedMask, m1.get());
  EXPECT_EQ(list.lastColID, 3);
  EXPECT_EQ(list.lastBounds.x, 10);
  EXPECT_EQ(m2->lastCheckedMask, nullptr);  // never tested

  target.groupID = 5;  // the table says no: no geometry is tested
  EXPECT_FALSE(list.collide(target));
  target.groupID = -2;  // regions are tested without the table
  EXPECT_TRUE(list.collide(target));
}

TEST_F(TableFixture, ListAgainstListAndGrid) {
  Owner a(0, 0, 16, 16, 3), b(10, 0, 16, 16, 3), tiles(0, 0, 64, 64, 1);
  auto ma = std::make_shared<Hitbox>(16, 16, 0, 0, true, 3);
  auto nb = std::make_shared<Hitbox>(16, 16, 0, 0, true, 4);
  Masklist la({ma}, &a), lb({nb}, &b);
  ASSERT_TRUE(la.collide(lb));
  // The list passed as the argument is updated too: it records its own member, the group of the
  // member that struck it, and that member's box at x 10.
  EXPECT_EQ(lb.lastCheckedMask, nb.get());
  EXPECT_EQ(lb.lastColID, 3);
  EXPECT_EQ(lb.lastBounds.x, 10);
  EXPECT_EQ(la.lastCheckedMask, ma.get());
  EXPECT_EQ(la.lastColID, 0);  // the other list's own group

  Grid g(64, 64, 16, 16);
  g.assignTo(&tiles);
  g.setTile(1, 0);
  ASSERT_TRUE(la.collide(g) == false);  // column 0 only
  // The box now spans 1..17 and reaches one pixel into the solid column that starts at 16.
  a.colX = 1;
  ASSERT_TRUE(la.collide(g));
  EXPECT_EQ(la.lastColID, 1);
  EXPECT_EQ(ma->lastColID, 1);
  EXPECT_EQ(g.lastBounds.x, 16);
}

TEST(CollisionInfoPool, StackWithoutReset) {
  // The pool is static, so entries left by earlier code would otherwise be handed out in place of
  // a fresh object.
  CollisionInfo::resetStatics();
  auto fresh = CollisionInfo::getCollisionInfo();
  EXPECT_EQ(fresh->max, 0);
  EXPECT_EQ(fresh->maskA, nullptr);
  EXPECT_TRUE(fresh->solidCollision);
  auto a = std::make_shared<CollisionInfo>(), b = std::make_shared<CollisionInfo>();
  a->solidCollision = false;
  CollisionInfo::recycle(a);
  CollisionInfo::recycle(b);
  // The pool is last in, first out: b went in after a, so it comes out first.
  EXPECT_EQ(CollisionInfo::getCollisionInfo(), b);
  auto back = CollisionInfo::getCollisionInfo();
  EXPECT_EQ(back, a);
  // Recycling leaves fields as they were, so whoever takes a pooled object must set each field it
  // relies on.
  EXPECT_FALSE(back->solidCollision);
  CollisionInfo::recycle(a);
  CollisionInfo::resetStatics();
  // The local pointer still keeps a alive, so a new object cannot reuse its address and the
  // comparison is meaningful.
  EXPECT_NE(CollisionInfo::getCollisionInfo(), a);
}

}  // namespace
