/*
 * Turns an AngelCode XML descriptor and its page picture into glyph records, then uses them to
 * measure text, lay it out as tiles or draw it into a bitmap. File and text loading both end in
 * loadAngelCode, which fills _glyphs and cuts the visible glyphs as rectangles of _tileset. A page
 * of pixels is drawn from _tileset directly; a palette page is expanded glyph by glyph in
 * glyphTile. Descriptor problems are kept as text in fault and do not stop a load. The named font
 * store and the sheet scanner work apart from this.
 */
#include "zorbyne/graphics/fonts/BitmapFont.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "platform/WholeFile.h"
#include "platform/bitmap/PNG.h"
#include "platform/geom/ColorTransform.h"
#include "platform/render/DrawList.h"
#include "zorbyne/config/Config.h"
#include "zorbyne/graphics/fonts/Utf8.h"

namespace zorbyne::graphics::fonts {

SKV_CLASS_DEFINE(BitmapFont)

using platform::bitmap::BitmapData;
using platform::geom::Rectangle;

namespace {

// A missing attribute and one that does not start with a number both read as 0; descriptorFault is
// what tells them apart.
std::int32_t attrInt(const pugi::xml_node& n, const char* name) {
  pugi::xml_attribute a = n.attribute(name);
  return a ? BitmapFont::parseInt(a.value()) : 0;
}

// The text of one code; empty for a value no character has.
std::string charOf(std::int32_t code) {
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return encodeUtf8(static_cast<char32_t>(code));
}

// NaN becomes 0 and values out of range stop at the int limits, because casting such a double
// directly is undefined in C++.
std::int32_t truncToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<std::int32_t>(v);
}

// Accepts an optional sign and then digits up to the end, so "12px" fails here although parseInt
// reads it as 12. A missing attribute gives an empty string and fails too.
bool isInteger(const char* s) {
  if (*s == '+' || *s == '-') ++s;
  if (*s < '0' || *s > '9') return false;
  while (*s >= '0' && *s <= '9') ++s;
  return *s == 0;
}

// The first thing wrong with a descriptor of glyphs cut from `page`, or nothing: no
// characters, fewer or more than it says it lists, a number that is not one, or a
// glyph outside the page.
std::string descriptorFault(const pugi::xml_document& doc, const platform::bitmap::HeldPicture& page) {
  pugi::xml_node chars = doc.child("font").child("chars");
  if (!chars || !chars.child("char")) return "it has no characters";
  std::size_t held = 0;
  for (pugi::xml_node c : chars.children("char")) {
    ++held;
    const std::string which = "character " + std::to_string(held);
    for (const char* name : {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance"})
      if (!isInteger(c.attribute(name).value())) return which + ": its " + name + " is not a number";
    // Held in 64 bits so that x + w and y + h cannot overflow when the descriptor gives values
    // near the int limit.
    const std::int64_t x = attrInt(c, "x"), y = attrInt(c, "y"), w = attrInt(c, "width"), h = attrInt(c, "height");
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > page.width() || y + h > page.height())
      return which + " lies outside the " + std::to_string(page.width()) + " x " + std::to_string(page.height()) +
             " page";
  }
  // The count is optional; it is checked against the char elements found only when present.
  if (pugi::xml_attribute count = chars.attribute("count"))
    if (!isInteger(count.value()) || attrInt(chars, "count") != static_cast<std::int64_t>(held))
      return "it lists " + std::string(count.value()) + " characters and holds " + std::to_string(held);
  return {};
}

}  // namespace

// The loader hands back a font even when the descriptor is faulty, so a caller has to read fault
// to learn of it.
void BitmapFont::install() {
  models::FontFace::load = [](const platform::bitmap::HeldPicture& page,
                              const std::string& text) -> std::shared_ptr<models::FontFace> {
    auto f = std::make_shared<BitmapFont>();
    f->loadAngelCodeText(page, text);
    return f;
  };
}

// Skips leading blanks, takes a sign and stops at the first non-digit: " -7px" gives -7 and "x7"
// gives 0. The sum is unsigned so that too many digits wrap instead of overflowing a signed int.
std::int32_t BitmapFont::parseInt(const char* s) {
  if (!s) return 0;
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
  bool neg = false;
  if (*s == '+' || *s == '-') neg = (*s++ == '-');
  if (*s < '0' || *s > '9') return 0;
  std::uint32_t v = 0;
  for (; *s >= '0' && *s <= '9'; ++s) v = v * 10u + static_cast<std::uint32_t>(*s - '0');
  if (neg) v = 0u - v;
  return static_cast<std::int32_t>(v);
}

BitmapFont* BitmapFont::loadAngelCode(const platform::bitmap::HeldPicture& page, const pugi::xml_document& doc) {
  reset();
  // The page is tested first because the descriptor check needs its size. Without a page the font
  // stays empty but usable: reset has left an empty glyph map, so lookups find nothing.
  fault = page ? descriptorFault(doc, page) : "it has no page picture";
  if (!page) return this;
  _glyphString.clear();
  Rectangle rect;
  // The page's pixels cut a glyph's rectangle to the page; a palette page's size does.
  const Rectangle pageRect(0, 0, page.width(), page.height());
  _tileset = std::make_shared<platform::display::Tileset>(page.pixels);
  _palettePage = page.palette;

  pugi::xml_node chars;
  for (pugi::xml_node top : doc.children()) {
    if (top.type() != pugi::node_element || std::string_view(top.name()) != "font") continue;
    for (pugi::xml_node n : top.children()) {
      if (n.type() != pugi::node_element) continue;
      std::string_view name = n.name();
      if (name == "info") {
        // Spacing is "x,y": "2,1" gives 2 and 1, "2" gives 2 and 0, and an info element without
        // the attribute gives 0 for both.
        xSpacing = ySpacing = 0;
        if (pugi::xml_attribute sp = n.attribute("spacing")) {
          std::string text = sp.value();
          std::vector<std::string> pieces;
          size_t start = 0;
          for (;;) {
            size_t comma = text.find(',', start);
            pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
          }
          xSpacing = pieces.size() > 0 ? parseInt(pieces[0].c_str()) : 0;
          ySpacing = pieces.size() > 1 ? parseInt(pieces[1].c_str()) : 0;
        }
      } else if (name == "common") {
        lineHeight = attrInt(n, "lineHeight");
        baseline = attrInt(n, "base");
      } else if (name == "chars") {
        // Only remembered here and read after the loop; if there are several, the last one is
        // used.
        chars = n;
      }
    }
  }

  if (chars) {
    for (pugi::xml_node c : chars.children()) {
      if (c.type() != pugi::node_element || std::string_view(c.name()) != "char") continue;
      FontSymbol sym;
      sym.xoffset = attrInt(c, "xoffset");
      sym.yoffset = attrInt(c, "yoffset");
      sym.xadvance = attrInt(c, "xadvance");
      rect.setTo(attrInt(c, "x"), attrInt(c, "y"), attrInt(c, "width"), attrInt(c, "height"));
      std::int32_t code = attrInt(c, "id");
      std::string ch = charOf(code);
      _glyphString += ch;
      // A space, a code with no character and an empty rectangle get tile -1. They are still
      // stored, so their xadvance moves the pen though nothing is drawn.
      if (ch != " " && !ch.empty() && rect.width > 0 && rect.height > 0) {
        // Cut to the page: on a page 256 wide, a glyph at x 250 with width 10 keeps 6 columns.
        sym.tileID = _tileset->addRect(rect.intersection(pageRect));
      } else {
        sym.tileID = -1;
      }
      (*_glyphs)[code] = sym;
      // Counts char elements: an id listed twice adds 2, while _glyphs keeps just the later
      // record.
      ++_num_letters;
    }
  }
  return this;
}

BitmapFont* BitmapFont::loadAngelCodeText(const platform::bitmap::HeldPicture& page, const std::string& text) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  // Must come before the XML message is added, since loadAngelCode overwrites fault.
  loadAngelCode(page, doc);
  // What did parse is used all the same.
  if (!parsed)
    fault = std::string("it is not well-formed XML (") + parsed.description() + " at byte " +
            std::to_string(parsed.offset) + ")" + (fault.empty() ? "" : "; " + fault);
  return this;
}

// Null means that a file could not be read or the picture not decoded. A bad descriptor still
// gives a font, with its fault set.
std::shared_ptr<BitmapFont> BitmapFont::loadFiles(const std::string& fntPath, const std::string& pngPath) {
  auto descriptor = platform::readWholeFile(fntPath, platform::kMaxWholeFileBytes);
  if (!descriptor) return nullptr;
  // Held as the game holds it: a page of a palette as its indices.
  platform::bitmap::HeldPicture page;
  if (auto bytes = platform::readWholeFile(pngPath, platform::kMaxWholeFileBytes))
    page.palette = platform::bitmap::decodePalettePNG(bytes->data(), bytes->size());
  if (!page.palette) page.pixels = platform::bitmap::loadPNG(pngPath);
  if (!page) return nullptr;
  auto font = std::make_shared<BitmapFont>();
  font->loadAngelCodeText(page, std::string(descriptor->begin(), descriptor->end()));
  return font;
}

// The pointer leads into _glyphs and dies with the next reset or dispose.
const FontSymbol* BitmapFont::glyph(std::int32_t code) const {
  if (!_glyphs) return nullptr;
  auto it = _glyphs->find(code);
  return it == _glyphs->end() ? nullptr : &it->second;
}

std::int32_t BitmapFont::getTextWidth(const std::string& text, double fontScale) const {
  double sum = 0;
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    if (const FontSymbol* g = glyph(static_cast<std::int32_t>(nextCodePoint(text, at)))) sum += g->xadvance;
  }
  // Spacing lies between characters, so n of them have n - 1 gaps. Three advances of 10 with
  // spacing 2 at scale 1.5 give (30 + 4) * 1.5 = 51. The test also keeps count - 1 from wrapping
  // on empty text.
  if (count > 1) sum += static_cast<double>(count - 1) * xSpacing;
  return truncToInt(sum * fontScale);
}

std::int32_t BitmapFont::getFontHeight(double fontScale) const { return truncToInt(lineHeight * fontScale); }

// Tiles that glyphTile returns without a tileset of their own carry ids of _tileset, so target has
// to be built on it, as in renderToImg.
void BitmapFont::render(platform::display::Tilemap& target, const std::string& text, double alpha, std::int32_t offsetX,
                        std::int32_t offsetY, double fontScale, const runtime::Dynamic&) {
  double pen = offsetX;
  for (char32_t c : decodeUtf8(text)) {
    const FontSymbol* g = glyph(static_cast<std::int32_t>(c));
    if (!g) continue;
    // Offsets shift the picture but not the pen. With pen 5, scale 2, xoffset 1, xadvance 9 and
    // xSpacing 1, the tile lies at 7 and the next pen is 25.
    _point.setTo(g->xoffset * fontScale + pen, g->yoffset * fontScale + offsetY);
    if (g->tileID != -1) {
      auto tile = glyphTile(g->tileID, _point.x, _point.y, fontScale);
      tile->alpha = alpha;
      target.addTile(tile);
    }
    pen += (g->xadvance + xSpacing) * fontScale;
  }
}

void BitmapFont::renderToImg(BitmapData& target, const std::string& text, std::int32_t colour, double alpha,
                             std::int32_t offsetX, std::int32_t offsetY, double fontScale,
                             const runtime::Dynamic& extra, bool tint) {
  auto map = std::make_shared<platform::display::Tilemap>(target.width(), target.height(), _tileset, Config::antialias);
  render(*map, text, alpha, offsetX, offsetY, fontScale, extra);
  // As BitmapData::draw would, but always on the CPU: glyphs are small unrotated
  // copies from the font page, and a round trip through the GPU costs far more
  // than copying them.
  if (target.readable()) {
    platform::render::DrawListOptions opt;
    // The tint multiplies the glyph's channels: 0xFF8000 keeps red, scales green by 128/255 and
    // removes blue. Its alpha factor is 1 because render has already put alpha on the tiles.
    if (tint)
      opt.colorTransform = platform::geom::ColorTransform(((colour >> 16) & 255) / 255.0, ((colour >> 8) & 255) / 255.0,
                                                          (colour & 255) / 255.0, 1);
    opt.blendMode = platform::display::BlendMode::NORMAL;
    opt.clip = target.rect();
    platform::render::composite(target, platform::render::buildDrawList(*map, opt));
  }
  map->removeTiles();
}

// For a palette page, a glyph's pixels are made at its first use and kept in _glyphPictures under
// its tile id, so repeated letters share one picture.
std::shared_ptr<platform::display::Tile> BitmapFont::glyphTile(std::int32_t tileID, double x, double y, double scale) {
  auto tile = std::make_shared<platform::display::Tile>(tileID, x, y, scale, scale);
  if (!_palettePage) return tile;
  const int w = _palettePage->width(), h = _palettePage->height();
  if (_glyphPictures.size() < static_cast<std::size_t>(_tileset->numRects()))
    _glyphPictures.resize(static_cast<std::size_t>(_tileset->numRects()));
  auto& made = _glyphPictures.at(static_cast<std::size_t>(tileID));
  if (!made) {
    const auto area = platform::bitmap::clipRect(_tileset->getRect(tileID).value_or(Rectangle()), w, h);
    const std::uint64_t pixels = area.empty() ? 0 : std::uint64_t(area.x1 - area.x0) * std::uint64_t(area.y1 - area.y0);
    // The descriptor's glyphs may overlap: their own pixels together never pass the
    // page's, which are made whole once instead, and drawn from as a page of pixels is.
    if (_glyphPixels + pixels > std::uint64_t(w) * std::uint64_t(h)) {
      // The rectangles of _tileset stay, so ids given out earlier remain valid. Copy before
      // dropping _palettePage; once it is null, later calls return the plain tile at the top.
      _tileset->bitmapData = _palettePage->copyArea({0, 0, w, h});
      _palettePage = nullptr;
      // This leaves the reference made dangling, hence the return right after.
      _glyphPictures.clear();
      return tile;
    }
    _glyphPixels += pixels;
    const auto own = _palettePage->copyArea(area);
    made = std::make_shared<platform::display::Tileset>(
        own, std::vector<Rectangle>{Rectangle(0, 0, own ? own->width() : 0, own ? own->height() : 0)});
  }
  // The glyph's own tileset holds one rectangle, so its id there is 0 and not tileID.
  tile->id = 0;
  tile->tileset = made;
  return tile;
}

// A plain substring search in descriptor order: "ab" is found only if b was listed directly after
// a, and empty text is found in every font.
bool BitmapFont::containsCharacter(const std::string& text) const {
  return _glyphString.find(text) != std::string::npos;
}

void BitmapFont::reset() {
  dispose();
  // loadAngelCode writes through _glyphs, so it needs a map here, where dispose leaves none.
  _glyphs = std::unordered_map<std::int32_t, FontSymbol>{};
  _num_letters = 0;
  _glyphString.clear();
}

void BitmapFont::dispose() {
  _tileset = nullptr;
  _palettePage = nullptr;
  _glyphPictures.clear();
  _glyphPixels = 0;
  _num_letters = 0;
  _glyphs.reset();
}

std::map<std::string, std::shared_ptr<BitmapFont>>& BitmapFont::storedFonts() {
  static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
  return fonts;
}

// A font already stored under this name is replaced; holders of the old pointer keep it alive.
void BitmapFont::store(const std::string& name, std::shared_ptr<BitmapFont> font) {
  storedFonts()[name] = std::move(font);
}

std::shared_ptr<BitmapFont> BitmapFont::fetch(const std::string& name) {
  auto& m = storedFonts();
  // Uses find because operator[] would add an empty entry for an unknown name.
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second;
}

std::int32_t BitmapFont::toARGB(std::int32_t rgb, std::int32_t a) {
  // The parts are added, not masked, so rgb must have its top byte clear. 0x00FF00 with 255 gives
  // 0xFF00FF00, negative as a signed value.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(rgb) + (static_cast<std::uint32_t>(a) << 24));
}

// Finds glyph cells on a sheet whose top left pixel is the background colour. A cell is measured
// along its top row and left column only, so both must be free of background, and the cells of a
// row must start on the same line. Rectangles are appended to rects from left to right, row by
// row.
std::shared_ptr<BitmapData> BitmapFont::prepareBitmapData(const BitmapData& sheet, std::vector<Rectangle>& rects) {
  const int w = sheet.width(), h = sheet.height();
  const std::uint32_t bg = sheet.getPixel(0, 0);
  int cy = 0;
  while (cy < h) {
    int rowHeight = 0;
    int cx = 0;
    while (cx < w) {
      if (sheet.getPixel(cx, cy) != bg) {
        int gx = cx;
        while (gx < w && sheet.getPixel(gx, cy) != bg) ++gx;
        int gy = cy;
        while (gy < h && sheet.getPixel(cx, gy) != bg) ++gy;
        rects.emplace_back(cx, cy, gx - cx, gy - cy);
        rowHeight = std::max(rowHeight, gy - cy);
        cx = gx;
      }
      ++cx;
    }
    // Skips the tallest cell and one separating line: a row at 1 with height 12 continues at 14. A
    // line without cells advances by 1.
    cy += rowHeight + 1;
  }
  auto out = sheet.clone();
  const std::uint32_t bg32 = sheet.getPixel32(0, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Works on the clone and compares alpha too, so pixels equal to the corner in all four
      // channels become transparent and the sheet stays as it was.
      if (out->getPixel32(x, y) == bg32) out->setPixel32(x, y, 0);
    }
  }
  return out;
}

}  // namespace zorbyne::graphics::fonts
