/*
 * Splits debug drawing in two: an abstract surface that knows only lines, fills and circles, and a
 * front end that holds the settings and draws physics shapes through it. The front end keeps a
 * plain pointer to the surface, which must outlive its use. The draw methods do not look at the
 * draw flags, so a caller has to test them before asking for a drawing.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "box2D/common/B2Color.h"
#include "box2D/common/math/B2Transform.h"

namespace box2D::dynamics {

// The vector-drawing surface debug drawing paints on (a sprite's graphics
// on the platform). Coordinates are display units.
class B2DebugGraphics {
 public:
  virtual ~B2DebugGraphics() = default;
  virtual void clear() = 0;
  // Colours are packed as 0xRRGGBB; drawTransform passes 0xFF0000 for red.
  virtual void lineStyle(double thickness, int32_t color, double alpha) = 0;
  virtual void moveTo(double x, double y) = 0;
  virtual void lineTo(double x, double y) = 0;
  // Opens a fill that lasts until endFill; the outline to be filled is drawn between the two.
  virtual void beginFill(int32_t color, double alpha) = 0;
  virtual void endFill() = 0;
  virtual void drawCircle(double x, double y, double radius) = 0;
};

// Settings of debug drawing and the translation of physics-unit drawing
// requests into calls on the graphics surface.
class B2DebugDraw {
 public:
  using B2Vec2 = common::math::B2Vec2;
  using B2Color = common::B2Color;

  // One bit for each kind of drawing, so kinds combine with |: shapes and joints together are
  // 0x0003.
  static constexpr int32_t e_shapeBit = 0x0001;
  static constexpr int32_t e_jointBit = 0x0002;
  static constexpr int32_t e_aabbBit = 0x0004;
  static constexpr int32_t e_pairBit = 0x0008;
  static constexpr int32_t e_centerOfMassBit = 0x0010;
  static constexpr int32_t e_controllerBit = 0x0020;

  void setFlags(int32_t flags) { m_drawFlags = flags; }
  int32_t getFlags() const { return m_drawFlags; }
  // Adds bits and leaves the others alone, unlike setFlags, which replaces them all. From 0x0003,
  // clearFlags(0x0001) leaves 0x0002.
  void appendFlags(int32_t flags) { m_drawFlags |= flags; }
  void clearFlags(int32_t flags) { m_drawFlags &= ~flags; }
  void setSprite(B2DebugGraphics* sprite) { m_sprite = sprite; }
  B2DebugGraphics* getSprite() const { return m_sprite; }
  // Display units per physics unit: at scale 30 a point at x = 2 is drawn at 60.
  void setDrawScale(double x) { m_drawScale = x; }
  double getDrawScale() const { return m_drawScale; }
  void setLineThickness(double x) { m_lineThickness = x; }
  double getLineThickness() const { return m_lineThickness; }
  void setAlpha(double x) { m_alpha = x; }
  double getAlpha() const { return m_alpha; }
  void setFillAlpha(double x) { m_fillAlpha = x; }
  double getFillAlpha() const { return m_fillAlpha; }
  void setXFormScale(double x) { m_xformScale = x; }
  double getXFormScale() const { return m_xformScale; }

  // Only the first vertexCount entries are drawn, so the vector may be longer but not shorter.
  void drawPolygon(const std::vector<B2Vec2>& vertices, int32_t vertexCount, const B2Color& color);
  void drawSolidPolygon(const std::vector<B2Vec2>& vertices, int32_t vertexCount, const B2Color& color);
  void drawCircle(const B2Vec2& center, double radius, const B2Color& color);
  void drawSolidCircle(const B2Vec2& center, double radius, const B2Vec2& axis, const B2Color& color);
  void drawSegment(const B2Vec2& p1, const B2Vec2& p2, const B2Color& color);
  void drawTransform(const common::math::B2Transform& xf);

  int32_t m_drawFlags = 0;
  B2DebugGraphics* m_sprite = nullptr;
  double m_drawScale = 1.0;
  double m_lineThickness = 1.0;
  double m_alpha = 1.0;
  double m_fillAlpha = 1.0;
  // Length of the axes in drawTransform, in physics units, so m_drawScale is applied on top.
  double m_xformScale = 1.0;

 private:
  // Run at the start of a drawing, so changed settings show from the next shape on.
  void style(const B2Color& color) { m_sprite->lineStyle(m_lineThickness, color.get_color(), m_alpha); }
};

}  // namespace box2D::dynamics
