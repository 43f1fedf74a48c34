#pragma once
// The renderer's event, named in its namespace; it sits with the display tree,
// which raises it and knows the renderer only by name.
#include "platform/display/Event.h"

namespace platform::gl {

class Renderer;

// Raised on a display object that draws itself with GL calls, at its place
// in the drawing order.
class RenderEvent : public display::Event {
 public:
  static constexpr const char* RENDER_OPENGL = "renderOpenGL";
  RenderEvent(std::string type, Renderer* r) : display::Event(std::move(type)), renderer(r) {}
  Renderer* renderer;
};

}  // namespace platform::gl
