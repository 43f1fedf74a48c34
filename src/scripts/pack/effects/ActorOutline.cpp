// "Actor Outline": the outline picture made and attached when switched on, checked
// at each drawing and rebuilt (from the store or pixel by pixel) when the outlined
// picture changes.
#include "scripts/pack/effects/ActorOutline.h"

#include "platform/bitmap/BitmapData.h"
#include "runtime/Convert.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/graphics/BitmapWrapper.h"
#include "zorbyne/statics/EngineStatics.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

namespace {

// Keeps a picture behind the actor that traces the shape of its current picture in one colour.
// Activating attaches that picture; each drawing then fetches the source and goes on only if it
// differs from _OldImage, taking the outline from the store or from computeOutline and publishing
// the result if an output name is set. The margin fixes both the picture's size and the shift of
// the painted points, so takeMargin runs before attachOutlineImage. init comes first, as it makes
// the store that later calls use.
constexpr const char* SPRITE_SHEET = "Animation by Sprite Sheet";

}  // namespace

// ---- set-up and switching ----

void Design_657_657_ActorOutline::init() {
  _StoredOutlines = newMap();
  takeMargin();
  if (_Activate) attachOutlineImage();
  addListener(self().whenDrawing, handler("_event_Drawing"));
}

void Design_657_657_ActorOutline::takeMargin() {
  // With a margin of 0 the picture is only as large as the actor, and outline points beyond its
  // edge are skipped.
  _UsedOutlineImageModifier = _AddThicknesstoImageDimensions ? _OutlineThickness : 0;
}

// Larger than the actor by the margin on every side, behind the actor's own picture.
void Design_657_657_ActorOutline::attachOutlineImage() {
  Actor& a = self();
  // With a margin of 3, an actor of 32 x 48 gets a picture of 38 x 54 attached at -3, -3, which
  // keeps the two aligned.
  const double m = _UsedOutlineImageModifier;
  _UsedImage =
      ScriptImages::newImage(runtime::truncToInt32(a.getWidth() + 2 * m), runtime::truncToInt32(a.getHeight() + 2 * m));
  _UsedImageInstance = newInstance(_UsedImage.picture());
  ScriptImages::attachImageToActor(_UsedImageInstance, &a, runtime::truncToInt32(-m), runtime::truncToInt32(-m), 2);
}

void Design_657_657_ActorOutline::_customEvent_ActivateOutline() {
  _Activate = true;
  takeMargin();
  // The instance pointer tells whether a picture is on the actor, so activating twice does not
  // attach a second one.
  if (_UsedImageInstance) return;
  attachOutlineImage();
}

void Design_657_657_ActorOutline::_customEvent_DeactivateOutline() {
  _Activate = false;
  if (!_UsedImageInstance) return;
  ScriptImages::removeImage(_UsedImageInstance);
  _UsedImageInstance = nullptr;
}

// The old picture is kept: the new outline stays empty until the picture changes.
void Design_657_657_ActorOutline::_customEvent_UpdateOutline() {
  _StoredOutlines->clear();
  _customEvent_DeactivateOutline();
  _customEvent_ActivateOutline();
}

void Design_657_657_ActorOutline::_customBlock_SetActorOutline(double thickness, std::int32_t colour) {
  // Forgetting the old picture makes the next drawing rebuild, and the stored outlines go because
  // they have the former thickness and colour. The new thickness must be set before activating,
  // which takes the margin from it.
  _OldImage = nullptr;
  _StoredOutlines->clear();
  _customEvent_DeactivateOutline();
  _OutlineThickness = thickness;
  _OutlineColor = colour;
  _customEvent_ActivateOutline();
}

// ---- each drawing ----

void Design_657_657_ActorOutline::_event_Drawing(Ref<zorbyne::graphics::G>, double, double) {
  if (!behaviorEnabled() || !_Activate) return;
  Actor& a = self();
  readAnimationState();
  const std::string facing = textOf(_FacingValueName);
  _Facing = a.hasActorValue(facing) ? textOf(a.getActorValue(facing)) : std::string("Right");
  _ReferenceImage = effectSource(a, _ActorImageInputLocalValue);
  // An unchanged picture ends the pass here, which spares the loops over its pixels.
  if (_ReferenceImage == _OldImage) return;
  _ReferenceInstance = newInstance(_ReferenceImage.picture());
  ScriptImages::clearImage(_UsedImage.picture());
  const std::string key = cacheKey();
  if (_StoreOutlines && hasKey(_StoredOutlines, key)) {
    ScriptImages::drawImageOnImage(pictureOf(entryOf(_StoredOutlines, key)), _UsedImage.picture(), 0, 0);
  } else {
    computeOutline();
    // A copy is stored, since _UsedImage itself is cleared and redrawn at the next change.
    if (_StoreOutlines) _StoredOutlines->set(key, pictureValue(ScriptImages::copyImage(_UsedImage.picture())));
  }
  if (!isEmptyText(_ActorImageOutputLocalValue)) publish();
  _OldImage = _ReferenceImage;
}

void Design_657_657_ActorOutline::readAnimationState() {
  Actor& a = self();
  // The sprite sheet behaviour keeps its own animation and frame, and these are used in place of
  // the actor's when it is present.
  if (a.hasBehavior(SPRITE_SHEET)) {
    _CurrentAnimation = textOf(a.getValue(SPRITE_SHEET, "_CurrentAnimation"));
    _CurrentFrame = asNumber(a.getValue(SPRITE_SHEET, "_CurrentFrame"));
  } else {
    _CurrentAnimation = a.getAnimation();
    _CurrentFrame = a.getCurrentFrame();
  }
}

std::string Design_657_657_ActorOutline::cacheKey() const {
  return textOf(_CurrentAnimation) + runtime::formatNumber(_CurrentFrame) + textOf(_Facing);
}

// Every point within T pixels straight up, down, left or right of a pixel whose
// colour is not black, shifted by the margin; points off the picture are skipped.
void Design_657_657_ActorOutline::computeOutline() {
  const auto& reference = _ReferenceImage.picture();
  const auto& outline = _UsedImage.picture();
  if (!reference || !outline) return;
  const std::int32_t W = runtime::truncToInt32(sceneUnits(reference->width()));
  const std::int32_t H = runtime::truncToInt32(sceneUnits(reference->height()));
  const std::int32_t T = runtime::truncToInt32(_OutlineThickness);
  const std::int32_t m = runtime::truncToInt32(_UsedOutlineImageModifier);
  const std::int32_t C = _OutlineColor;
  auto filled = [&](std::int32_t x, std::int32_t y) { return ScriptImages::imageGetPixel(reference, x, y) != 0; };
  auto paint = [&](std::int32_t x, std::int32_t y) { ScriptImages::imageSetPixel(outline, x, y, C); };
  outline->lock();
  for (std::int32_t x = 0; x < W; ++x) {
    _FirstCoordinateCheck = x;
    for (std::int32_t y = 0; y < H; ++y) {
      _SecondCoordinateCheck = y;
      // With T = 2 and m = 2, a filled pixel at 4, 5 paints 6, 6 and 6, 5 here, then 6, 8 and 6, 9
      // in the loop below.
      if (filled(x, y))
        for (std::int32_t k = 1; k <= T; ++k) paint(x + m, y - k + m);
    }
    for (std::int32_t y = H - 1; y >= 0; --y) {
      _SecondCoordinateCheck = y;
      if (filled(x, y))
        for (std::int32_t k = 1; k <= T; ++k) paint(x + m, y + k + m);
    }
  }
  // The same pixel now paints 5, 7 and 4, 7 to the left, then 7, 7 and 8, 7 to the right; nothing
  // is painted diagonally.
  for (std::int32_t y = 0; y < H; ++y) {
    _FirstCoordinateCheck = y;
    for (std::int32_t x = 0; x < W; ++x) {
      _SecondCoordinateCheck = x;
      if (filled(x, y))
        for (std::int32_t k = 1; k <= T; ++k) paint(x - k + m, y + m);
    }
    for (std::int32_t x = W - 1; x >= 0; --x) {
      _SecondCoordinateCheck = x;
      if (filled(x, y))
        for (std::int32_t k = 1; k <= T; ++k) paint(x + k + m, y + m);
    }
  }
  outline->unlock();
}

// The outline with the outlined picture on top.
void Design_657_657_ActorOutline::publish() {
  Actor& a = self();
  const double m = _UsedOutlineImageModifier;
  _OutputImage =
      ScriptImages::newImage(runtime::truncToInt32(a.getWidth() + 2 * m), runtime::truncToInt32(a.getHeight() + 2 * m));
  // The outline goes first because its points also fall inside the shape, where the picture drawn
  // after it covers them. The shift by m matches the one used in computeOutline.
  ScriptImages::drawImageOnImage(_UsedImage.picture(), _OutputImage.picture(), 0, 0);
  ScriptImages::drawImageOnImage(_ReferenceImage.picture(), _OutputImage.picture(), runtime::truncToInt32(m),
                                 runtime::truncToInt32(m));
  a.setActorValue(textOf(_ActorImageOutputLocalValue), _OutputImage.toDynamic());
}

}  // namespace scripts
