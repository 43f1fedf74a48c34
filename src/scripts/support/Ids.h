// The ids and names that scripts of several files share, each once: actor types,
// groups, sounds, channels, fonts, controls, behaviour names and the fade colour.
// A name that only one file uses stays in that file (a level's own actor types and
// sounds in its level file). Ids are those of the game's data (content/).
#pragma once

#include <cstdint>

namespace scripts {

// ---- heroes ----

// The one-player hero. Other heroes by level: the self-propelled flyer (scenes 75,
// 78-81 and 202), the jetpack hero (186, 188-191) and the two-player pair (111).
inline constexpr std::int32_t HERO = 590;
inline constexpr std::int32_t FLYER = 692;
inline constexpr std::int32_t JETPACK_HERO = 911;
inline constexpr std::int32_t FIRST_TWO_PLAYER_HERO = 800;
inline constexpr std::int32_t SECOND_TWO_PLAYER_HERO = 802;

// ---- other actor types ----

inline constexpr std::int32_t EXIT_DOOR = 598;
// The hidden carrier that some levels pin the hero to in every step.
inline constexpr std::int32_t CARRIER = 861;
// The door that leads from the first part of the game to the second.
inline constexpr std::int32_t DOOR_TO_PART_2 = 933;
// The pieces a hero appears from.
inline constexpr std::int32_t ENTRANCE_PIECE = 714;
// The marker of the screen's bottom edge in the wrap-around levels.
inline constexpr std::int32_t SCREEN_BOTTOM_MARKER = 794;
// The two curtain panels that slide over the screen at scene changes.
inline constexpr std::int32_t UPPER_PANEL = 710;
inline constexpr std::int32_t LOWER_PANEL = 712;
// The menu cursor, moved with the keys, and the pointer that follows the mouse.
inline constexpr std::int32_t MENU_CURSOR = 749;
inline constexpr std::int32_t MOUSE_POINTER = 1069;
inline constexpr std::int32_t SELECTOR = 1108;
// The title decoration made beside a hub portal.
inline constexpr std::int32_t PORTAL_DECORATION = 724;
inline constexpr std::int32_t PAUSE_TOGGLE = 1067;
inline constexpr std::int32_t KEY_COUNTER = 887;
inline constexpr std::int32_t KEY_COUNTER_2 = 1121;
inline constexpr std::int32_t LANGUAGE_BUTTON = 1110;

// ---- groups (the built-in ones, then the game's) ----

inline constexpr std::int32_t PLAYERS = 0;
inline constexpr std::int32_t TERRAIN = 1;
inline constexpr std::int32_t ACTORS = 3;
inline constexpr std::int32_t ENEMIES = 8;

// ---- sounds and channels ----

inline constexpr std::int32_t DEATH_SOUND = 566;
inline constexpr std::int32_t COMPLETE_SOUND = 568;
inline constexpr std::int32_t STEP_SOUND = 720;
inline constexpr std::int32_t JUMP_SOUND = 721;
inline constexpr std::int32_t CLICK_SOUND = 727;
inline constexpr std::int32_t TRAP_SOUND = 731;
inline constexpr std::int32_t ENTRANCE_SOUND = 736;

// The menus' clicks.
inline constexpr std::int32_t CLICK_CHANNEL = 4;
// Deaths, completions and the other cues of the game's flow.
inline constexpr std::int32_t CUE_CHANNEL = 5;
// The trap sounds, unless a level names another (10 and 8 occur in scenes 66-98).
inline constexpr std::int32_t TRAP_CHANNEL = 7;
// Music plays on this channel and keeps playing across scene changes.
inline constexpr std::int32_t MUSIC_CHANNEL = 15;

// ---- fonts ----

inline constexpr std::int32_t LABEL_FONT = 543;
inline constexpr std::int32_t MENU_FONT = 1113;
inline constexpr std::int32_t PROMPT_FONT = 1116;

// ---- controls: the player-0 set (A, D, W) and the player-1 set (arrows, UP/SPACE) ----

inline constexpr const char* P0_LEFT = "P0left";
inline constexpr const char* P0_RIGHT = "P0right";
inline constexpr const char* P0_JUMP = "P0jump";
inline constexpr const char* P1_LEFT = "P1left";
inline constexpr const char* P1_RIGHT = "P1right";
inline constexpr const char* P1_JUMP = "P1jump";

// ---- behaviours, by display name ----

// The hero's run-and-jump behaviour, and the two-player heroes' one.
inline constexpr const char* MOVEMENT = "Jump and Run Movement modified";
inline constexpr const char* TWO_PLAYER_MOVEMENT = "2P Jump and Run Movement modified";
// The hero's camera.
inline constexpr const char* CAMERA = "Smooth Camera Modified";

// ---- colours (red × 65536 + green × 256 + blue) ----

// The dark red of the menus' and the versus scenes' fades.
inline constexpr std::int32_t DARK_RED = 0x6D1102;

}  // namespace scripts
