/*
 * Draws physics shapes as lines, fills and circles on the graphics surface. Each method sets the
 * line style, then multiplies physics coordinates by m_drawScale on their way to the surface.
 * setSprite must have supplied a surface before the first draw.
 */
#include "box2D/dynamics/B2DebugDraw.h"

namespace box2D::dynamics {

// Needs at least one vertex, as the outline starts and ends at vertices[0]. The first lineTo goes
// to the starting point itself and has no length; the one after the loop closes the outline.
void B2DebugDraw::drawPolygon(const std::vector<B2Vec2>& vertices, int32_t vertexCount, const B2Color& color) {
  const double s = m_drawScale;
  style(color);
  m_sprite->moveTo(vertices[0].x * s, vertices[0].y * s);
  for (int32_t i = 0; i < vertexCount; ++i) m_sprite->lineTo(vertices[i].x * s, vertices[i].y * s);
  m_sprite->lineTo(vertices[0].x * s, vertices[0].y * s);
}

void B2DebugDraw::drawSolidPolygon(const std::vector<B2Vec2>& vertices, int32_t vertexCount, const B2Color& color) {
  const double s = m_drawScale;
  style(color);
  m_sprite->moveTo(vertices[0].x * s, vertices[0].y * s);
  // The fill stays open until the outline has been closed, and takes m_fillAlpha while the line
  // keeps m_alpha.
  m_sprite->beginFill(color.get_color(), m_fillAlpha);
  for (int32_t i = 0; i < vertexCount; ++i) m_sprite->lineTo(vertices[i].x * s, vertices[i].y * s);
  m_sprite->lineTo(vertices[0].x * s, vertices[0].y * s);
  m_sprite->endFill();
}

void B2DebugDraw::drawCircle(const B2Vec2& center, double radius, const B2Color& color) {
  style(color);
  m_sprite->drawCircle(center.x * m_drawScale, center.y * m_drawScale, radius * m_drawScale);
}

void B2DebugDraw::drawSolidCircle(const B2Vec2& center, double radius, const B2Vec2& axis, const B2Color& color) {
  const double s = m_drawScale;
  style(color);
  m_sprite->moveTo(0, 0);
  m_sprite->beginFill(color.get_color(), m_fillAlpha);
  m_sprite->drawCircle(center.x * s, center.y * s, radius * s);
  m_sprite->endFill();
  // Adds a line from the centre along axis, which makes the rotation visible. With centre (2, 3),
  // axis (1, 0), radius 0.5 and scale 30 it runs from (60, 90) to (75, 90). It ends on the rim
  // only if axis has length 1.
  m_sprite->moveTo(center.x * s, center.y * s);
  m_sprite->lineTo((center.x + axis.x * radius) * s, (center.y + axis.y * radius) * s);
}

void B2DebugDraw::drawSegment(const B2Vec2& p1, const B2Vec2& p2, const B2Color& color) {
  const double s = m_drawScale;
  style(color);
  m_sprite->moveTo(p1.x * s, p1.y * s);
  m_sprite->lineTo(p2.x * s, p2.y * s);
}

void B2DebugDraw::drawTransform(const common::math::B2Transform& xf) {
  const double s = m_drawScale;
  const B2Vec2& pos = xf.position;
  // The first column of the rotation is drawn in red and the second in green.
  m_sprite->lineStyle(m_lineThickness, 0xFF0000, m_alpha);
  m_sprite->moveTo(pos.x * s, pos.y * s);
  m_sprite->lineTo((pos.x + m_xformScale * xf.R.col1.x) * s, (pos.y + m_xformScale * xf.R.col1.y) * s);
  m_sprite->lineStyle(m_lineThickness, 0x00FF00, m_alpha);
  m_sprite->moveTo(pos.x * s, pos.y * s);
  m_sprite->lineTo((pos.x + m_xformScale * xf.R.col2.x) * s, (pos.y + m_xformScale * xf.R.col2.y) * s);
}

}  // namespace box2D::dynamics
