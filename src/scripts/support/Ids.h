// The ids and names that scripts of several files share, each once: actor types,
// groups, sounds, channels, fonts, controls, behaviour names and the fade colour.
// A name that only one file uses stays in that file (a level's own actor types and
// sounds in its level file). Ids are those of the game's data (content/).
#pragma once

#include <cstdint>
#include <initializer_list>

namespace scripts {

// ---- typed ids ----

// An id of one kind of the game's data. A number written in the code becomes an id
// when the code compiles, so a call reads as the level's steps write it
// (`create(600, 96, 160, FRONT_LAYER)`, `playTrapSound(732)`), and the toolkits take
// ids of their kind: an actor type passed where a sound is meant does not compile,
// for no id turns into one of another kind. A number the game only has while it runs
// (an attribute, a type's ID) becomes an id only through `of`, which says so where it
// happens. Where the engine takes a number, an id is its number.
template <class Kind>
class Id {
 public:
  consteval Id(std::int32_t number) : number_(number) {}
  static constexpr Id of(std::int32_t number) { return Id(Read{}, number); }
  constexpr operator std::int32_t() const { return number_; }

 private:
  struct Read {};
  constexpr Id(Read, std::int32_t number) : number_(number) {}
  std::int32_t number_;
};

using ActorTypeId = Id<struct ActorTypeKind>;
using GroupId = Id<struct GroupKind>;
using SoundId = Id<struct SoundKind>;
using ChannelId = Id<struct ChannelKind>;
using FontId = Id<struct FontKind>;

// Ids written in place for a walk over several, `for (ActorTypeId type : ActorTypes{600, 645})`
// (a bare braced list is one of plain numbers).
using ActorTypes = std::initializer_list<ActorTypeId>;
using Groups = std::initializer_list<GroupId>;

// ---- heroes ----

// The one-player hero. Other heroes by level: the self-propelled flyer (scenes 75,
// 78-81 and 202), the jetpack hero (186, 188-191) and the two-player pair (111).
inline constexpr ActorTypeId HERO = 590;
inline constexpr ActorTypeId FLYER = 692;
inline constexpr ActorTypeId JETPACK_HERO = 911;
inline constexpr ActorTypeId FIRST_TWO_PLAYER_HERO = 800;
inline constexpr ActorTypeId SECOND_TWO_PLAYER_HERO = 802;

// ---- other actor types ----

inline constexpr ActorTypeId EXIT_DOOR = 598;
// The saw, which the saw levels and a scene of the flow make turn.
inline constexpr ActorTypeId SAW = 684;
// The hidden carrier that some levels pin the hero to in every step.
inline constexpr ActorTypeId CARRIER = 861;
// The doors that lead from the first part of the game to the second, and from the
// second to the third.
inline constexpr ActorTypeId DOOR_TO_PART_2 = 933;
inline constexpr ActorTypeId DOOR_TO_PART_3 = 1100;
// The pieces a hero appears from.
inline constexpr ActorTypeId ENTRANCE_PIECE = 714;
// The marker of the screen's bottom edge in the wrap-around levels.
inline constexpr ActorTypeId SCREEN_BOTTOM_MARKER = 794;
// The two curtain panels that slide over the screen at scene changes.
inline constexpr ActorTypeId UPPER_PANEL = 710;
inline constexpr ActorTypeId LOWER_PANEL = 712;
// The menu cursor, moved with the keys, and the pointer that follows the mouse.
inline constexpr ActorTypeId MENU_CURSOR = 749;
inline constexpr ActorTypeId MOUSE_POINTER = 1069;
inline constexpr ActorTypeId SELECTOR = 1108;
// The title decoration made beside a hub portal.
inline constexpr ActorTypeId PORTAL_DECORATION = 724;
inline constexpr ActorTypeId PAUSE_TOGGLE = 1067;
// The first hub's costume buttons, and the badge that points at a costume to take.
inline constexpr ActorTypeId COSTUME_BUTTON = 770;
inline constexpr ActorTypeId NEW_COSTUME_BADGE = 779;
inline constexpr ActorTypeId KEY_COUNTER = 887;
inline constexpr ActorTypeId KEY_COUNTER_2 = 1121;
inline constexpr ActorTypeId LANGUAGE_BUTTON = 1110;
// The pause menu's buttons, which the speedrun levels also make.
inline constexpr ActorTypeId LEAVE_BUTTON = 759;
inline constexpr ActorTypeId RESTART_BUTTON = 796;
// The pips that show a level's number.
inline constexpr ActorTypeId LEVEL_PIP = 848;
// The turrets' bullet, whose shooter script and levels both make it, and the trail
// particles it leaves.
inline constexpr ActorTypeId TURRET_BULLET = 869;
inline constexpr ActorTypeId TRAIL_PARTICLE = 873;

// ---- groups (the built-in ones, then the game's) ----

inline constexpr GroupId PLAYERS = 0;
inline constexpr GroupId TERRAIN = 1;
inline constexpr GroupId ACTORS = 3;
inline constexpr GroupId ENEMIES = 8;

// ---- sounds and channels ----

inline constexpr SoundId DEATH_SOUND = 566;
inline constexpr SoundId COMPLETE_SOUND = 568;
inline constexpr SoundId STEP_SOUND = 720;
inline constexpr SoundId JUMP_SOUND = 721;
inline constexpr SoundId CLICK_SOUND = 727;
inline constexpr SoundId TRAP_SOUND = 731;
inline constexpr SoundId ENTRANCE_SOUND = 736;

// The menus' clicks.
inline constexpr ChannelId CLICK_CHANNEL = 4;
// Deaths, completions and the other cues of the game's flow.
inline constexpr ChannelId CUE_CHANNEL = 5;
// The trap sounds, unless a level names another (10 and 8 occur in scenes 66-98), and
// the hub portals' clicks.
inline constexpr ChannelId TRAP_CHANNEL = 7;
// Music plays on this channel and keeps playing across scene changes.
inline constexpr ChannelId MUSIC_CHANNEL = 15;

// ---- fonts ----

inline constexpr FontId LABEL_FONT = 543;
inline constexpr FontId MENU_FONT = 1113;
inline constexpr FontId PROMPT_FONT = 1116;

// ---- controls: the player-0 set (A, D, W) and the player-1 set (arrows, UP/SPACE) ----

inline constexpr const char* P0_LEFT = "P0left";
inline constexpr const char* P0_RIGHT = "P0right";
inline constexpr const char* P0_JUMP = "P0jump";
inline constexpr const char* P1_LEFT = "P1left";
inline constexpr const char* P1_RIGHT = "P1right";
inline constexpr const char* P1_JUMP = "P1jump";
// The menus' select control (SPACE), which some scenes also take as a jump.
inline constexpr const char* NAV_SELECT = "Nav_Select";

// ---- behaviours, by display name ----

// The hero's run-and-jump behaviour, and the two-player heroes' one.
inline constexpr const char* MOVEMENT = "Jump and Run Movement modified";
inline constexpr const char* TWO_PLAYER_MOVEMENT = "2P Jump and Run Movement modified";
// The hero's camera.
inline constexpr const char* CAMERA = "Smooth Camera Modified";
// The scene behaviour of every one-player level.
inline constexpr const char* SCENE_MANAGER = "Scene_Manager";

// ---- colours (red × 65536 + green × 256 + blue) ----

// The dark red of the menus' and the versus scenes' fades.
inline constexpr std::int32_t DARK_RED = 0x6D1102;

}  // namespace scripts
