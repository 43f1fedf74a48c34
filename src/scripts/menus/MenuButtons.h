// The buttons of the title, hub and settings screens that lead somewhere: the world
// portals and hub links, the scene-change and quit buttons, the speedrun title
// buttons, the title decorations, the screen-bottom marker and control-hints toggle,
// the music-changing hub buttons and the secret-unlock button.
#pragma once

#include "scripts/menus/MenuKit.h"

namespace scripts {

// Boss portal, open with World_Boss, into scene 92.
class ActorEvents_722 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_722)
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _World, "World", "");
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// Boss portal, open with World_Boss_B, into scene 193.
class ActorEvents_909 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_909)
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _World, "World", "");
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// Boss portal, open with World_Boss_C_Mini, into scene 247.
class ActorEvents_1096 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_1096)
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _World, "World", "");
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// Key portal: open with all ten part-2 keys, into scene 249.
class ActorEvents_1123 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_1123)
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _World, "World", "");
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _LockedButVisible, "Locked_But_Visible", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Unlocked, "Unlocked", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// Link to hub 241.
class ActorEvents_1092 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_1092)
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _World, "World", "");
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Unlocked, "Unlocked", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// Link to hub 174.
class ActorEvents_915 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_915)
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _World, "World", "");
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Unlocked, "Unlocked", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// Link to hub 174 (looks "A" and "B").
class ActorEvents_1094 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_1094)
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _World, "World", "");
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// Link to hub 49 (looks "A" and "B").
class ActorEvents_917 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_917)
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _World, "World", "");
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// Reloads the scene it stands in.
class ActorEvents_764 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_764)

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
  void _customEvent_scene_change();
  SKV_METHOD(_customEvent_scene_change);
};

// Start: the first level on the first start, else the hub.
class ActorEvents_854 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_854)

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
  void _customEvent_scene_change();
  SKV_METHOD(_customEvent_scene_change);
};

// To the language selection, scene 248.
class ActorEvents_1114 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_1114)

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
  void _customEvent_scene_change();
  SKV_METHOD(_customEvent_scene_change);
};

// To the erase-progress confirmation, scene 102.
class ActorEvents_755 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_755)

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
  void _customEvent_scene_change();
  SKV_METHOD(_customEvent_scene_change);
};

// To scene 205.
class ActorEvents_1063 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_1063)

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
  void _customEvent_scene_change();
  SKV_METHOD(_customEvent_scene_change);
};

// To scene 103; pressed by the mouse only.
class ActorEvents_772 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_772)

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_scene_change();
  SKV_METHOD(_customEvent_scene_change);
};

// Saves and ends the program.
class ActorEvents_963 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_963)
  SKV_SCRIPT_ATTRIBUTE(bool, _InZone, "In_Zone", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_HitsCursor(Ref<Collision> event);
  SKV_METHOD(_event_HitsCursor);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// Starts a part-1 speedrun once speedruns are unlocked.
class ActorEvents_708 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_708)
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);

  void init() override;
  void _event_Clicked(std::int32_t mouseState);
  SKV_METHOD(_event_Clicked);
};

// Starts a part-2 speedrun once speedruns are unlocked.
class ActorEvents_959 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_959)
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);

  void init() override;
  void _event_Clicked(std::int32_t mouseState);
  SKV_METHOD(_event_Clicked);
};

// Starts a speedrun from a title whose part is finished.
class ActorEvents_961 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_961)
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);

  void init() override;
  void _event_Clicked(std::int32_t mouseState);
  SKV_METHOD(_event_Clicked);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// A title decoration in the look of the title it stands in.
class ActorEvents_724 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_724)
  void init() override;
};

// A title decoration in the look of the title it stands in.
class ActorEvents_967 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_967)
  void init() override;
};

// Holds itself at the left edge of the screen, its top on the screen's bottom edge.
class ActorEvents_794 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_794)
  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// Shows or hides the control hints in a mobile browser; leaves every scene at once.
class ActorEvents_798 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_798)
  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// From a hub to scene 101, the title music's position kept.
class ActorEvents_746 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_746)
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// From a hub to scene 199, the title music's position kept.
class ActorEvents_919 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_919)
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// Unlocks and opens the first secret level, scene 105.
class ActorEvents_844 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_844)
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
  void _customEvent_scene_change();
  SKV_METHOD(_customEvent_scene_change);
};

}  // namespace scripts
