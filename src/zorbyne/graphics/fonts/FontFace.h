// What a font resource needs of a bitmap font: its spacing, its measures and what
// its reader found wrong. The drawing's bitmap font implements it and installs the
// loader; the font resource (Font.h beside it) holds a face and builds it through `load`.
// It lives with the drawing and keeps the font model's namespace.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::bitmap {
struct HeldPicture;
}

namespace zorbyne::models {

class FontFace {
 public:
  using Loader = std::function<std::shared_ptr<FontFace>(const platform::bitmap::HeldPicture&, const std::string&)>;

  // Builds a face from a page image (its palette form or its pixels) and the
  // descriptor text; null when it cannot.
  // Installed by the bitmap font (BitmapFont::install).
  static inline Loader load;

  virtual ~FontFace() = default;
  std::int32_t xSpacing = 0;
  std::int32_t ySpacing = 0;
  bool isDefault = false;
  // What the reader found wrong with the descriptor; empty for a sound one.
  std::string fault;
  virtual std::int32_t getFontHeight(double scale) const = 0;
  virtual std::int32_t getTextWidth(const std::string& text, double scale) const = 0;
  // Whether it has a glyph for the character (a Unicode code point): one it lacks is
  // skipped where text is drawn.
  virtual bool hasGlyph(std::int32_t code) const = 0;
};

}  // namespace zorbyne::models
