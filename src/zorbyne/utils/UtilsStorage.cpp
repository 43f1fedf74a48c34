/*
 * Moves data between memory and disk: values and maps through shared objects, and bytes, text and
 * PNG images through files. Changes to a store stay in its data until flushSharedObject runs, and
 * that method turns its outcome into a completion flag. File reading rests on loadBytes, which
 * answers failure with an empty vector, whereas saveImage throws.
 */
#include "zorbyne/utils/Utils.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/WholeFile.h"
#include "platform/bitmap/PNG.h"
#include "platform/store/SharedObject.h"
#include "runtime/Errors.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne::utils {

using platform::store::SharedObject;
using runtime::Dynamic;

void Utils::saveToSharedObject(SharedObject& store, const std::string& name, const Dynamic& value) {
  // The clone keeps later changes to the caller's value out of the store.
  store.data->set(name, clone(value));
}

Dynamic Utils::loadFromSharedObject(SharedObject& store, const std::string& name) {
  if (!store.data->exists(name)) return Dynamic();
  return clone(store.data->get(name));
}

void Utils::flushSharedObject(SharedObject& store, const Completion& onComplete) {
  int status = -1;
  // A throwing flush is logged and reported as false instead of reaching the caller. The success
  // callback sits outside the try, so an exception it throws is not mistaken for a failed flush.
  try {
    status = store.flush(0);
  } catch (const std::exception& e) {
    Log::fullError(Dynamic("Error: Failed to flush save file: " + std::string(e.what())), e);
    if (onComplete) onComplete(false);
    return;
  }
  // Any status but 0 means not written; the caller hears of that too.
  if (onComplete) onComplete(status == 0);
}

void Utils::saveMap(const runtime::MapRef& map, const std::string& name, const Completion& onComplete) {
  if (!map) throw runtime::NullObjectReference();
  auto store = SharedObject::getLocal(name, localSavePath);
  // This merges into the store: keys already there but absent from the map remain.
  for (const auto& e : map->entries()) store->data->set(e.first, e.second);
  flushSharedObject(*store, onComplete);
}

void Utils::loadMap(const runtime::MapRef& map, const std::string& name, const Completion& onComplete) {
  if (!map) throw runtime::NullObjectReference();
  auto store = SharedObject::getLocal(name, localSavePath);
  // Stored values replace equal keys and leave other map entries alone. An empty store also
  // reports true.
  for (const auto& e : store->data->entries()) map->set(e.first, e.second);
  if (onComplete) onComplete(true);
}

std::vector<uint8_t> Utils::loadBytes(const std::string& path) {
  try {
    // A folder, a file past the bound of a file read whole, or a read error part way
    // give nothing.
    return platform::readWholeFile(path, platform::kMaxWholeFileBytes).value_or(std::vector<uint8_t>{});
  } catch (const std::exception&) {
    return {};  // out of memory
  }
}

std::string Utils::loadText(const std::string& path) {
  std::vector<uint8_t> bytes = loadBytes(path);
  // The bytes are copied without any decoding. An unreadable file and an empty one both give an
  // empty string.
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace zorbyne::utils

namespace zorbyne::utils {

std::shared_ptr<platform::bitmap::BitmapData> Utils::loadBitmapData(const std::string& path) {
  std::vector<uint8_t> bytes = loadBytes(path);
  // An unreadable or empty file returns null without the decode message below.
  if (bytes.empty()) return nullptr;
  std::string why;
  auto image = platform::bitmap::decodePNG(bytes.data(), bytes.size(), &why);
  if (!image) Log::error("Could not decode image " + path + ": " + why);
  return image;
}

void Utils::saveImage(const platform::bitmap::BitmapData& image, const std::string& path) {
  // Encoding comes before the open, because "wb" empties an existing file at once.
  std::vector<uint8_t> png = platform::bitmap::encodePNG(image);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw runtime::Error("Cannot open " + path + " for writing");
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // fclose stands first so that it runs even after a short write. It also flushes buffered data,
  // so a write can still fail here.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) throw runtime::Error("Cannot write " + path);
}

}  // namespace zorbyne::utils
