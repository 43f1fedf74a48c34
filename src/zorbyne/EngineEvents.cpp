// Pause, focus, full screen and the window's events.
#include "runtime/Convert.h"
#include "zorbyne/Engine.h"
#include "zorbyne/Universal.h"
#include "zorbyne/utils/Log.h"

namespace zorbyne {

using utils::Log;

void Engine::pause() {
  // A refused pause changes nothing: no flag, no actor and no listener is touched.
  if ((enter && enter->isActive()) || (leave && leave->isActive())) {
    Log::warn("Cannot pause while scene is transitioning.",
              runtime::CallSite("com/zorbyne/Engine", 3316, "com.zorbyne.Engine", "pause"));
    return;
  }
  // The flag is set before actors and listeners are told, so code they run already sees the engine
  // as paused.
  paused = true;
  if (allActors) {
    auto table = allActors;
    for (auto& [id, a] : *table)
      if (a) a->pause();
  }
  invokeListeners(whenPaused.get(), {true}, "pause");
}

// There is no transition check here, and the listeners hear false even if the engine was not
// paused. They share one list with pause(), which sends true.
void Engine::unpause() {
  paused = false;
  if (allActors) {
    auto table = allActors;
    for (auto& [id, a] : *table)
      if (a) a->unpause();
  }
  invokeListeners(whenPaused.get(), {false}, "unpause");
}

bool Engine::isTransitioning() {
  return (enter && enter->isActive()) || (leave && leave->isActive());
}

bool Engine::isTransitioningOut() { return leave && leave->isActive(); }

void Engine::onFocus() {
  // Repeated focus events stop here, so listeners hear only real changes. The value sent means
  // "lost", hence false on gaining focus.
  if (inFocus) return;
  inFocus = true;
  focusChanged(false);
}

void Engine::onFocusLost() {
  if (!inFocus) return;
  inFocus = false;
  focusChanged(true);
}

void Engine::focusChanged(bool lost) {
  if (whenFocusChanged) invokeListeners(whenFocusChanged.get(), {lost}, "focusChanged");
}

void Engine::onKeyDown(std::int32_t keyCode) {
  if (isFullScreen && keyCode == 27) setFullScreen(false);
}

void Engine::onWindowFullScreen() {
  if (!isFullScreen) setFullScreen(true);
}

void Engine::onWindowMaximize() {
  UniversalWindow* w = Universal::window;
  // The engine's own isFullScreen decides: if the window has dropped its flag while the engine
  // still counts as full screen, the flag is put back.
  if (isFullScreen && w && !w->fullscreenFlag()) w->setFullscreenFlag(true);
}

void Engine::onWindowRestore() {
  UniversalWindow* w = Universal::window;
  if (isFullScreen && w && !w->fullscreenFlag()) w->setFullscreenFlag(true);
}

void Engine::onWindowResize() {
  UniversalWindow* w = Universal::window;
  // A resize without the window flag means full screen was left from outside. Minimizing is
  // excluded, and so are resizes that setFullScreen causes itself.
  if (isFullScreen && w && !w->fullscreenFlag() && !w->minimizedFlag() && !ignoreResize) {
    setFullScreen(false);
  }
}

void Engine::setFullScreen(bool value) {
  Log::debug(std::string("Set fullScreen: ") + (value ? "true" : "false"),
             runtime::CallSite("com/zorbyne/Engine", 0, "com.zorbyne.Engine", "setFullScreen"));
  if (isFullScreen == value) return;
  // Held up through reloadScreen and the listeners, so that a resize event raised by the switch
  // does not end full screen again at once.
  ignoreResize = true;
  isFullScreen = value;
  reloadScreen();
  invokeListeners(whenFullscreenChanged.get(), {}, "setFullScreen");
  ignoreResize = false;
}

}  // namespace zorbyne
