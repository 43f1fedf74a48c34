// The buttons of the title, hub and settings screens that lead somewhere: the world
// portals and hub links, the scene-change and quit buttons, the speedrun title
// buttons, the title decorations, the screen-bottom marker and control-hints toggle,
// the music-changing hub buttons and the secret-unlock button.
#pragma once

#include "scripts/menus/MenuKit.h"

namespace scripts {

// A boss portal: open with its world's flag, into the boss level behind it.
class BossPortal : public ActorBase {
  GAME_ACTOR_FAMILY(BossPortal)
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _World, "World", "");
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);

  struct Setup {
    const char* gate;       // the world flag that opens it
    double companionBelow;  // where its companion stands below it; 0: none
    const char* highlight;  // the "Portal_Highlight" that puts the hub's cursor on it
    bool unlessPart2Done;   // the cursor is not put there once part 2 is conquered
    std::int32_t target;    // the scene behind it
  };
  BossPortal(zorbyne::behavior::ScriptActor* actor, Setup setup) : ActorBase(actor), setup_(setup) {}

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);

 private:
  bool open() const;
  Setup setup_;
};

class ActorEvents_722 : public BossPortal {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_722, BossPortal, Setup{"World_Boss", 0, "Boss", false, 92})
};
class ActorEvents_909 : public BossPortal {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_909, BossPortal, Setup{"World_Boss_B", 21, "Boss_B", true, 193})
};
class ActorEvents_1096 : public BossPortal {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_1096, BossPortal, Setup{"World_Boss_C_Mini", 22, "Boss_C_Mini", true, 247})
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

// A link between hubs: a hover shows its hover look, a confirm closes the panels and
// crosses over to the hub while the music plays on.
class HubLink : public ActorBase {
  GAME_ACTOR_FAMILY(HubLink)
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _World, "World", "");
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);

  struct Setup {
    std::int32_t hub;
    const char* normalLook;
    const char* hoverLook;
  };
  HubLink(zorbyne::behavior::ScriptActor* actor, Setup setup) : ActorBase(actor), setup_(setup) {}

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);

 protected:
  // Whether a hover or a confirm leads anywhere.
  virtual bool open() const { return true; }

 private:
  Setup setup_;
};

// A link that unlocks itself when it starts, in the look "Unlocked".
#define SKV_UNLOCKED_HUB_LINK(Id_, Hub_)                                               \
  class ActorEvents_##Id_ : public HubLink {                                           \
    GAME_ACTOR_SCRIPT_OF(ActorEvents_##Id_, HubLink, Setup{Hub_, "Unlocked", "Hover"}) \
    SKV_SCRIPT_ATTRIBUTE(bool, _Unlocked, "Unlocked", false);                          \
    void init() override {                                                             \
      _Unlocked = true;                                                                \
      self().setAnimation("Unlocked");                                                 \
      HubLink::init();                                                                 \
    }                                                                                  \
                                                                                       \
   protected:                                                                          \
    bool open() const override { return _Unlocked; }                                   \
  };
SKV_UNLOCKED_HUB_LINK(1092, 241)
SKV_UNLOCKED_HUB_LINK(915, 174)
#undef SKV_UNLOCKED_HUB_LINK

// Links in the looks "A" and "B".
class ActorEvents_1094 : public HubLink {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_1094, HubLink, Setup{174, "A", "B"})
};
class ActorEvents_917 : public HubLink {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_917, HubLink, Setup{49, "A", "B"})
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

// Starts a speedrun of its part once speedruns are unlocked.
class SpeedrunButton : public ActorBase {
  GAME_ACTOR_FAMILY(SpeedrunButton)
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);

  struct Setup {
    std::int32_t firstLevel;
    std::int32_t fadeColour;
  };
  SpeedrunButton(zorbyne::behavior::ScriptActor* actor, Setup setup) : ActorBase(actor), setup_(setup) {}

  void init() override;
  void _event_Clicked(std::int32_t mouseState);
  SKV_METHOD(_event_Clicked);

 private:
  Setup setup_;
};

// Part 1.
class ActorEvents_708 : public SpeedrunButton {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_708, SpeedrunButton, Setup{14, menus::BLACK})
};
// Part 2.
class ActorEvents_959 : public SpeedrunButton {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_959, SpeedrunButton, Setup{117, 0x000099})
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
