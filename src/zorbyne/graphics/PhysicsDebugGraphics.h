// The physics world's debug drawing onto a display object's vector graphics: the
// engine's debug layer shows it.
#pragma once

#include <cstdint>

#include "box2D/dynamics/B2DebugDraw.h"
#include "platform/display/Graphics.h"

namespace zorbyne::graphics {

// Passes the physics world's debug drawing calls straight on to one Graphics, in the same order
// and with coordinates unchanged. Colours arrive signed and are cast to unsigned, which keeps
// their bits.
class PhysicsDebugGraphics final : public box2D::dynamics::B2DebugGraphics {
 public:
  explicit PhysicsDebugGraphics(platform::display::Graphics& graphics) : m_graphics(graphics) {}

  // Empties the whole Graphics, including whatever else was drawn on it.
  void clear() override { m_graphics.clear(); }
  void lineStyle(double thickness, std::int32_t color, double alpha) override {
    m_graphics.lineStyle(thickness, static_cast<std::uint32_t>(color), alpha);
  }
  void moveTo(double x, double y) override { m_graphics.moveTo(x, y); }
  void lineTo(double x, double y) override { m_graphics.lineTo(x, y); }
  void beginFill(std::int32_t color, double alpha) override {
    m_graphics.beginFill(static_cast<std::uint32_t>(color), alpha);
  }
  void endFill() override { m_graphics.endFill(); }
  void drawCircle(double x, double y, double radius) override { m_graphics.drawCircle(x, y, radius); }

 private:
  // Borrowed, not owned: the Graphics has to outlive this object.
  platform::display::Graphics& m_graphics;
};

}  // namespace zorbyne::graphics
