// Loading progress of the platform root: what the preloader reports to, and what a
// loading screen could listen to.
#pragma once

#include <cstdint>
#include <functional>

namespace zorbyne::loader {

struct LoaderInfo {
  std::int32_t bytesLoaded = 0;
  std::int32_t bytesTotal = 0;
  bool complete = false;
  std::function<void(std::int32_t, std::int32_t)> onProgress;
  std::function<void()> onComplete;

  void __update(std::int32_t loaded, std::int32_t total) {
    bytesLoaded = loaded;
    bytesTotal = total;
    if (onProgress) onProgress(loaded, total);
  }
  void __complete() {
    complete = true;
    if (onComplete) onComplete();
  }
};

}  // namespace zorbyne::loader
