#include "scripts/support/SceneSwitch.h"

namespace scripts {

using zorbyne::behavior::Script;

void switchToScene(std::int32_t sceneID, const Script::TransitionPtr& leave, const Script::TransitionPtr& enter) {
  Script::switchScene(sceneID, leave, enter);
}

void fadeToScene(std::int32_t sceneID, double seconds, std::int32_t colour) {
  switchToScene(sceneID, Script::createFadeOut(seconds, colour), Script::createFadeIn(seconds, colour));
}

}  // namespace scripts
