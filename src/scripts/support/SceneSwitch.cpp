#include "scripts/support/SceneSwitch.h"

#include "scripts/support/Ids.h"
#include "zorbyne/loader/Data.h"

namespace scripts {

using zorbyne::behavior::Script;

namespace {

// The scenes the game switches to open with the curtain panels: their pictures decode
// on the engine's workers while this scene still runs (once: a sprite built stays).
void decodeCurtainsAhead() {
  if (auto* data = zorbyne::Data::instance.get()) data->decodeImagesAhead({UPPER_PANEL, LOWER_PANEL});
}

}  // namespace

void switchToScene(std::int32_t sceneID, const Script::TransitionPtr& leave, const Script::TransitionPtr& enter) {
  decodeCurtainsAhead();
  Script::switchScene(sceneID, leave, enter);
}

void fadeToScene(std::int32_t sceneID, double seconds, std::int32_t colour) {
  switchToScene(sceneID, Script::createFadeOut(seconds, colour), Script::createFadeIn(seconds, colour));
}

}  // namespace scripts
