// "After Image": the definitions split once at set-up; at each drawing the gap and
// the cooldowns count down, at most one copy is made and every copy fades a step.
#include "scripts/pack/effects/AfterImage.h"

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

// Makes, tracks and fades copies of an actor from slash-separated definition texts, each text
// being the key to its own split pieces, run counter and cooldown. A drawing first counts down the
// waits, then lets the first eligible definition make a copy, and ends by noting the actor's state
// for the next comparison. A copy is two entries at one index, an opacity record in
// _ImageProperties and a picture in _AfterImagesInstances, so both lists must grow and shrink
// together. _HandleImage blocks new copies during a gap, while clearing _Activate stops new copies
// but lets existing ones fade.
constexpr const char* SETTINGS = "AfterImageSettings";
// Shares _BehaviorSplitValues with the settings, so the two prefixes must differ or one split
// would overwrite the other.
constexpr const char* TINT = "AfterImageTint";
constexpr const char* LIMIT = "AfterImageLimit";
// A saved run counter beyond this is no count the data can have made.
constexpr double LARGEST_SAVED_LIMIT = 1e6;

}  // namespace

// By position: no run limit (0), copy only when the actor has changed, cooldown 0, opacity 100
// fading over 30 drawings, a gap of 3, Normal blending, neither Fill nor Tint, and a colour read
// from piece 8.
runtime::ArrayRef Design_680_680_AfterImage::defaultSettings() {
  return runtime::makeArray({Dynamic("0/true/0/100/30/3/Normal/-/0/0/0")});
}
runtime::MapRef Design_680_680_AfterImage::defaultPresets() {
  return runtime::makeMap({{"BaseAfterImage", Dynamic("0")}});
}

// ---- set-up ----

void Design_680_680_AfterImage::init() {
  _AfterImageLimit = newMap();
  _ImageCooldowns = newMap();
  _AfterImagesInstances = newList();
  _ImageProperties = newList();
  _BehaviorSplitValues = newMap();
  for (std::size_t i = 0; i < sizeOf(_AfterImageSettings); ++i) {
    const std::string t = textOf(elementAt(_AfterImageSettings, i));
    ArrayRef s = split(t, "/");
    _BehaviorSplitValues->set(SETTINGS + t, s);
    // Each counter starts at the definition's own limit; a limit of 0 means unlimited, and the
    // counter is then not consulted.
    _AfterImageLimit->set(LIMIT + t, pieceNumber(s, 0));
    _BehaviorSplitValues->set(TINT + t, split(pieceText(s, 7), ","));
  }
  _AfterImagesOn = isEmptyText(_ActiveAfterImages) ? newList() : indexList(textOf(_ActiveAfterImages));
  addListener(self().whenKilled, handler("_event_ActorCreated"));
  addListener(self().whenDrawing, handler("_event_Drawing"));
}

// Returns the reason for refusing a saved value, or nullopt to accept it. The switched-on indices
// are checked against the number of definitions, because they point into that list.
std::optional<std::string> Design_680_680_AfterImage::refuseRestored(const std::string& field,
                                                                     const runtime::Dynamic& v) const {
  if (field == "_AfterImagesOn") return badIndexList(v, sizeOf(_AfterImageSettings));
  if (field != "_AfterImageLimit") return std::nullopt;
  MapRef limits = mapOf(v);
  if (!limits) return "not a map of run counters";
  for (const auto& [key, left] : *limits) {
    const std::optional<double> n = finiteNumber(left);
    if (!n || std::fabs(*n) > LARGEST_SAVED_LIMIT) return "the counter " + key + " is out of range";
  }
  return std::nullopt;
}

// Knows only the texts split in init, so a definition added to the settings later has no entry
// here.
ArrayRef Design_680_680_AfterImage::settingsOf(const std::string& definition) const {
  return listOf(entryOf(_BehaviorSplitValues, SETTINGS + definition));
}

double Design_680_680_AfterImage::limitOf(const std::string& definition) const {
  return asNumber(entryOf(_AfterImageLimit, LIMIT + definition));
}

// ---- each drawing ----

void Design_680_680_AfterImage::_event_Drawing(Ref<zorbyne::graphics::G>, double, double) {
  // While paused, nothing counts down, fades or is recorded, so the trail resumes where it stood.
  if (!behaviorEnabled() || gameEngine().isPaused()) return;
  countGap();
  countCooldowns();
  if (_Activate) copyOne();
  fade();
  recordActor();
}

// A gap of g drawings ends in the g-th drawing after the copy, which may copy again.
void Design_680_680_AfterImage::countGap() {
  if (!(_TimebetweenImagesTicks > 0)) return;
  _TimebetweenImagesTicks -= 1;
  if (_TimebetweenImagesTicks <= 0) {
    _TimebetweenImagesTicks = 0;
    _HandleImage = false;
  }
}

// A negative cooldown is left alone: it holds its definition until a stop.
void Design_680_680_AfterImage::countCooldowns() {
  for (const std::string& key : _ImageCooldowns->keys()) {
    const double left = asNumber(entryOf(_ImageCooldowns, key));
    if (!(left >= 0)) continue;
    // A cooldown of 5 goes 4, 3, 2, 1 and is removed in the fifth drawing; 0 and 1 both end in the
    // next one.
    if (left - 1 <= 0) _ImageCooldowns->remove(key);
    else _ImageCooldowns->set(key, left - 1);
  }
}

// Exact comparison works because recordActor stored the same getters' results, with the angle
// converted by the same formula.
bool Design_680_680_AfterImage::actorUnchanged() const {
  const Actor& a = self();
  return a.getX() == _OldX && a.getY() == _OldY && a.getAngle() * DEGREES_PER_RADIAN == _OldAngle &&
         a.getAnimation() == textOf(_OldAnimation) && a.getCurrentFrame() == _OldFrame;
}

void Design_680_680_AfterImage::copyOne() {
  for (std::size_t i = 0; i < sizeOf(_AfterImageSettings); ++i) {
    const std::string t = textOf(elementAt(_AfterImageSettings, i));
    // Finds the first definition with the same text, so duplicates at 0 and 2 both answer to index
    // 0. The search ends at i at the latest.
    std::size_t k = 0;
    while (textOf(elementAt(_AfterImageSettings, k)) != t) ++k;
    ArrayRef s = settingsOf(t);
    if (!listContains(_AfterImagesOn, Dynamic(std::to_string(k)))) continue;
    if (hasKey(_ImageCooldowns, t) || _HandleImage) continue;
    if (pieceBool(s, 1) && actorUnchanged()) continue;
    // Only a limited definition is held back by a used-up counter.
    if (pieceNumber(s, 0) != 0 && limitOf(t) <= 0) continue;
    makeCopy(t, k);
    return;
  }
}

void Design_680_680_AfterImage::makeCopy(const std::string& t, std::size_t k) {
  Actor& a = self();
  ArrayRef s = settingsOf(t);
  _HandleImage = true;
  if (pieceNumber(s, 0) != 0) {
    // With a limit of 3 the counter goes 2, 1, 0; the third copy is still made, but it switches
    // the definition off and refills the counter to 3.
    _AfterImageLimit->set(LIMIT + t, limitOf(t) - 1);
    // The end of a run: the definition switches itself off, ready for a full run.
    if (limitOf(t) <= 0) {
      switchIndex(_AfterImagesOn, Dynamic(std::to_string(k)), false);
      _AfterImageLimit->set(LIMIT + t, pieceNumber(s, 0));
    }
  }
  _ImageCooldowns->set(t, pieceNumber(s, 2));
  // The record is current opacity, starting opacity and fade length, for instance 100/100/30. The
  // starting value is kept so that every step is equally large.
  _ImageProperties->push_back(Dynamic(pieceText(s, 3) + "/" + pieceText(s, 3) + "/" + pieceText(s, 4)));
  // Filling paints into the picture itself, so it has to work on a copy and not on the source.
  _Image = ScriptImages::copyImage(effectSource(a, _ActorImageInputLocalValue));
  _ImageInstance = newInstance(_Image.picture());
  _AfterImageColor = colourOf(s, 8);
  if (pieceText(s, 7) == "Fill") fillSilhouette(_Image.picture(), _AfterImageColor, a);
  ArrayRef tint = listOf(entryOf(_BehaviorSplitValues, TINT + t));
  // Unlike Fill, this is a filter on the instance. The number after the comma is a percentage:
  // Tint,50 gives a strength of 0.5.
  if (pieceText(tint, 0) == "Tint")
    ScriptImages::setFilterForImage(_ImageInstance,
                                    ScriptImages::createTintFilter(_AfterImageColor, pieceNumber(tint, 1) / 100));
  setBlendMode(_ImageInstance, actorBlendModeNamed(pieceText(s, 6)));
  _AfterImagesInstances->push_back(instanceValue(_ImageInstance));
  ScriptImages::attachImageToLayer(
      _ImageInstance, dynamic_cast<zorbyne::models::scene::Layer*>(gameEngine().getLayerById(a.getLayerID())),
      runtime::truncToInt32(a.getX()), runtime::truncToInt32(a.getY()), pieceBool(s, 1) ? 2 : 1);
  // The origin is moved to the middle of the actor's size so that the rotation below turns the
  // copy about its centre.
  ScriptImages::setOriginForImage(_ImageInstance, a.getWidth() * 0.5, a.getHeight() * 0.5);
  if (_ImageInstance) _ImageInstance->rotation = a.getAngle() * DEGREES_PER_RADIAN;
  // Without a gap the block is lifted at once. A negative gap is not counted down by countGap, so
  // it blocks copies until a start, stop or preset call resets it.
  if (pieceNumber(s, 5) == 0) _HandleImage = false;
  else _TimebetweenImagesTicks = pieceNumber(s, 5);
}

// Each copy shows the opacity it had before this step; at most one copy goes per
// drawing, and those after it wait for the next.
void Design_680_680_AfterImage::fade() {
  const std::size_t m = sizeOf(_ImageProperties);
  for (std::size_t e = 0; e < m; ++e) {
    ArrayRef record = split(textOf(elementAt(_ImageProperties, e)), "/");
    const double c = pieceNumber(record, 0), s = pieceNumber(record, 1), f = pieceNumber(record, 2);
    // With start 100 and length 4 the record goes 75, 50, 25, 0, and the copy is removed in the
    // fourth drawing, counting the one that made it.
    const double now = c - s / f;
    (*_ImageProperties)[e] =
        Dynamic(runtime::formatNumber(now) + "/" + pieceText(record, 1) + "/" + pieceText(record, 2));
    Instance copy = instanceOf(elementAt(_AfterImagesInstances, e));
    setAlpha(copy, c / 100);
    if (now <= 0) {
      ScriptImages::removeImage(copy);
      if (e < sizeOf(_AfterImagesInstances))
        _AfterImagesInstances->erase(_AfterImagesInstances->begin() + static_cast<std::ptrdiff_t>(e));
      _ImageProperties->erase(_ImageProperties->begin() + static_cast<std::ptrdiff_t>(e));
      // Erasing has shifted the later entries and m is out of date, so going on would skip one
      // copy and run past the end.
      return;
    }
  }
}

// Has to run after copyOne, which still needs the values of the previous drawing.
void Design_680_680_AfterImage::recordActor() {
  const Actor& a = self();
  _OldX = a.getX();
  _OldY = a.getY();
  _OldFrame = a.getCurrentFrame();
  _OldAnimation = a.getAnimation();
  _OldAngle = a.getAngle() * DEGREES_PER_RADIAN;
}

// Runs on the actor's whenKilled. The copies are attached to the layer and not to the actor, so
// they have to be removed explicitly.
void Design_680_680_AfterImage::_event_ActorCreated() {
  if (behaviorEnabled()) _customEvent_ClearAfterImages();
}

// ---- switching ----

void Design_680_680_AfterImage::_customBlock_AfterImagePreset(const Text& name, bool on) {
  ArrayRef indices = presetIndices(_AfterImagePresets, textOf(name));
  // An unknown preset name is reported and changes nothing.
  if (!indices) return invalidKey("After Image", textOf(name), self(), *this, "_customBlock_AfterImagePreset");
  for (std::size_t i = 0; i < sizeOf(indices); ++i) {
    const Dynamic e = piece(indices, i);
    const Dynamic t = elementAtNumber(_AfterImageSettings, asNumber(e));
    if (!switchIndex(_AfterImagesOn, e, on) || !hasValue(t)) continue;
    // Switched on or off, the definition's next run is a full one.
    _AfterImageLimit->set(LIMIT + textOf(t), pieceNumber(settingsOf(textOf(t)), 0));
  }
  _HandleImage = false;
  // If any definition is still on, copying is activated even when this call switched others off.
  // Cooldowns already running are kept.
  if (sizeOf(_AfterImagesOn) > 0) {
    _TimebetweenImagesTicks = 0;
    _Activate = true;
  } else {
    _Activate = false;
  }
}

void Design_680_680_AfterImage::_customEvent_StartAfterImage() {
  _Activate = true;
  _HandleImage = false;
  _TimebetweenImagesTicks = 0;
}

void Design_680_680_AfterImage::_customEvent_StopAfterImage() {
  _Activate = false;
  _HandleImage = false;
  _TimebetweenImagesTicks = 0;
  // Also releases definitions held by a negative cooldown, which starting does not do.
  _ImageCooldowns->clear();
}

void Design_680_680_AfterImage::_customEvent_ClearAfterImages() {
  for (std::size_t i = 0; i < sizeOf(_ImageProperties); ++i)
    ScriptImages::removeImage(instanceOf(elementAt(_AfterImagesInstances, i)));
  _AfterImagesInstances = newList();
  _ImageProperties = newList();
  // With no definition left on, starting alone brings no copies back; a preset has to switch one
  // on first.
  _AfterImagesOn = newList();
  _customEvent_StopAfterImage();
}

}  // namespace scripts
