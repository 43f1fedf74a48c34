// The font model as the drawing classes read it: a resource id, its bitmap font
// once the graphics are loaded, and the scale its glyphs are drawn at. The
// resource model's font builds on this.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "zorbyne/graphics/fonts/BitmapFont.h"

namespace zorbyne::graphics::fonts {

class FontResource {
 public:
  FontResource(std::int32_t id, std::int32_t atlasID, std::string name, bool isDefault)
      : ID(id), atlasID(atlasID), name(std::move(name)), isDefault(isDefault) {}
  virtual ~FontResource() = default;

  std::int32_t ID;
  std::int32_t atlasID;
  std::string name;
  bool isDefault;
  // Absent until the graphics are loaded.
  std::shared_ptr<BitmapFont> font;
  double fontScale = 1.0;

  std::int32_t get_letterSpacing() const { return font ? font->xSpacing : 0; }
  std::int32_t get_lineSpacing() const { return font ? font->ySpacing : 0; }

  // The built-in font reads its descriptor and page from the asset store; other
  // fonts are loaded by the resource model.
  virtual void loadGraphics();

  static inline const std::string DEFAULT_FONT_FNT = "assets/graphics/default-font.fnt";
  static inline const std::string DEFAULT_FONT_PNG = "assets/graphics/default-font.png";
  // The bitmap font of the built-in font once loaded.
  static inline std::shared_ptr<BitmapFont> defaultBitmapFont;
};

}  // namespace zorbyne::graphics::fonts
