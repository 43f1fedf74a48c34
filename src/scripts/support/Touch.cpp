/*
 * Converts a touch event from stage to game coordinates using the engine's current screen offset
 * and scales.
 */
#include "scripts/support/Touch.h"

#include "runtime/Errors.h"
#include "zorbyne/input/Input.h"
#include "zorbyne/statics/EngineStatics.h"

namespace scripts {

Point touchPosition(const runtime::Dynamic& event) {
  using zorbyne::EngineStatics;
  const auto& touch = runtime::notNull(runtime::castObject<zorbyne::InputTouchEvent>(event));
  // The offset is in stage units, so it comes off before dividing: stageX 400, offset 100, screen
  // scale 2 and SCALE 1.5 give 300 / 3 = 100.
  return {(touch.stageX - EngineStatics::screenOffsetX) / (EngineStatics::screenScaleX * EngineStatics::SCALE),
          (touch.stageY - EngineStatics::screenOffsetY) / (EngineStatics::screenScaleY * EngineStatics::SCALE)};
}

}  // namespace scripts
