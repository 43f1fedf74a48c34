/*
 * Checks the drawing object G by recording its calls on a display Graphics and reading back the
 * last path's contours, fill and line. The fixture runs at engine scale 3, so script coordinates
 * come out tripled unless a test sets the drawing scale to 1. The pen origin x, y is in drawing
 * pixels, and an actor or moveTo places it. For actors off the HUD the camera is taken off while a
 * shape is drawn. The last test leaves the surface unset and expects errors instead of paths.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestFonts.h"
#include "support/state/EngineStatics.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/models/Actor.h"

using platform::display::FillStyle;
using platform::display::Graphics;
using platform::display::GraphicsPath;
using platform::geom::Point;
using platform::geom::Rectangle;
using zorbyne::graphics::G;
using FontResource = zorbyne::models::Font;

namespace {

// The fields the drawing object reads of an actor.
struct FakeActor {
  bool isHUD = false;
  // Chooses the source of the origin: when set, drawX, drawY less half the cache size and
  // currOffset; otherwise colX, colY.
  bool smoothMove = false;
  double drawX = 0, drawY = 0;
  double colX = 0, colY = 0;
  double cacheWidth = 0, cacheHeight = 0;
  Point currOffset;
};

Rectangle boundsOf(const std::vector<Point>& pts) {
  // The seeds lie beyond any coordinate used here, so the first point replaces all four. With no
  // points the width and height would come out hugely negative.
  double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
  for (auto& p : pts) {
    l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
  }
  return {l, t, r - l, b - t};
}

void expectRect(const Rectangle& got, double x, double y, double w, double h) {
  EXPECT_NEAR(got.x, x, 1e-9);
  EXPECT_NEAR(got.y, y, 1e-9);
  EXPECT_NEAR(got.width, w, 1e-9);
  EXPECT_NEAR(got.height, h, 1e-9);
}

std::shared_ptr<FontResource> testFont(int id, const std::string& spacing = "1,0") {
  auto f = std::make_shared<FontResource>(id, 0, "test", false);
  f->font = testfonts::makeFont(
      {{U'H', 3, 4, 0, 1, 4, 0xFFFF0000}, {U'i', 1, 4, 1, 1, 3, 0xFF00FF00}, {U'你', 4, 5, 0, 0, 5, 0xFF0000FF}},
      spacing, 6);
  return f;
}

class GFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetEngineStatics();
    // Set after the reset, so that the reset can't undo it, and before G is built, so that G
    // starts out at scale 3.
    zorbyne::EngineStatics::SCALE = 3;
    // The string cache is static and would outlive a test, so it is emptied before and after each
    // one.
    G::clearStringCache();
    g = std::make_unique<G>(testFont(1));
    g->graphics = &gr;
  }
  void TearDown() override {
    testsupport::resetEngineStatics();
    G::clearStringCache();
  }
  // Needs at least one recorded path. The reference points into the surface's own list, so use it
  // before drawing again and call last() afresh afterwards.
  const GraphicsPath& last() { return gr.paths().back(); }
  Graphics gr;
  std::unique_ptr<G> g;
};

}  // namespace

TEST_F(GFixture, ShapesScaleFromScriptUnits) {
  g->drawRect(1, 2, 10, 5);
  expectRect(boundsOf(last().contours[0]), 3, 6, 30, 15);
  EXPECT_FALSE(last().line.enabled);
  g->drawCircle(0, 0, 4);
  ASSERT_FALSE(last().contours[0].empty());
  // The circle is centred on the origin, so each contour point lies at the scaled radius, 4 x 3 =
  // 12.
  for (const Point& p : last().contours[0]) EXPECT_NEAR(p.length(), 12, 1e-9);
  g->drawLine(1, 1, 2, 3);
  ASSERT_EQ(last().contours.back().size(), 2u);
  EXPECT_EQ(last().contours.back()[0], Point(3, 3));
  EXPECT_EQ(last().contours.back()[1], Point(6, 9));
}

TEST_F(GFixture, RoundedCornersScaleWithTheShape) {
  g->drawRoundRect(0, 0, 10, 10, 4);
  // The first corner point lies one corner radius left of the right edge: the
  // 4 x 4 corner ellipse becomes 12 x 12 at scale 3.
  const auto& c = last().contours[0];
  EXPECT_NEAR(c.front().x, 30 - 6, 1e-9);
  EXPECT_NEAR(c.front().y, 0, 1e-9);
  expectRect(boundsOf(c), 0, 0, 30, 30);
}

TEST_F(GFixture, StrokeAndFill) {
  g->strokeSize = 2;
  g->strokeColor = 0x123456;
  g->fillColor = 0xABCDEF;
  g->alpha = 0.5;
  g->fillRect(0, 0, 1, 1);
  EXPECT_EQ(last().fill.kind, FillStyle::SOLID);
  EXPECT_EQ(last().fill.color, 0xABCDEFu);
  EXPECT_DOUBLE_EQ(last().fill.alpha, 0.5);
  EXPECT_TRUE(last().line.enabled);
  // The stroke scales as well: size 2 x 3 = 6.
  EXPECT_DOUBLE_EQ(last().line.thickness, 6);
  EXPECT_EQ(last().line.color, 0x123456u);
  // drawRect leaves out the fill even though fillColor is still set, but keeps the stroke.
  g->drawRect(0, 0, 1, 1);
  EXPECT_EQ(last().fill.kind, FillStyle::NONE);
  EXPECT_DOUBLE_EQ(last().line.thickness, 6);

  // fillPixel(1.5, 2.5) fills the 3 x 3 square at (4, 7) from the origin, unstroked.
  g->x = 10;
  g->y = 20;
  g->fillPixel(1.5, 2.5);
  EXPECT_FALSE(last().line.enabled);
  EXPECT_EQ(last().fill.kind, FillStyle::SOLID);
  // The offsets are cut to whole pixels, 1.5 x 3 = 4.5 to 4 and 2.5 x 3 = 7.5 to 7, then added to
  // the unscaled origin: 10 + 4 = 14 and 20 + 7 = 27.
  expectRect(boundsOf(last().contours[0]), 14, 27, 3, 3);
}

TEST_F(GFixture, StrokeThicknessFollowsTheEngineScaleNotTheDrawingScale) {
  g->scaleX = g->scaleY = 1;
  g->strokeSize = 1;
  g->drawRect(1, 1, 2, 2);
  // Thickness is 1 x the engine scale 3, while the rectangle's coordinates use the drawing scale 1
  // and stay as given.
  EXPECT_DOUBLE_EQ(last().line.thickness, 3);
  expectRect(boundsOf(last().contours[0]), 1, 1, 2, 2);
}

TEST_F(GFixture, CameraAppliesToActorsOffTheHud) {
  zorbyne::EngineStatics::cameraX = 100;
  zorbyne::EngineStatics::cameraY = 50;
  FakeActor a;
  a.colX = 40;
  a.colY = 30;
  struct Case {
    const char* name;
    bool hud;
    double x, y;
  } cases[] = {{"world actor", false, 120 - 100, 90 - 50}, {"hud actor", true, 120, 90}};
  for (const Case& c : cases) {
    a.isHUD = c.hud;
    g->translateToActor(&a);
    g->drawRect(0, 0, 1, 1);
    EXPECT_EQ(boundsOf(last().contours.back()).topLeft(), Point(c.x, c.y)) << c.name;
    // The camera shift lasts for one drawing call. If it stayed in x and y, the next shape would
    // be shifted twice.
    EXPECT_EQ(Point(g->x, g->y), Point(120, 90)) << c.name << ": origin restored";
    g->fillCircle(1, 1, 1);
    EXPECT_EQ(Point(g->x, g->y), Point(120, 90)) << c.name;
  }
  g->translateToScreen();
  g->drawRect(0, 0, 1, 1);
  EXPECT_EQ(boundsOf(last().contours.back()).topLeft(), Point(0, 0));
  EXPECT_FALSE(g->drawActor);
  EXPECT_EQ(g->actor, nullptr);
}

TEST_F(GFixture, SmoothlyMovingActorOriginAndMoveTo) {
  FakeActor a;
  a.smoothMove = true;
  a.drawX = 50;
  a.drawY = 40;
  a.cacheWidth = 15;  // floor(7.5) = 7
  a.cacheHeight = 10;
  a.currOffset = {2, 1};
  g->translateToActor(&a);
  // Half the cache size is floored before scaling: (50 - 7 - 2) x 3 = 123 and (40 - 5 - 1) x 3 =
  // 102.
  EXPECT_DOUBLE_EQ(g->x, (50 - 7 - 2) * 3);
  EXPECT_DOUBLE_EQ(g->y, (40 - 5 - 1) * 3);
  g->moveTo(1, 2);  // relative to the actor, placed afresh
  EXPECT_DOUBLE_EQ(g->x, 41 * 3 + 3);
  EXPECT_DOUBLE_EQ(g->y, 34 * 3 + 6);
  // moveTo starts from the actor's origin each time, so repeating it gives 126 again, whereas
  // translate adds to the current position: 126 + 3 = 129.
  g->moveTo(1, 2);
  EXPECT_DOUBLE_EQ(g->x, 41 * 3 + 3);
  g->translate(1, 1);
  EXPECT_DOUBLE_EQ(g->x, 41 * 3 + 6);
  g->translateToScreen();
  // With no actor, moveTo counts from the screen's corner: (5 x 3, 6 x 3).
  g->moveTo(5, 6);
  EXPECT_EQ(Point(g->x, g->y), Point(15, 18));
}

// The engine hands its model actors over as they are; the fields are read when
// drawing, so a HUD switch after translateToActor counts, and the camera is the
// engine's own.
TEST_F(GFixture, ModelActorsAreDrawnFor) {
  zorbyne::models::Actor a(nullptr, 7, 0);
  a.colX = 10;
  a.colY = 20;
  zorbyne::EngineStatics::cameraX = 12;
  zorbyne::EngineStatics::cameraY = 6;
  g->translateToActor(&a);
  EXPECT_EQ(g->actor.object(), &a);
  EXPECT_EQ(Point(g->x, g->y), Point(30, 60));
  g->drawRect(0, 0, 1, 1);
  // (30, 60) less the camera (12, 6) is (18, 54).
  EXPECT_EQ(boundsOf(last().contours.back()).topLeft(), Point(18, 54));
  a.isHUD = true;
  g->drawRect(0, 0, 1, 1);
  EXPECT_EQ(boundsOf(last().contours.back()).topLeft(), Point(30, 60));
  a.smoothMove = true;
  a.drawX = 4;
  a.drawY = 5;
  a.cacheWidth = 3;  // floor(1.5) = 1
  a.cacheHeight = 4;
  // The switch to smoothMove moves the origin only when it is placed again: (4 - 1) x 3 = 9 and (5
  // - 2) x 3 = 9.
  g->moveTo(0, 0);
  EXPECT_EQ(Point(g->x, g->y), Point(9, 9));
}

TEST_F(GFixture, Polygons) {
  g->x = 1;
  g->beginDrawPolygon();
  g->addPointToPolygon(0, 0);
  g->addPointToPolygon(2, 0);
  g->addPointToPolygon(0, 2);
  g->endDrawingPolygon();
  const auto& outline = last();
  EXPECT_EQ(outline.fill.kind, FillStyle::NONE);
  ASSERT_EQ(outline.contours.back().size(), 5u);  // first point twice, closed back at the end
  EXPECT_EQ(outline.contours.back().back(), Point(1, 0));
  // Indexes 0 and 1 both hold the first point, so index 2 is the second point added: 1 + 2 x 3 =
  // 7.
  EXPECT_EQ(outline.contours.back()[2], Point(7, 0));

  g->fillColor = 0xFF0000;
  g->beginFillPolygon();
  g->addPointToPolygon(0, 0);
  g->addPointToPolygon(2, 0);
  g->addPointToPolygon(0, 2);
  g->endDrawingPolygon();
  EXPECT_EQ(last().fill.kind, FillStyle::SOLID);
  EXPECT_EQ(last().fill.color, 0xFF0000u);
  EXPECT_EQ(last().contours.back().back(), Point(1, 0));

  size_t before = gr.paths().size();
  g->beginFillPolygon();
  g->addPointToPolygon(3, 3);
  g->endDrawingPolygon();
  // A single point makes no area. The loop accepts that no path is recorded, but any that is must
  // be a fill and not an outline.
  for (size_t i = before; i < gr.paths().size(); ++i) EXPECT_EQ(gr.paths()[i].fill.kind, FillStyle::SOLID);
  EXPECT_EQ(g->pointCounter, 1);
}

TEST_F(GFixture, PenSettings) {
  auto other = testFont(2);
  // The call returns its argument, here null, while the font in use falls back to the default one.
  EXPECT_EQ(g->setFont(nullptr), nullptr);
  EXPECT_EQ(g->font, g->defaultFont);
  EXPECT_EQ(g->setFont(other), other);
  EXPECT_EQ(g->font, other);
  g->alpha = 0.2;
  g->strokeSize = 4;
  g->fillColor = 7;
  g->strokeColor = 8;
  g->blendMode = 0;
  g->x = 5;
  g->resetGraphicsSettings();
  EXPECT_EQ(g->alpha, 1.0);
  EXPECT_EQ(g->strokeSize, 0);
  EXPECT_EQ(g->fillColor, 0);
  EXPECT_EQ(g->strokeColor, 0);
  EXPECT_EQ(g->font, g->defaultFont);
  EXPECT_EQ(g->blendMode, 0);
  // Resetting the pen settings leaves the origin where it was.
  EXPECT_EQ(g->x, 5);
  g->defaultFont->fontScale = 1;
  g->resetFont();
  // resetFont also brings the default font back to the engine scale, 3.
  EXPECT_EQ(g->defaultFont->fontScale, 3);
  EXPECT_EQ(G::toARGB(0xFF0000, 255), static_cast<std::int32_t>(0xFFFF0000u));
  // Alpha 255 fills the top byte and so sets the sign bit of the 32-bit result, which makes it
  // negative.
  EXPECT_LT(G::toARGB(0xFF0000, 255), 0);
}

TEST_F(GFixture, ImagesAtFullAlphaFillWithThePictureItself) {
  auto img = std::make_shared<platform::bitmap::BitmapData>(4, 2, true, 0xFF112233);
  g->x = 2;
  g->drawImage(img, 1, 1);
  EXPECT_EQ(last().fill.kind, FillStyle::BITMAP);
  EXPECT_EQ(last().fill.bitmap, img);
  EXPECT_TRUE(last().fill.repeat);
  // The position is scaled, 2 + 1 x 3 = 5 and 0 + 1 x 3 = 3, but the picture keeps its own 4 x 2
  // size. The matrix must carry the same offset as the contour, or the repeating fill would start
  // partway through the picture.
  EXPECT_EQ(Point(last().fill.matrix.tx, last().fill.matrix.ty), Point(5, 3));
  expectRect(boundsOf(last().contours[0]), 5, 3, 4, 2);
}

TEST_F(GFixture, ImagesAtOtherAlphaDrawAFadedCopy) {
  auto img = std::make_shared<platform::bitmap::BitmapData>(4, 2, true, 0xFF112233);
  g->alpha = 0.5;
  g->drawImage(img, 0, 0);
  auto copy = last().fill.bitmap;
  ASSERT_NE(copy, img);
  EXPECT_EQ(copy->width(), 4);
  EXPECT_EQ(copy->getPixel32(1, 1) >> 24, 127u);  // int(0.5 x 255)
  EXPECT_EQ(copy->getPixel(1, 1), 0x112233u);
  // The fading is done on a copy, so the caller's picture keeps its full alpha.
  EXPECT_EQ(img->getPixel32(1, 1), 0xFF112233u);
}

TEST_F(GFixture, RotatedImagesAreCoveredByTheirSquare) {
  auto img = std::make_shared<platform::bitmap::BitmapData>(4, 2, true, 0xFF112233);
  g->scaleX = g->scaleY = 1;
  g->x = 10;
  g->y = 10;
  const double quarter = 3.141592653589793 / 2;
  g->drawImage(img, 0, 0, quarter);
  const auto& p = last();
  ASSERT_EQ(p.fill.kind, FillStyle::BITMAP);
  EXPECT_FALSE(p.fill.repeat);
  // The copy has a one-pixel transparent border on each side, so 4 x 2 becomes 6 x 4 and the
  // picture starts at (1, 1).
  EXPECT_EQ(p.fill.bitmap->width(), 6);
  EXPECT_EQ(p.fill.bitmap->height(), 4);
  EXPECT_EQ(p.fill.bitmap->getPixel32(0, 0), 0u);
  EXPECT_EQ(p.fill.bitmap->getPixel32(1, 1), 0xFF112233u);
  // The picture's top-left corner (padded pixel (1, 1)) lands on (10, 10).
  Point corner = p.fill.matrix.transformPoint({1, 1});
  EXPECT_NEAR(corner.x, 10, 1e-9);
  EXPECT_NEAR(corner.y, 10, 1e-9);
  // d = int(sqrt(6^2 + 4^2)) = 7; the picture turned a quarter about (10, 10)
  // covers x 8..10, y 10..14, centred on (9, 12).
  expectRect(boundsOf(p.contours[0]), 9 - 3.5, 12 - 3.5, 7, 7);

  // Away from the origin and with the camera, the square still follows the picture.
  zorbyne::EngineStatics::cameraX = 100;
  FakeActor a;
  a.colX = 200;
  g->translateToActor(&a);
  g->drawImage(img, 5, 0, quarter);
  // At drawing scale 1 the pivot is 200 + 5 - 100 = 105. The turned picture covers x 103..105 and
  // y 0..4, so its centre is (104, 2), and the 7 x 7 square starts 3.5 before that.
  expectRect(boundsOf(last().contours[0]), 205 - 100 - 1 - 3.5, 2 - 3.5, 7, 7);
}

TEST(GWithoutSurface, DrawingRaisesTheNullObjectError) {
  testsupport::resetEngineStatics();
  G g(testFont(1));
  // The surface was never assigned, so the error comes with the first drawing call, not when G is
  // built.
  EXPECT_THROW(g.fillRect(0, 0, 1, 1), runtime::NullObjectReference);
  EXPECT_THROW(g.drawImage(std::make_shared<platform::bitmap::BitmapData>(1, 1), 0, 0), runtime::NullObjectReference);
  EXPECT_THROW(g.drawString("Hi", 0, 0), runtime::NullObjectReference);
  g.drawString("", 0, 0);  // nothing to draw: nothing touched
  EXPECT_EQ(g.x, 0);
}
