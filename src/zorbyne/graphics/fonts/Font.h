// The resource for one bitmap font: loads an AngelCode descriptor and its page image
// from the asset-scale folder (the default font from fixed, unscaled files), measures
// text, and falls back to the default font while unloaded.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "zorbyne/graphics/fonts/FontFace.h"
#include "zorbyne/resources/Resource.h"

namespace zorbyne::models {

class Font : public Resource {
  SKV_CLASS_EXTERN(Font, Resource, "com.zorbyne.models.Font")

  // Builds a bitmap font from a page image and the descriptor text; null when it
  // cannot. The faces' own loader, which the drawing classes install.
  static inline FontFace::Loader& loadAngelCode = FontFace::load;
  static inline std::shared_ptr<FontFace> defaultFont;

  std::shared_ptr<FontFace> font;
  double fontScale = 1;
  SKV_FIELD(fontScale);
  bool isDefault = false;
  SKV_FIELD(isDefault);
  bool graphicsLoaded = false;
  SKV_FIELD(graphicsLoaded);

  Font(std::int32_t ID, std::int32_t atlasID, std::string name, bool isDefault);

  void loadGraphics() override;
  void unloadGraphics() override;
  std::optional<std::int32_t> getHeight() const;
  std::optional<std::int32_t> getTextWidth(const std::string& text) const;
  // Whether text drawn in it shows the character (a Unicode code point); false while it
  // has no face at all.
  bool drawsCharacter(std::int32_t code) const { return font && font->hasGlyph(code); }
  std::int32_t get_letterSpacing() const { return font ? font->xSpacing : 0; }
  std::int32_t set_letterSpacing(std::int32_t v);
  std::int32_t get_lineSpacing() const { return font ? font->ySpacing : 0; }
  std::int32_t set_lineSpacing(std::int32_t v);
  // Whether a descriptor describes a bitmap font (its info element has lspace).
  bool isBitmapFont(const std::optional<std::string>& xml = std::nullopt) const;
  std::string descriptorPath() const;
  static void resetStatics() { defaultFont.reset(); }
};

}  // namespace zorbyne::models
