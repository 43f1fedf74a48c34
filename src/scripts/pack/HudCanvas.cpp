/*
 * Sizes, builds and removes the one picture a behaviour's displays are written on, working through
 * references to that behaviour's fields, so its const methods still change state. create measures
 * the settings and then shows: makeImage fills the image and instance, and the instance goes onto
 * the HUD. layOut comes after that, since a place on the canvas is reckoned from the instance's
 * width and height. A set image marks that a canvas exists.
 */
#include "scripts/pack/HudCanvas.h"

#include "runtime/Convert.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/BitmapWrapper.h"

namespace scripts::pack {

using zorbyne::behavior::ScriptImages;

// Each axis is a share of the size plus an offset: a width of 200 with the pieces "0.5" and "10"
// gives x = 200 * 0.5 + 10 = 110.
HudPlace hudPlace(double width, double height, const ArrayRef& pieces, std::size_t first) {
  return {width * pieceNumber(pieces, first) + pieceNumber(pieces, first + 1),
          height * pieceNumber(pieces, first + 2) + pieceNumber(pieces, first + 3)};
}

HudPlace screenPlace(const ArrayRef& pieces, std::size_t first) {
  return hudPlace(Script::getScreenWidth(), Script::getScreenHeight(), pieces, first);
}

void HudCanvas::splitSettings() const {
  cache->set(textOf(dimensions), split(textOf(dimensions), ","));
  cache->set(textOf(position), split(textOf(position), ","));
}

void HudCanvas::create() const {
  // Tested before measure, so an existing canvas keeps the usedX and usedY it was made with.
  if (image) return;
  measure();
  show();
}

void HudCanvas::measure() const {
  ArrayRef size = splitCached(cache, textOf(dimensions), ",");
  usedX = pieceText(size, 0) == "Screen" ? Script::getScreenWidth() : pieceNumber(size, 0);
  usedY = pieceText(size, 1) == "Screen" ? Script::getScreenHeight() : pieceNumber(size, 1);
}

void HudCanvas::makeImage() const {
  image = ScriptImages::newImage(whole(usedX), whole(usedY));
  instance = newInstance(image.picture());
}

void HudCanvas::show() const {
  if (image) return;
  makeImage();
  ArrayRef at = splitCached(cache, textOf(position), ",");
  ScriptImages::attachImageToHUD(instance, whole(pieceNumber(at, 0)), whole(pieceNumber(at, 1)));
}

double HudCanvas::width() const { return instance ? sceneUnits(instance->getWidth()) : 0; }
double HudCanvas::height() const { return instance ? sceneUnits(instance->getHeight()) : 0; }

HudPlace HudCanvas::place(const ArrayRef& pieces, std::size_t first) const {
  return hudPlace(width(), height(), pieces, first);
}

void HudCanvas::layOut(const runtime::MapRef& displays, const std::string& labelKey, const std::string& valueKey,
                       const ActorTypeRef& iconType, const runtime::MapRef& used, const runtime::MapRef& icons) const {
  for (const std::string& k : displays->keys()) {
    ArrayRef pieces = listOf(entryOf(cache, labelKey + k));
    HudPlace label;
    if (pieceText(pieces, 0) == "Actor" && iconType) {
      label = screenPlace(pieces, 1);
      Actor& icon = scripts::create(ActorTypeId::of(iconType->ID), label.x, label.y, Script::FRONT);
      icons->set(k, runtime::toDynamic(&icon));
      icon.anchorToScreen();
    } else {
      label = place(pieces, 1);
    }
    used->set(labelKey + "X" + k, label.x);
    used->set(labelKey + "Y" + k, label.y);
    // The label's place is already noted here; "-" skips the value alone.
    if (pieceText(listOf(displays->get(k)), 2) == "-") continue;
    const HudPlace value = place(listOf(entryOf(cache, valueKey + k)), 0);
    used->set(valueKey + "X" + k, value.x);
    used->set(valueKey + "Y" + k, value.y);
  }
}

void HudCanvas::remove() const {
  if (!image) return;
  ScriptImages::clearImage(image.picture());
  ScriptImages::removeImage(instance);
  // Lets create and show build again; the instance stays set until makeImage replaces it.
  image = nullptr;
}

}  // namespace scripts::pack
