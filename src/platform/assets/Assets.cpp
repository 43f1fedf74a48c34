#include "platform/assets/Assets.h"

#include <set>
#include <utility>

#include "platform/assets/AheadDecoder.h"
#include "platform/assets/AssetPath.h"
#include "platform/assets/Report.h"
#include "platform/audio/Sound.h"
#include "platform/bitmap/PNG.h"
#include "platform/bitmap/PalettePicture.h"

namespace platform {

std::map<std::string, std::string> Assets::libraryPaths;

namespace {

struct Store {
  std::map<std::string, std::shared_ptr<AssetLibrary>> libraries;
  std::map<std::string, std::shared_ptr<bitmap::BitmapData>, std::less<>> images;
  std::map<std::string, std::shared_ptr<const bitmap::PalettePicture>, std::less<>> palettes;
  std::map<std::string, std::shared_ptr<Sound>, std::less<>> sounds;
  Assets::BuiltinTextSource builtin;
  // Started by the first decodeAhead; its workers are joined when it goes.
  std::unique_ptr<AheadDecoder> ahead;
  bool picturesWait = false;  // see setPicturesWaitToShow
  // The pictures decoded since the scene began, and their pixels.
  std::set<std::string, std::less<>> scenePictures;
  std::uint64_t scenePixels = 0;
  std::set<std::string, std::less<>> refused;  // told once each
};

Store& store() {
  static Store s;
  return s;
}

// "lib:path" names a library; a plain id is in "default".
std::pair<std::shared_ptr<AssetLibrary>, std::string_view> split(std::string_view id) {
  std::string name = "default";
  size_t colon = id.find(':');
  if (colon != std::string_view::npos && id.find('/') > colon) {
    name = std::string(id.substr(0, colon));
    id = id.substr(colon + 1);
  }
  auto it = store().libraries.find(name);
  if (it == store().libraries.end()) return {nullptr, id};
  return {it->second, id};
}

// Counts the picture among the scene's, or refuses it (told once) when it would take
// them past the pixels they may hold together.
bool admitPicture(std::string_view id, std::uint32_t width, std::uint32_t height) {
  Store& s = store();
  if (s.scenePictures.count(id)) return true;
  const std::uint64_t pixels = std::uint64_t{width} * height;
  if (s.scenePixels + pixels > bitmap::kMaxScenePixels) {
    if (s.refused.emplace(id).second)
      tell(ReportLevel::Error, "Picture \"" + std::string(id) + "\" of " + std::to_string(width) + " x " +
                                   std::to_string(height) + " pixels is not shown: the pictures of a scene may hold " +
                                   std::to_string(bitmap::kMaxScenePixels) + " pixels together");
    return false;
  }
  s.scenePixels += pixels;
  s.scenePictures.emplace(id);
  return true;
}

}  // namespace

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name) {
  auto it = store().libraries.find(name);
  return it == store().libraries.end() ? nullptr : it->second;
}

std::shared_ptr<AssetLibrary> Assets::loadLibrary(const std::string& name) {
  if (auto lib = getLibrary(name)) return lib;
  auto path = libraryPaths.find(name);
  if (path == libraryPaths.end()) {
    report(ReportLevel::Error, "There is no asset library named \"" + name + "\"");
    return nullptr;
  }
  try {
    auto lib = AssetLibrary::fromManifestFile(path->second);
    registerLibrary(name, lib);
    return lib;
  } catch (const std::exception& e) {
    report(ReportLevel::Error, e.what());
    return nullptr;
  }
}

void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library) {
  store().libraries[name] = std::move(library);
  // What was queued came from the library this one may replace.
  dropDecodedAhead();
}

void Assets::unloadLibrary(const std::string& name) {
  store().libraries.erase(name);
  clearCache();
}

bool Assets::exists(std::string_view id, AssetType type) {
  auto [lib, path] = split(id);
  return lib && lib->exists(path, type);
}

std::optional<std::string> Assets::getPath(std::string_view id) {
  auto [lib, path] = split(id);
  if (!lib) return std::nullopt;
  auto p = lib->getPath(path);
  if (!p) return std::nullopt;
  return p->string();
}

std::optional<std::vector<uint8_t>> Assets::getBytes(std::string_view id, std::string* unread) {
  auto [lib, path] = split(id);
  if (!lib) {
    if (unread) *unread = "is in no library of the game";
    return std::nullopt;
  }
  return lib->getBytes(path, unread);
}

void Assets::tellDamaged(std::string_view id, const std::string& why) {
  auto [lib, path] = split(id);
  if (lib) lib->tellDamaged(path, why);
  else report(ReportLevel::Error, "Game file " + printableName(id) + " is damaged (" + why + ")");
}

std::optional<std::string> Assets::getText(std::string_view id) {
  auto [lib, path] = split(id);
  if (!lib) return std::nullopt;
  return lib->getText(path);
}

namespace {

// The picture a worker decoded ahead, counted among the scene's (null when it is
// refused); none when no worker decoded it (a file added in memory since it was queued
// is read instead).
std::optional<std::shared_ptr<bitmap::BitmapData>> takenAhead(std::string_view id) {
  if (!store().ahead) return std::nullopt;
  auto decoded = store().ahead->take(id);
  if (auto [lib, path] = split(id); !decoded || !lib || !lib->listedPath(path)) return std::nullopt;
  if (!admitPicture(id, static_cast<std::uint32_t>(decoded->width()), static_cast<std::uint32_t>(decoded->height())))
    return nullptr;
  return decoded;
}

// The file of a picture, counted among the scene's from its header before anything is
// decoded; none (told) for a missing one or one refused.
std::optional<std::vector<uint8_t>> pictureFile(std::string_view id) {
  auto bytes = Assets::getBytes(id);
  if (!bytes) {
    report(ReportLevel::Error, "There is no image asset with an ID of \"" + std::string(id) + "\"");
    return std::nullopt;
  }
  if (auto declared = bitmap::pngSize(bytes->data(), bytes->size()))
    if (!admitPicture(id, declared->first, declared->second)) return std::nullopt;
  return bytes;
}

// The file's pixels, holding its bytes to decode them again; null (told as damaged)
// for one that is not a picture.
std::shared_ptr<bitmap::BitmapData> decodedPixels(std::string_view id, std::vector<uint8_t> bytes) {
  std::string why;
  auto image = bitmap::decodePNG(bytes.data(), bytes.size(), &why);
  if (!image) {
    Assets::tellDamaged(id, "it cannot be read as a picture: " + why);
    return nullptr;
  }
  image->keepSource(std::move(bytes));
  return image;
}

// A picture's pixels as the store hands them over: let go of at once while pictures
// wait to show, and cached when asked.
std::shared_ptr<bitmap::BitmapData> handedOver(std::string_view id, std::shared_ptr<bitmap::BitmapData> image,
                                               bool useCache) {
  if (!image) return nullptr;
  if (store().picturesWait) image->releasePixels();
  if (useCache) store().images[std::string(id)] = image;
  return image;
}

}  // namespace

std::shared_ptr<bitmap::BitmapData> Assets::getBitmapData(std::string_view id, bool useCache) {
  if (useCache)
    if (auto it = store().images.find(id); it != store().images.end()) return it->second;
  if (auto image = takenAhead(id)) return handedOver(id, std::move(*image), useCache);
  auto bytes = pictureFile(id);
  if (!bytes) return nullptr;
  return handedOver(id, decodedPixels(id, std::move(*bytes)), useCache);
}

bitmap::HeldPicture Assets::getPalettePicture(std::string_view id, bool useCache) {
  Store& s = store();
  if (useCache) {
    if (auto it = s.palettes.find(id); it != s.palettes.end()) return {it->second, nullptr};
    if (auto it = s.images.find(id); it != s.images.end()) return {nullptr, it->second};
  }
  if (auto image = takenAhead(id)) return {nullptr, handedOver(id, std::move(*image), useCache)};
  auto bytes = pictureFile(id);
  if (!bytes) return {};
  if (std::shared_ptr<const bitmap::PalettePicture> palette = bitmap::decodePalettePNG(bytes->data(), bytes->size())) {
    if (useCache) s.palettes[std::string(id)] = palette;
    return {palette, nullptr};
  }
  // Another colour type, or a file that says why it is no picture as decodePNG tells it.
  return {nullptr, handedOver(id, decodedPixels(id, std::move(*bytes)), useCache)};
}

void Assets::decodeAhead(const std::vector<std::string>& ids, const std::vector<std::string>& mayNeverShow) {
  auto add = [](const std::string& id, bool keepPixels) {
    if (store().images.count(id)) return;
    auto [lib, path] = split(id);
    if (!lib) return;
    auto listed = lib->listedPath(path);
    if (!listed) return;
    if (!store().ahead) store().ahead = std::make_unique<AheadDecoder>(AheadDecoder::defaultWorkers());
    store().ahead->add(id, {lib->root(), std::string(path), std::move(*listed), keepPixels, lib->sumsOf(path)});
  };
  for (const std::string& id : ids) add(id, !store().picturesWait);
  for (const std::string& id : mayNeverShow) add(id, false);
}

void Assets::beginScenePictures() {
  store().scenePictures.clear();
  store().scenePixels = 0;
}

void Assets::setPicturesWaitToShow(bool wait) { store().picturesWait = wait; }

bool Assets::picturesWaitToShow() { return store().picturesWait; }

void Assets::dropDecodedAhead() {
  if (store().ahead) store().ahead->clear();
}

std::size_t Assets::settleDecodedAhead() {
  if (!store().ahead) return 0;
  store().ahead->settle();
  return store().ahead->held();
}

std::shared_ptr<Sound> Assets::getSound(std::string_view id, bool useCache) {
  if (useCache)
    if (auto it = store().sounds.find(id); it != store().sounds.end() && !it->second->closed()) return it->second;
  auto bytes = getBytes(id);
  if (!bytes) {
    report(ReportLevel::Error, "There is no sound asset with an ID of \"" + std::string(id) + "\"");
    return nullptr;
  }
  std::string why;
  auto buffer = AudioBuffer::fromBytes(*bytes, &why);
  if (!buffer) {
    tellDamaged(id, "it cannot be read as a sound: " + why);
    return nullptr;
  }
  auto sound = Sound::fromAudioBuffer(std::move(buffer));
  if (useCache) store().sounds[std::string(id)] = sound;
  return sound;
}

std::shared_ptr<Sound> Assets::getMusic(std::string_view id) {
  auto path = getPath(id);
  // Streamed from its file, so held against what was shipped here (a missing one told).
  if (auto [lib, inLib] = split(id); lib) lib->verify(inLib);
  if (!path) {
    report(ReportLevel::Error, "There is no sound asset with an ID of \"" + std::string(id) + "\"");
    return nullptr;
  }
  auto file = VorbisFile::fromFile(*path);
  if (!file) {
    tellDamaged(id, "it cannot be read as Ogg Vorbis music");
    return nullptr;
  }
  return Sound::fromAudioBuffer(AudioBuffer::fromVorbisFile(std::move(file)));
}

void Assets::setBuiltinTextSource(BuiltinTextSource source) { store().builtin = std::move(source); }

std::optional<std::string> Assets::getBuiltinText(std::string_view name) {
  if (!store().builtin) return std::nullopt;
  return store().builtin(name);
}

void Assets::clearCache() {
  dropDecodedAhead();
  store().images.clear();
  store().palettes.clear();
  store().sounds.clear();
}

void Assets::resetStatics() {
  store().libraries.clear();
  clearCache();
  store().ahead.reset();
  store().builtin = nullptr;
  store().picturesWait = false;
  beginScenePictures();
  store().refused.clear();
  libraryPaths.clear();
}

}  // namespace platform
