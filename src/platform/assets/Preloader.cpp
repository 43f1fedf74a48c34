/*
 * Collects the given libraries and those loaded by name, lists the assets they mark as wanted with
 * their file sizes, then fetches them one by one. All sizes are summed before the first fetch, so
 * listeners see a fixed total.
 */
#include "platform/assets/Preloader.h"

#include <system_error>

#include "platform/assets/Assets.h"
#include "platform/assets/Report.h"

namespace platform {

void Preloader::addLibrary(std::shared_ptr<AssetLibrary> library) {
  if (library) libraries_.push_back(std::move(library));
}

void Preloader::addLibraryName(const std::string& name) { names_.push_back(name); }

void Preloader::load() {
  std::vector<std::shared_ptr<AssetLibrary>> libs = libraries_;
  for (const std::string& name : names_)
    if (auto lib = Assets::loadLibrary(name)) libs.push_back(lib);  // a failure is reported there

  struct Item {
    std::string id;  // "library:path"
    AssetType type;
    uint64_t bytes;
  };
  std::vector<Item> items;
  uint64_t total = 0;
  for (const auto& lib : libs) {
    // The fetches below find a library by the name in the id, so it must be registered first. One
    // already registered under that name stays.
    if (!Assets::getLibrary(lib->name())) Assets::registerLibrary(lib->name(), lib);
    for (const auto& [path, wanted] : lib->preload) {
      if (!wanted) continue;
      uint64_t size = 0;
      if (auto file = lib->getPath(path)) {
        std::error_code ec;
        size = std::filesystem::file_size(*file, ec);
        // On failure file_size returns the largest value of its type, which would ruin the sum.
        if (ec) size = 0;
      }
      items.push_back({lib->name() + ":" + path, lib->typeOf(path), size});
      total += size;
    }
  }
  uint64_t loaded = 0;
  for (const Item& item : items) {
    bool ok;
    if (item.type == AssetType::Image) ok = Assets::getBitmapData(item.id) != nullptr;
    else if (item.type == AssetType::Sound) ok = Assets::getSound(item.id) != nullptr;
    else ok = Assets::exists(item.id);
    if (!ok) report(ReportLevel::Error, "Could not preload asset \"" + item.id + "\"");
    // Failed assets count too, so progress still reaches the total: sizes 100 and 300 give 100 of
    // 400, then 400 of 400.
    loaded += item.bytes;
    onProgress.dispatch(loaded, total);
  }
  complete_ = true;
  onComplete.dispatch();
}

}  // namespace platform
