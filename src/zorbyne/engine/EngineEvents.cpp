// Pause, focus, full screen, the window's events, full-screen shaders, the
// background colour and the ends of sounds.
#include "zorbyne/engine/Engine.h"

#include "runtime/Convert.h"
#include "zorbyne/graphics/shaders/BasicShader.h"
#include "zorbyne/graphics/shaders/PostProcess.h"
#include "zorbyne/graphics/transitions/Transition.h"
#include "zorbyne/models/Actor.h"
#include "zorbyne/models/Background.h"
#include "zorbyne/models/Sound.h"
#include "zorbyne/models/SoundChannel.h"
#include "zorbyne/models/background/Backgrounds.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/scenecontent/SceneContent.h"
#include "zorbyne/utils/Log.h"
#include "zorbyne/window/Universal.h"

namespace zorbyne {

using utils::Log;

void Engine::pause() {
  // A refused pause changes nothing and tells no listener; unpause has no such check.
  if ((enter && enter->isActive()) || (leave && leave->isActive())) {
    Log::warn("Cannot pause while scene is transitioning.",
              runtime::CallSite("com/zorbyne/Engine", 3316, "com.zorbyne.Engine", "pause"));
    return;
  }
  paused = true;
  if (content) {
    for (auto& [id, a] : content->allActors)
      if (a) a->pause();
  }
  // The flag and the actors are already switched when listeners run. invokeListeners accepts a
  // null list, so none is checked for here.
  invokeListeners(whenPaused.get(), {true}, "pause");
}

void Engine::unpause() {
  paused = false;
  if (content) {
    for (auto& [id, a] : content->allActors)
      if (a) a->unpause();
  }
  invokeListeners(whenPaused.get(), {false}, "unpause");
}

bool Engine::isTransitioning() { return (enter && enter->isActive()) || (leave && leave->isActive()); }

bool Engine::isTransitioningOut() { return leave && leave->isActive(); }

// Repeated focus events stop at the guard, so listeners hear only real changes. The flag passed on
// means "lost", hence false when focus is gained.
void Engine::onFocus() {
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

// setFullScreen sets isFullScreen before it touches the screen, so an event caused by its own
// switch ends at this test.
void Engine::onWindowFullScreen() {
  if (!isFullScreen) setFullScreen(true);
}

void Engine::onWindowMaximize() {
  UniversalWindow* w = Universal::window;
  // While the engine is in full screen, a maximize that finds the window's flag cleared puts it
  // back rather than leaving full screen.
  if (isFullScreen && w && !w->fullscreenFlag()) w->setFullscreenFlag(true);
}

void Engine::onWindowRestore() {
  UniversalWindow* w = Universal::window;
  if (isFullScreen && w && !w->fullscreenFlag()) w->setFullscreenFlag(true);
}

void Engine::onWindowResize() {
  UniversalWindow* w = Universal::window;
  // ignoreResize is up while setFullScreen runs; without it, a resize raised halfway through the
  // switch could be taken for the window leaving full screen and call setFullScreen again.
  if (!w || w->minimizedFlag() || ignoreResize) return;
  if (isFullScreen) {
    // Here the window's own flag decides: once it is cleared, the engine follows it out of full
    // screen.
    if (!w->fullscreenFlag()) setFullScreen(false);
    return;
  }
  // A window its player resized: the stage fits it, with bars where its shape differs.
  fitScreenToWindow();
}

void Engine::setFullScreen(bool value) {
  Log::debug(std::string("Set fullScreen: ") + (value ? "true" : "false"),
             runtime::CallSite("com/zorbyne/Engine", 0, "com.zorbyne.Engine", "setFullScreen"));
  if (isFullScreen == value) return;
  ignoreResize = true;
  isFullScreen = value;
  // A window that goes back to where it stood keeps the size its player gave it: the
  // stage fits it, and nothing is asked of the window.
  const UniversalWindow* w = Universal::window;
  redoScreen(!value && w && w->returnsToItsWindowedPlace());
  invokeListeners(whenFullscreenChanged.get(), {}, "setFullScreen");
  // Lowered only after the listeners return, so a resize they cause during the call is ignored
  // too.
  ignoreResize = false;
}

// ---- full-screen shaders ----

void Engine::addShader(const std::shared_ptr<graphics::shaders::PostProcess>& pass) {
  graphics::shaders::ShaderLayer::addShader(pass);
}

void Engine::clearShaders() { graphics::shaders::ShaderLayer::clearShaders(); }

void Engine::resetShaders() {
  if (!shaders) return;
  for (std::size_t i = 0; i < shaders->size(); ++i)
    if ((*shaders)[i]) (*shaders)[i]->rebuild();
}

void Engine::toggleShadersForHUD() {
  // Exchanges the two layers' places in root's drawing order, so a second call undoes the first.
  if (shaderLayer && hudLayer && root) root->swapChildren(shaderLayer, hudLayer);
}

// Asks the stage for its actual state instead of reading isFullScreen; display states other than
// the interactive full screen give false.
bool Engine::isInFullScreen() {
  return stage && static_cast<int>(stage->displayState()) ==
                      static_cast<int>(platform::display::StageDisplayState::FULL_SCREEN_INTERACTIVE);
}

// ---- sound ----

void Engine::soundFinished(std::int32_t n) {
  // n is an index into channels; one out of range or naming an empty slot is ignored.
  if (n < 0 || static_cast<std::size_t>(n) >= channels.size() || !channels[static_cast<std::size_t>(n)]) return;
  models::SoundChannel& channel = *channels[static_cast<std::size_t>(n)];
  if (whenSoundEndedEvents) {
    EventRef e;
    if (channel.currentClip)
      e = whenSoundEndedEvents->get(runtime::Dynamic(std::static_pointer_cast<runtime::Object>(channel.currentClip)));
    // Cleared after the clip's listeners are looked up but before they run: cleared later, it
    // would wipe a sound that a listener had just started on this channel.
    channel.currentSound = nullptr;
    if (e && e->length > 0) invokeListeners(e.get(), {}, "soundFinished");
  } else {
    channel.currentSound = nullptr;
  }
  // Listeners for the channel number come second, whether or not the clip had any of its own.
  if (whenChannelEndedEvents) {
    EventRef e = whenChannelEndedEvents->get(runtime::Dynamic(n));
    if (e && e->length > 0) invokeListeners(e.get(), {}, "soundFinished");
  }
}

// ---- background ----

void Engine::setColorBackground(std::int32_t color) {
  // The background lives only for this call and isn't stored in the scene, so a later setZoom
  // paints the scene's own colorBackground over it.
  models::background::ColorBackground bg(color);
  drawBackground(&bg);
}

void Engine::drawBackground(models::Background* background) {
  // setZoom relies on the null test: its cast yields null when the scene's background is of
  // another type, and the old drawing then stays.
  if (!colorLayer || !background) return;
  background->draw(colorLayer->graphics(), 0, 0, runtime::truncToInt32(screenWidth * SCALE),
                   runtime::truncToInt32(screenHeight * SCALE));
}

}  // namespace zorbyne
