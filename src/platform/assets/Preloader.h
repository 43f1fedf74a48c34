#pragma once
// Loads asset libraries before the game starts: the libraries named (read from
// their manifests through Assets::libraryPaths) and the ones given, then every
// asset each library marks in its `preload` map, so images and sounds are in
// the cache when the game asks. The files are local, so load() finishes
// before it returns; progress and completion are still told as events.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Signal.h"
#include "platform/assets/AssetLibrary.h"

namespace platform {

class Preloader {
 public:
  void addLibrary(std::shared_ptr<AssetLibrary> library);
  void addLibraryName(const std::string& name);
  void load();
  bool complete() const { return complete_; }

  Signal<uint64_t, uint64_t> onProgress;  // bytes loaded, bytes in all
  Signal<> onComplete;

 private:
  std::vector<std::shared_ptr<AssetLibrary>> libraries_;
  std::vector<std::string> names_;
  bool complete_ = false;
};

}  // namespace platform
