// What the game-flow scripts share: reading and writing the game attributes, the
// one save of progress, store achievements, curtain panels, music on channel 15,
// scene switches with fades, the camera and touch positions.
#pragma once

#include <cstdint>
#include <string>

#include "scripts/support/Support.h"

namespace scripts::flow {

// ---- game attributes ----
// An absent value reads as false / 0; a value counts as true when it is present
// and neither false nor 0.
runtime::Dynamic attribute(const std::string& name);
bool isTrue(const runtime::Dynamic& value);
bool flag(const std::string& name);
double number(const std::string& name);
// The text form; an absent attribute reads as "null".
std::string text(const std::string& name);
// The number cut to a whole 32-bit one (not-a-number and out-of-range values as
// runtime::truncToInt32 gives them, never undefined).
std::int32_t wholeNumber(double value);
// Whether the name begins with the prefix.
bool startsWith(const std::string& name, const std::string& prefix);

// ---- saving and achievements ----
inline constexpr const char* SAVE = "mySave";
// saveGame("mySave"): a save that could not be written is logged as a warning and
// counts for nothing.
void saveProgress();
// The achievement step: unless "Steam_Ach_" + id holds true, set it, send the
// achievement to the store and save.
void grantAchievement(const std::string& id);

// ---- actors ----
// The live actors of a type that belongs to one scene's own data (a hub's
// decorations): none, without the engine's report of a missing resource, when the
// game's data has no such type.
LiveActors liveActorsOfSceneType(std::int32_t typeId);
// The custom event `name` to every behaviour of the actor.
void shoutTo(Actor& actor, const std::string& name);
// The field of the actor's behaviour of that name, written by name; a missing
// behaviour (or one without that field) is skipped after the framework's warning.
void setBehaviorField(Actor& actor, const std::string& behaviorName, const std::string& field,
                      const runtime::Dynamic& value);
// The upper and lower curtain panels (actor types 710 and 712) made on the front
// layer at (0, upperY) and (0, lowerY), each sent `event` ("open" or "close").
void curtains(const std::string& event, double upperY, double lowerY);
// Every live actor of groups 3 and then 8 is sent `color_reset`.
void colorReset();
// The door skip: every live exit door (598) writes its corner into doorX and doorY
// (the last one wins); then every live actor of each hero type moves there.
void skipToDoor(double& doorX, double& doorY, std::initializer_list<std::int32_t> heroTypes);
// The same for every live actor of the players' group (group 0).
void skipPlayersToDoor(double& doorX, double& doorY);
// Every live actor of groups 3 and 8 is sent `color_reset`, drawn again at full
// opacity; then every live actor of the trigger types is drawn at half opacity.
void showTrapsAndTriggers(std::initializer_list<std::int32_t> triggerTypes);
// The start of a completion, as both scene managers play it: "Attempts" cleared, a
// light shake, the completion sound now and its second sound at 400 ms, and every
// exit door switched to "Level_Complete" and hidden at 600 ms.
void completionEffects(SceneBase& scene);
// The listeners a level's scene manager registers after its drawing one: each step,
// the three touch lists, and the controls "r", "P1left", "P1right", "P1jump",
// "P0jump", "P0left", "P0right" and "2", to the handlers of those names.
void registerLevelControls(SceneBase& manager);
// Releases "P1left", "P1right", "P0left" and "P0right" as if their keys went up.
void releaseMovementControls();
// Presses and at once releases the control.
void tapControl(const std::string& control);

// ---- scenes, camera, screen ----
// switchScene to the scene of that id, leaving and entering with fades of the
// given seconds in the colour.
void switchWithFades(std::int32_t sceneID, double seconds, std::int32_t color);
// Whether the game's data has a scene of that id.
bool sceneInGame(std::int32_t sceneID);
// Engine.moveCamera: centres the view on (x, y).
void moveCamera(double x, double y);
// Engine.setFullScreen.
void setFullScreen(bool on);
bool isPaused();
// The scale from game pixels to the loaded graphics (Engine.SCALE).
double assetScale();
// A touch event's stage position in game pixels.
struct Point {
  double x = 0, y = 0;
};
Point touchPosition(const runtime::Dynamic& event);
// The width in game pixels of the text in the font (0 without the font).
double textWidth(std::int32_t fontId, const std::string& text);

// ---- music ----
inline constexpr std::int32_t MUSIC_CHANNEL = 15;
inline constexpr std::int32_t TITLE_TRACK = 1075;
// Loops the track on channel 15 from the position (whole ms), silent, then fades
// to "Volume_Music" percent over 1 s.
void startMusic(std::int32_t sound, double positionMs);
// The hubs' music step: when "Track_Needs_To_Change" is true, clear it and start the
// title track at "Track_Title_Pos".
void resumeTitleMusic();

}  // namespace scripts::flow
