// "Tint Screen": making, tinting, fading and removing the layers, the camera move of
// the update step, and the frame that sets the opacities and refreshes the pictures.
#include "scripts/pack/effects/TintScreen.h"

#include <cmath>

#include "runtime/Convert.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/engine/Engine.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/models/scene/Layer.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

namespace {

// The first four are the fields of a fade record. REMOVE is filed in place of a record to mark a
// layer for removal, and SCREEN is the layer name that means the HUD.
constexpr const char* TARGET = "OpacityTarget";
constexpr const char* INITIAL = "OpacityInitial";
constexpr const char* FADE_TIME = "FadeTime";
constexpr const char* PROGRESS = "OpacityProgress";
constexpr const char* REMOVE = "Remove";
constexpr const char* SCREEN = "Screen";

// The pictures are one tile larger than the screen each way, so a shift of half a tile leaves an
// equal margin on opposite sides.
double halfTileWidth() { return Script::getTileWidth() / 2.0; }
double halfTileHeight() { return Script::getTileHeight() / 2.0; }
std::string indexKey(std::size_t i) { return std::to_string(i); }

}  // namespace

// The pieces are red, green, blue, opacity in percent, layer, blend mode and fade time: this one
// is black, reaching 50 percent on scene layer 0 in 3 seconds.
runtime::ArrayRef Design_682_682_TintScreen::defaultTintLayers() {
  return runtime::makeArray({Dynamic("0,0,0,50,0,Multiply,3")});
}

// ---- set-up ----

void Design_682_682_TintScreen::init() {
  _BehaviorSplitValues = newMap();
  _MaskSourcesMap = newMap();
  _MaskSourceInstancesMap = newMap();
  _ImageInstancesList = newList();
  _CanvasesList = newList();
  _ScreenColors = newList();
  _TintSceneLayers = newList();
  _TintIndexSettings = newMap();
  // The list is filed under its own text, and skipped() looks it up by that same text.
  splitCached(_BehaviorSplitValues, textOf(_UnpausableTintIndexes), " ");
  if (_Activate) {
    for (std::size_t n = 0; n < sizeOf(_TintLayers); ++n) {
      const std::string entry = textOf(elementAt(_TintLayers, n));
      ArrayRef parts = split(entry, ",");
      _BehaviorSplitValues->set(entry, parts);
      // The entry's tint index is its place in the list.
      const std::size_t i = sizeOf(_ImageInstancesList);
      // makeLayer leaves the new instance in _ImageInstance, which the lines below go on to use.
      // It starts invisible, ready for a fade from 0.
      makeLayer(i, colourOf(parts, 0), 0);
      setBlendMode(_ImageInstance, blendModeNamed(pieceText(parts, 5)));
      _TintSceneLayers->push_back(piece(parts, 4));
      attachLayer(_ImageInstance, pieceText(parts, 4));
      _ScreenColors->push_back(Dynamic(colourOf(parts, 0)));
      // A time of 0 must not be filed as a fade, because the update step divides by it.
      if (pieceNumber(parts, 6) == 0) {
        setAlpha(_ImageInstance, pieceNumber(parts, 3) / 100);
      } else {
        // An entry repeated word for word files its fade under its first place.
        std::size_t first = 0;
        while (textOf(elementAt(_TintLayers, first)) != entry) ++first;
        fileFade(indexKey(first), pieceNumber(parts, 3), 0, pieceNumber(parts, 6));
      }
    }
  }
  addListener(engineEvents().whenUpdated, handler("_event_Updating"));
  addListener(engineEvents().whenDrawing, handler("_event_Drawing"));
}

void Design_682_682_TintScreen::makeLayer(std::size_t i, std::int32_t colour, double alpha) {
  _Canvas = ScriptImages::newImage(Script::getScreenWidth() + Script::getTileWidth(),
                                   Script::getScreenHeight() + Script::getTileHeight());
  ScriptImages::fillImage(_Canvas.picture(), colour);
  _ImageInstance = newInstance(_Canvas.picture());
  setAlpha(_ImageInstance, alpha);
  setListElement(_CanvasesList, static_cast<double>(i), pictureValue(_Canvas.picture()), "a tint layer");
  setListElement(_ImageInstancesList, static_cast<double>(i), instanceValue(_ImageInstance), "a tint layer");
}

// A HUD layer stays put on the screen, while one on a scene layer starts at the view's present
// place and is moved by _event_Updating when the view moves.
void Design_682_682_TintScreen::attachLayer(const Instance& instance, const std::string& layer) {
  if (layer == SCREEN) {
    ScriptImages::attachImageToHUD(instance, runtime::truncToInt32(-halfTileWidth()),
                                   runtime::truncToInt32(-halfTileHeight()));
    return;
  }
  auto* onto =
      dynamic_cast<zorbyne::models::scene::Layer*>(gameEngine().getLayerById(runtime::truncToInt32(asNumber(layer))));
  ScriptImages::attachImageToLayer(instance, onto, runtime::truncToInt32(Script::getScreenX() - halfTileWidth()),
                                   runtime::truncToInt32(Script::getScreenY() - halfTileHeight()));
}

// Opacities here are in percent, while setAlpha takes fractions. Filing under a key in use
// replaces the fade there, and fadeTime must not be 0.
void Design_682_682_TintScreen::fileFade(const std::string& key, double target, double initial, double fadeTime) {
  _TintIndexSettings->set(key, runtime::makeMap({{TARGET, Dynamic(target)},
                                                 {INITIAL, Dynamic(initial)},
                                                 {FADE_TIME, Dynamic(fadeTime)},
                                                 {PROGRESS, Dynamic(initial)}}));
}

// ---- the blocks ----

void Design_682_682_TintScreen::_customBlock_TintFullScreen(std::int32_t colour, double opacity, const Text& blendMode,
                                                            const Text& layer, double index, double fadeTime) {
  _Activate = true;
  // This makes the next frame refill the pictures, which is how a new colour reaches a layer that
  // already exists.
  _Update = false;
  // A tint index names a place in the lists, which grow to it.
  const std::optional<std::size_t> n = dataIndex(index, "Tint Screen's tint index");
  if (!n) return;
  setListElement(_ScreenColors, static_cast<double>(*n), Dynamic(colour), "Tint Screen's colours");
  // A layer already at this index is reused where it is attached; the layer argument counts only
  // when a new one is made.
  if (instanceOf(elementAt(_ImageInstancesList, *n))) {
    workOn(*n);
  } else {
    makeLayer(*n, colour, 0);
    setListElement(_TintSceneLayers, static_cast<double>(*n), layer.toDynamic(), "Tint Screen's layers");
    attachLayer(_ImageInstance, textOf(layer));
  }
  setBlendMode(_ImageInstance, blendModeNamed(textOf(blendMode)));
  // A fade starts from the opacity the layer has now, so it does not jump: from 20 to 60 in 2
  // seconds adds 40 / 200 = 0.2 percent a step.
  if (fadeTime == 0) setAlpha(_ImageInstance, opacity / 100);
  else fileFade(runtime::formatNumber(index), opacity, alphaOf(_ImageInstance) * 100, fadeTime);
}

void Design_682_682_TintScreen::_customBlock_RemoveTint(double fadeTime, const Text& index) {
  // "-" stands for every index; other text names a single one.
  if (index == "-") {
    // Without a fade everything goes at once: the images leave the display before the lists that
    // hold them are emptied, and the effect stays off until TintFullScreen turns it on again.
    if (fadeTime == 0) {
      for (std::size_t i = 0; i < sizeOf(_ImageInstancesList); ++i)
        ScriptImages::removeImage(instanceOf(elementAt(_ImageInstancesList, i)));
      _Activate = false;
      for (const ArrayRef& list : {_CanvasesList, _ImageInstancesList, _ScreenColors, _TintSceneLayers})
        if (list) list->clear();
      _TintIndexSettings->clear();
      return;
    }
    // Here the layers only start to fade; removeMarkedLayers takes each one away after its opacity
    // has come down to 0.
    for (std::size_t i = 0; i < sizeOf(_ImageInstancesList); ++i) {
      Instance layer = instanceOf(elementAt(_ImageInstancesList, i));
      const double p = layer ? alphaOf(layer) * 100 : 0;
      fileFade(indexKey(i), 0, p, fadeTime);
    }
    return;
  }
  const double n = std::trunc(asNumber(index.toDynamic()));
  Instance layer = instanceOf(elementAtNumber(_ImageInstancesList, n));
  if (!layer) return;
  if (fadeTime == 0) {
    ScriptImages::removeImage(layer);
    clearIndex(static_cast<std::size_t>(n));
  } else {
    fileFade(textOf(index), 0, alphaOf(layer) * 100, fadeTime);
  }
}

// The places are set to null rather than erased, so the layers after this one keep their indexes.
// The null colour is what makes skipped() pass over the place.
void Design_682_682_TintScreen::clearIndex(std::size_t i) {
  for (const ArrayRef& list : {_CanvasesList, _ImageInstancesList, _ScreenColors, _TintSceneLayers})
    if (i < sizeOf(list)) (*list)[i] = Dynamic();
}

// ---- the update step ----

bool Design_682_682_TintScreen::skipped(std::size_t i) const {
  if (elementAt(_ScreenColors, i).isNull()) return true;
  if (!zorbyne::EngineStatics::paused) return false;
  // With "0 2" as the text, layers 0 and 2 go on moving and fading during a pause while layer 1
  // stands still.
  ArrayRef unpausable = listOf(entryOf(_BehaviorSplitValues, textOf(_UnpausableTintIndexes)));
  return !listContains(unpausable, Dynamic(indexKey(i)));
}

void Design_682_682_TintScreen::workOn(std::size_t i) {
  _Canvas = pictureOf(elementAt(_CanvasesList, i));
  _ImageInstance = instanceOf(elementAt(_ImageInstancesList, i));
}

void Design_682_682_TintScreen::_event_Updating(double) {
  if (!behaviorEnabled() || !_Activate) return;
  const double left = Script::getScreenX(), top = Script::getScreenY();
  // Rounded positions are compared, so a drift from 100.2 to 100.4 moves no layer.
  const bool moved = roundedNumber(left) != _OldCameraX || roundedNumber(top) != _OldCameraY;
  for (std::size_t i = 0; i < sizeOf(_ImageInstancesList); ++i) {
    if (skipped(i)) continue;
    if (moved) {
      workOn(i);
      if (textOf(elementAt(_TintSceneLayers, i)) != SCREEN) {
        ScriptImages::setXForImage(_ImageInstance, left - halfTileWidth());
        ScriptImages::setYForImage(_ImageInstance, top - halfTileHeight());
      }
    }
    // 100 steps a second: the progress reaches the target after the fade time.
    if (MapRef fade = mapOf(entryOf(_TintIndexSettings, indexKey(i)))) {
      // From 0 to 50 in 3 seconds the step is 50 / 300, about 0.167 percent, and 300 steps cover
      // the way.
      const double step =
          (asNumber(fade->get(TARGET)) - asNumber(fade->get(INITIAL))) / (asNumber(fade->get(FADE_TIME)) * 100);
      // Only the number advances here, and it may run past the target; fadeStep puts it on the
      // layer and stops it there.
      fade->set(PROGRESS, Dynamic(asNumber(fade->get(PROGRESS)) + step));
    }
  }
  _OldCameraX = roundedNumber(left);
  _OldCameraY = roundedNumber(top);
}

// ---- the frame ----

void Design_682_682_TintScreen::_event_Drawing(GRef, double, double) {
  if (!behaviorEnabled()) return;
  if (_Activate) {
    for (std::size_t i = 0; i < sizeOf(_ImageInstancesList); ++i) {
      if (skipped(i)) continue;
      workOn(i);
      // The fade comes before the refill and does not depend on it, so the opacity changes in each
      // frame without the picture being redrawn.
      fadeStep(indexKey(i));
      if (!_Update) {
        // Masks are drawn into the picture itself, so it is first filled with the plain colour;
        // otherwise the marks of the last masks would stay under the new ones.
        ScriptImages::fillImage(_Canvas.picture(), runtime::truncToInt32(asNumber(elementAt(_ScreenColors, i))));
        applyMaskSources(i);
      }
    }
    // This is set after the loop, so that one change refills all the layers worked on in this
    // frame and not just the first.
    _Update = true;
  }
  // This runs even with the effect off, and after the loop, when fadeStep has set its marks.
  removeMarkedLayers();
}

void Design_682_682_TintScreen::fadeStep(const std::string& key) {
  MapRef fade = mapOf(entryOf(_TintIndexSettings, key));
  if (!fade) return;
  const double target = asNumber(fade->get(TARGET)), initial = asNumber(fade->get(INITIAL));
  setAlpha(_ImageInstance, asNumber(fade->get(PROGRESS)) / 100);
  if (target - initial <= 0) {
    // A fade down, or no change: it ends once the opacity shown is at the target.
    if (target >= alphaOf(_ImageInstance) * 100) {
      setAlpha(_ImageInstance, target / 100);
      // Only a fade that ends at 0 marks its layer for removal; one that ends at 20 just drops its
      // record, and the layer stays. TintFullScreen with opacity 0 and a fade time therefore also
      // ends by removing the layer.
      if (alphaOf(_ImageInstance) == 0) _TintIndexSettings->set(key, Dynamic(REMOVE));
      else _TintIndexSettings->remove(key);
    }
  } else if (alphaOf(_ImageInstance) * 100 >= target) {
    // The last step can overshoot, so the opacity is set to the exact target before the record
    // goes.
    setAlpha(_ImageInstance, target / 100);
    _TintIndexSettings->remove(key);
  }
}

// A layer whose fade down ended at 0 goes in the frame that ended it.
void Design_682_682_TintScreen::removeMarkedLayers() {
  // The keys are taken as a separate list first, because the loop removes entries from the map.
  const std::vector<std::string> keys = _TintIndexSettings->keys();
  for (const std::string& key : keys) {
    const Dynamic value = _TintIndexSettings->get(key);
    // A running fade is a map and not a string, so it is passed over here.
    if (!value.isString() || value.getString() != REMOVE) continue;
    const double n = std::trunc(asNumber(Dynamic(key)));
    // The instance is read from the list, so this must come before clearIndex sets its place to
    // null.
    ScriptImages::removeImage(instanceOf(elementAtNumber(_ImageInstancesList, n)));
    // The range is checked before the cast; a key that is not a number fails both comparisons and
    // clears nothing.
    if (n >= 0 && n < static_cast<double>(sizeOf(_ImageInstancesList))) clearIndex(static_cast<std::size_t>(n));
    _TintIndexSettings->remove(key);
  }
}

}  // namespace scripts
