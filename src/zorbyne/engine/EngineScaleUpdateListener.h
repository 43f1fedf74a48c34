// The one interface of display containers that reload their pictures when the
// asset scale changes: the engine's screen reload calls it on every container.
#pragma once

namespace zorbyne {

class EngineScaleUpdateListener {
 public:
  virtual ~EngineScaleUpdateListener() = default;
  virtual void updateScale() = 0;
};

}  // namespace zorbyne
