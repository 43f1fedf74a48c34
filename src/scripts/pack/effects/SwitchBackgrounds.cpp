// "Switch Backgrounds": the entries split once at set-up, the first entry whose
// rectangle holds the view's centre fading its layers each step, and the debug overlay.
#include "scripts/pack/effects/SwitchBackgrounds.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Each prefix goes before an entry's full text to make the key of one parsed part in the
// split-values map, so equal entries share their parts.
constexpr const char* DEBUG_COLOR = "DebugColor";
constexpr const char* CAMERA_PART = "Camera";
constexpr const char* SETTINGS = "BGSettings";

// An item "layer,opacity,seconds" whose three numbers read as numbers.
bool isSetting(const ArrayRef& item) {
  // Only the first three pieces are tested, so "3,50,2,9" still passes.
  for (std::size_t i = 0; i < 3; ++i)
    if (!std::isfinite(pieceNumber(item, i))) return false;
  return true;
}

}  // namespace

// Each colour is red, green, blue and an opacity in percent: drawRectangles divides the fourth
// piece by 100, so 25 fills at 0.25.
runtime::ArrayRef Design_686_686_SwitchBackgrounds::defaultDebugColors() {
  return runtime::makeArray({Dynamic("255,0,0,25"), Dynamic("0,255,0,25"), Dynamic("0,0,255,25"),
                             Dynamic("255,165,0,25"), Dynamic("255,255,0,25"), Dynamic("238,130,238,25"),
                             Dynamic("255,0,255,25"), Dynamic("0,255,255,25"), Dynamic("255,255,255,25"),
                             Dynamic("0,0,0,25")});
}

// ---- set-up ----

void Design_686_686_SwitchBackgrounds::init() {
  _BehaviorSplitValues = newMap();
  _BehaviorSplitValues->set("DebugPosition", split(textOf(_DebugPosition), ","));
  // An entry reads "left,right,top,bottom|layer,opacity,seconds/layer,opacity,seconds". From
  // "0,640,0,480|2,50,1.5/3,100,1" the camera part gets the four bounds and the settings part two
  // items, one for layer 2 and one for layer 3.
  for (std::size_t n = 0; n < sizeOf(_BackgroundsList); ++n) {
    const std::string entry = textOf(elementAt(_BackgroundsList, n));
    // An entry given twice takes the debug colour of its first place.
    std::size_t first = 0;
    while (textOf(elementAt(_BackgroundsList, first)) != entry) ++first;
    const Dynamic colour = elementAt(_DebugColors, first);
    if (!colour.isNull()) _BehaviorSplitValues->set(DEBUG_COLOR + entry, split(textOf(colour), ","));
    ArrayRef bars = split(entry, "|");
    _BehaviorSplitValues->set(CAMERA_PART + entry, split(pieceText(bars, 0), ","));
    // An entry without a bar gets an empty settings list. Its rectangle can still match, and then
    // it shuts out later entries while fading nothing.
    ArrayRef settings = sizeOf(bars) > 1 ? split(pieceText(bars, 1), "/") : newList();
    _BehaviorSplitValues->set(SETTINGS + entry, settings);
    // The warning is given once, here, but the item stays in the filed list; applySettings tests
    // it again each step and passes over it.
    for (std::size_t i = 0; i < sizeOf(settings); ++i)
      if (!isSetting(split(pieceText(settings, i), ",")))
        zorbyne::utils::Log::warn("Switch Backgrounds: the setting \"" + pieceText(settings, i) + "\" of \"" + entry +
                                  "\" is not three numbers; it is left out");
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
  addListener(engineEvents().whenDrawing, handler("_event_Drawing"));
}

ArrayRef Design_686_686_SwitchBackgrounds::cached(const char* prefix, const std::string& entry) const {
  return listOf(entryOf(_BehaviorSplitValues, prefix + entry));
}

// ---- the update step ----

bool Design_686_686_SwitchBackgrounds::viewIsIn(const ArrayRef& c) const {
  // The pieces run left, right, top, bottom, and all four edges count as inside. With rectangles
  // from 0 to 640 and from 640 to 1280 at the same height, a centre at x 640 lies in both, and the
  // list order decides.
  const double cx = Script::getScreenXCenter(), cy = Script::getScreenYCenter();
  return cx >= pieceNumber(c, 0) && pieceNumber(c, 1) >= cx && cy >= pieceNumber(c, 2) && pieceNumber(c, 3) >= cy;
}

void Design_686_686_SwitchBackgrounds::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  // When no entry matches, no fade is started and _DebugText keeps the last match, so the overlay
  // goes on listing that entry's settings.
  for (std::size_t n = 0; n < sizeOf(_BackgroundsList); ++n) {
    const std::string entry = textOf(elementAt(_BackgroundsList, n));
    if (!viewIsIn(cached(CAMERA_PART, entry))) continue;
    _DebugText = entry;
    applySettings(entry);
    return;
  }
}

// Each step the fade starts again from the layer's opacity now.
void Design_686_686_SwitchBackgrounds::applySettings(const std::string& entry) {
  ArrayRef settings = cached(SETTINGS, entry);
  for (std::size_t i = 0; i < sizeOf(settings); ++i) {
    ArrayRef item = split(pieceText(settings, i), ",");
    _BehaviorSplitValues->set("CurrentLayer", item);
    // This test comes before the numbers are used, so an unreadable piece is not truncated into a
    // layer id.
    if (!isSetting(item)) continue;
    // The opacity is given in percent: "2,50,1.5" sends the layer with id 2 to 0.5 over 1.5
    // seconds.
    Script::fadeTileLayerTo(gameEngine().getLayerById(runtime::truncToInt32(pieceNumber(item, 0))),
                            pieceNumber(item, 1) / 100, pieceNumber(item, 2), nullptr);
  }
}

// ---- the debug overlay ----

void Design_686_686_SwitchBackgrounds::_event_Drawing(GRef g, double, double) {
  if (!behaviorEnabled() || !_Debug) return;
  g->translateToScreen();
  if (_DebugFont) g->setFont(_DebugFont);
  Script::setDrawingLayerToSceneLayer();
  drawRectangles(*g);
  // The text comes after the rectangles so that their fills do not cover it.
  drawSettings(*g);
}

// An entry beyond the debug colours has no colour of its own and no rectangle.
void Design_686_686_SwitchBackgrounds::drawRectangles(zorbyne::graphics::G& g) {
  const double left = Script::getScreenX(), top = Script::getScreenY();
  for (std::size_t n = 0; n < sizeOf(_BackgroundsList); ++n) {
    const std::string entry = textOf(elementAt(_BackgroundsList, n));
    ArrayRef k = cached(DEBUG_COLOR, entry), c = cached(CAMERA_PART, entry);
    if (!k) continue;
    g.alpha = pieceNumber(k, 3) / 100;
    g.fillColor = g.strokeColor = colourOf(k, 0);
    // Taking off the view's corner turns scene positions into screen positions: bounds 100 to 400
    // with the view at 60 start at 40 and are 300 wide.
    const double x = pieceNumber(c, 0) - left, y = pieceNumber(c, 2) - top;
    const double w = pieceNumber(c, 1) - pieceNumber(c, 0), h = pieceNumber(c, 3) - pieceNumber(c, 2);
    g.fillRect(x, y, w, h);
    g.strokeSize = 1;
    // The outline is drawn at full opacity; the next rectangle sets its own fill opacity again.
    g.alpha = 1;
    g.drawRect(x, y, w, h);
  }
}

void Design_686_686_SwitchBackgrounds::drawSettings(zorbyne::graphics::G& g) {
  // drawRectangles may have drawn nothing and left the opacity as it found it, so it is set here
  // for the text.
  g.alpha = 1;
  ArrayRef at = listOf(entryOf(_BehaviorSplitValues, "DebugPosition"));
  const double px = pieceNumber(at, 0), py = pieceNumber(at, 1);
  const double h = lineHeightOf(_DebugFont);
  g.drawString("Camera X: " + runtime::formatNumber(roundedNumber(Script::getScreenXCenter())), px, py);
  g.drawString("Camera Y: " + runtime::formatNumber(roundedNumber(Script::getScreenYCenter())), px, py + h);
  // Until an entry has matched, no settings are shown.
  ArrayRef settings = cached(SETTINGS, textOf(_DebugText));
  // The two camera lines take rows 0 and 1, so setting j goes on row 2 + j: with py 5 and a line
  // height of 12 the first is at 29, the second at 41.
  for (std::size_t j = 0; j < sizeOf(settings); ++j) {
    ArrayRef item = split(pieceText(settings, j), ",");
    _BehaviorSplitValues->set("DebugText", item);
    g.drawString("Layer ID: " + pieceText(item, 0) + " " + "Opacity: " + pieceText(item, 1), px,
                 py + 2 * h + static_cast<double>(j) * h);
  }
}

}  // namespace scripts
