// The display actors: the two-player score pips and the level pips, the two-player
// countdown, the speedrun timer actor and the best-time displays, the key and death
// counters, the part banners, the blinking title text, the coming-soon sign, the
// credits and the controller hint.
#pragma once

#include "scripts/menus/MenuKit.h"
#include "zorbyne/graphics/G.h"

namespace scripts {

using GRef = Ref<zorbyne::graphics::G>;

// Player 1's score pips.
class ActorEvents_838 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_838)
  SKV_SCRIPT_ATTRIBUTE(double, _Score, "Score", 0);
  void init() override;
  void _customEvent_update_score();
  SKV_METHOD(_customEvent_update_score);
};

// Player 2's score pips.
class ActorEvents_840 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_840)
  SKV_SCRIPT_ATTRIBUTE(double, _Score, "Score", 0);
  void init() override;
  void _customEvent_update_score();
  SKV_METHOD(_customEvent_update_score);
};

// The pips of the level number within the world.
class ActorEvents_848 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_848)
  SKV_SCRIPT_ATTRIBUTE(double, _Level, "Level", 0);
  void init() override;
  void _customEvent_update_level();
  SKV_METHOD(_customEvent_update_level);
};

// The count before a two-player level.
class ActorEvents_1106 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_1106)
  void init() override;
};

// The speedrun timer actor: attributes only.
class ActorEvents_768 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_768)
  SKV_SCRIPT_ATTRIBUTE(double, _SpeedrunTimer, "Speedrun_Timer", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _TimerX, "Timer_X", 0);
  SKV_SCRIPT_ATTRIBUTE(double, _TimerY, "Timer_Y", 0);
  SKV_SCRIPT_ATTRIBUTE(Text, _SpeedrunTimerText, "Speedrun_Timer_Text", "");
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TimerImage, "Timer_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TimerImageInstance, "Timer_Image_Instance", nullptr);
  void init() override {}
};

// The best speedrun time on the titles and endings, after a label in the language.
class ActorEvents_751 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_751)
  SKV_SCRIPT_ATTRIBUTE(Text, _SpeedrunTimerText, "Speedrun_Timer_Text", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _SpeedrunBestText, "Speedrun_Best_Text", "");
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _BestTimeImage, "Best_Time_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _BestTimeImageInstance, "Best_Time_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _SpeedrunBestTimeImage, "Speedrun_Best_Time_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _SpeedrunBestTimeImageInstance, "Speedrun_Best_Time_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _YourTimeImage, "Your_Time_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _YourTimeImageInstance, "Your_Time_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(Text, _SelectedLanguage, "Selected_Language", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _BestWordLoc, "Best_Word_Loc", "");

  void init() override;
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);
};

// "BEST TIME", "BEST", "YOUR TIME" and the times as text images.
class ActorEvents_706 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_706)
  SKV_SCRIPT_ATTRIBUTE(Text, _SpeedrunTimerText, "Speedrun_Timer_Text", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _SpeedrunBestText, "Speedrun_Best_Text", "");
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _BestTimeImage, "Best_Time_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _BestTimeImageInstance, "Best_Time_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _SpeedrunBestTimeImage, "Speedrun_Best_Time_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _SpeedrunBestTimeImageInstance, "Speedrun_Best_Time_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _YourTimeImage, "Your_Time_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _YourTimeImageInstance, "Your_Time_Image_Instance", nullptr);

  void init() override;

 private:
  void attachText(const std::string& text, std::int32_t x, std::int32_t y, PictureRef& image, ImageInstance& instance);
};

// The part-1 key counter.
class ActorEvents_887 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_887)
  SKV_SCRIPT_ATTRIBUTE(bool, _VisibleOnBossExit, "Visible_On_Boss_Exit", false);
  void init() override;
};

// The part-2 key counter.
class ActorEvents_1121 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_1121)
  SKV_SCRIPT_ATTRIBUTE(bool, _VisibleOnBossExit, "Visible_On_Boss_Exit", false);
  void init() override;
};

// The total of deaths as a text image.
class ActorEvents_930 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_930)
  SKV_SCRIPT_ATTRIBUTE(bool, _CanDraw, "Can_Draw", false);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  void init() override;
};

// The "Part 2!" banner: rises on the ending and shows its word.
class ActorEvents_933 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_933)
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _ImageOfSelf, "Image_Of_Self", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _2PAlreadyReached, "2P_Already_Reached", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _AlreadyRoseUp, "Already_Rose_Up", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _SelectedLanguage, "Selected_Language", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _Part2Loc, "Part_2_Loc", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _ShowText, "Show_Text", false);

  void init() override;
  void _customEvent_rise();
  SKV_METHOD(_customEvent_rise);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);
};

// The "Part 3" banner: shows its word 750 ms after it is made.
class ActorEvents_1100 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_1100)
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _ImageOfSelf, "Image_Of_Self", nullptr);
  SKV_SCRIPT_ATTRIBUTE(bool, _2PAlreadyReached, "2P_Already_Reached", false);
  SKV_SCRIPT_ATTRIBUTE(Text, _SelectedLanguage, "Selected_Language", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _Part3Loc, "Part_3_Loc", "");
  SKV_SCRIPT_ATTRIBUTE(bool, _ShowText, "Show_Text", false);

  void init() override;
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);
};

// A title text that shows after a moment and blinks out under the cursor.
class ActorEvents_744 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_744)
  SKV_SCRIPT_ATTRIBUTE(bool, _HitCursor, "Hit_Cursor", false);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImage, "Text_Image", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstance, "Text_Image_Instance", nullptr);
  SKV_SCRIPT_ATTRIBUTE(PictureRef, _TextImageB, "Text_Image_B", nullptr);
  SKV_SCRIPT_ATTRIBUTE(ImageInstance, _TextImageInstanceB, "Text_Image_Instance_B", nullptr);

  void init() override;
  void _event_HitsCursor(Ref<Collision> event);
  SKV_METHOD(_event_HitsCursor);
};

// Where more levels are to come: a random teaser line for 4 seconds on hover.
class ActorEvents_1090 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_1090)
  SKV_SCRIPT_ATTRIBUTE(bool, _Mouseover, "Mouseover", false);
  SKV_SCRIPT_ATTRIBUTE(bool, _ToggleText, "Toggle_Text", false);
  SKV_SCRIPT_ATTRIBUTE(double, _RNG, "RNG", 0);
  SKV_SCRIPT_ATTRIBUTE(bool, _Clicked, "Clicked", false);

  void init() override;
  void _event_Updating(double elapsedTime);
  SKV_METHOD(_event_Updating);
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);
  void _customEvent_hover_event();
  SKV_METHOD(_customEvent_hover_event);

  // The teaser line of a value of `_RNG`; null outside 1 to 10.
  static const char* teaser(double rng);
};

// The credits in the chosen language.
class ActorEvents_786 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_786)
  SKV_SCRIPT_ATTRIBUTE(Text, _Language, "Language", "");
  SKV_SCRIPT_ATTRIBUTE(Text, _ByDrelk, "By_Drelk", "");

  void init() override;
  void _event_Drawing(GRef g, double x, double y);
  SKV_METHOD(_event_Drawing);

  // The game-credit and music-credit lines of the settings screen by language.
  static const ByLanguage GAME_CREDITS;
  static const ByLanguage MUSIC_CREDITS;
};

// A hint with its own picture for controller players.
class ActorEvents_766 : public ActorBase {
  GAME_ACTOR_SCRIPT(ActorEvents_766)
  void init() override;
};

}  // namespace scripts
