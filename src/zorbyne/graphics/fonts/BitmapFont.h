// A bitmap font: one page image holding every glyph, and the glyph table read
// from an AngelCode BMFont descriptor in its XML form. Text is measured and
// drawn by Unicode code point (texts are UTF-8); a character the font lacks is
// skipped. A page of a palette (the game's own, two colours) is held as its indices,
// and each glyph's pixels are made the first time it is drawn: a page of many
// glyphs takes the memory of those shown, never more than its own pixels'.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/PalettePicture.h"
#include "platform/display/Tilemap.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "zorbyne/graphics/fonts/FontFace.h"
#include "zorbyne/graphics/fonts/FontSymbol.h"

namespace pugi {
class xml_document;
}

namespace zorbyne::graphics::fonts {

// The font model reaches it as its font face (spacing and measuring).
class BitmapFont : public runtime::Object, public models::FontFace {
  SKV_CLASS_EXTERN(BitmapFont, runtime::Object, "com.zorbyne.graphics.fonts.BitmapFont")

  BitmapFont() = default;

  // Glyphs by character code; none after dispose.
  std::optional<std::unordered_map<std::int32_t, FontSymbol>> _glyphs = std::unordered_map<std::int32_t, FontSymbol>{};
  std::int32_t _num_letters = 0;
  SKV_FIELD(_num_letters);
  // The glyphs' rectangles on the page, and the page's pixels unless it is held as
  // `_palettePage`.
  std::shared_ptr<platform::display::Tileset> _tileset;
  std::shared_ptr<const platform::bitmap::PalettePicture> _palettePage;
  // Of a palette page, by tile id: the glyph's own pixels, once drawn, and how many
  // they are together.
  std::vector<std::shared_ptr<platform::display::Tileset>> _glyphPictures;
  std::uint64_t _glyphPixels = 0;
  // Every loaded character in descriptor order (UTF-8).
  std::string _glyphString;
  SKV_FIELD(_glyphString);
  platform::geom::Point _point;
  // xSpacing (letter spacing), ySpacing (line spacing, read but not used here)
  // and isDefault are the font face's.
  std::int32_t lineHeight = 0;
  SKV_FIELD(lineHeight);
  std::int32_t baseline = 0;
  SKV_FIELD(baseline);

  std::int32_t get_numLetters() const { return _num_letters; }
  SKV_METHOD(get_numLetters);

  // Loads from the page image (its palette form or its pixels) and the parsed
  // descriptor; an absent page leaves the font empty. Returns this font.
  BitmapFont* loadAngelCode(const platform::bitmap::HeldPicture& page, const pugi::xml_document& descriptor);
  BitmapFont* loadAngelCode(const std::shared_ptr<platform::bitmap::BitmapData>& page,
                            const pugi::xml_document& descriptor) {
    return loadAngelCode(platform::bitmap::HeldPicture{nullptr, page}, descriptor);
  }
  // The same from descriptor text; text that is not XML loads no glyphs. What is wrong
  // with the descriptor is left in `fault`.
  BitmapFont* loadAngelCodeText(const platform::bitmap::HeldPicture& page, const std::string& descriptorText);
  BitmapFont* loadAngelCodeText(const std::shared_ptr<platform::bitmap::BitmapData>& page,
                                const std::string& descriptorText) {
    return loadAngelCodeText(platform::bitmap::HeldPicture{nullptr, page}, descriptorText);
  }
  // A font from a .fnt file and its page PNG, held as Font holds it; null when either
  // cannot be read.
  static std::shared_ptr<BitmapFont> loadFiles(const std::string& fntPath, const std::string& pngPath);

  std::int32_t getTextWidth(const std::string& text, double fontScale = 1.0) const override;
  SKV_METHOD_DEFAULTS(getTextWidth, 1.0);
  std::int32_t getFontHeight(double fontScale = 1.0) const override;
  SKV_METHOD_DEFAULTS(getFontHeight, 1.0);

  void render(platform::display::Tilemap& target, const std::string& text, double alpha, std::int32_t offsetX,
              std::int32_t offsetY, double fontScale, const runtime::Dynamic& extra = runtime::Dynamic(0));
  void renderToImg(platform::bitmap::BitmapData& target, const std::string& text, std::int32_t colour, double alpha,
                   std::int32_t offsetX, std::int32_t offsetY, double fontScale,
                   const runtime::Dynamic& extra = runtime::Dynamic(0), bool tint = true);

  bool containsCharacter(const std::string& text) const;
  SKV_METHOD(containsCharacter);
  // The glyphs' rectangles, on the page's pixels; without them (no bitmap) for a page
  // held as a palette, whose glyphs' tiles name their own pixels.
  std::shared_ptr<platform::display::Tileset> getTileset() const { return _tileset; }
  // The glyph of a character code, or null.
  const FontSymbol* glyph(std::int32_t code) const;
  bool hasGlyph(std::int32_t code) const override { return glyph(code) != nullptr; }

  void reset();
  SKV_METHOD(reset);
  void dispose();
  SKV_METHOD(dispose);

  static void store(const std::string& name, std::shared_ptr<BitmapFont> font);
  static std::shared_ptr<BitmapFont> fetch(const std::string& name);

  static std::int32_t toARGB(std::int32_t rgb, std::int32_t a);
  SKV_STATIC(toARGB);

  // Finds glyphs on a sheet separated by the colour of pixel (0, 0); returns a
  // copy with that colour made transparent.
  static std::shared_ptr<platform::bitmap::BitmapData> prepareBitmapData(const platform::bitmap::BitmapData& sheet,
                                                                         std::vector<platform::geom::Rectangle>& rects);

  // Makes the font model build its fonts with this class; called at start-up.
  static void install();

  // Integer attribute text: optional sign and leading digits, else 0.
  static std::int32_t parseInt(const char* text);

 private:
  static std::map<std::string, std::shared_ptr<BitmapFont>>& storedFonts();
  // A glyph's tile of the page: on its own pixels for a palette page.
  std::shared_ptr<platform::display::Tile> glyphTile(std::int32_t tileID, double x, double y, double scale);
};

}  // namespace zorbyne::graphics::fonts
