// The controls menu of the pack and its scene services: the scene's window builder.
#include <gtest/gtest.h>

#include "GameKit.h"
#include "platform/bitmap/BitmapData.h"
#include "scripts/pack/PackToolkit.h"
#include "scripts/pack/controls/ResizeSceneMenuWindow.h"

namespace {

using gamekit::Game;
using gamekit::SceneBuilder;
using scripts::Design_684_684_ResizeSceneMenuWindow;

// ---- the scene's window builder ----

// A 3 x 3 window image of `piece`-pixel cells, each cell its own colour.
std::uint32_t cellColour(int n) { return 0xFF000000u | static_cast<std::uint32_t>((n + 1) * 25) << 16 | (n * 9); }
scripts::Picture nineCells(int piece) {
  auto image = std::make_shared<platform::bitmap::BitmapData>(3 * piece, 3 * piece, true, 0);
  for (int y = 0; y < 3 * piece; ++y)
    for (int x = 0; x < 3 * piece; ++x) image->setPixel32(x, y, cellColour(x / piece + 3 * (y / piece)));
  return image;
}

TEST(ResizeSceneMenuWindow, EdgesGrowOnlyAndAWindowOfTwoPiecesOrLessShowsItsCorners) {
  struct Probe {
    int x, y, cell;  // cell -1: left transparent
  };
  struct Case {
    const char* what;
    double width, height;
    std::vector<Probe> probes;
  };
  // Pieces of 16. 101 x 40: rx = 431.25, so the top edge grows by 4.32 to 69 pixels
  // (16 to 84), the right corners start at 85; ry = 50 halves the sides to 8 pixels.
  // 24 wide: rx = -50, so no top, centre or bottom piece; the right corners start at
  // 8 over the left ones. 32 x 24: rx = 0, ry = -50, corners only, the lower ones at 8.
  const Case cases[] = {
      {"101 x 40: as the actor's builder",
       101,
       40,
       {{0, 0, 0}, {16, 0, 1}, {84, 0, 1}, {85, 0, 2}, {0, 16, 3}, {0, 24, 6}, {16, 16, 4}, {85, 16, 5}, {100, 39, 8}}},
      {"24 x 40: narrower than two pieces, no shrunken edges",
       24,
       40,
       {{7, 0, 0}, {8, 0, 2}, {23, 0, 2}, {0, 16, 3}, {23, 16, 5}, {7, 39, 6}, {8, 39, 8}}},
      {"32 x 24: two pieces wide, lower than two", 32, 24, {{15, 0, 0}, {16, 0, 2}, {0, 8, 6}, {16, 8, 8}}},
  };
  const scripts::Picture source = nineCells(16);
  for (const Case& c : cases) {
    Design_684_684_ResizeSceneMenuWindow r(0, nullptr);
    const auto made = r._customBlock_ResizeSceneMenuWindow(source, c.width, c.height).picture();
    ASSERT_NE(made, nullptr) << c.what;
    EXPECT_EQ(made->width(), static_cast<int>(c.width)) << c.what;
    EXPECT_EQ(made->height(), static_cast<int>(c.height)) << c.what;
    for (const Probe& p : c.probes)
      EXPECT_EQ(made->getPixel32(p.x, p.y), cellColour(p.cell)) << c.what << " at " << p.x << "," << p.y;
    EXPECT_EQ(r._PieceWidth, 16);
    EXPECT_EQ(r._PieceHeight, 16);
    EXPECT_TRUE(r._ImagePieces->empty());
    EXPECT_EQ(r._ReturnImage.picture(), made);
  }
}

TEST(ResizeSceneMenuWindow, SceneBehavioursSendTheBlockByName) {
  SceneBuilder s;
  s.behavior("scripts.Design_684_684_ResizeSceneMenuWindow", {}, "Resize Scene Menu Window");
  auto game = Game::build(s);
  const runtime::Dynamic made =
      scripts::pack::saySceneBlock("Resize Scene Menu Window", "ResizeSceneMenuWindow",
                                   runtime::makeArray({scripts::Image(nineCells(4)).toDynamic(), 30.0, 20.0}));
  const auto picture = scripts::Image::fromDynamic(made).picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 30);
  EXPECT_EQ(picture->getPixel32(29, 19), cellColour(8));
  EXPECT_EQ(picture->getPixel32(15, 10), cellColour(4));
  gamekit::expectNoErrors(*game);
}

}  // namespace
