// The two closing scenes: the versus winner scene 114 with its "Press Any Key"
// prompt, and the ending of the game's first part, scene 101, with its warp loop.
#pragma once

#include <memory>

#include "scripts/support/Support.h"

namespace platform::bitmap {
class BitmapData;
}
namespace zorbyne::graphics {
class BitmapWrapper;
}

namespace scripts {

class SceneEvents_114 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_114)
  SKV_SCRIPT_ATTRIBUTE(double, _RNG, "RNG", 0);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _ReadyToExit, "Ready_To_Exit", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _SceneTransitioning, "Scene_Transitioning", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _SelectedLanguage, "Selected_Language", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _PressAnyKey, "Press_Any_Key", "");

  void init() override;
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
  void _customEvent_trigger_1();
  SKV_METHOD(_customEvent_trigger_1);
  void _customEvent_trigger_2();
  SKV_METHOD(_customEvent_trigger_2);
  void _event_AnyKey(runtime::Dynamic event);
  SKV_METHOD(_event_AnyKey);
  void _event_AnyButton(runtime::Dynamic button);
  SKV_METHOD(_event_AnyButton);

  // The prompt's picture and its instance on the HUD, while shown.
  std::shared_ptr<platform::bitmap::BitmapData> prompt;
  std::shared_ptr<zorbyne::graphics::BitmapWrapper> promptInstance;

 private:
  void stopPlayersAndShowWinner();
  void sinkColumns();
  void showPrompt();
  void removeHalf(bool left);
};

class Design_236_236_SceneManager;

class SceneEvents_101 : public SceneBase {
  GAME_SCENE_SCRIPT(SceneEvents_101)
  SKV_SCRIPT_ATTRIBUTE(ActorRef, _Hero, "Hero", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpX, "Warp_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _WarpY, "Warp_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _CreditsSpawned, "Credits_Spawned", false);
  SKV_SCRIPT_ATTRIBUTE(double, _SpeedrunTimer, "Speedrun_Timer", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _TimerX, "Timer_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _TimerY, "Timer_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _SpeedrunTimerText, "Speedrun_Timer_Text", "");
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _TimerImage, "Timer_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(runtime::Dynamic, _TimerImageInstance, "Timer_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _KeysAcquired, "Keys_Acquired", false);

  void init() override;
  void _customEvent_trigger_1();
  SKV_METHOD(_customEvent_trigger_1);
  void _customEvent_warp();
  SKV_METHOD(_customEvent_warp);
  void _event_Updating(double elapsed);
  SKV_METHOD(_event_Updating);

 private:
  void shutHiddenExit();
  void aimSkipAtDoor();
  // The scene manager whose skip goes to the door to part 2; null while the hidden
  // exit is open (or the scene has no manager).
  Design_236_236_SceneManager* skipper_ = nullptr;
};

}  // namespace scripts
