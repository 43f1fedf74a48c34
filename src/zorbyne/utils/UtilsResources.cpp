/*
 * Finds data built into the program by path and hands it out as text, bytes or a decoded bitmap.
 * Paths are flattened by getFlatName before the lookup, and the bitmap route builds on the byte
 * route. An empty optional means no such entry, while an entry of size zero gives an empty value.
 * The remaining methods pass display-tree work straight to platform::display.
 */
#include "zorbyne/utils/Utils.h"

#include <cstring>

#include "platform/bitmap/PNG.h"
#include "runtime/Registry.h"
#include "zorbyne/utils/BuiltinResources.h"

namespace zorbyne::utils {

namespace {
const detail::BuiltinResource* findResource(const std::string& path) {
  // The table is searched by flat name: "a/b-c.png" is looked up as "a_b_c_png". Paths that differ
  // only in those separators reach the same entry, and the first match wins.
  std::string flat = Utils::getFlatName(path);
  for (size_t i = 0; i < detail::kBuiltinResourceCount; ++i) {
    if (flat == detail::kBuiltinResources[i].name) return &detail::kBuiltinResources[i];
  }
  return nullptr;
}
}  // namespace

std::string Utils::getFlatName(const std::string& path) {
  std::string out = path;
  for (char& c : out) {
    if (c == '/' || c == '.' || c == '-') c = '_';
  }
  return out;
}

std::optional<std::string> Utils::getConfigText(const std::string& path) {
  const detail::BuiltinResource* r = findResource(path);
  if (!r) return std::nullopt;
  // An entry that exists but is empty stays distinct from a missing one.
  if (r->size == 0) return std::string();
  return std::string(reinterpret_cast<const char*>(r->bytes), r->size);
}

std::optional<std::vector<uint8_t>> Utils::getConfigBytes(const std::string& path) {
  const detail::BuiltinResource* r = findResource(path);
  if (!r) return std::nullopt;
  return std::vector<uint8_t>(r->bytes, r->bytes + r->size);
}

const runtime::ClassInfo* Utils::getAssetClass(const std::string& path) {
  // The same flattening applies to class names, so the registered name must be the prefix followed
  // by the flat path.
  return runtime::Registry::global().find("__ASSET__" + getFlatName(path));
}

}  // namespace zorbyne::utils

namespace zorbyne::utils {

void Utils::getConfigBitmap(const std::string& path,
                            const std::function<void(std::shared_ptr<platform::display::Bitmap>)>& onReady) {
  // Stays null if the resource is missing, empty or not decodable as PNG. The callback runs in
  // each case, before this method returns, so it must accept null.
  std::shared_ptr<platform::display::Bitmap> result;
  if (auto bytes = getConfigBytes(path); bytes && !bytes->empty()) {
    if (auto data = platform::bitmap::decodePNG(bytes->data(), bytes->size()))
      result = std::make_shared<platform::display::Bitmap>(data);
  }
  if (onReady) onReady(result);
}

void Utils::applyToAllChildren(platform::display::DisplayObjectContainer& container,
                               const std::function<void(platform::display::DisplayObject&)>& f) {
  platform::display::applyToAllChildren(container, f);
}

void Utils::removeAllChildren(platform::display::DisplayObjectContainer& container) {
  platform::display::removeAllChildren(container);
}

void Utils::removeAllTiles(platform::display::ITileContainer& tiles) { platform::display::removeAllTiles(tiles); }

void Utils::demouse(platform::display::DisplayObjectContainer& container) { platform::display::demouse(container); }

platform::geom::Point Utils::getAnchorPoint(const platform::display::DisplayObject& object) {
  return platform::display::getAnchorPoint(object);
}

}  // namespace zorbyne::utils
