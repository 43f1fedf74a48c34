// "Color Swap": the redraw test each step, the redraw (source, recolour or plain, the
// filters put back), and every step the opacity, the filter pass and the published
// picture.
#include "scripts/pack/effects/ColorSwap.h"

#include "platform/display/Filters.h"
#include "runtime/Convert.h"
#include "runtime/Handle.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/BitmapWrapper.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

namespace {

// Shows the actor in a colour mode by painting a recoloured copy of its picture into a private
// image, and publishes the result as an actor value. Each update gathers the filters, redraws if
// needsRedraw says so, sets the opacity, runs the filter pass when it is due and publishes. The
// steps share _StoredColors: recolour fills it under cacheKey, and filterPass starts again from
// the picture stored there. init has to come first, since it makes the maps, the list and the
// image the steps work on.
constexpr const char* REMOVE = "[Remove]";

}  // namespace

runtime::MapRef Design_683_683_ColorSwap::defaultColorsMap() { return runtime::makeMap({{"Normal", Dynamic(REMOVE)}}); }

// ---- set-up ----

void Design_683_683_ColorSwap::init() {
  _BehaviorSplitValues = newMap();
  _StoredColors = newMap();
  if (_ColorsMap)
    for (const std::string& mode : _ColorsMap->keys()) {
      const Dynamic definition = entryOf(_ColorsMap, mode);
      // A definition becomes the list of its slash-separated replacements. The marker stays plain
      // text, which is how redraw recognises a mode without recolouring.
      if (textOf(definition) != REMOVE) _ColorsMap->set(mode, split(textOf(definition), "/"));
    }
  _EffectsList = newList();
  Actor& a = self();
  _ActorImage = ScriptImages::newImage(runtime::truncToInt32(a.getWidth()), runtime::truncToInt32(a.getHeight()));
  _ActorImageInstance = newInstance(_ActorImage.picture());
  if (!isEmptyText(_ColorModeGlobalValue)) {
    const Dynamic start = gameAttribute(textOf(_ColorModeGlobalValue));
    // A value already held by the game attribute wins over the mode set on the behavior.
    if (hasValue(start)) _CurrentColorMode = textOf(start);
  }
  addListener(a.whenUpdated, handler("_event_Updating"));
}

void Design_683_683_ColorSwap::_customBlock_SwapColorMode(const Text& mode) {
  _CurrentColorMode = mode;
  // An unknown mode is stored all the same and then reported; redraw finds no definition for it
  // and shows the actor plain.
  if (!hasKey(_ColorsMap, textOf(mode)))
    invalidKey("Color Mode", textOf(mode), self(), *this, "_customBlock_SwapColorMode");
}

// ---- each step ----

// Mode, animation and frame joined with a separator, so that no two triples meet.
std::string Design_683_683_ColorSwap::cacheKey() const {
  return textOf(_CurrentColorMode) + "|" + self().getAnimation() + "|" + std::to_string(self().getCurrentFrame());
}

void Design_683_683_ColorSwap::_event_Updating(double) {
  if (!behaviorEnabled()) return;
  Actor& a = self();
  if (Script::isTransitioning()) _Update = true;
  // The filters are noted before the redraw because drawSource clears them from the actor, and
  // redraw puts them back from this list.
  if (a.bitmapFilters) {
    _EffectsList = newList();
    for (const auto& filter : *a.bitmapFilters) _EffectsList->push_back(runtime::Handle::of(filter));
  }
  if (needsRedraw()) redraw();
  // Hiding works through opacity, so redraws and publishing go on while the sprite is hidden.
  setAlpha(_ActorImageInstance, _SpriteHidden ? 0 : a.alpha);
  // A plain mode stores no picture, so its filter pass is skipped and _UpdateEffects stays set
  // until a stored picture exists.
  if ((_UpdateEffects || _OldEffectsNumber != static_cast<double>(sizeOf(_EffectsList))) &&
      hasKey(_StoredColors, cacheKey()))
    filterPass();
  publish();
  // The count has to be taken before the list is replaced by an empty one.
  _OldEffectsNumber = static_cast<double>(sizeOf(_EffectsList));
  _EffectsList = newList();
  _OldAnimation = a.getAnimation();
  _OldFrame = a.getCurrentFrame();
}

bool Design_683_683_ColorSwap::needsRedraw() const {
  return !_Optimize || _Update || textOf(_OldColorMode) != textOf(_CurrentColorMode) ||
         textOf(_OldAnimation) != self().getAnimation() || _OldFrame != self().getCurrentFrame();
}

void Design_683_683_ColorSwap::redraw() {
  _UpdateEffects = true;
  _Update = false;
  _OldColorMode = _CurrentColorMode;
  ScriptImages::clearImage(_ActorImage.picture());
  const bool ownFrame = drawSource();
  const Dynamic definition = entryOf(_ColorsMap, textOf(_CurrentColorMode));
  if (hasValue(definition) && textOf(definition) != REMOVE) recolour();
  else showPlain();
  // Only the actor's own frame had its filters cleared, so only then do they go back on.
  if (ownFrame)
    for (std::size_t i = 0; i < sizeOf(_EffectsList); ++i)
      if (auto filter = runtime::Handle::share<platform::display::BitmapFilter>(elementAt(_EffectsList, i)))
        self().setFilter({filter});
}

bool Design_683_683_ColorSwap::drawSource() {
  Actor& a = self();
  const std::string input = textOf(_ActorImageInputLocalValue);
  // A named input value takes the place of the actor's frame. If it holds no picture, the private
  // image stays cleared.
  if (!isEmptyText(_ActorImageInputLocalValue) && a.hasActorValue(input)) {
    if (auto picture = pictureOf(a.getActorValue(input)))
      ScriptImages::drawImageOnImage(ScriptImages::copyImage(picture), _ActorImage.picture(), 0, 0);
    return false;
  }
  if (sizeOf(_EffectsList) > 0) a.clearFilters();
  if (auto frame = ScriptImages::getImageForActor(&a))
    ScriptImages::drawImageOnImage(ScriptImages::copyImage(frame), _ActorImage.picture(), 0, 0);
  return true;
}

void Design_683_683_ColorSwap::recolour() {
  Actor& a = self();
  if (!_ImageAttached) {
    _ImageAttached = true;
    ScriptImages::attachImageToActor(_ActorImageInstance, &a, 0, 0, 1);
  }
  const std::string key = cacheKey();
  if (hasKey(_StoredColors, key)) {
    ScriptImages::drawImageOnImage(ScriptImages::copyImage(pictureOf(entryOf(_StoredColors, key))),
                                   _ActorImage.picture(), 0, 0);
  } else {
    ArrayRef entries = listOf(entryOf(_ColorsMap, textOf(_CurrentColorMode)));
    for (std::size_t i = 0; i < sizeOf(entries); ++i) {
      const std::string entry = pieceText(entries, i);
      // The colour to find starts at piece 0 and its replacement at piece 3. Entries run in order
      // on the same picture, so a later one can match a colour an earlier one produced.
      ArrayRef n = splitCached(_BehaviorSplitValues, entry, ",");
      ScriptImages::imageSwapColor(_ActorImage.picture(), colourOf(n, 0), colourOf(n, 3));
    }
    // A copy is stored because the private image is cleared and painted over at the next redraw.
    _StoredColors->set(key, pictureValue(ScriptImages::copyImage(_ActorImage.picture())));
  }
  a.disableActorDrawing();
  if (!isEmptyText(_ActorImageOutputLocalValue)) _OutputImage = ScriptImages::copyImage(_ActorImage.picture());
}

// The published picture is then the source as it was, not recoloured.
void Design_683_683_ColorSwap::showPlain() {
  // The copy has to be taken before the image is cleared on the next line.
  if (!isEmptyText(_ActorImageOutputLocalValue)) _OutputImage = ScriptImages::copyImage(_ActorImage.picture());
  ScriptImages::clearImage(_ActorImage.picture());
  self().enableActorDrawing();
}

void Design_683_683_ColorSwap::filterPass() {
  _UpdateEffects = false;
  // Starting from the stored, unfiltered picture keeps filters from piling up on an earlier pass.
  ScriptImages::clearImage(_ActorImage.picture());
  ScriptImages::drawImageOnImage(ScriptImages::copyImage(pictureOf(entryOf(_StoredColors, cacheKey()))),
                                 _ActorImage.picture(), 0, 0);
  if (sizeOf(_EffectsList) == 0) return;
  for (std::size_t i = 0; i < sizeOf(_EffectsList); ++i)
    if (auto filter = runtime::Handle::share<platform::display::ColorMatrixFilter>(elementAt(_EffectsList, i))) {
      ScriptImages::filterImage(_ActorImage.picture(), filter);
      ScriptImages::filterImage(_OutputImage.picture(), filter);
    }
  if (!isEmptyText(_ActorImageOutputLocalValue)) _OutputImage = ScriptImages::copyImage(_ActorImage.picture());
}

void Design_683_683_ColorSwap::publish() {
  if (isEmptyText(_ActorImageOutputLocalValue)) return;
  // The actor value gets a copy of its own, so it does not share _OutputImage.
  self().setActorValue(textOf(_ActorImageOutputLocalValue),
                       pictureValue(ScriptImages::copyImage(_OutputImage.picture())));
}

}  // namespace scripts
