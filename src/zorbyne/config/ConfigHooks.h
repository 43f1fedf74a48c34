// What a changed config asks of the engine: to show or hide its stats panel and
// to lay its screen out again. The engine fills them (engine/EngineHooks.cpp);
// unset, a change does what it does without an engine.
#pragma once

#include <functional>

namespace zorbyne {

struct ConfigHooks {
  static inline std::function<void(bool)> showStats;
  static inline std::function<void()> reloadScreen;

  static void reset() {
    showStats = nullptr;
    reloadScreen = nullptr;
  }
};

}  // namespace zorbyne
