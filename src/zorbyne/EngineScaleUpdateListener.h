// Names the engine uses for the listener lists scripts register into, and the one
// interface of display containers that reload their pictures when the asset scale
// changes.
#pragma once

#include "zorbyne/event/Event.h"
#include "zorbyne/event/EventMap.h"

namespace zorbyne {

using EngineEvent = event::Event;
using EventRef = event::EventRef;

// A display container that reloads its graphics when the asset scale changes.
class EngineScaleUpdateListener {
 public:
  virtual ~EngineScaleUpdateListener() = default;
  virtual void updateScale() = 0;
};

}  // namespace zorbyne
