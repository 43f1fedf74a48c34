// What the game-flow scripts share: the one save of progress, store achievements,
// music on channel 15, scene switches with fades and the camera (with the game
// attributes, curtain panels, languages, texts and touch positions of support/).
#pragma once

#include <cstdint>
#include <string>

#include "scripts/support/CurtainPanels.h"
#include "scripts/support/GameAttributes.h"
#include "scripts/support/Languages.h"
#include "scripts/support/Music.h"
#include "scripts/support/Progress.h"
#include "scripts/support/SceneSwitch.h"
#include "scripts/support/Support.h"
#include "scripts/support/Texts.h"
#include "scripts/support/Touch.h"

namespace scripts::flow {

// ---- saving and achievements: in the script support, also known here by the names
// the level scripts call them ----
using scripts::grantAchievement;
using scripts::saveProgress;

// ---- actors ----
// The live actors of a type that belongs to one scene's own data (a hub's
// decorations): none, without the engine's report of a missing resource, when the
// game's data has no such type.
LiveActors liveActorsOfSceneType(ActorTypeId typeId);
// The custom event `name` to every behaviour of the actor.
void shoutTo(Actor& actor, const std::string& name);
// Every live actor of groups 3 and then 8 is sent `color_reset`.
void colorReset();
// The door skip: every live exit door (598) writes its corner into doorX and doorY
// (the last one wins); then every live actor of each hero type moves there, and
// every carrier (861) with them.
void skipToDoor(double& doorX, double& doorY, std::initializer_list<ActorTypeId> heroTypes);
// The same for every live actor of the players' group (group 0).
void skipPlayersToDoor(double& doorX, double& doorY);
// The start of a completion, as both scene managers play it: "Attempts" cleared, a
// light shake, the completion sound now and its second sound at 400 ms, and every
// exit door switched to "Level_Complete" and hidden at 600 ms.
void completionEffects(SceneBase& scene);
// Releases "P1left", "P1right", "P0left" and "P0right" as if their keys went up.
void releaseMovementControls();

// ---- scenes, camera, screen ----
// Whether the game's data has a scene of that id.
bool sceneInGame(std::int32_t sceneID);
// Engine.setFullScreen.
void setFullScreen(bool on);
bool isPaused();
// The scale from game pixels to the loaded graphics (Engine.SCALE).
double assetScale();

// ---- music ----
inline constexpr SoundId TITLE_TRACK = 1075;
// Loops the track on channel 15 from the position (whole ms), silent, then fades
// to "Volume_Music" percent over 1 s.
void startMusic(SoundId sound, double positionMs);
// The hubs' music step: when "Track_Needs_To_Change" is true, clear it and start the
// title track at "Track_Title_Pos".
void resumeTitleMusic();

}  // namespace scripts::flow
