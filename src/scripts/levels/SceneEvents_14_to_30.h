// The scene scripts of the first levels.
#pragma once

#include "scripts/levels/LevelToolkit.h"

namespace scripts {

// One trap: the stretched fake floor sinks for two seconds.
class SceneEvents_14 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_14)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Fake1, "Fake_1", nullptr);

  void init() override;
  void _customEvent_trigger_1();
  SKV_METHOD(_customEvent_trigger_1);
};

}  // namespace scripts
