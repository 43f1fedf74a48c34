/*
 * Forwards each debug drawing call to a platform Graphics object, so B2DebugDraw can paint without
 * knowing the platform.
 */
#pragma once

#include "box2D/dynamics/B2DebugDraw.h"
#include "platform/display/Graphics.h"

namespace box2D::dynamics {

// Debug drawing onto a platform sprite's vector graphics.
class B2GraphicsDebugSurface final : public B2DebugGraphics {
public:
    explicit B2GraphicsDebugSurface(platform::display::Graphics& graphics) : m_graphics(graphics) {}

    void clear() override { m_graphics.clear(); }
    // Colours are signed on the physics side and unsigned on the platform's; the cast keeps all 32
    // bits.
    void lineStyle(double thickness, int32_t color, double alpha) override {
        m_graphics.lineStyle(thickness, static_cast<uint32_t>(color), alpha);
    }
    void moveTo(double x, double y) override { m_graphics.moveTo(x, y); }
    void lineTo(double x, double y) override { m_graphics.lineTo(x, y); }
    void beginFill(int32_t color, double alpha) override {
        m_graphics.beginFill(static_cast<uint32_t>(color), alpha);
    }
    void endFill() override { m_graphics.endFill(); }
    void drawCircle(double x, double y, double radius) override { m_graphics.drawCircle(x, y, radius); }

private:
    // Held by reference and not owned, so the graphics object must outlive this surface.
    platform::display::Graphics& m_graphics;
};

} // namespace box2D::dynamics
