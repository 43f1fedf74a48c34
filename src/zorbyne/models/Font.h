// The resource for one bitmap font: loads an AngelCode descriptor and its page image
// from the asset-scale folder (the default font from fixed, unscaled files), measures
// text, and falls back to the default font while unloaded.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "zorbyne/models/Resource.h"

namespace platform::bitmap {
class BitmapData;
}

namespace zorbyne::models {

// What the font resource needs of a bitmap font (the drawing classes' font cuts the
// glyphs and implements it).
class FontFace {
 public:
  virtual ~FontFace() = default;
  std::int32_t xSpacing = 0;
  std::int32_t ySpacing = 0;
  bool isDefault = false;
  // What the reader found wrong with the descriptor; empty for a sound one.
  std::string fault;
  virtual std::int32_t getFontHeight(double scale) const = 0;
  virtual std::int32_t getTextWidth(const std::string& text, double scale) const = 0;
};

class Font : public Resource {
  SKV_CLASS_EXTERN(Font, Resource, "com.zorbyne.models.Font")

  // Builds a bitmap font from a page image and the descriptor text; null when it
  // cannot. Installed by the drawing classes.
  static inline std::function<std::shared_ptr<FontFace>(std::shared_ptr<platform::bitmap::BitmapData>,
                                                        const std::string&)>
      loadAngelCode;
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
