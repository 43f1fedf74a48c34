/*
 * Gives the concrete scene transitions their common ground: the state a transition is born with,
 * the size and bitmap to draw at, and the way onto the engine's transition layer. The engine is
 * reached through GraphicsHooks callbacks, which are tested before each call, so with a hook unset
 * the helper that needs it does nothing. Screen size and scale are read from EngineStatics anew at
 * each call and not kept.
 */
#include "zorbyne/graphics/transitions/Transition.h"

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "zorbyne/graphics/GraphicsHooks.h"
#include "zorbyne/graphics/transitions/BlindsTransition.h"
#include "zorbyne/graphics/transitions/BubblesTransition.h"
#include "zorbyne/graphics/transitions/CircleTransition.h"
#include "zorbyne/graphics/transitions/CrossfadeTransition.h"
#include "zorbyne/graphics/transitions/FadeInTransition.h"
#include "zorbyne/graphics/transitions/FadeOutTransition.h"
#include "zorbyne/graphics/transitions/PixelizeTransition.h"
#include "zorbyne/graphics/transitions/RectangleTransition.h"
#include "zorbyne/graphics/transitions/SlideTransition.h"
#include "zorbyne/statics/EngineStatics.h"

namespace zorbyne::graphics::transitions {

SKV_CLASS_DEFINE(Transition)

namespace {

platform::display::Sprite* transitionLayer() {
  // Null when the hook is unset or has no layer to give, so callers must test the result.
  return GraphicsHooks::transitionLayer ? GraphicsHooks::transitionLayer() : nullptr;
}

}  // namespace

Transition::Transition(double d) : duration(d) {
  // A transition of no length is born active and complete, so a caller that polls isComplete()
  // sees it as over without a single update. Exactly 0 is needed: a negative duration leaves both
  // flags false.
  if (d == 0) {
    active = true;
    complete = true;
  }
}

double Transition::drawWidth() { return EngineStatics::screenWidth * EngineStatics::SCALE; }
double Transition::drawHeight() { return EngineStatics::screenHeight * EngineStatics::SCALE; }

std::int32_t Transition::durationMs() const { return runtime::truncToInt32(duration * 1000); }

std::shared_ptr<platform::bitmap::BitmapData> Transition::screenBitmap() {
  // Each side is truncated on its own, so a width of 1000.5 gives 1000 pixels.
  return std::make_shared<platform::bitmap::BitmapData>(runtime::truncToInt32(drawWidth()),
                                                        runtime::truncToInt32(drawHeight()));
}

void Transition::drawScene(platform::bitmap::BitmapData& into) {
  if (!GraphicsHooks::sceneLayers) return;
  // Layers are drawn in the order of the list, so later ones cover earlier ones.
  for (const auto* layer : GraphicsHooks::sceneLayers()) into.draw(layer);
}

void Transition::addOverlay(const platform::display::DisplayObjectPtr& overlay) {
  if (auto* layer = transitionLayer(); layer && overlay) layer->addChild(overlay);
}

void Transition::removeOverlay(const platform::display::DisplayObjectPtr& overlay) {
  if (!overlay) return;
  // The parent test leaves alone an overlay that was never added or now sits in another container.
  if (auto* layer = transitionLayer(); layer && overlay->parent() == layer) layer->removeChild(overlay);
}

void registerTransitionClasses(runtime::Registry& registry) {
  registry.addAll<Transition, FadeInTransition, FadeOutTransition, CrossfadeTransition, RectangleTransition,
                  CircleTransition, BlindsTransition, BubblesTransition, PixelizeTransition, SlideTransition>();
}

}  // namespace zorbyne::graphics::transitions
