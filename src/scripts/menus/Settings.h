// The settings and start buttons: the eight language buttons, the sound and music
// volume buttons, the full-screen toggle, the progress reset and the two buttons that
// start a two-player match.
#pragma once

#include "scripts/menus/MenuKit.h"
#include "zorbyne/graphics/G.h"

namespace scripts {

using GRef = Ref<zorbyne::graphics::G>;

// One language: draws its name in its own language and makes it the current one.
class ActorEvents_1110 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_1110)
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _SelectedLanguage, "Selected_Language", "");

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);

  // The name of a language in that language; null for none of the eight.
  static const char* label(const std::string& language);
};

// A volume button: shows its volume and steps it through its cycle on a confirm.
class VolumeButton : public ActorBase {
  GAME_ACTOR_FAMILY(VolumeButton)
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);

  enum class Volume { Sound, Music };
  VolumeButton(zorbyne::behavior::ScriptActor* actor, Volume volume) : ActorBase(actor), volume_(volume) {}

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);

 private:
  Volume volume_;
};

// The volume of all sounds: 100, 0.
class ActorEvents_753 : public VolumeButton {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_753, VolumeButton, Volume::Sound)
};

// The volume of the music: 25, 16, 9, 0.
class ActorEvents_1073 : public VolumeButton {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_1073, VolumeButton, Volume::Music)
};

// Full screen on and off.
class ActorEvents_957 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_957)

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// Erases the progress on a second confirm, then returns to the hub once saved.
class ActorEvents_757 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_757)
  SKV_SCRIPT_ATTRIBUTE(bool, _AreYouSure, "Are_You_Sure", false);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
  void _customEvent_scene_change();
  SKV_METHOD(_customEvent_scene_change);

 private:
  void resetProgress();
};

// What the two two-player start buttons share: the pool of levels and the draw.
class TwoPlayerPool {
 public:
  // The pool's list, made whole first: a list of at least fourteen entries, each of
  // the first fourteen 0 (not played) or 1 (played). A damaged or hand-edited save
  // may hold anything there.
  static runtime::ArrayRef validPool();
  // Every entry back to 0.
  static void empty();
  // The sum of the entries the draw can reach and the drawn index, marked as played.
  struct Draw {
    double sum;
    std::int32_t level;
  };
  static Draw drawLevel();
  // The scene of a drawn index.
  static std::int32_t sceneOf(double index);
};

// A two-player start button: draws the match's first level from the pool.
class TwoPlayerStart : public ActorBase {
  GAME_ACTOR_FAMILY(TwoPlayerStart)
  SKV_SCRIPT_ATTRIBUTE(std::int32_t, _ColorTransition, "Color_Transition", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _NextLevel, "Next_Level", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _LevelsAlreadyPlayed, "Levels_Already_Played", 0);

  explicit TwoPlayerStart(zorbyne::behavior::ScriptActor* actor) : ActorBase(actor) {}

  void _customEvent_level_order();
  SKV_METHOD(_customEvent_level_order);

  // Whether this button has emptied the pool in its scene (its reset or its draw).
  bool poolEmptied() const { return poolEmptied_; }

 protected:
  // Empties the pool first unless a button of the scene has, then draws.
  void drawLevel();
  // The pool is emptied once in a menu scene, by the first button's start-up reset or
  // by the first draw, whichever comes first, so that a press before a start-up reset
  // keeps the mark of the level it drew.
  static bool poolEmptiedInScene();

 private:
  bool poolEmptied_ = false;
};

// The "2-PLAYER" button.
class ActorEvents_842 : public TwoPlayerStart {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_842, TwoPlayerStart)
  SKV_SCRIPT_ATTRIBUTE(double, _RNG, "RNG", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _Activated, "Activated", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _SelectedLanguage, "Selected_Language", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _2PlayerTextLoc, "2_Player_Text_Loc", "");

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
};

// A plain two-player start button; also ends the first-start state.
class ActorEvents_856 : public TwoPlayerStart {
  GAME_ACTOR_SCRIPT_OF(ActorEvents_856, TwoPlayerStart)

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _customEvent_click_event();
  SKV_METHOD(_customEvent_click_event);
  void _customEvent_scene_change();
  SKV_METHOD(_customEvent_scene_change);
};

}  // namespace scripts
