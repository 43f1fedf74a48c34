// "Tint Screen", its mask sources: pictures, from an image file under assets/data/ or
// the frame of a hidden actor, scaled to a size in scene pixels and cut out of the tint
// layers ("Clear") or drawn onto them with a blend mode each time the layers refresh.
// A change only marks the layers out of date; the next frame redraws them.
#include "scripts/pack/effects/TintScreen.h"

#include <algorithm>

#include "platform/assets/Assets.h"
#include "runtime/Convert.h"
#include "zorbyne/behavior/ScriptImages.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Log.h"

namespace scripts {

using namespace pack;
using runtime::Dynamic;
using zorbyne::behavior::ScriptImages;

namespace {

bool sameRounded(const MapRef& record, const char* key, double v) {
  return roundedNumber(asNumber(record->get(key))) == roundedNumber(v);
}

}  // namespace

// Stored unrounded; cut to whole pixels only when drawn.
double Design_682_682_TintScreen::layerX(double x) const {
  return x - roundedNumber(Script::getScreenX()) + Script::getTileWidth() / 2.0;
}
double Design_682_682_TintScreen::layerY(double y) const {
  return y - roundedNumber(Script::getScreenY()) + Script::getTileHeight() / 2.0;
}

void Design_682_682_TintScreen::_customBlock_CreateMaskSource(const Text& id, const Text& type, const Text& imageName,
                                                              double x, double y, double width, double height,
                                                              const Text& index, const Text& blendMode) {
  const std::string key = textOf(id);
  if (hasKey(_MaskSourcesMap, key)) return;
  _DummyMap = runtime::makeMap({{"ID", id.toDynamic()},
                                {"Type", type.toDynamic()},
                                {"ImageName", imageName.toDynamic()},
                                {"X", Dynamic(layerX(x))},
                                {"Y", Dynamic(layerY(y))},
                                {"Width", Dynamic(width)},
                                {"Height", Dynamic(height)},
                                {"Index", index.toDynamic()},
                                {"BlendMode", blendMode.toDynamic()}});
  _MaskSourcesMap->set(key, std::make_shared<runtime::Map>(*_DummyMap));
  if (type == "Actor") {
    // The hidden actor whose frame is the mask; a name that is no actor type gives none.
    Script::ActorType actorType = Script::getActorTypeByName(textOf(imageName));
    Actor* made = actorType ? Script::createRecycledActor(actorType, x, y, Script::FRONT) : nullptr;
    if (made) {
      made->setAnimation(textOf(_LightAnimation));
      made->disableActorDrawing();
      _MaskSourceInstancesMap->set(key, runtime::toDynamic(made));
    } else {
      zorbyne::utils::Log::warn("Tint Screen: no actor type named \"" + textOf(imageName) + "\" for the mask source " +
                                key);
    }
  } else {
    _MaskSourceInstancesMap->set(key, imageName.toDynamic());
  }
  _Update = false;
}

void Design_682_682_TintScreen::_customBlock_MoveMaskSource(const Text& id, double x, double y) {
  MapRef record = mapOf(entryOf(_MaskSourcesMap, textOf(id)));
  if (!record) return;
  const double nx = layerX(x), ny = layerY(y);
  // Sub-pixel moves do not refresh the tint.
  if (sameRounded(record, "X", nx) && sameRounded(record, "Y", ny)) return;
  _DummyMap = std::make_shared<runtime::Map>(*record);
  _DummyMap->set("X", Dynamic(nx));
  _DummyMap->set("Y", Dynamic(ny));
  _MaskSourcesMap->set(textOf(id), _DummyMap);
  _Update = false;
}

void Design_682_682_TintScreen::_customBlock_ResizeMaskSource(const Text& id, double width, double height) {
  MapRef record = mapOf(entryOf(_MaskSourcesMap, textOf(id)));
  if (!record) return;
  if (sameRounded(record, "Width", width) && sameRounded(record, "Height", height)) return;
  _DummyMap = std::make_shared<runtime::Map>(*record);
  _DummyMap->set("Width", Dynamic(width));
  _DummyMap->set("Height", Dynamic(height));
  _MaskSourcesMap->set(textOf(id), _DummyMap);
  _Update = false;
}

void Design_682_682_TintScreen::_customBlock_RemoveMaskSource(const Text& id) {
  const std::string key = textOf(id);
  MapRef record = mapOf(entryOf(_MaskSourcesMap, key));
  if (!record) return;
  // An actor already recycled elsewhere is not recycled again.
  if (textOf(record->get("Type")) == "Actor") {
    Actor* shown = Ref<Actor>::fromDynamic(_MaskSourceInstancesMap->get(key)).get();
    if (shown && shown->isAlive()) Script::recycleActor(shown);
  }
  _MaskSourcesMap->remove(key);
  _MaskSourceInstancesMap->remove(key);
  _Update = false;
}

// The picture of a mask's file; a name that is refused or names no file is reported
// once, since the layers may refresh every frame.
std::shared_ptr<platform::bitmap::BitmapData> Design_682_682_TintScreen::maskFile(const std::string& name) {
  std::string why;
  std::optional<std::string> id = dataFileId(name, &why);
  if (!id || !platform::Assets::exists(*id, platform::AssetType::Image)) {
    if (reportedFiles_.insert(name).second)
      zorbyne::utils::Log::error("Tint Screen: no mask image \"" + name + "\"" + (id ? "" : " (" + why + ")"));
    return nullptr;
  }
  // Only read (resized), so the picture decoded once per game serves.
  return sharedDataImage(name, "Tint Screen");
}

std::shared_ptr<platform::bitmap::BitmapData> Design_682_682_TintScreen::resizedMask(
    const std::shared_ptr<platform::bitmap::BitmapData>& source, double sx, double sy) {
  // As many as a scene's mask sources are likely to need at once.
  constexpr std::size_t kMostKept = 16;
  auto it = std::find_if(resizedMasks_.begin(), resizedMasks_.end(),
                         [&](const ResizedMask& m) { return m.source == source && m.sx == sx && m.sy == sy; });
  if (it != resizedMasks_.end() && it->sourceVersion == source->version() && it->made->version() == it->madeVersion)
    return it->made;
  if (it != resizedMasks_.end()) resizedMasks_.erase(it);
  // A refused size is not kept: it is refused, and logged, each time.
  std::shared_ptr<platform::bitmap::BitmapData> made = ScriptImages::resizeImage(source, sx, sy, false);
  if (!made) return nullptr;
  if (resizedMasks_.size() >= kMostKept) resizedMasks_.erase(resizedMasks_.begin());
  resizedMasks_.push_back({source, source->version(), sx, sy, made, made->version()});
  return made;
}

// In the map's key order, which is the order the sources were made in.
void Design_682_682_TintScreen::applyMaskSources(std::size_t i) {
  for (const std::string& key : _MaskSourcesMap->keys()) {
    MapRef r = mapOf(_MaskSourcesMap->get(key));
    if (!r) continue;
    _DummyMap = std::make_shared<runtime::Map>(*r);
    const std::string index = textOf(_DummyMap->get("Index"));
    if (index != "-" && asNumber(Dynamic(index)) != static_cast<double>(i)) continue;
    // A mask of no size draws nothing; one without a picture (no actor, no frame, no
    // file) is left out.
    if (!(roundedNumber(asNumber(_DummyMap->get("Width"))) > 0 &&
          roundedNumber(asNumber(_DummyMap->get("Height"))) > 0))
      continue;
    std::shared_ptr<platform::bitmap::BitmapData> source;
    if (textOf(_DummyMap->get("Type")) == "Actor") {
      Actor* shown = Ref<Actor>::fromDynamic(entryOf(_MaskSourceInstancesMap, key)).get();
      source = shown ? ScriptImages::getImageForActor(shown) : nullptr;
    } else {
      source = maskFile(textOf(_DummyMap->get("ImageName")));
    }
    if (!source || source->width() == 0 || source->height() == 0) continue;
    // Scaled to Width by Height scene pixels.
    const double sx = asNumber(_DummyMap->get("Width")) / sceneUnits(source->width());
    const double sy = asNumber(_DummyMap->get("Height")) / sceneUnits(source->height());
    _MaskImage = resizedMask(source, sx, sy);
    if (!_MaskImage) continue;
    const std::int32_t mx = runtime::truncToInt32(asNumber(_DummyMap->get("X")));
    const std::int32_t my = runtime::truncToInt32(asNumber(_DummyMap->get("Y")));
    const std::string blend = textOf(_DummyMap->get("BlendMode"));
    if (blend == "Clear") {
      ScriptImages::clearImageUsingMask(_Canvas.picture(), _MaskImage.picture(), mx, my);
    } else if (auto mode = blendModeNamed(blend)) {
      ScriptImages::drawImageOnImage(_MaskImage.picture(), _Canvas.picture(), mx, my, mode);
    }
  }
}

}  // namespace scripts
