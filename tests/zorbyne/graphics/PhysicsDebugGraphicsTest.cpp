// The physics debug drawing reaches a real sprite's graphics and shows up in its pixels.
#include <gtest/gtest.h>

#include "box2D/collision/shapes/B2PolygonShape.h"
#include "box2D/dynamics/B2Body.h"
#include "box2D/dynamics/B2BodyDef.h"
#include "box2D/dynamics/B2DebugDraw.h"
#include "box2D/dynamics/B2World.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "zorbyne/graphics/PhysicsDebugGraphics.h"

namespace {

using box2D::common::math::B2Vec2;
using box2D::dynamics::B2Body;
using box2D::dynamics::B2BodyDef;
using box2D::dynamics::B2DebugDraw;
using box2D::dynamics::B2World;

// The world is never stepped: drawDebugData alone sends the shapes through the debug draw and the
// surface into the layer's graphics, which are then rendered to a bitmap.
TEST(PhysicsDebugGraphics, StaticBoxIsPaintedInItsStateColour) {
  B2World w(B2Vec2(0, 0), false);
  B2BodyDef def;
  def.type = B2Body::b2_staticBody;
  def.position.set(2, 2);
  B2Body* b = w.createBody(def);
  box2D::collision::shapes::B2PolygonShape shape;
  // setAsBox takes half sizes, so the box around (2, 2) runs from 1 to 3 units, and the draw scale
  // of 10 makes that 10 to 30 pixels.
  shape.setAsBox(1, 1);
  b->createFixture2(shape, 1.0);

  platform::display::Shape layer;
  zorbyne::graphics::PhysicsDebugGraphics surface(layer.graphics());
  B2DebugDraw dd;
  dd.setSprite(&surface);
  dd.setDrawScale(10);
  // Full alpha keeps the fill opaque, so the centre pixel can be compared exactly.
  dd.setFillAlpha(1);
  dd.setFlags(B2DebugDraw::e_shapeBit);
  w.setDebugDraw(&dd);
  w.drawDebugData();

  platform::bitmap::BitmapData canvas(40, 40, true, 0);
  canvas.draw(&layer);
  // The box spans 10..30 pixels; static bodies are (0.5, 0.9, 0.5) -> 127, 229, 127.
  EXPECT_EQ(canvas.getPixel32(20, 20), 0xFF7FE57Fu);
  EXPECT_EQ(canvas.getPixel32(5, 5), 0u);
  EXPECT_EQ(canvas.getPixel32(35, 35), 0u);
}

}  // namespace
