/*
 * Registers the drawing classes with the runtime's registry and plugs the bitmap font in as the
 * font model's face loader.
 */
#include "zorbyne/graphics/GraphicsClasses.h"

#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/graphics/BitmapTweenProperties.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/graphics/BlendModes.h"
#include "zorbyne/graphics/G.h"
#include "zorbyne/graphics/GLUtil.h"
#include "zorbyne/graphics/fonts/BitmapFont.h"
#include "zorbyne/window/ScaleMode.h"

namespace zorbyne::graphics {

void registerGraphicsClasses(runtime::Registry& registry) {
  registry.addAll<G, fonts::BitmapFont, BitmapWrapper, BitmapTweenProperties, BitmapAnimation, BlendModes, ScaleMode,
                  Scale, GLUtil>();
  // Assigns models::FontFace::load, so it has to run before that loader is first called.
  fonts::BitmapFont::install();
}

}  // namespace zorbyne::graphics
