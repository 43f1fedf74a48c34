// The menu cursor and the in-level pointer, the button-row selector, the pause
// button and the pause menu's leave, restart and resume buttons, the sliding curtain
// panels and the press-any-key prompt after a game over.
#pragma once

#include "scripts/menus/MenuKit.h"

namespace scripts {

// A cursor that moves under the navigation controls or sits on the mouse, in every
// step.
class MenuCursor : public ActorBase {
  GAME_ACTOR_FAMILY(MenuCursor)
  SKV_SCRIPT_ATTRIBUTE(bool, _UsingMouse, "Using_Mouse", false);
  SKV_SCRIPT_ATTRIBUTE(double, _xMouse, "xMouse", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _yMouse, "yMouse", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Speed, "Speed", 0);

  explicit MenuCursor(zorbyne::behavior::ScriptActor* actor) : ActorBase(actor) {}

  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 protected:
  // How the pointer's place in the game changed since the last step.
  enum class PointerChange { None, ByHand, ByWindow };
  // Notes where the pointer is in the game and the hand's moves counted so far.
  void seePointer();
  // Whether the cursor says where it is on the log (CursorWord): the menu cursor does.
  bool tellsItsPlace_ = false;

 private:
  PointerChange carryRememberedPointer();

  // The pointer's place at the last step, and the hand's moves counted by then; none
  // before the first step, unless the cursor noted them as it was made.
  bool seenPointer_ = false;
  double seenX_ = 0, seenY_ = 0;
  std::int64_t seenHandMoves_ = 0;
};

// The menu cursor.
class ActorEvents_749 : public MenuCursor {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_749, MenuCursor)
  void init() override;
};

// The in-level pointer: the menu cursor's movement, started at the mouse.
class ActorEvents_1069 : public MenuCursor {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_1069, MenuCursor)
  void init() override;
};

// Holds its actor inside the screen: the step that would carry it past an edge brings
// it to the edge and stops it there. The menu cursor's data gives it this behaviour,
// so that the arrows cannot lose the cursor off the screen.
class StayOnScreen : public ActorBase {
  GAME_ACTOR_SCRIPT(StayOnScreen)
  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
};

// The selector of the pause menu's row: back, refresh, continue.
class ActorEvents_1108 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_1108)
  SKV_SCRIPT_ATTRIBUTE(bool, _UsingMouse, "Using_Mouse", false);
  SKV_SCRIPT_ATTRIBUTE(double, _xMouse, "xMouse", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _yMouse, "yMouse", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _Speed, "Speed", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _CurrentButton, "Current_Button", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _SwitchingButtons, "Switching_Buttons", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);

 private:
  void lockSwitching();
  void moveOnto(ActorTypeId buttonType);
};

// The pause button: opens the pause menu and pauses the engine.
class ActorEvents_1067 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_1067)
  SKV_SCRIPT_ATTRIBUTE(Text, _RedOrBlue, "Red_Or_Blue", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _PauseMenuUp, "Pause_Menu_Up", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _ShowingText, "Showing_Text", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Activated, "Activated", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Esc(bool pressed, bool released);
  SKV_METHOD(_event_Esc);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// Leave: back to the hub of the world group (or the settings' way back).
class ActorEvents_759 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_759)
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _RedOrBlue, "Red_Or_Blue", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _ShowingText, "Showing_Text", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Activated, "Activated", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
  void _customEvent_scene_change();
  SKV_METHOD(_customEvent_scene_change);

 private:
  void storeMusicPosition(const std::string& sceneName);
  void resetColoursAndLeave();
};

// Restart: reloads the level.
class ActorEvents_796 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_796)
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _RedOrBlue, "Red_Or_Blue", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _ShowingText, "Showing_Text", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _ClickEventOccurred, "Click_Event_Occurred", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// Resume: removes the pause menu and unpauses.
class ActorEvents_784 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_784)
  SKV_SCRIPT_ATTRIBUTE(Text, _RedOrBlue, "Red_Or_Blue", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _ShowingText, "Showing_Text", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _ClickEventOccurred, "Click_Event_Occurred", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _Activated, "Activated", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// An actor that leaves the moment it is made.
class ActorEvents_762 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_762)
  void init() override;
};

// The upper curtain panel.
class ActorEvents_710 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_710)
  SKV_SCRIPT_ATTRIBUTE(double, _yPos, "yPos", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_close();
  SKV_METHOD(_customEvent_close);
  void _customEvent_open();
  SKV_METHOD(_customEvent_open);
  // 20 ms after creation: centred on the camera (and the upper panel's sound).
  void setUp();
};

// The lower curtain panel.
class ActorEvents_712 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_712)
  SKV_SCRIPT_ATTRIBUTE(double, _yPos, "yPos", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Started, "Started", false);
  SKV_SCRIPT_ATTRIBUTE(double, _temp, "temp", 0);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_close();
  SKV_METHOD(_customEvent_close);
  void _customEvent_open();
  SKV_METHOD(_customEvent_open);
  // 20 ms after creation: centred on the camera (and the upper panel's sound).
  void setUp();
};

// "Press Any Key" after a game over: any key, the jump control or a click reloads.
class ActorEvents_781 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_781)
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(double, _SpeedrunTimer, "Speedrun_Timer", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _PressAnyKey, "Press_Any_Key", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _SelectedLanguage, "Selected_Language", "");

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_AnyKey(runtime::Dynamic event);
  SKV_METHOD(_event_AnyKey);
  void _event_PCcontrollerUppressed(bool pressed, bool released);
  SKV_METHOD(_event_PCcontrollerUppressed);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

}  // namespace scripts
