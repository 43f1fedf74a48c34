// Debug drawing reaches a real sprite's graphics and shows up in its pixels.

#include <gtest/gtest.h>

#include "../dynamics/PhysicsKit.h"
#include "box2D/dynamics/B2GraphicsDebugSurface.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"

using namespace kit;

namespace {

TEST(GraphicsDebugSurface, StaticBoxIsPaintedInItsStateColour) {
    auto w = makeWorld(0, 0);
    box(*w, B2Body::b2_staticBody, 2, 2, 1, 1);

    platform::display::Shape shape;
    box2D::dynamics::B2GraphicsDebugSurface surface(shape.graphics());
    B2DebugDraw dd;
    dd.setSprite(&surface);
    dd.setDrawScale(10);
    dd.setFillAlpha(1);
    dd.setFlags(B2DebugDraw::e_shapeBit);
    w->setDebugDraw(&dd);
    w->drawDebugData();

    platform::bitmap::BitmapData canvas(40, 40, true, 0);
    canvas.draw(&shape);
    // The box spans 10..30 pixels; static bodies are (0.5, 0.9, 0.5) -> 127, 229, 127.
    EXPECT_EQ(canvas.getPixel32(20, 20), 0xFF7FE57Fu);
    EXPECT_EQ(canvas.getPixel32(5, 5), 0u);
    EXPECT_EQ(canvas.getPixel32(35, 35), 0u);
}

} // namespace
