/*
 * Loads the built-in font from the asset store and shares it through a static; a font already
 * loaded or not built in is left alone.
 */
#include "zorbyne/graphics/fonts/FontResource.h"

#include "platform/assets/Assets.h"
#include "zorbyne/graphics/EngineLink.h"

namespace zorbyne::graphics::fonts {

void FontResource::loadGraphics() {
  if (font || !isDefault) return;
  auto text = platform::Assets::getText(DEFAULT_FONT_FNT);
  auto page = platform::Assets::getBitmapData(DEFAULT_FONT_PNG);
  if (!text || !page) return;
  auto f = std::make_shared<BitmapFont>();
  f->loadAngelCodeText(page, *text);
  f->isDefault = true;
  fontScale = EngineLink::SCALE;
  font = f;
  defaultBitmapFont = f;
}

}  // namespace zorbyne::graphics::fonts
