/*
 * Builds a font's face from a descriptor and a page image named after its id, and answers
 * measuring and spacing calls from that face. Loading the default font also puts its face in a
 * static, which other fonts take when they unload. A font without a face gives empty measures, so
 * callers must expect no value.
 */
#include "zorbyne/graphics/fonts/Font.h"

#include <pugixml.hpp>

#include "platform/assets/Assets.h"
#include "platform/bitmap/PalettePicture.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::models {

SKV_CLASS_DEFINE(Font)

Font::Font(std::int32_t ID, std::int32_t atlasID, std::string name, bool isDefault)
    : Resource(ID, std::move(name), atlasID), isDefault(isDefault) {
  // A font made while its atlas is already active loads at once.
  if (isAtlasActive()) loadGraphics();
}

std::string Font::descriptorPath() const {
  if (isDefault) return "assets/graphics/default-font.fnt";
  return "assets/graphics/" + EngineStatics::imgBase() + "/font-" + std::to_string(ID) + ".fnt";
}

void Font::loadGraphics() {
  if (graphicsLoaded) return;
  const std::string fnt = descriptorPath();
  // The page lies beside its descriptor, so only the four-character ending changes: "font-12.fnt"
  // gives "font-12.png".
  const std::string png = fnt.substr(0, fnt.size() - 4) + ".png";
  auto xml = platform::Assets::getText(fnt);
  // A page of a palette stays one: its glyphs' pixels are made where they are drawn.
  const platform::bitmap::HeldPicture image = platform::Assets::getPalettePicture(png, isDefault);
  std::shared_ptr<FontFace> face;
  // The loader is empty until it is installed, and calling an empty std::function throws, hence
  // the test.
  if (xml && image && loadAngelCode) face = loadAngelCode(image, *xml);
  // `graphicsLoaded` stays false here, so a later call tries again.
  if (!face) {
    utils::Log::error("Could not load font " + sID + " from " + fnt);
    return;
  }
  // What loaded is used all the same; the player is told, as of a damaged file.
  if (!face->fault.empty())
    platform::Assets::tellDamaged(
        fnt, "it does not describe font " + std::to_string(ID) + " \"" + name + "\": " + face->fault);
  font = face;
  if (isDefault) {
    defaultFont = face;
    // The default font's files are not made per asset scale, so the scale is applied when
    // measuring; the others come from the folder of their scale and need 1.
    fontScale = EngineStatics::SCALE;
    face->isDefault = true;
  } else {
    fontScale = 1;
  }
  graphicsLoaded = true;
}

void Font::unloadGraphics() {
  if (!graphicsLoaded) return;
  font = defaultFont;
  fontScale = 1;
  graphicsLoaded = false;
}

std::optional<std::int32_t> Font::getHeight() const {
  if (!font) return std::nullopt;
  return font->getFontHeight(fontScale);
}

std::optional<std::int32_t> Font::getTextWidth(const std::string& text) const {
  if (!font) return std::nullopt;
  return font->getTextWidth(text, fontScale);
}

std::int32_t Font::set_letterSpacing(std::int32_t v) {
  // Spacing belongs to the face, so fonts that share the default face share its spacing too.
  if (font) font->xSpacing = v;
  return v;
}

std::int32_t Font::set_lineSpacing(std::int32_t v) {
  if (font) font->ySpacing = v;
  return v;
}

// Reads the given text, or this font's own descriptor when none is given. Only the presence of the
// attribute counts, so lspace="0" is enough.
bool Font::isBitmapFont(const std::optional<std::string>& xml) const {
  std::optional<std::string> text = xml ? xml : platform::Assets::getText(descriptorPath());
  if (!text) return false;
  pugi::xml_document doc;
  if (!doc.load_string(text->c_str())) return false;
  for (auto child : doc.children()) {
    if (child.type() != pugi::node_element || std::string(child.name()) != "font") continue;
    for (auto info : child.children()) {
      if (info.type() != pugi::node_element || std::string(info.name()) != "info") continue;
      for (auto a : info.attributes())
        if (std::string(a.name()) == "lspace") return true;
    }
  }
  return false;
}

}  // namespace zorbyne::models
