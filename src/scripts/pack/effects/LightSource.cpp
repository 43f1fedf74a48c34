// "Light Source": switched on at the actor's first drawing (or by CreateLight), kept on
// the actor every frame, switched off by EraseLight, its timer or the actor's death.
#include "scripts/pack/effects/LightSource.h"

#include "runtime/Convert.h"
#include "zorbyne/behavior/BehaviorManager.h"
#include "zorbyne/engine/Engine.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;

namespace {

// Keeps a mask rectangle in the scene's tint behavior centred on the actor, and moves a set of
// spawned light actors along with it. init splits the settings and picks the starting size, the
// first drawing creates the light, and later drawings send its position and, in a fading mode, its
// size. _UsedWidth and _UsedHeight are the shared state: the fades tween them, while left, top and
// sendResize read them. Each message carries maskId, so creation, moves and removal concern the
// same mask.
constexpr const char* TINT_SCREEN = "Tint Screen";
constexpr const char* LIGHT_SOURCE = "Light Source";
constexpr const char* NO_IMAGE = "No Image";

}  // namespace

// ---- set-up ----

void Design_661_661_LightSource::init() {
  _BehaviorSplitValues = newMap();
  // The text itself is the key, so settings with equal text, such as the three defaults of "0,0",
  // share one entry.
  for (const Text* t : {&_LightDimensions, &_LightXandYOffsets, &_FadeTimes})
    _BehaviorSplitValues->set(textOf(*t), split(textOf(*t), ","));
  for (std::size_t i = 0; i < sizeOf(_LightSources); ++i) {
    const std::string entry = textOf(elementAt(_LightSources, i));
    _BehaviorSplitValues->set(entry, split(entry, "/"));
  }
  _CreatedLightSources = newList();
  if (_AlwaysActive) self().makeAlwaysSimulate(true);
  if (_HideActor) self().disableActorDrawing();
  // A light that fades in starts at 1 by 1, and _customEvent_CreateLight tweens it up to its full
  // dimensions.
  if (contains(textOf(_FadeMode), "In")) {
    _UsedWidth = 1;
    _UsedHeight = 1;
  } else {
    ArrayRef dims = partsOf(_LightDimensions, ",");
    _UsedWidth = pieceNumber(dims, 0);
    _UsedHeight = pieceNumber(dims, 1);
  }
  addListener(self().whenDrawing, handler("_event_Drawing"));
  addListener(self().whenKilled, handler("_event_ActorKilled"));
}

// The separator is not part of the key, so a given text has to be read with the same separator
// each time.
ArrayRef Design_661_661_LightSource::partsOf(const Text& text, const char* separator) {
  // An attribute changed after set-up (a spawned light's) is split when first read.
  return splitCached(_BehaviorSplitValues, textOf(text), separator);
}

// ---- the light's rectangle, as Tint Screen gets it ----

std::string Design_661_661_LightSource::maskId() const { return self().toString() + textOf(_TintIndex); }

double Design_661_661_LightSource::left() {
  // With the centre at 100, an offset of 10 and a width of 40, the left edge is 100 + 10 - 20 =
  // 90. Using the current width keeps a growing or shrinking mask centred.
  return self().getXCenter() + pieceNumber(partsOf(_LightXandYOffsets, ","), 0) - _UsedWidth * 0.5;
}

double Design_661_661_LightSource::top() {
  return self().getYCenter() + pieceNumber(partsOf(_LightXandYOffsets, ","), 1) - _UsedHeight * 0.5;
}

void Design_661_661_LightSource::sendMove() {
  saySceneBlock(TINT_SCREEN, "MoveMaskSource",
                runtime::makeArray({Dynamic(maskId()), Dynamic(left()), Dynamic(top())}));
}

void Design_661_661_LightSource::sendResize() {
  saySceneBlock(TINT_SCREEN, "ResizeMaskSource",
                runtime::makeArray({Dynamic(maskId()), Dynamic(_UsedWidth), Dynamic(_UsedHeight)}));
}

void Design_661_661_LightSource::sendRemove() {
  saySceneBlock(TINT_SCREEN, "RemoveMaskSource", runtime::makeArray({Dynamic(maskId())}));
}

// ---- switching on ----

void Design_661_661_LightSource::_customEvent_CreateLight() {
  // "No Image" sends no mask, yet the further lights at the end are still spawned.
  if (_ImageMode != NO_IMAGE) {
    _UsedLightImage = _ImageMode == "Actor" ? textOf(runtime::toDynamic(_LightActorTypeImage)) : textOf(_LightText);
    if (Script::sceneHasBehavior(TINT_SCREEN)) {
      // A scene behaviour of that name must be the tint: its light animation is set by name.
      Script& tint = runtime::notNull(sceneBehaviorScript(TINT_SCREEN));
      const runtime::FieldInfo* animation = tint.getClass().findField("_LightAnimation");
      // A missing field, or one that is not an attribute, throws before the mask is requested.
      if (!animation || !animation->isAttribute()) throw runtime::InvalidCast();
      tint.setFieldByName("_LightAnimation", _LightText.toDynamic());
      saySceneBlock(TINT_SCREEN, "CreateMaskSource",
                    runtime::makeArray({Dynamic(maskId()), _ImageMode.toDynamic(), _UsedLightImage.toDynamic(),
                                        Dynamic(left()), Dynamic(top()), Dynamic(_UsedWidth), Dynamic(_UsedHeight),
                                        _TintIndex.toDynamic(), _BlendMode.toDynamic()}));
    }
    ArrayRef dims = partsOf(_LightDimensions, ",");
    // An earlier erase may have left the size at 1 by 1, so the full size is read again. The move
    // follows the resize because left and top depend on the size: at width 40 the edge lies 20
    // from the centre, not 0.5.
    if (!contains(textOf(_FadeMode), "In")) {
      _UsedWidth = pieceNumber(dims, 0);
      _UsedHeight = pieceNumber(dims, 1);
      sendResize();
      sendMove();
    }
    if (contains(textOf(_FadeMode), "In")) {
      // Piece 0 of the fade times is the fade-in and piece 1 the fade-out, both in seconds.
      const Dynamic seconds(pieceNumber(partsOf(_FadeTimes, ","), 0));
      tweenNumber("_UsedWidth", pieceNumber(dims, 0), seconds, linear());
      tweenNumber("_UsedHeight", pieceNumber(dims, 1), seconds, linear());
    }
  }
  spawnLights();
}

// Each entry: type, Light Text, offsets, dimensions, tint index, fade mode, fade times,
// blend mode; the spawned actor's other settings are its type's.
void Design_661_661_LightSource::spawnLights() {
  Actor& a = self();
  for (std::size_t i = 0; i < sizeOf(_LightSources); ++i) {
    ArrayRef p = partsOf(Text(textOf(elementAt(_LightSources, i))), "/");
    Script::ActorType type = Script::getActorTypeByName(pieceText(p, 0));
    Actor* made = type ? Script::createRecycledActorOnLayer(type, a.getXCenter(), a.getYCenter(),
                                                            gameEngine().getLayerById(a.getLayerID()))
                       : nullptr;
    // An unknown type or a failed creation skips this entry and leaves the others to be made.
    if (!made) continue;
    _CreatedLightSources->push_back(runtime::toDynamic(made));
    // An actor without the light behavior stays in the list and still follows; it just gets no
    // settings.
    if (!made->behaviors || !made->behaviors->getBehavior(LIGHT_SOURCE)) continue;
    const char* fields[] = {"_LightText", "_LightXandYOffsets", "_LightDimensions", "_TintIndex",
                            "_FadeMode",  "_FadeTimes",         "_BlendMode"};
    // Piece 0 was the type, so field k takes piece k + 1: _LightText gets piece 1 and _BlendMode
    // piece 7.
    for (std::size_t k = 0; k < 7; ++k) made->setValue(LIGHT_SOURCE, fields[k], Dynamic(pieceText(p, k + 1)));
  }
}

// ---- every frame ----

void Design_661_661_LightSource::_event_Drawing(GRef, double, double) {
  if (!behaviorEnabled()) return;
  if (!_Initialize) {
    // The flag is set even when _Activate is false; such a light waits for CreateLight to be
    // called, and no erase timer is started for it.
    _Initialize = true;
    if (_Activate) {
      _customEvent_CreateLight();
      // The setting is in seconds and the delay in milliseconds: 2.5 becomes 2500.
      if (_AutoEraseTime > 0) after(_AutoEraseTime * 1000, [this] { _customEvent_EraseLight(); });
    }
  }
  if (_ImageMode != NO_IMAGE) {
    sendMove();
    if (contains(textOf(_FadeMode), "In") || contains(textOf(_FadeMode), "Out")) sendResize();
  }
  Actor& a = self();
  // The index advances only past a living light. Erasing an entry moves the next one into its
  // place, which has to be looked at with the same index.
  for (std::size_t i = 0; i < sizeOf(_CreatedLightSources);) {
    Actor* light = Ref<Actor>::fromDynamic(elementAt(_CreatedLightSources, i)).get();
    if (light && light->isAlive()) {
      light->setXCenter(a.getXCenter());
      light->setYCenter(a.getYCenter());
      ++i;
    } else {
      _CreatedLightSources->erase(_CreatedLightSources->begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// ---- switching off ----

void Design_661_661_LightSource::_customEvent_EraseLight() {
  // While a fade-out runs, a second erase is ignored, so the tweens and the delayed removal are
  // not started twice.
  if (_FadeOut) return;
  _FadeOut = true;
  if (_ImageMode == NO_IMAGE) {
    _FadeOut = false;
  } else if (!contains(textOf(_FadeMode), "Out")) {
    _FadeOut = false;
    _UsedWidth = 1;
    _UsedHeight = 1;
    sendRemove();
  } else {
    const double seconds = pieceNumber(partsOf(_FadeTimes, ","), 1);
    tweenNumber("_UsedWidth", 1, Dynamic(seconds), linear());
    tweenNumber("_UsedHeight", 1, Dynamic(seconds), linear());
    // The mask is removed once the shrinking has had its time. With fade times "0.5,2" that is
    // 2000 milliseconds later, and until then the drawings go on sending the smaller sizes.
    after(seconds * 1000, [this] {
      _FadeOut = false;
      sendRemove();
    });
  }
  eraseSpawnedLights();
}

// The spawned lights are told to go out; they are not killed.
void Design_661_661_LightSource::eraseSpawnedLights() {
  for (std::size_t i = 0; i < sizeOf(_CreatedLightSources); ++i) {
    Actor* light = Ref<Actor>::fromDynamic(elementAt(_CreatedLightSources, i)).get();
    if (light) sayEvent(*light, LIGHT_SOURCE, "EraseLight");
  }
}

void Design_661_661_LightSource::_event_ActorKilled() {
  if (!behaviorEnabled()) return;
  // At the actor's death the mask goes at once, without the fade-out.
  if (_ImageMode != NO_IMAGE) sendRemove();
  eraseSpawnedLights();
}

}  // namespace scripts
